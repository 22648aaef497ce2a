// The program folder the window benchmarks run in: a temporary folder of their own with the
// settings file as it ships, made the program's folder before the global objects are created.
#pragma once
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace BenchProgram {

inline QTemporaryDir &Folder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvanta-bench-XXXXXX"));
    return folder;
}

inline void Setup()
{
    const QString ini = Folder().filePath(QStringLiteral("Quorvanta.ini"));
    QFile::copy(ContactGenerator::SourceDataDir().string().c_str() + QStringLiteral("/Quorvanta.ini"), ini);
    QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("QUORVANTA_HOME", QFile::encodeName(Folder().path()));
    gstrIniFile = ini;
    modQuorvanta::CreateGlobalObjects();
}

} // namespace BenchProgram
