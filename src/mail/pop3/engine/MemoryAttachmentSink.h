// Keeps attachments in memory under the names the folder would give them ("(n)" on a clash):
// the parser's sink in fuzzers and benchmarks, and a recorder for tests.
#pragma once
#include "mail/pop3/engine/AttachmentSink.h"

#include <QByteArray>
#include <QList>
#include <QSet>

class MemoryAttachmentSink : public AttachmentSink
{
public:
    struct File {
        QString name;
        QByteArray bytes;
    };

    QString PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent) override;
    QString PersistAttachment(const QString &strFileName, QByteArrayView strFileContent) override;

    const QList<File> &files() const { return m_files; }
    void clear();

private:
    QString Keep(const QString &strFileName, QByteArray bytes);

    QList<File> m_files;
    QSet<QString> m_taken;
};
