// Writing a file safely: build it under a unique name beside its target, then put it in the
// target's place in one rename, so a failure never leaves a half-written target behind.
#pragma once
#include <QFileDevice>
#include <QString>
#include <QStringList>

// A uniquely named empty file in the target's folder (hidden, named after the target), removed
// again when it goes unless released. Throws QvError when the folder takes no new file. The file
// is readable by its owner only until ReplaceFile gives it its permission bits: what is written
// into it may be private. It stays locked (flock) while the object lives, so that
// RemoveStaleTempFiles tells a file in use from one that a killed run left behind.
class SiblingTempFile
{
public:
    SiblingTempFile(const QString &target, const char *purpose);
    // A file of one fixed name, so that what a stopped run left there is found again and
    // removed first. Throws QvError when the leftover cannot be removed.
    enum FixedNameTag { FixedName };
    SiblingTempFile(FixedNameTag, const QString &path);
    ~SiblingTempFile();
    SiblingTempFile(const SiblingTempFile &) = delete;
    SiblingTempFile &operator=(const SiblingTempFile &) = delete;

    QString path() const { return m_path; }
    void release();

private:
    bool create(const QString &path, QString &error);
    QString m_path;
    int m_lock = -1;
};

// Removes what runs killed midway left in folder: the files named as SiblingTempFile(target,
// purpose) names them, and beside each the files named after it plus one of companionSuffixes
// (a database's journal). Only regular files of that exact pattern go, never one that a living
// SiblingTempFile still holds (with its companions); a file that cannot be removed stays.
void RemoveStaleTempFiles(const QString &folder, const char *purpose, const QStringList &companionSuffixes);
// The same for one file of a fixed name and its companions.
void RemoveStaleTempFile(const QString &path, const QStringList &companionSuffixes);

// Forces the file's content to disk (throws QvError).
void SyncFile(const QString &path);
// The permission bits a newly created file gets (0666 less the umask).
QFileDevice::Permissions NewFilePermissions();
// Syncs temp, gives it the permission bits and renames it over target, replacing any file there.
void ReplaceFile(SiblingTempFile &temp, const QString &target, QFileDevice::Permissions permissions);
// True when both paths name the same file, through links and other spellings too.
bool SameFile(const QString &a, const QString &b);
