// The contact list as the list shows it, for writing it out whole: its rows (filter, row limit,
// order on screen, a header sort included) and its visible columns in screen order with the
// captions and widths of the header, taken when the source is made.
//
// The rows are read from the archive in pages of the source's own, by key as the grid reads
// them, never from the grid's cached pages; at most two pages of a thousand rows are held, so a
// million contacts take no more memory than two thousand. Reading row after row is the cheap case; a jump to any
// row (the last page, say) reads only that page.
#pragma once
#include "contacts/ui/ContactListModel.h"
#include "transfer/SpreadRowSource.h"

#include <QList>
#include <QStringList>

#include <memory>

class QHeaderView;
class QTableView;

class ContactListRowSource : public SpreadRowSource
{
public:
    // The grid of the contact list window (its model a ContactListModel). Throws QvError for
    // any other grid.
    explicit ContactListRowSource(const QTableView &grid);
    ContactListRowSource(const ContactListModel &model, const QHeaderView &header);
    ~ContactListRowSource() override;

    int spreadRowCount() const override;
    int spreadColumnCount() const override;
    // Row and column from 1, column in screen order. A failed read gives an empty cell and is
    // kept in spreadError().
    QString spreadCell(int row, int column) const override;
    QString spreadCaption(int column) const override;
    QString spreadError() const override { return m_error; }

    // The field of the list statement a column shows (lastName, email, contactSource, ...);
    // empty for a column whose name the archive does not know.
    QString ColumnField(int column) const;
    // The column's width on screen in pixels, as the header shows it.
    int ColumnWidth(int column) const;
    // The same rows as one statement over the given fields (ContactListRawRows).
    ContactListModel::WholeRead WholeListRead(const QStringList &fields) const { return m_reader->WholeListRead(fields); }

private:
    struct Column {
        int modelColumn = 0;
        QString caption;
        QString field;
        int width = 0;
    };

    std::unique_ptr<ContactListModel> m_reader;
    QList<Column> m_columns;
    mutable int m_row = -1;          // the row whose cells are at hand (from 0)
    mutable QStringList m_cells;
    mutable QString m_error;
};
