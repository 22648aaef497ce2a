#include "QvTest.h"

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
int QvTestRegistry::run(QStringList arguments)
{
    QStringList names = registry().keys();
    if (arguments.size() > 1 && registry().contains(arguments.at(1))) {
        names = {arguments.at(1)};
        arguments.removeAt(1);
    }
    int failed = 0;
    for (const QString &name : names) {
        std::unique_ptr<QObject> test = registry().value(name)();
        failed += QTest::qExec(test.get(), arguments) != 0 ? 1 : 0;
    }
    if (names.isEmpty())
        std::fprintf(stderr, "no test class named %s\n", qPrintable(arguments.value(1)));
    return failed == 0 && !names.isEmpty() ? 0 : 1;
}
