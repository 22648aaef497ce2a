// The rows of the contact list: the contacts of one list statement, counted with one query and
// read only as the grid shows them, a page at a time, so that a list of a million contacts
// opens at once and holds only the pages in sight.
//
// A page is read by key: after (or before) the sort key and contactID of the nearest row
// already read, or from whichever end of the list is nearer, so that neither scrolling nor a
// jump to the end reads the rows in between. Ties on the sort key go by contactID, in the
// direction of the sort, so the order is total and key paging neither skips nor repeats a row.
// Rows whose key is NULL come first when ascending, last when descending, right beside the
// empty texts; they are a segment of their own, read by contactID.
//
// A column sort is read by key too when the archive has an index for it (the query plan sorts
// nothing); otherwise, and for a list cut by the row limit, the ordered ids of the whole
// list are read once, on a connection of its own so that the window keeps painting, and each
// page is then fetched by id.
//
// Each row carries its contact's id (ContactIdRole); ContactID() and ContactIDs() read the ids
// of rows that were never shown, for the selection.
#pragma once
#include "contacts/store/SqlCondition.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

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

    // How the current order is read.
    enum class Reading { Newest, ByKey, ByIdList };

    explicit ContactListModel(QObject *parent = nullptr);

    // Sets the columns; the rows stay.
    void SetColumns(const QList<Column> &columns);
    QList<Column> Columns() const { return m_columns; }

    // Counts the contacts of `rows` (the list's statement with neither order nor limit) and drops
    // every row read before. With a row limit (>= 0) the list is the `limit` newest of them.
    // The rows come newest first. Throws QvError; the model then holds no rows.
    void Load(const SqlCondition &rows, qint64 limit = -1);
    void Clear();

    // Orders the rows by a column's field without regard to letter case, ties by contactID in
    // the same direction. Throws QvError.
    void SortBy(int column, Qt::SortOrder order);
    bool isSorted() const { return m_reading != Reading::Newest; }
    Reading reading() const { return m_reading; }

    // A reader of the same rows, columns and order that shares no pages with this model and keeps
    // at most `maxPages` of `pageRows` rows each: for walking the whole list (an export, a print)
    // without disturbing the grid or holding more than a page or two.
    std::unique_ptr<ContactListModel> ReadingCopy(int maxPages = 2, int pageRows = PageRows) const;
    // The cells of a row in column order; unlike data(), a read that fails throws QvError.
    QStringList RowCells(int row) const;

    // The whole list as one statement, for walking it once (an export) without pages: each row
    // gives its contactID, then the given fields of the list statement. The rows come in the
    // list's order, at most rowCount() of them. A list sorted through its id list is read a
    // page of ids at a time instead: `ids` holds them in row order, the statement takes a page
    // as its last value (IdListValue) and gives that page's rows in no particular order.
    struct WholeRead {
        QString sql;
        QVariantList values;
        bool byIds = false;
        QList<qint64> ids;
    };
    WholeRead WholeListRead(const QStringList &fields) const;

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
    struct Rows {
        QList<qint64> ids;
        QVariantList keys;
        QList<QStringList> cells;   // per row, per column
    };
    struct Page {
        Rows rows;
        quint64 lastUse = 0;
    };
    // A stretch of the list read by one order: rows [first, end) of the list; reading backwards
    // starts at realEnd (beyond end when the row limit cuts the list).
    struct Segment {
        int first = 0;
        int end = 0;
        qint64 realEnd = 0;
        bool nullKeys = false;
    };

    void resetRows();
    const Page *page(int number) const;
    const Page &fetchPage(int number) const;
    Rows readRows(int first, int end, bool withCells) const;
    void readSegment(const Segment &segment, int first, int end, bool withCells, Rows &out) const;
    QList<Segment> segments() const;
    // The row of a contact in the current order, or -1 when the list does not hold it.
    int rowOf(qint64 contactId) const;

    // SQL pieces of the current order.
    QString keyExpression() const;
    bool ascending() const;
    void addSegment(const Segment &segment, QStringList &where) const;
    void addAnchor(const Segment &segment, bool before, qint64 id, const QVariant &key, QStringList &where,
                   QVariantList &values) const;
    QString orderBy(const Segment &segment, bool reversed) const;
    QString selectList(bool withCells) const;
    QString fromRows() const;
    Rows readByIds(const QList<qint64> &ids, bool withCells) const;
    bool indexServes(const QString &field, Qt::SortOrder order) const;

    QList<Column> m_columns;
    SqlCondition m_rowsStatement;
    qint64 m_limit = -1;
    qint64 m_total = 0;
    int m_rows = 0;
    Reading m_reading = Reading::Newest;
    QString m_keyField;
    Qt::SortOrder m_order = Qt::DescendingOrder;
    int m_nullRows = 0;
    QList<qint64> m_sortedIds;
    int m_maxPages = MaxPages;
    int m_pageRows = PageRows;
    mutable QHash<int, Page> m_pages;
    mutable quint64 m_clock = 0;
    mutable bool m_failureReported = false;
};
