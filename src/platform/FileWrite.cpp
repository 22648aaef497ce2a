#include "platform/FileWrite.h"

#include "platform/QvError.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString FileErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("il disco è pieno");
    case EDQUOT:
        return QStringLiteral("lo spazio su disco concesso all'utente è esaurito");
    case EFBIG:
        return QStringLiteral("il file supera la dimensione massima consentita");
    case EROFS:
        return QStringLiteral("il disco è in sola lettura");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case ENOENT:
        return QStringLiteral("la cartella non esiste");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    default:
        // The system's own wording follows its locale, not the program's Italian.
        return QStringLiteral("errore del sistema %1").arg(error);
    }
}

namespace {

// A link is followed, as the file it names is the one meant.
QString ResolvedTarget(const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString named = info.canonicalFilePath();
        if (!named.isEmpty())
            return named;
    }
    return target;
}

[[noreturn]] void ThrowWriteError(const QString &what, const QString &target, const QString &reason)
{
    throw QvError(QStringLiteral("Impossibile scrivere %1 \"%2\": %3.").arg(what, target, reason));
}

} // namespace

FileWrite::FileWrite(const QString &target, const QString &what)
    : m_target(ResolvedTarget(target)), m_what(what)
{
    try {
        m_temp.emplace(m_target, "new");
    } catch (const QvError &e) {
        const int error = errno;
        // A lock refused has its own words already.
        throwWith(error && error != EWOULDBLOCK ? FileErrorReason(error) : e.description());
    }
    // Made owner-only (the settings file may hold a password); the target's own bits come with
    // the rename.
    m_file.setFileName(m_temp->path());
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(m_file.errorString());
        const QString reason = m_error;
        m_temp.reset();
        throwWith(reason);
    }
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void FileWrite::throwWith(const QString &reason) const
{
    ThrowWriteError(m_what, m_target, reason);
}

FileWrite::~FileWrite()
{
    cancel();
}

void FileWrite::fail(const QString &fallback)
{
    // errno still holds the failed call's reason: nothing has run since.
    const int error = errno;
    if (m_error.isEmpty())
        m_error = error ? FileErrorReason(error) : fallback;
}

qint64 FileWrite::writeData(const char *data, qint64 size)
{
    if (!ok() || !m_file.isOpen())
        return -1;
    errno = 0;
    if (m_file.write(data, size) != size) {
        fail(m_file.errorString());
        return -1;
    }
    return size;
}

void FileWrite::commit()
{
    if (!m_temp)
        throwWith(QStringLiteral("la scrittura è già conclusa"));
    if (ok()) {
        // The last bytes may still sit in the buffer: a full disk shows only here.
        errno = 0;
        if (!m_file.flush())
            fail(m_file.errorString());
        else if (::fsync(m_file.handle()) != 0)
            fail(QStringLiteral("errore di scrittura sul disco"));
    }
    m_file.close();
    if (ok() && m_file.error() != QFileDevice::NoError)
        m_error = m_file.errorString();
    if (!ok()) {
        const QString reason = m_error;
        cancel();
        throwWith(reason);
    }
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(m_target) ? QFile::permissions(m_target) : NewFilePermissions();
    try {
        ReplaceFile(*m_temp, m_target, permissions);
    } catch (...) {
        cancel();
        throw;
    }
    m_temp.reset();
    QIODevice::close();
}

void FileWrite::cancel()
{
    m_file.close();
    m_temp.reset();
    if (isOpen())
        QIODevice::close();
}

void WriteWholeFile(const QString &target, const QByteArray &content, const QString &what)
{
    FileWrite file(target, what);
    file.write(content);
    file.commit();
}

void AppendWholeEntry(const QString &target, const QByteArray &entry, const QString &what)
{
    const auto fail = [&](int error) {
        ThrowWriteError(what, target, FileErrorReason(error));
    };
    const QByteArray path = QFile::encodeName(target);
    bool made = true;
    int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0)
        fail(errno);
    // One writer at a time: cutting back must never take another writer's entry with it. A file
    // system without locks goes on without.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error);
    }
    int error = 0;
    for (qsizetype done = 0; !error && done < entry.size();) {
        const ssize_t written = ::write(fd, entry.constData() + done, size_t(entry.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (error) {
        // What part of the entry got in goes again; a file this call made goes with it.
        const bool cut = ::ftruncate(fd, before.st_size) == 0;
        ::close(fd);
        if (made && cut)
            ::unlink(path.constData());
        fail(error);
    }
    ::close(fd);   // the entry is on disk already: the sync said so
}
