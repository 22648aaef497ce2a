/*
 * Mounts a 64-kilobyte tmpfs on the temporary folder when built and detaches it when destroyed.
 * put writes one file there, and fill appends to a separate filler file until writes fail.
 * snapshot reads back every other entry. fullWith is put then fill, so the file exists before the
 * space runs out.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

namespace {

const QString kFiller = QStringLiteral("filler");

} // namespace

FullDisk::FullDisk()
{
    // The mount is tried only over a valid folder; on any failure m_mounted stays false, and tests
    // skip on that.
    if (m_dir.isValid())
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            "size=64k,mode=0700")
                    == 0;
}

FullDisk::~FullDisk()
{
    // MNT_DETACH unmounts lazily, so a file a test still holds open does not keep the mount busy.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool FullDisk::put(const QString &name, const QByteArray &content) const
{
    QFile out(file(name));
    // Success needs the whole content written and flushed; a short write, as on a full disk,
    // answers false.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(content) == content.size() && out.flush();
}

void FullDisk::fill() const
{
    QFile filler(file(kFiller));
    // Unbuffered, so each write reaches the file system at once and its result shows when space
    // runs out.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    // Large blocks first, then single bytes for the last page; bounded either way.
    const QByteArray block(4096, 'x');
    // At most 4 MiB, far above the 64k mount, so a short block write ends this loop; the byte loop
    // then takes any remainder smaller than a block.
    for (int i = 0; i < 1024 && filler.write(block) == block.size(); ++i) {
    }
    for (int i = 0; i < 8192 && filler.write("x", 1) == 1; ++i) {
    }
}

QString FullDisk::fullWith(const QString &name, const QByteArray &content) const
{
    if (!put(name, content))
        return QString();
    fill();
    return file(name);
}

QMap<QString, QByteArray> FullDisk::snapshot() const
{
    QMap<QString, QByteArray> all;
    const QDir dir(path());
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // The filler is left out, so a snapshot taken before fill() and one taken after it compare
        // equal.
        if (name == kFiller)
            continue;
        QFile in(dir.filePath(name));
        // An entry that cannot be opened for reading is recorded with a marker instead of content.
        all.insert(name, in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>"));
    }
    return all;
}
