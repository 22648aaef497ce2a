#include "platform/FileReplace.h"

#include "platform/FileWrite.h"
#include "platform/QvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Quoted(const QString &path) { return QStringLiteral("\"") + path + QStringLiteral("\""); }

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The target's name, cut so that the temporary name made of it stays within the 255 bytes a
// file name may have (a target of a long name is still written).
QString NamePart(const QString &fileName, const char *purpose)
{
    // Around it: a dot before, a dot and a dash around the purpose, up to 7 digits after.
    const qsizetype room = 255 - 10 - qsizetype(qstrlen(purpose));
    QString part = fileName;
    while (QFile::encodeName(part).size() > room) {
        part.chop(1);
        if (!part.isEmpty() && part.back().isHighSurrogate())
            part.chop(1);
    }
    return part;
}

} // namespace

SiblingTempFile::SiblingTempFile(const QString &target, const char *purpose)
{
    const QFileInfo info(target);
    QString lastError;
    for (int attempt = 0; attempt < 100 && m_path.isEmpty(); ++attempt) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + NamePart(info.fileName(), purpose) + QLatin1Char('.')
                           + QLatin1String(purpose) + QLatin1Char('-')
                           + QString::number(QRandomGenerator::global()->generate(), 36);
        create(name, lastError);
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
    QString error;
    if (!create(path, error))
        throw QvError(QStringLiteral("Impossibile creare il file temporaneo ") + Quoted(path) + QStringLiteral(": ")
                      + error);
}

bool SiblingTempFile::create(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        error = file.errorString();
        return false;
    }
    // The lock lives on its own descriptor, closed with the object. Only a cleaner that took it
    // first (and removes the file) refuses it; a file system without locks leaves it out.
    const int lock = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(lock);
        error = QStringLiteral("il file è stato appena rimosso da un'altra istanza del programma.");
        return false;
    }
    m_path = path;
    m_lock = lock;
    return true;
}

void SiblingTempFile::release()
{
    m_path.clear();
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

SiblingTempFile::~SiblingTempFile()
{
    // Removed while still locked, so no cleaner takes it for a leftover meanwhile.
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    release();
}

void RemoveStaleTempFile(const QString &path, const QStringList &companionSuffixes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        // A link, a folder or a device is nothing a run of ours leaves: kept, with what stands beside it.
        if (!S_ISREG(st.st_mode))
            return;
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        const bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale)
            ::unlink(name.constData());
        ::close(fd);
        if (!stale)
            return;
    } else if (errno != ENOENT) {
        return;
    }
    for (const QString &suffix : companionSuffixes) {
        const QByteArray companion = QFile::encodeName(path + suffix);
        if (::lstat(companion.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(companion.constData());
    }
}

void RemoveStaleTempFiles(const QString &folder, const char *purpose, const QStringList &companionSuffixes)
{
    // The names SiblingTempFile gives: "." + target + "." + purpose + "-" + a number in base 36.
    static const QString kNumber = QStringLiteral("-[0-9a-z]{1,7}");
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\..+\\.") + QRegularExpression::escape(QLatin1String(purpose)) + kNumber));
    QSet<QString> found;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        QString base = entry;
        for (const QString &suffix : companionSuffixes) {
            if (entry.endsWith(suffix)) {
                base.chop(suffix.size());
                break;
            }
        }
        if (pattern.match(base).hasMatch())
            found.insert(base);
    }
    for (const QString &base : found)
        RemoveStaleTempFile(folder + QLatin1Char('/') + base, companionSuffixes);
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

