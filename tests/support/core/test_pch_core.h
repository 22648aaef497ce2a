#pragma once
#include "../../../src/pch_core.h"
#include <QtTest/QTest>
#include <QtTest/QSignalSpy>
#include <QtCore/QTemporaryDir>
