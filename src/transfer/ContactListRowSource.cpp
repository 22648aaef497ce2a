/*
 * Presents the contact list's grid to writers as rows and columns numbered from 1. It takes a
 * reading copy of the grid's model. For each visible section, in the header's visual order, it
 * records the model column, caption, field and width. Cells are fetched a whole row at a time and
 * cached, so reading a row's columns one after another fetches that row once. A row that fails
 * reads as empty cells, and only the first error description is kept.
 */
#include "transfer/ContactListRowSource.h"

#include "contacts/ui/ContactListModel.h"
#include "platform/QvError.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// Throws QvError before anything is read when the grid's model is not a ContactListModel.
const ContactListModel &ListModel(const QTableView &grid)
{
    const auto *model = qobject_cast<const ContactListModel *>(grid.model());
    if (!model)
        throw QvError(QStringLiteral("La griglia non è l'elenco dei contatti"));
    return *model;
}

} // namespace

ContactListRowSource::ContactListRowSource(const QTableView &grid)
    : ContactListRowSource(ListModel(grid), *grid.horizontalHeader())
{
}

ContactListRowSource::ContactListRowSource(const ContactListModel &model, const QHeaderView &header)
    : m_reader(model.ReadingCopy(2))
{
    const QList<ContactListModel::Column> columns = model.Columns();
    // Screen order: the header's visual order, hidden sections left out.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        // Sections that are hidden or lie outside the model's column list are skipped.
        if (logical < 0 || logical >= columns.size() || header.isSectionHidden(logical))
            continue;
        m_columns.append({logical, model.headerData(logical, Qt::Horizontal).toString(), columns.at(logical).field,
                          header.sectionSize(logical)});
    }
}

ContactListRowSource::~ContactListRowSource() = default;

int ContactListRowSource::spreadRowCount() const
{
    return m_reader->rowCount();
}

int ContactListRowSource::spreadColumnCount() const
{
    return int(m_columns.size());
}

QString ContactListRowSource::spreadCell(int row, int column) const
{
    // A row or column out of range gives an empty string and leaves the cached row as it is.
    if (column < 1 || column > m_columns.size() || row < 1 || row > spreadRowCount())
        return {};
    // m_row holds the cached row, counted from 0; asking for any other row replaces the cache.
    if (row - 1 != m_row) {
        m_row = row - 1;
        try {
            m_cells = m_reader->RowCells(m_row);
        } catch (const QvError &e) {
            // With the cells cleared, every cell of the failed row reads empty, and later rows are
            // still read.
            m_cells.clear();
            if (m_error.isEmpty())
                m_error = e.description();
        }
    }
    // value() gives an empty string when the row has fewer cells than the model column asks for.
    return m_cells.value(m_columns.at(column - 1).modelColumn);
}

QString ContactListRowSource::spreadCaption(int column) const
{
    return column >= 1 && column <= m_columns.size() ? m_columns.at(column - 1).caption : QString();
}

QString ContactListRowSource::ColumnField(int column) const
{
    return column >= 1 && column <= m_columns.size() ? m_columns.at(column - 1).field : QString();
}

int ContactListRowSource::ColumnWidth(int column) const
{
    return column >= 1 && column <= m_columns.size() ? m_columns.at(column - 1).width : 0;
}
