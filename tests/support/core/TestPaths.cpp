/*
 * Finds the source and build trees: a non-empty environment variable wins; otherwise the build
 * folder is searched upward from the executable for CMakeCache.txt, whose recorded home directory
 * gives the source tree.
 */
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// The build folder above the executable and the source folder its CMakeCache.txt names.
struct Trees {
    QString source;
    QString binary;
};

Trees FromCMakeCache()
{
    // Read from the kernel, so that it works before the application object exists.
    QDir dir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absoluteDir();
    // Walks from the executable's folder up to the filesystem root, where cdUp fails and ends the
    // loop.
    do {
        QFile cache(dir.filePath(QStringLiteral("CMakeCache.txt")));
        if (cache.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
            for (const QByteArray &line : cache.readAll().split('\n')) {
                if (line.startsWith(key))
                    return {QString::fromUtf8(line.mid(key.size()).trimmed()), dir.absolutePath()};
            }
        }
    } while (dir.cdUp());
    throw std::runtime_error("no build folder (CMakeCache.txt) above the test executable: set QV_SOURCE_DIR and "
                             "QV_BINARY_DIR");
}

QString Lookup(const char *variable, QString Trees::*member)
{
    const QString set = qEnvironmentVariable(variable);
    if (!set.isEmpty())
        return set;
    // Once it succeeds, the search is not repeated in this process, and both lookups share its
    // result.
    static const Trees found = FromCMakeCache();
    return found.*member;
}

} // namespace

namespace TestPaths {

QString SourceDir() { return Lookup("QV_SOURCE_DIR", &Trees::source); }
QString BinaryDir() { return Lookup("QV_BINARY_DIR", &Trees::binary); }
QString DataDir() { return SourceDir() + QStringLiteral("/data"); }
QString GeneratedDir() { return BinaryDir() + QStringLiteral("/generated"); }
QString Source(const QString &relative) { return SourceDir() + QLatin1Char('/') + relative; }

} // namespace TestPaths
