// Binding a program value to a raw SQLite statement exactly as ArchiveQuery's driver binds it,
// for the readers that run statements through the C API (ArchiveRows, ArchiveStatement).
#pragma once
#include <QVariant>

struct sqlite3_stmt;

// A variant the driver counts as null binds NULL, except that any text, a null QString
// included, binds as text. Answers SQLite's result code.
int ArchiveBindValue(sqlite3_stmt *statement, int position, const QVariant &value);
