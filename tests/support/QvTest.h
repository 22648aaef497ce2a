// Registration of test classes: each test file ends its class with QV_TEST(ClassName) on a line
// of its own; the folder's executable runs one class by name, or all of them.
#pragma once
#include <QObject>
#include <QtTest/QTest>
#include <functional>
#include <memory>

namespace QvTestRegistry {
using Factory = std::function<std::unique_ptr<QObject>()>;
bool add(const char *name, Factory factory);
} // namespace QvTestRegistry

#define QV_TEST(Class) \
    static const bool qv_registered_##Class = QvTestRegistry::add(#Class, [] { return std::make_unique<Class>(); });
