// The program folder the window benchmarks run in: a temporary folder of their own with the
// settings file as it ships, made the program's folder before the global objects are created.
#pragma once
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ProgramLocale.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <functional>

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

// The whole program of a window benchmark: an application in the folder above, then `body`
// (which runs the benchmarks); windows and archive closed after it. Offscreen unless a platform
// is set, as tests/support/onscreen sets one for a real window system.
inline int Main(int argc, char **argv, const char *name, const std::function<void()> &body)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    InstallMsgBoxSink();
    ProgramLocale::Apply();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Setup();
    try {
        body();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    Forms::unloadAll(QString());
    Archive::Close();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchProgram
