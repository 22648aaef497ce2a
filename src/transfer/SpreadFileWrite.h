// The way every grid export writes its file: through FileWrite, into a new file beside the target
// that takes the target's place only once it is complete, so a failure leaves neither a partial
// file nor a leftover, and a file already there stays as it was.
#pragma once
#include <QIODevice>
#include <QString>

#include <functional>

// What an export answers: true when the file was written; otherwise why not, in Italian, for the
// box that reports the failure.
class SpreadExportResult
{
public:
    SpreadExportResult() = default;
    static SpreadExportResult Failed(const QString &reason);

    explicit operator bool() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// write fills the open file. It may stop at a write that fails (FileWrite keeps the reason, which
// the commit gives) and throws QvError when its rows cannot be read.
SpreadExportResult SpreadWriteFile(const QString &fileName, const std::function<void(QIODevice &)> &write);

// The reason of the exception in flight (call inside a catch block) as a failed export.
SpreadExportResult SpreadCurrentFailure();

// A failure box's text: the window's own words, then the reason on a line of its own.
QString SpreadFailureText(const QString &text, const SpreadExportResult &result);
