// The attachment files of received messages: each is created new, exclusively, inside the
// attachment folder under its safe name (AttachmentFileName), counting "(n)" on while a name
// is taken; an existing file or link is never written through. Failures show
// "Error in PersistAttachmentBase64: " or "Error in PersistAttachment: " and answer "".
#pragma once
#include "mail/pop3/AttachmentSink.h"

namespace AttachmentFiles {

QString PersistAttachmentBase64(const QString &folder, const QString &strFileName, QByteArrayView strFileContent);
QString PersistAttachment(const QString &folder, const QString &strFileName, QByteArrayView strFileContent);

} // namespace AttachmentFiles

// Writes into the folder of the setting gstrPop3AttachDir, read at every call.
class AttachmentFolderSink : public AttachmentSink
{
public:
    QString PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent) override;
    QString PersistAttachment(const QString &strFileName, QByteArrayView strFileContent) override;
};
