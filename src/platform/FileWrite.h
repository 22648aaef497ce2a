// Writing a whole file: the bytes go to a new file beside the target, which takes the target's
// place only once every step has worked: each write, the flush of what the file still holds in
// its buffer, the sync to disk and the rename. When any step fails the target stays exactly as
// it was, and the reason reads in Italian.
//
// A buffered write that fails only at its flush ("No space left on device") is the case to
// catch: QSaveFile::commit() of Qt 6.4 reports success for it and leaves an empty target.
#pragma once
#include "platform/FileReplace.h"

#include <QFile>
#include <QIODevice>
#include <QString>
#include <optional>

// The reason for a failed file operation (an errno value), as the program words it.
QString FileErrorReason(int error);

// A device to write the new content through (QXmlStreamWriter and the like take it as it is).
// What is not committed is discarded when the object goes.
class FileWrite : public QIODevice
{
public:
    // Starts the new file beside `target`; a link at `target` is followed, so the file it names
    // is the one replaced. `what` names the file in messages ("il file delle impostazioni").
    // Throws QvError "Impossibile scrivere <what> "<target>": <reason>." when the folder takes
    // no new file.
    explicit FileWrite(const QString &target, const QString &what = QStringLiteral("il file"));
    ~FileWrite() override;

    bool isSequential() const override { return true; }
    // False after a write has failed: what follows is not written.
    bool ok() const { return m_error.isEmpty(); }

    // Puts the new file in the target's place, keeping the target's permission bits (a new
    // target gets those of a new file). Throws QvError as the constructor does when a write, the
    // flush, the sync or the rename failed: the target is then untouched and the new file gone.
    void commit();
    // Drops the new file; the target stays as it was.
    void cancel();

    // The new file's path, for a writer that opens it by name (a printer): what stands there
    // when commit() runs is what takes the target's place.
    QString pendingPath() const { return m_temp ? m_temp->path() : QString(); }
    // Marks the write failed for this reason: commit() then drops the new file and throws.
    void failWith(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
    }

    QString target() const { return m_target; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    void fail(const QString &fallback);
    [[noreturn]] void throwWith(const QString &reason) const;

    QString m_target;
    QString m_what;
    std::optional<SiblingTempFile> m_temp;
    QFile m_file;
    QString m_error;
};

// The whole content at once through a FileWrite (throws as commit() does).
void WriteWholeFile(const QString &target, const QByteArray &content, const QString &what = QStringLiteral("il file"));

// Adds `entry` at the end of `target` (made when missing; a link there is followed) whole or not
// at all: when a write or the sync to disk fails, the file is cut back to the length it had, so
// that a log keeps its earlier entries and shows no part of this one. Throws QvError
// "Impossibile scrivere <what> "<target>": <reason>." then.
void AppendWholeEntry(const QString &target, const QByteArray &entry, const QString &what = QStringLiteral("il file"));
