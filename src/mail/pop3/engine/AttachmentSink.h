// Where the parser puts the attachments of a downloaded message: the mailbox window writes
// them as files into the attachment folder (AttachmentFolderSink); fuzzers and benchmarks keep
// them in memory. Each call answers the path written, or the empty text when nothing was.
#pragma once
#include <QByteArrayView>
#include <QString>

class AttachmentSink
{
public:
    virtual ~AttachmentSink() = default;
    // Base64 text as it came; every whitespace character is dropped before decoding.
    virtual QString PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent) = 0;
    // Bytes already decoded by the parser, written as they are.
    virtual QString PersistAttachment(const QString &strFileName, QByteArrayView strFileContent) = 0;
};
