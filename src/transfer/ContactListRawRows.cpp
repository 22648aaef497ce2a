#include "transfer/ContactListRawRows.h"

#include "platform/IdList.h"
#include "transfer/ContactListRowSource.h"

#include <cstring>

namespace {

// Ids per statement when the list is read through its id list, as the list's pages read them.
constexpr qsizetype PageIds = 1000;

// Whether stored bytes come back unchanged through SQLite's UTF-16, as the SQL driver reads a
// text: well-formed UTF-8 without U+FFFE and U+FFFF, which SQLite turns into U+FFFD.
bool SameThroughUtf16(QByteArrayView text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time: the common case.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned low = 0x80, high = 0xBF;   // the bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;      // no overlong form
            high = c == 0xED ? 0x9F : 0xBF;     // no surrogate
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;     // nothing beyond U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE)
            return false;
        p += more + 1;
    }
    return true;
}

} // namespace

ContactListRawRows::ContactListRawRows(const ContactListRowSource &source)
{
    QStringList fields;
    for (int c = 1; c <= source.spreadColumnCount(); ++c) {
        const QString field = source.ColumnField(c);
        if (!field.isEmpty())
            fields << field;
        m_fieldColumn << (field.isEmpty() ? -1 : int(fields.size()));   // column 0 is the contactID
    }
    m_cells.resize(m_fieldColumn.size());
    m_converted.resize(m_fieldColumn.size());
    const ContactListModel::WholeRead read = source.WholeListRead(fields);
    const ArchiveConnection cn;
    m_statement = std::make_unique<ArchiveStatement>(cn, read.sql);
    for (int i = 0; i < read.values.size(); ++i)
        m_statement->bind(i + 1, read.values.at(i));
    m_byIds = read.byIds;
    m_ids = read.ids;
    m_idValue = int(read.values.size()) + 1;
}

ContactListRawRows::~ContactListRawRows() = default;

bool ContactListRawRows::next()
{
    if (m_byIds)
        return nextById();
    if (m_done)
        return false;
    if (!m_statement->next()) {
        m_done = true;
        return false;
    }
    takeRow();
    return true;
}

void ContactListRawRows::takeRow()
{
    const ArchiveStatement &row = *m_statement;
    for (qsizetype c = 0; c < m_fieldColumn.size(); ++c) {
        const int column = m_fieldColumn.at(c);
        Cell &cell = m_cells[c];
        cell.type = column < 0 ? Type::Null : row.type(column);
        switch (cell.type) {
        case Type::Null:
            cell.text = {};
            break;
        case Type::Integer:
            cell.text = row.textUtf8(column);   // SQLite's digits are the driver's
            break;
        case Type::Text:
            cell.text = row.textUtf8(column);
            if (!SameThroughUtf16(cell.text)) {
                m_converted[c] = row.driverText(column).toUtf8();
                cell.text = m_converted.at(c);
            }
            break;
        case Type::Real:
        case Type::Blob:
            // Rare in the contact table: the driver's value and its text, as the list shows it.
            m_converted[c] = row.value(column).toString().toUtf8();
            cell.text = m_converted.at(c);
            break;
        }
    }
}

bool ContactListRawRows::nextById()
{
    while (m_nextId < m_ids.size()) {
        if (m_nextId == m_pageEnd)
            readPage();
        const auto found = m_pageRow.constFind(m_ids.at(m_nextId++));
        if (found == m_pageRow.cend())
            continue;   // deleted since the list was sorted
        for (qsizetype c = 0; c < m_cells.size(); ++c) {
            const KeptCell &kept = m_pageCells.at(*found + c);
            m_cells[c] = {kept.type, QByteArrayView(m_pageBytes.constData() + kept.from, kept.size)};
        }
        return true;
    }
    return false;
}

void ContactListRawRows::readPage()
{
    m_pageEnd = qMin(m_nextId + PageIds, m_ids.size());
    m_statement->bind(m_idValue, IdListValue(m_ids.mid(m_nextId, m_pageEnd - m_nextId)));
    m_pageRow.clear();
    m_pageCells.resize(0);
    m_pageBytes.resize(0);
    while (m_statement->next()) {
        takeRow();
        m_pageRow.insert(m_statement->value(0).toLongLong(), m_pageCells.size());
        for (const Cell &cell : std::as_const(m_cells)) {
            m_pageCells.append({cell.type, m_pageBytes.size(), cell.text.size()});
            m_pageBytes.append(cell.text);
        }
    }
}
