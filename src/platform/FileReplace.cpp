#include "platform/FileReplace.h"

#include "platform/FileWrite.h"
#include "platform/QvError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Quoted(const QString &path) { return QStringLiteral("\"") + path + QStringLiteral("\""); }

} // namespace

SiblingTempFile::SiblingTempFile(const QString &target, const char *purpose)
{
    const QFileInfo info(target);
    QString lastError;
    for (int attempt = 0; attempt < 100 && m_path.isEmpty(); ++attempt) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                           + QLatin1String(purpose) + QLatin1Char('-')
                           + QString::number(QRandomGenerator::global()->generate(), 36);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            m_path = name;
        else
            lastError = file.errorString();
    }
    if (m_path.isEmpty())
        throw QvError(QStringLiteral("Impossibile creare un file temporaneo nella cartella ")
                      + Quoted(info.absolutePath()) + QStringLiteral(": ") + lastError);
}

SiblingTempFile::SiblingTempFile(FixedNameTag, const QString &path)
{
    // A link is removed, never followed.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        QFile leftover(path);
        if (!leftover.remove())
            throw QvError(QStringLiteral("Impossibile eliminare il file temporaneo ") + Quoted(path)
                          + QStringLiteral(": ") + leftover.errorString());
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw QvError(QStringLiteral("Impossibile creare il file temporaneo ") + Quoted(path) + QStringLiteral(": ")
                      + file.errorString());
    m_path = path;
}

SiblingTempFile::~SiblingTempFile()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

// The rename that follows must not publish pages still in the cache.
void SyncFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        throw QvError(QStringLiteral("Impossibile scrivere su disco il file ") + Quoted(path));
}

QFileDevice::Permissions NewFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    if (mode & S_IRUSR) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP) p |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP) p |= QFileDevice::WriteGroup;
    if (mode & S_IROTH) p |= QFileDevice::ReadOther;
    if (mode & S_IWOTH) p |= QFileDevice::WriteOther;
    return p;
}

// Puts the finished temporary file in place of target in one step.
void ReplaceFile(SiblingTempFile &temp, const QString &target, QFileDevice::Permissions permissions)
{
    SyncFile(temp.path());
    QFile::setPermissions(temp.path(), permissions);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temp.path().toStdString()),
                            std::filesystem::path(target.toStdString()), ec);
    if (ec)
        throw QvError(QStringLiteral("Impossibile sostituire il file ") + Quoted(target) + QStringLiteral(": ")
                      + FileErrorReason(ec.value()) + QLatin1Char('.'));
    temp.release();
}

bool SameFile(const QString &a, const QString &b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a.toStdString(), b.toStdString(), ec) && !ec;
}

