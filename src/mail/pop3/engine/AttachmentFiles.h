// The attachment files of received messages: each is created new, exclusively, inside the
// attachment folder under its safe name (AttachmentFileName), counting "(n)" on while a name
// is taken; an existing file or link is never written through. The content goes in whole or not
// at all. Failures show "Error in PersistAttachmentBase64: " or "Error in PersistAttachment: "
// with the reason in Italian, leave no file, and answer "".
#pragma once
#include "mail/pop3/engine/AttachmentSink.h"

#include <functional>

namespace AttachmentFiles {

QString PersistAttachmentBase64(const QString &folder, const QString &strFileName, QByteArrayView strFileContent);
QString PersistAttachment(const QString &folder, const QString &strFileName, QByteArrayView strFileContent);

} // namespace AttachmentFiles

// Writes into the folder that `folder` answers, asked at every call (the mailbox window passes
// the attachment-folder setting, so a change in the options holds for the next attachment).
class AttachmentFolderSink : public AttachmentSink
{
public:
    explicit AttachmentFolderSink(std::function<QString()> folder) : m_folder(std::move(folder)) {}
    QString PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent) override;
    QString PersistAttachment(const QString &strFileName, QByteArrayView strFileContent) override;

private:
    std::function<QString()> m_folder;
};
