#include "contacts/ui/ContactListModel.h"

#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"
#include "platform/QvError.h"

#include <algorithm>
#include <limits>

namespace {

QString Quoted(const QString &field)
{
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString CellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

ContactListModel::ContactListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ContactListModel::SetColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_pages.clear();   // pages hold the cells of the old columns
    endResetModel();
}

void ContactListModel::Load(const SqlCondition &list, const SqlCondition &unlimited)
{
    beginResetModel();
    m_pages.clear();
    m_sorted = false;
    m_sortedIds.clear();
    m_rows = 0;
    m_failureReported = false;
    m_list = list;
    m_unlimited = unlimited;
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM (") + list.text + QStringLiteral(")"), list.values);
        m_rows = q.next() ? int(qMin<qint64>(q.value(0).toLongLong(), std::numeric_limits<int>::max())) : 0;
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void ContactListModel::Clear()
{
    beginResetModel();
    m_pages.clear();
    m_sorted = false;
    m_sortedIds.clear();
    m_rows = 0;
    endResetModel();
}

void ContactListModel::SortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).field.isEmpty() || m_rows == 0)
        return;
    // The limited list as a sub-query: the sort orders exactly the rows the list holds.
    const QString sql = QStringLiteral("SELECT q.contactID FROM (") + m_list.text + QStringLiteral(") AS q ORDER BY ifnull(q.")
                        + Quoted(m_columns.at(column).field) + QStringLiteral(", '') COLLATE NOCASE ")
                        + (order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC"))
                        + QStringLiteral(", q.contactID DESC");
    QList<qint64> ids;
    ids.reserve(m_rows);
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, sql, m_list.values);
        q.query().setForwardOnly(true);
        while (q.next())
            ids.append(q.value(0).toLongLong());
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row follow their contacts.
    const QModelIndexList before = persistentIndexList();
    QList<qint64> oldIds;
    if (!before.isEmpty())
        oldIds = m_sorted ? m_sortedIds : ContactIDs(0, m_rows - 1);
    QHash<qint64, int> newRow;
    for (const QModelIndex &index : before) {
        if (index.row() < oldIds.size())
            newRow.insert(oldIds.at(index.row()), -1);
    }
    m_pages.clear();
    m_sortedIds = ids;
    m_sorted = true;
    m_rows = int(ids.size());
    if (!newRow.isEmpty()) {
        for (int row = 0; row < m_rows; ++row) {
            auto it = newRow.find(m_sortedIds.at(row));
            if (it != newRow.end())
                it.value() = row;
        }
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const int row = index.row() < oldIds.size() ? newRow.value(oldIds.at(index.row()), -1) : -1;
        after.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ContactListModel::sort(int column, Qt::SortOrder order)
{
    // Qt's entry point may not throw; a failure is reported like a failed page.
    try {
        SortBy(column, order);
    } catch (const QvError &e) {
        Q_EMIT fetchFailed(e.description());
    }
}

qint64 ContactListModel::ContactID(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    if (m_sorted)
        return m_sortedIds.at(row);
    const Page *p = page(row / PageRows);
    const int at = row % PageRows;
    return p && at < p->ids.size() ? p->ids.at(at) : 0;
}

QList<qint64> ContactListModel::ContactIDs(int first, int last) const
{
    first = qMax(first, 0);
    last = qMin(last, m_rows - 1);
    if (first > last)
        return {};
    if (m_sorted)
        return m_sortedIds.mid(first, last - first + 1);
    // Rows on screen give the ids they show: the archive may have gained or lost contacts since
    // they were read, and an offset counted now would point at other rows.
    QList<qint64> ids;
    int row = first;
    while (row <= last) {
        const auto cached = m_pages.constFind(row / PageRows);
        if (cached != m_pages.cend()) {
            const int end = qMin(last, (row / PageRows + 1) * PageRows - 1);
            ids += cached->ids.mid(row % PageRows, end - row + 1);
            row = end + 1;
            continue;
        }
        int end = qMin(last, (row / PageRows + 1) * PageRows - 1);
        while (end < last && !m_pages.contains((end + 1) / PageRows))
            end = qMin(last, end + PageRows);
        ids += readIds(row, end);
        row = end + 1;
    }
    return ids;
}

QList<qint64> ContactListModel::readIds(int first, int last) const
{
    const Start start = startOf(first);
    ArchiveConnection cn;
    QVariantList values = m_unlimited.values;
    QString sql = QStringLiteral("SELECT q.contactID FROM (") + m_unlimited.text + QStringLiteral(") AS q");
    if (start.anchor != 0) {
        sql += QStringLiteral(" WHERE q.contactID < ?");
        values << start.anchor;
    }
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    values << qint64(last - first + 1) << start.offset;
    ArchiveQuery q(cn, sql, values);
    q.query().setForwardOnly(true);
    QList<qint64> ids;
    ids.reserve(last - first + 1);
    while (q.next())
        ids.append(q.value(0).toLongLong());
    return ids;
}

int ContactListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ContactListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ContactListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || (role != Qt::DisplayRole && role != ContactIdRole))
        return {};
    if (role == ContactIdRole)
        return ContactID(index.row());
    const Page *p = page(index.row() / PageRows);
    const int at = index.row() % PageRows;
    if (!p || at >= p->cells.size())
        return {};
    return p->cells.at(at).value(index.column());
}

QVariant ContactListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).caption;
}

const ContactListModel::Page *ContactListModel::page(int number) const
{
    auto it = m_pages.find(number);
    if (it == m_pages.end()) {
        Page read;
        try {
            read = readPage(number);
        } catch (const QvError &e) {
            if (!m_failureReported) {
                m_failureReported = true;
                Q_EMIT fetchFailed(e.description());
            }
            return nullptr;
        }
        if (m_pages.size() >= MaxPages) {
            auto oldest = std::min_element(m_pages.begin(), m_pages.end(),
                                           [](const Page &a, const Page &b) { return a.lastUse < b.lastUse; });
            m_pages.erase(oldest);
        }
        it = m_pages.insert(number, read);
    }
    it->lastUse = ++m_clock;
    return &it.value();
}

ContactListModel::Page ContactListModel::readPage(int number) const
{
    const int first = number * PageRows;
    const int rows = qMin(PageRows, m_rows - first);
    Page p;
    if (rows <= 0)
        return p;
    QVariantList values = m_unlimited.values;
    QString sql = QStringLiteral("SELECT ") + selectedColumns() + QStringLiteral(" FROM (") + m_unlimited.text
                  + QStringLiteral(") AS q");
    QHash<qint64, int> rowOf;
    if (m_sorted) {
        const QList<qint64> ids = m_sortedIds.mid(first, rows);
        for (int i = 0; i < ids.size(); ++i)
            rowOf.insert(ids.at(i), i);
        sql += QStringLiteral(" WHERE q.contactID ") + IdListIn();
        values << IdListValue(ids);
        p.ids = ids;
        p.cells.resize(ids.size());
    } else {
        const Start start = startOf(first);
        if (start.anchor != 0) {
            sql += QStringLiteral(" WHERE q.contactID < ?");
            values << start.anchor;
        }
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        values << qint64(rows) << start.offset;
    }
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    q.query().setForwardOnly(true);
    while (q.next()) {
        QStringList cells;
        cells.reserve(m_columns.size());
        int field = 1;
        for (const Column &column : std::as_const(m_columns))
            cells.append(column.field.isEmpty() ? QString() : CellText(q.value(field++)));
        const qint64 id = q.value(0).toLongLong();
        if (m_sorted) {
            const int at = rowOf.value(id, -1);
            if (at >= 0)
                p.cells[at] = cells;
        } else {
            p.ids.append(id);
            p.cells.append(cells);
        }
    }
    return p;
}

ContactListModel::Start ContactListModel::startOf(int row) const
{
    // The nearest page read that ends at or before the row.
    int best = -1;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        const int end = (it.key() + 1) * PageRows;
        if (end <= row && it.key() > best && it->ids.size() == PageRows)
            best = it.key();
    }
    if (best < 0)
        return {0, row};
    const int end = (best + 1) * PageRows;
    return {m_pages.value(best).ids.last(), qint64(row - end)};
}

QString ContactListModel::selectedColumns() const
{
    QString columns = QStringLiteral("q.contactID");
    for (const Column &column : m_columns) {
        if (!column.field.isEmpty())
            columns += QStringLiteral(", q.") + Quoted(column.field);
    }
    return columns;
}
