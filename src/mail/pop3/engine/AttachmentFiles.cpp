#include "mail/pop3/engine/AttachmentFiles.h"

#include "mail/pop3/engine/AttachmentBase64.h"
#include "mail/pop3/engine/AttachmentFileName.h"
#include "platform/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Failure {
    QString description;
};

QString FolderOf(const QString &setting)
{
    QString folder = setting.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        throw Failure{QStringLiteral("nessuna cartella per gli allegati impostata nelle opzioni")};
    if (!QFileInfo(folder).isDir())
        throw Failure{QStringLiteral("la cartella degli allegati \"%1\" non esiste").arg(folder)};
    return folder;
}

// Creates the first free name exclusively: O_EXCL with O_NOFOLLOW never opens an existing
// file or follows a link planted under the name.
QString CreateFile(const QString &folder, const QString &name, QFile &file)
{
    const QDir dir(folder);
    for (int number = 0;; ++number) {
        const QString path = dir.filePath(AttachmentFileName::Numbered(name, number));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                throw Failure{QStringLiteral("impossibile scrivere \"%1\"").arg(path)};
            }
            return path;
        }
        if (errno != EEXIST)
            throw Failure{QStringLiteral("impossibile creare \"%1\": %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    }
}

QString Persist(const QString &procedure, const QString &folderSetting, const QString &name, QByteArrayView content,
                bool base64)
{
    if (content.isEmpty())
        return QString();
    QString path;
    QFile file;
    try {
        const QString folder = FolderOf(folderSetting);
        path = CreateFile(folder, name, file);
        auto write = [&file](QByteArrayView bytes) {
            return file.write(bytes.data(), bytes.size()) == bytes.size();
        };
        const bool written = base64 ? DecodeAttachmentBase64(content, write) : write(content);
        if (!written || !file.flush())
            throw Failure{QStringLiteral("scrittura di \"%1\" non riuscita: %2").arg(path, file.errorString())};
        file.close();
        return path;
    } catch (const Failure &failure) {
        // A file left half written would pass for the attachment.
        if (file.isOpen()) {
            file.close();
            QFile::remove(path);
        }
        ReportError(procedure, failure.description);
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
