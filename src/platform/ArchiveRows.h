// A read of many rows straight from SQLite, on the working archive's own connection: the values
// come as SQLite keeps them (numbers as numbers, texts as UTF-8), without a variant per cell or
// the driver's conversion of every text. For the large reads whose rows become the program's own
// records at once; everything else reads through ArchiveQuery.
//
//     ArchiveForEachRow(cn, "SELECT contactID, email FROM tab_contact WHERE ...", {value},
//                       [&](const ArchiveRow &row) { ids << row.integer(0); return true; });
#pragma once
#include "platform/Archive.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <functional>

struct sqlite3_stmt;

// The current row of a running read; valid only inside the visit.
class ArchiveRow
{
public:
    explicit ArchiveRow(sqlite3_stmt *statement) : m_statement(statement) {}

    bool isNull(int column) const;
    qint64 integer(int column) const;
    // The text as stored, in UTF-8; empty for Null.
    QByteArrayView utf8(int column) const;
    // The text as stored; a null QString for Null.
    QString text(int column) const;

private:
    sqlite3_stmt *m_statement;
};

// Runs the statement with the positional values ("?") bound as ArchiveQuery binds them, and
// passes each row to visit until it answers false. Throws QvError when the statement fails or
// the archive was closed meanwhile (the visit may let events run).
void ArchiveForEachRow(const ArchiveConnection &cn, const QString &sql, const QVariantList &values,
                       const std::function<bool(const ArchiveRow &)> &visit);
