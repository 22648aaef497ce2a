// The rows of a ContactListRowSource straight from SQLite, for writers that turn the whole list
// into a file: the same rows (filter, row limit, order on screen) and columns (screen order), read
// in one pass over one statement on the archive's connection, without a variant or a UTF-16 copy
// per cell.
//
//     ContactListRawRows rows(source);
//     while (rows.next())
//         for (int c = 1; c <= rows.columnCount(); ++c)
//             write(rows.cell(c));
//
// A cell is the UTF-8 of the text the source's spreadCell() gives for it, byte for byte: a Null
// and a column without a field are empty, a whole number is its digits, a real or a text that is
// not well-formed UTF-8 is converted as the SQL driver converts it. Memory stays flat: a list
// sorted through its id list is read a thousand ids at a time.
#pragma once
#include "platform/ArchiveStatement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <memory>

class ContactListRowSource;

class ContactListRawRows
{
public:
    using Type = ArchiveStatement::Type;

    // Prepares the list's statement. Throws QvError when it cannot.
    explicit ContactListRawRows(const ContactListRowSource &source);
    ~ContactListRawRows();
    ContactListRawRows(const ContactListRawRows &) = delete;
    ContactListRawRows &operator=(const ContactListRawRows &) = delete;

    int columnCount() const { return int(m_fieldColumn.size()); }
    // Moves to the next row; false after the last. Throws QvError when reading fails (the
    // archive closed, a lock).
    bool next();
    // Column from 1, in screen order. Valid until the next call of next().
    QByteArrayView cell(int column) const { return m_cells.at(column - 1).text; }
    // How the archive stores the cell: Null also for a column without a field.
    Type type(int column) const { return m_cells.at(column - 1).type; }

private:
    struct Cell {
        Type type = Type::Null;
        QByteArrayView text;
    };
    // A cell kept from a page read by ids: its type and its bytes in m_pageBytes.
    struct KeptCell {
        Type type = Type::Null;
        qsizetype from = 0;
        qsizetype size = 0;
    };

    void takeRow();
    bool nextById();
    void readPage();

    std::unique_ptr<ArchiveStatement> m_statement;
    bool m_done = false;            // the statement gave its last row (and would start again)
    QList<int> m_fieldColumn;       // per screen column: its column in the statement, or -1
    QList<Cell> m_cells;
    QList<QByteArray> m_converted;  // per screen column: its converted text, where it needed one

    // Read by id list: the ids in row order, the next one to give, and the page in hand.
    bool m_byIds = false;
    QList<qint64> m_ids;
    qsizetype m_nextId = 0;
    qsizetype m_pageEnd = 0;
    int m_idValue = 0;              // the position of the page's bound value
    QHash<qint64, qsizetype> m_pageRow;   // contactID -> its first cell in m_pageCells
    QList<KeptCell> m_pageCells;
    QByteArray m_pageBytes;
};
