// A disk that is really full, for the tests of what a write does then: a file system of its own
// (tmpfs, a few kilobytes) mounted on a temporary folder, which fill() takes to its last byte, so
// that the next write meets "No space left on device" as on a user's full disk. Mounting needs
// root, as CI runs; where it is refused, mounted() is false and the test skips:
//
//     FullDisk disk;
//     QV_SKIP_UNLESS_MOUNTED(disk);
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Writes a file there as given; call before fill(). False when it could not.
    bool put(const QString &name, const QByteArray &content) const;
    // Takes every free byte with a file of its own ("filler").
    void fill() const;
    // A file put there, then the disk filled: the file's path (empty when it could not be put).
    QString fullWith(const QString &name, const QByteArray &content) const;
    // Every entry of the folder (hidden ones too) but the filler, with its content: equal
    // snapshots show that a failed write changed nothing and left nothing behind.
    QMap<QString, QByteArray> snapshot() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

#define QV_SKIP_UNLESS_MOUNTED(disk)                                                                 \
    do {                                                                                             \
        if (!(disk).mounted())                                                                       \
            QSKIP("a small file system cannot be mounted here (needs root)");                        \
    } while (false)
