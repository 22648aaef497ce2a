// Why the archive refused an operation, in the program's words: SQLite's own texts are English
// ("attempt to write a readonly database"), so the reason is chosen by SQLite's result code
// (extended where that says more) and SQLite's text goes to the log only.
//
//     throw QvError(ArchiveReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))), code);
#pragma once
#include <QString>

// The reason for a result code of SQLite (primary or extended). `sqliteText`, when given, is
// written to the log (standard error) with the code; only a trigger's refusal (RAISE) keeps its
// text, which is the archive's own and not SQLite's.
QString ArchiveReason(int code, const QString &sqliteText = QString());

// Whether a result code (primary or extended) means that another connection holds a lock the
// operation needed: it may succeed once that lock goes.
bool ArchiveLockedOut(int code);
