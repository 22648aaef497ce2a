#include "QvTest.h"

#include "platform/ui/MsgBox.h"
#include "platform/ProgramLocale.h"

#include <QApplication>
#include <QMap>
#include <cstdio>

namespace {
QMap<QString, QvTestRegistry::Factory> &registry()
{
    static QMap<QString, QvTestRegistry::Factory> classes;
    return classes;
}
} // namespace

bool QvTestRegistry::add(const char *name, Factory factory)
{
    registry().insert(QString::fromLatin1(name), std::move(factory));
    return true;
}

// Usage: tst_folder [ClassName] [Qt Test options]
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    InstallMsgBoxSink();
    // Dates and numbers as the program shows them, whatever the locale the tests run under.
    ProgramLocale::Apply();

    QStringList args = app.arguments();
    QStringList names = registry().keys();
    if (args.size() > 1 && registry().contains(args.at(1))) {
        names = {args.at(1)};
        args.removeAt(1);
    }
    int failed = 0;
    for (const QString &name : names) {
        std::unique_ptr<QObject> test = registry().value(name)();
        failed += QTest::qExec(test.get(), args) != 0 ? 1 : 0;
    }
    if (names.isEmpty())
        std::fprintf(stderr, "no test class named %s\n", qPrintable(args.value(1)));
    return failed == 0 && !names.isEmpty() ? 0 : 1;
}
