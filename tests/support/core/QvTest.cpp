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

// Usage: tst_folder [ClassName] [Qt Test options]. A first argument that is no option names the
// class to run: one the program does not hold is an error, so that a mistyped name runs nothing
// instead of every class.
int QvTestRegistry::run(QStringList arguments)
{
    QStringList names = registry().keys();
    if (arguments.size() > 1 && !arguments.at(1).startsWith(u'-')) {
        const QString name = arguments.takeAt(1);
        if (!registry().contains(name)) {
            std::fprintf(stderr, "no test class named %s in this program; it holds: %s\n", qPrintable(name),
                         qPrintable(names.join(QStringLiteral(", "))));
            return 2;
        }
        names = {name};
    }
    int failed = 0;
    for (const QString &name : names) {
        std::unique_ptr<QObject> test = registry().value(name)();
        failed += QTest::qExec(test.get(), arguments) != 0 ? 1 : 0;
    }
    if (names.isEmpty())
        std::fprintf(stderr, "this program holds no test class\n");
    return failed == 0 && !names.isEmpty() ? 0 : 1;
}
