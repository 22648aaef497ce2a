#include "mail/pop3/engine/AttachmentFiles.h"

#include "mail/pop3/engine/AttachmentBase64.h"
#include "mail/pop3/engine/AttachmentFileName.h"
#include "platform/ErrorReport.h"
#include "platform/FileWrite.h"
#include "platform/QvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString FolderOf(const QString &setting)
{
    QString folder = setting.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        throw QvError(QStringLiteral("nessuna cartella per gli allegati impostata nelle opzioni"));
    if (!QFileInfo(folder).isDir())
        throw QvError(QStringLiteral("la cartella degli allegati \"%1\" non esiste").arg(folder));
    return folder;
}

// Takes the first free name exclusively: O_EXCL with O_NOFOLLOW never opens an existing
// file or follows a link planted under the name. The empty file holds the name while the content
// is written beside it, and then gives way to it whole.
QString ReserveName(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    for (int number = 0;; ++number) {
        const QString path = dir.filePath(AttachmentFileName::Numbered(name, number));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        const int error = errno;
        if (error != EEXIST)
            throw QvError(QStringLiteral("Impossibile creare l'allegato \"%1\": %2.").arg(path, FileErrorReason(error)));
    }
}

QString Persist(const QString &procedure, const QString &folderSetting, const QString &name, QByteArrayView content,
                bool base64)
{
    if (content.isEmpty())
        return QString();
    try {
        QString path;
        // A file left under the name would pass for the attachment. The guard goes as the
        // failure leaves this block: after the writer dropped its part, before the box.
        auto dropName = qScopeGuard([&path] {
            if (!path.isEmpty())
                QFile::remove(path);
        });
        const QString folder = FolderOf(folderSetting);
        path = ReserveName(folder, name);
        // Through the program's one file writer: a write that fails (a full disk) leaves no
        // part of the attachment behind, and its reason reads in Italian.
        FileWrite file(path, QStringLiteral("l'allegato"));
        const auto write = [&file](QByteArrayView bytes) {
            return file.write(bytes.data(), bytes.size()) == bytes.size();
        };
        if (base64)
            DecodeAttachmentBase64(content, write);
        else
            write(content);
        file.commit();
        dropName.dismiss();
        return path;
    } catch (const QvError &failure) {
        ReportError(procedure, failure.description());
        return QString();
    }
}

} // namespace

QString AttachmentFiles::PersistAttachmentBase64(const QString &folder, const QString &strFileName,
                                                 QByteArrayView strFileContent)
{
    return Persist(QStringLiteral("PersistAttachmentBase64"), folder, strFileName, strFileContent, true);
}

QString AttachmentFiles::PersistAttachment(const QString &folder, const QString &strFileName,
                                           QByteArrayView strFileContent)
{
    return Persist(QStringLiteral("PersistAttachment"), folder, strFileName, strFileContent, false);
}

QString AttachmentFolderSink::PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent)
{
    return AttachmentFiles::PersistAttachmentBase64(m_folder(), strFileName, strFileContent);
}

QString AttachmentFolderSink::PersistAttachment(const QString &strFileName, QByteArrayView strFileContent)
{
    return AttachmentFiles::PersistAttachment(m_folder(), strFileName, strFileContent);
}
