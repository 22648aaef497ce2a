#include "transfer/ContactListRawRows.h"

#include "platform/IdList.h"
#include "platform/TextDecoding.h"
#include "transfer/ContactListRowSource.h"

namespace {

// Ids per statement when the list is read through its id list, as the list's pages read them.
constexpr qsizetype PageIds = 1000;

// Whether stored bytes come back unchanged through SQLite's UTF-16, as the SQL driver reads a
// text: well-formed UTF-8 without U+FFFE and U+FFFF, which SQLite turns into U+FFFD.
bool SameThroughUtf16(QByteArrayView text)
{
    if (!TextDecoding::IsValidUtf8(text))
        return false;
    for (qsizetype at = text.indexOf('\xEF'); at >= 0 && at + 2 < text.size(); at = text.indexOf('\xEF', at + 1)) {
        if (text.at(at + 1) == '\xBF' && (static_cast<unsigned char>(text.at(at + 2)) & 0xFE) == 0xBE)
            return false;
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
