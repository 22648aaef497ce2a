// Registration of test classes: each test file ends its class with QV_TEST(ClassName) on a line
// of its own; the folder's executable runs one class by name, or all of them.
#pragma once
#include <QObject>
#include <QStringList>
#include <QtTest/QTest>
#include <functional>
#include <memory>

namespace QvTestRegistry {
using Factory = std::function<std::unique_ptr<QObject>()>;
bool add(const char *name, Factory factory);
// Runs the class named by the first argument (refusing a name it does not hold), or every class
// when the first argument is an option or there is none; the rest goes to Qt Test.
// Answers the executable's exit code.
int run(QStringList arguments);
} // namespace QvTestRegistry

// QV_SCREEN_TEST(ClassName) registers a class that CTest runs on an X server of its own under a
// window manager (support/onscreen) instead of offscreen: for what only a real window system shows.
#define QV_SCREEN_TEST(Class) QV_TEST(Class)

#define QV_TEST(Class) \
    static const bool qv_registered_##Class = QvTestRegistry::add(#Class, [] { return std::make_unique<Class>(); });
