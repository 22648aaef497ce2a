// The rows of the contact list: the contacts of one list statement, counted with one query and
// read only as the grid shows them, a page at a time, so that a list of a million contacts
// opens at once and holds only the pages in sight.
//
// In the list's own order (newest contact first) a page is read after the nearest page already
// read, by its last contactID (the order is by contactID alone), so scrolling never re-reads the
// rows above. A column sort reads the ordered ids of the whole list once and then fetches the
// rows of each page by id.
//
// Each row carries its contact's id (ContactIdRole); ContactID() and ContactIDs() read the ids
// of rows that were never shown, for the selection.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

class ContactListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ContactIdRole = Qt::UserRole + 1;
    static constexpr int PageRows = 200;
    static constexpr int MaxPages = 64;

    // A column: its header text and the field of the list statement it shows; a column without
    // a field (a name the list does not know) shows empty cells.
    struct Column {
        QString caption;
        QString field;
    };

    explicit ContactListModel(QObject *parent = nullptr);

    // Sets the columns; the rows stay.
    void SetColumns(const QList<Column> &columns);
    QList<Column> Columns() const { return m_columns; }

    // Reads the number of rows of `list` (the list's statement, row limit included) and drops
    // every row read before. `unlimited` is the same statement without the row limit: the
    // limited list is its first rows, and pages are read from it. Throws QvError; the model
    // then holds no rows.
    void Load(const SqlCondition &list, const SqlCondition &unlimited);
    void Clear();

    // Orders the rows by a column's field without regard to letter case, ties by contactID
    // descending (the one order that never changes). Throws QvError.
    void SortBy(int column, Qt::SortOrder order);
    bool isSorted() const { return m_sorted; }

    qint64 ContactID(int row) const;
    // The ids of the rows first to last, in row order.
    QList<qint64> ContactIDs(int first, int last) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A page could not be read while the grid showed it (the archive closed, a lock): reported
    // once per load, the cells stay empty.
    void fetchFailed(const QString &description) const;

private:
    struct Page {
        QList<qint64> ids;
        QList<QStringList> cells;   // per row, per column
        quint64 lastUse = 0;
    };
    // Where a read of row `row` can start: after the last id of the nearest page read before
    // it (anchor 0: from the first row), and how many rows lie between.
    struct Start {
        qint64 anchor = 0;
        qint64 offset = 0;
    };

    const Page *page(int number) const;
    Page readPage(int number) const;
    Start startOf(int row) const;
    // The ids of rows first..last read from the archive, from the nearest page read before them.
    QList<qint64> readIds(int first, int last) const;
    QString selectedColumns() const;

    QList<Column> m_columns;
    SqlCondition m_list;
    SqlCondition m_unlimited;
    int m_rows = 0;
    bool m_sorted = false;
    QList<qint64> m_sortedIds;
    mutable QHash<int, Page> m_pages;
    mutable quint64 m_clock = 0;
    mutable bool m_failureReported = false;
};
