// The label-sheet types a new archive ships with, taken from data/lookup.sql itself so that the
// tests follow the shipped rows (ids 1 to 3 in the file's order).
#pragma once
#include "TestPaths.h"
#include "platform/ArchiveQuery.h"

#include <QFile>
#include <stdexcept>

inline void InsertShippedLabelTypes()
{
    QFile file(TestPaths::DataDir() + QStringLiteral("/lookup.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("data/lookup.sql cannot be read");
    const QString script = QString::fromUtf8(file.readAll());
    const qsizetype start = script.indexOf(QStringLiteral("INSERT INTO tab_label"));
    const qsizetype end = script.indexOf(u';', start);
    if (start < 0 || end < 0)
        throw std::runtime_error("data/lookup.sql ships no label types");
    ArchiveConnection cn;
    ArchiveExec(cn, script.mid(start, end - start));
}
