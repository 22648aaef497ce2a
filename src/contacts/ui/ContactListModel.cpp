/*
 * A table model that reads the contact list lazily over an SQL statement of contact rows. Load
 * counts the rows, and data then pulls pages of m_pageRows rows on demand, keeping at most
 * m_maxPages of them and dropping the least recently used. Rows come in one of three readings:
 * Newest, by contactID descending; ByKey, by a column whose index serves the order, split into a
 * NULL segment and a non-NULL segment; and ByIdList, where the sorted ids are read once and cells
 * are then fetched by id. A page read starts from the nearest row already cached and filters past
 * it by key, so OFFSET stays small. SortBy chooses the reading and moves persistent indexes so
 * they stay on their contacts.
 */
#include "contacts/ui/ContactListModel.h"

#include "platform/ArchiveBackgroundRead.h"
#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"
#include "platform/QvError.h"
#include "platform/ui/ShownStart.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// More contacts than this in the rows the selection and the current row refer to, and a sort
// drops the selection instead of looking each one up.
constexpr int MaxFollowedContacts = 16;

QString Quoted(const QString &field)
{
    // Quotes an SQL identifier and doubles any quote inside it; for example, a"b becomes "a""b".
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString CellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The key a column sorts by. Text compares without regard to case; dates (ISO text) and numbers
// compare as stored, so that their indexes serve the order.
QString KeyExpression(const QString &field)
{
    static const QStringList asStored = {QStringLiteral("contactID"), QStringLiteral("contactSourceID"),
                                         QStringLiteral("professionID"), QStringLiteral("privacy"),
                                         QStringLiteral("customer"), QStringLiteral("dateIn"),
                                         QStringLiteral("lastModified")};
    const QString column = QStringLiteral("q.") + Quoted(field);
    // For example, "lastName" gives q."lastName" COLLATE NOCASE, while "DATEIN" matches the list
    // and gives q."DATEIN" bare.
    return asStored.contains(field, Qt::CaseInsensitive) ? column : column + QStringLiteral(" COLLATE NOCASE");
}

QString Direction(bool ascending)
{
    return ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
}

template <typename T>
void Reverse(QList<T> &list)
{
    // Used to put the rows of a backward read back into display order.
    std::reverse(list.begin(), list.end());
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

void ContactListModel::Load(const SqlCondition &rows, qint64 limit)
{
    beginResetModel();
    resetRows();
    // A new load may report a failing page once again.
    m_failureReported = false;
    m_rowsStatement = rows;
    m_limit = limit;
    try {
        // The count over the filter alone: no order, no select list, so that SQLite counts from
        // the narrowest index that answers the condition.
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM (") + rows.text + QStringLiteral(")"), rows.values);
        m_total = q.next() ? q.value(0).toLongLong() : 0;
        // A negative limit means no limit. For example, limit 500 with 12000 matches lists 500
        // rows while m_total stays 12000.
        const qint64 listed = limit >= 0 ? qMin(limit, m_total) : m_total;
        // Clamped because Qt models count rows in int.
        m_rows = int(qMin<qint64>(listed, std::numeric_limits<int>::max()));
    } catch (...) {
        m_total = 0;
        m_rows = 0;
        // The reset is closed before rethrowing, so begin and end stay paired and views see an
        // empty list.
        endResetModel();
        throw;
    }
    endResetModel();
}

void ContactListModel::Clear()
{
    beginResetModel();
    resetRows();
    endResetModel();
}

void ContactListModel::resetRows()
{
    m_pages.clear();
    // Back to the Newest reading, descending, with no key.
    m_reading = Reading::Newest;
    m_keyField.clear();
    m_order = Qt::DescendingOrder;
    m_nullRows = 0;
    m_sortedIds.clear();
    m_total = 0;
    m_rows = 0;
}

bool ContactListModel::indexServes(const QString &field, Qt::SortOrder order) const
{
    const QString key = KeyExpression(field);
    const QString dir = Direction(order == Qt::AscendingOrder);
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("EXPLAIN QUERY PLAN SELECT q.contactID") + fromRows() + QStringLiteral(" WHERE q.")
                       + Quoted(field) + QStringLiteral(" IS NOT NULL ORDER BY ") + key + dir + QStringLiteral(", q.contactID")
                       + dir + QStringLiteral(" LIMIT 1"),
                   m_rowsStatement.values);
    while (q.next()) {
        // Any sort per page, of the whole list or of the ties of one key ("RIGHT PART OF ORDER
        // BY", an index that orders ties by another column), costs more than reading the ids once.
        if (q.value(3).toString().startsWith(QLatin1String("USE TEMP B-TREE FOR")))
            return false;
    }
    return true;
}

void ContactListModel::SortBy(int column, Qt::SortOrder order)
{
    // A column without a field cannot sort, and an empty list has nothing to sort.
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).field.isEmpty() || m_rows == 0)
        return;
    const QString field = m_columns.at(column).field;
    // True when the limit hides rows. Only ByIdList can then sort exactly the shown rows without
    // pulling in hidden ones.
    const bool cut = m_limit >= 0 && m_limit < m_total;
    Reading reading = Reading::ByKey;
    int nullRows = 0;
    QList<qint64> sortedIds;
    if (!cut && indexServes(field, order)) {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*)") + fromRows() + QStringLiteral(" WHERE q.") + Quoted(field)
                               + QStringLiteral(" IS NULL"),
                       m_rowsStatement.values);
        // The count of NULL keys sizes the NULL segment in segments().
        nullRows = q.next() ? int(q.value(0).toLongLong()) : 0;
    } else {
        // The limited list as a sub-query: the sort orders exactly the rows the list holds.
        reading = Reading::ByIdList;
        QVariantList values = m_rowsStatement.values;
        QString source = m_rowsStatement.text;
        if (cut) {
            // Keeps the same rows that Newest showed; limit 500 keeps the 500 highest ids.
            source += QStringLiteral(" ORDER BY tab_contact.contactID DESC LIMIT ?");
            values << m_limit;
        }
        const QString dir = Direction(order == Qt::AscendingOrder);
        // Ties are broken by contactID in the same direction, so the order is total and
        // repeatable.
        sortedIds = ArchiveBackgroundRead::Ids(QStringLiteral("SELECT q.contactID FROM (") + source
                                                   + QStringLiteral(") AS q ORDER BY ") + KeyExpression(field) + dir
                                                   + QStringLiteral(", q.contactID") + dir,
                                               values);
    }

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row follow their contacts.
    const QModelIndexList before = persistentIndexList();
    QList<qint64> contacts;
    QSet<qint64> distinct;
    for (const QModelIndex &index : before) {
        // Rows past the current count map to id 0, which ends as an invalid index.
        const qint64 id = index.row() < m_rows ? ContactID(index.row()) : 0;
        contacts << id;
        distinct.insert(id);
    }
    m_pages.clear();
    m_reading = reading;
    m_keyField = field;
    m_order = order;
    m_nullRows = nullRows;
    m_sortedIds = sortedIds;
    if (reading == Reading::ByIdList)
        m_rows = int(sortedIds.size());
    QHash<qint64, int> newRow;
    // Above 16 distinct contacts, no lookups are made and every persistent index becomes invalid,
    // because each rowOf call can cost several queries.
    if (distinct.size() <= MaxFollowedContacts) {
        for (const qint64 id : std::as_const(distinct)) {
            try {
                newRow.insert(id, id == 0 ? -1 : rowOf(id));
            } catch (const QvError &) {
                // A contact whose lookup fails loses its row instead of aborting the sort.
                newRow.insert(id, -1);
            }
        }
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = newRow.value(contacts.at(i), -1);
        // Each index keeps its column and only moves row; -1 turns it invalid.
        after.append(row < 0 ? QModelIndex() : createIndex(row, before.at(i).column()));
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
    // 0 stands for no contact, both outside the list and on a failed or short page.
    if (row < 0 || row >= m_rows)
        return 0;
    if (m_reading == Reading::ByIdList)
        return m_sortedIds.at(row);
    const Page *p = page(row / m_pageRows);
    const int at = row % m_pageRows;
    // A page holds fewer ids than m_pageRows when contacts vanished after the count.
    return p && at < p->rows.ids.size() ? p->rows.ids.at(at) : 0;
}

QList<qint64> ContactListModel::ContactIDs(int first, int last) const
{
    first = qMax(first, 0);
    // Clamped to the list; for example, (-5, 1000000) over 300 rows gives rows 0 to 299.
    last = qMin(last, m_rows - 1);
    if (first > last)
        return {};
    if (m_reading == Reading::ByIdList)
        return m_sortedIds.mid(first, last - first + 1);
    // Rows on screen give the ids they show: the archive may have gained or lost contacts since
    // they were read, and a position counted now would point at other rows.
    QList<qint64> ids;
    int row = first;
    while (row <= last) {
        const auto cached = m_pages.constFind(row / m_pageRows);
        if (cached != m_pages.cend()) {
            const int end = qMin(last, (row / m_pageRows + 1) * m_pageRows - 1);
            ids += cached->rows.ids.mid(row % m_pageRows, end - row + 1);
            row = end + 1;
            continue;
        }
        // Uncached pages are merged into one read, which stops before the next cached page. With
        // 100-row pages, rows 0 to 349 and page 2 cached, rows 0–199 are read, 200–299 come from
        // the cache, and 300–349 are read.
        int end = qMin(last, (row / m_pageRows + 1) * m_pageRows - 1);
        while (end < last && !m_pages.contains((end + 1) / m_pageRows))
            end = qMin(last, end + m_pageRows);
        // Ids and keys only; the result is not cached.
        ids += readRows(row, end + 1, false).ids;
        row = end + 1;
    }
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
    // Only the display role and ContactIdRole are answered.
    if (!index.isValid() || index.row() >= m_rows || (role != Qt::DisplayRole && role != ContactIdRole))
        return {};
    if (role == ContactIdRole)
        return ContactID(index.row());
    const Page *p = page(index.row() / m_pageRows);
    const int at = index.row() % m_pageRows;
    // A failed or short page shows empty cells.
    if (!p || at >= p->rows.cells.size())
        return {};
    // value() gives an invalid QVariant past the end of the cell list.
    return p->rows.cells.at(at).value(index.column());
}

QVariant ContactListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // An extra field's name as the archive keeps it: the header shows a line of it.
    return ShownStart(m_columns.at(section).caption);
}

const ContactListModel::Page *ContactListModel::page(int number) const
{
    try {
        // Only the first failure after Load is signalled; later failed pages return nullptr
        // silently.
        return &fetchPage(number);
    } catch (const QvError &e) {
        if (!m_failureReported) {
            m_failureReported = true;
            Q_EMIT fetchFailed(e.description());
        }
        return nullptr;
    }
}

const ContactListModel::Page &ContactListModel::fetchPage(int number) const
{
    auto it = m_pages.find(number);
    if (it == m_pages.end()) {
        Page read;
        const int first = number * m_pageRows;
        read.rows = readRows(first, qMin(first + m_pageRows, m_rows), true);
        // Drops the page with the smallest lastUse; with pages last used at 5, 9 and 7 in a full
        // cache, the one at 5 goes.
        if (m_pages.size() >= m_maxPages) {
            auto oldest = std::min_element(m_pages.begin(), m_pages.end(),
                                           [](const Page &a, const Page &b) { return a.lastUse < b.lastUse; });
            m_pages.erase(oldest);
        }
        it = m_pages.insert(number, read);
    }
    // Cache hits and fresh reads alike are stamped, so eviction follows use, not the order of
    // reading.
    it->lastUse = ++m_clock;
    return it.value();
}

std::unique_ptr<ContactListModel> ContactListModel::ReadingCopy(int maxPages, int pageRows) const
{
    // The copy has no parent and an empty cache; it reads the same list in the same order with its
    // own page size.
    auto copy = std::make_unique<ContactListModel>();
    copy->m_columns = m_columns;
    copy->m_rowsStatement = m_rowsStatement;
    copy->m_limit = m_limit;
    copy->m_total = m_total;
    copy->m_rows = m_rows;
    copy->m_reading = m_reading;
    copy->m_keyField = m_keyField;
    copy->m_order = m_order;
    copy->m_nullRows = m_nullRows;
    copy->m_sortedIds = m_sortedIds;   // shared, not copied, until one of them sorts again
    // At least one page of at least one row, so the divisions by m_pageRows stay defined.
    copy->m_maxPages = qMax(maxPages, 1);
    copy->m_pageRows = qMax(pageRows, 1);
    return copy;
}

QStringList ContactListModel::RowCells(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    // Uses fetchPage directly, so archive errors reach the caller as QvError instead of
    // fetchFailed.
    const Page &p = fetchPage(row / m_pageRows);
    const int at = row % m_pageRows;
    // A contact deleted since the count leaves the last rows short: they read as empty.
    return at < p.rows.cells.size() ? p.rows.cells.at(at) : QStringList();
}

ContactListModel::WholeRead ContactListModel::WholeListRead(const QStringList &fields) const
{
    WholeRead read;
    read.values = m_rowsStatement.values;
    read.sql = QStringLiteral("SELECT q.contactID");
    for (const QString &field : fields)
        read.sql += QStringLiteral(", q.") + Quoted(field);
    read.sql += fromRows();
    if (m_reading == Reading::ByIdList) {
        read.byIds = true;
        // This statement has no ORDER BY; the list order is in read.ids.
        read.ids = m_sortedIds;
        read.sql += QStringLiteral(" WHERE q.contactID ") + IdListIn();
        return read;
    }
    // SQLite puts NULL keys first when ascending and last when descending: the order of the
    // list's segments, so one statement reads them all.
    const QString dir = Direction(ascending());
    if (m_reading == Reading::ByKey)
        read.sql += QStringLiteral(" ORDER BY ") + keyExpression() + dir + QStringLiteral(", q.contactID") + dir;
    else
        read.sql += QStringLiteral(" ORDER BY q.contactID") + dir;
    // Keeps the read to the listed rows, e.g. 500 when a limit cut the list.
    read.sql += QStringLiteral(" LIMIT ?");
    read.values << qint64(m_rows);
    return read;
}

QList<ContactListModel::Segment> ContactListModel::segments() const
{
    if (m_reading == Reading::Newest)
        return {{0, m_rows, m_total, false}};
    // Sorted by key: the NULL keys first when ascending, last when descending.
    const int keyed = m_rows - m_nullRows;
    if (ascending())
        return {{0, m_nullRows, m_nullRows, true}, {m_nullRows, m_rows, m_total, false}};
    return {{0, keyed, keyed, false}, {keyed, m_rows, m_total, true}};
}

ContactListModel::Rows ContactListModel::readRows(int first, int end, bool withCells) const
{
    if (m_reading == Reading::ByIdList)
        return readByIds(m_sortedIds.mid(first, end - first), withCells);
    Rows rows;
    // A range that crosses the border between NULL and non-NULL keys is read in two queries,
    // appended in display order.
    for (const Segment &segment : segments()) {
        const int from = qMax(first, segment.first);
        const int to = qMin(end, segment.end);
        if (from < to)
            readSegment(segment, from, to, withCells, rows);
    }
    return rows;
}

void ContactListModel::readSegment(const Segment &segment, int first, int end, bool withCells, Rows &out) const
{
    // The cheapest start: the segment's beginning or end, or the nearest row already read on
    // either side; the rows between are skipped by OFFSET.
    struct Start {
        bool backward = false;
        bool anchored = false;
        qint64 id = 0;
        QVariant key;
        qint64 offset = 0;
    };
    // The fallback reads forward from the segment's first row with a plain OFFSET.
    Start best{false, false, 0, {}, first - segment.first};
    const auto consider = [&best](const Start &start) {
        // Strictly less, so a tie keeps the earlier candidate.
        if (start.offset < best.offset)
            best = start;
    };
    // Backward from the real end of the segment, skipping the rows between end and realEnd.
    consider({true, false, 0, {}, segment.realEnd - end});
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        const int start = it.key() * m_pageRows;
        const int last = start + int(it->rows.ids.size()) - 1;
        // The last cached row before first. Anchoring forward on it leaves OFFSET first - before -
        // 1; if page 2 ends at row 299, reading from row 350 needs offset 50.
        const int before = qMin(first - 1, last);
        // The anchor must lie inside this segment, whose rows share the NULL or non-NULL state of
        // their key.
        if (before >= start && before >= segment.first)
            consider({false, true, it->rows.ids.at(before - start), it->rows.keys.value(before - start), first - before - 1});
        // The first cached row at or after end; a backward read from it skips after - end rows.
        const int after = qMax(end, start);
        if (after <= last && after < segment.end)
            consider({true, true, it->rows.ids.at(after - start), it->rows.keys.value(after - start), after - end});
    }

    QVariantList values = m_rowsStatement.values;
    QStringList where;
    addSegment(segment, where);
    if (best.anchored)
        addAnchor(segment, best.backward, best.id, best.key, where, values);
    QString sql = QStringLiteral("SELECT ") + selectList(withCells) + fromRows();
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += orderBy(segment, best.backward) + QStringLiteral(" LIMIT ? OFFSET ?");
    // LIMIT is the count of rows wanted; OFFSET is the skip the chosen start needs.
    values << qint64(end - first) << best.offset;

    Rows rows;
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    while (q.next()) {
        rows.ids.append(q.value(0).toLongLong());
        // Key values are kept so that later reads can anchor on these rows.
        rows.keys.append(q.value(1));
        if (!withCells)
            continue;
        QStringList cells;
        cells.reserve(m_columns.size());
        // Values 0 and 1 are the id and the key. Cells start at 2 and advance only for columns
        // with a field, matching selectList.
        int field = 2;
        for (const Column &column : std::as_const(m_columns))
            cells.append(column.field.isEmpty() ? QString() : CellText(q.value(field++)));
        rows.cells.append(cells);
    }
    // A backward read arrives in reverse display order.
    if (best.backward) {
        Reverse(rows.ids);
        Reverse(rows.keys);
        Reverse(rows.cells);
    }
    out.ids += rows.ids;
    out.keys += rows.keys;
    out.cells += rows.cells;
}

ContactListModel::Rows ContactListModel::readByIds(const QList<qint64> &ids, bool withCells) const
{
    Rows rows;
    rows.ids = ids;
    // Without cells the ids are all there is, so no query is needed.
    if (!withCells || ids.isEmpty())
        return rows;
    // The IN query returns rows in the archive's order, so each row is placed by its id's
    // position. Ids missing from the archive keep empty cell lists.
    QHash<qint64, int> rowOfId;
    for (int i = 0; i < ids.size(); ++i)
        rowOfId.insert(ids.at(i), i);
    rows.cells.resize(ids.size());
    QVariantList values = m_rowsStatement.values;
    values << IdListValue(ids);
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT ") + selectList(true) + fromRows() + QStringLiteral(" WHERE q.contactID ") + IdListIn(),
                   values);
    while (q.next()) {
        const int at = rowOfId.value(q.value(0).toLongLong(), -1);
        if (at < 0)
            continue;
        QStringList cells;
        int field = 2;
        for (const Column &column : std::as_const(m_columns))
            cells.append(column.field.isEmpty() ? QString() : CellText(q.value(field++)));
        rows.cells[at] = cells;
    }
    return rows;
}

int ContactListModel::rowOf(qint64 contactId) const
{
    // indexOf gives -1 for an id that is not listed.
    if (m_reading == Reading::ByIdList)
        return int(m_sortedIds.indexOf(contactId));
    ArchiveConnection cn;
    QVariant key;
    {
        QVariantList values = m_rowsStatement.values;
        values << contactId;
        ArchiveQuery q(cn, QStringLiteral("SELECT ") + selectList(false) + fromRows() + QStringLiteral(" WHERE q.contactID = ?"),
                       values);
        // A contact outside the filter has no row.
        if (!q.next())
            return -1;
        key = q.value(1);
    }
    for (const Segment &segment : segments()) {
        // Only the segment that matches whether the key is NULL is searched.
        if (m_reading == Reading::ByKey && segment.nullKeys != key.isNull())
            continue;
        QVariantList values = m_rowsStatement.values;
        QStringList where;
        addSegment(segment, where);
        // Counts the rows that come before the contact in segment order; that count is its
        // position within the segment.
        addAnchor(segment, true, contactId, key, where, values);
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*)") + fromRows() + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                       values);
        const qint64 row = segment.first + (q.next() ? q.value(0).toLongLong() : 0);
        // A position at or past end lies beyond a limit cut. With 500 of 12000 shown, a contact at
        // position 700 has no row.
        return row < segment.end ? int(row) : -1;
    }
    return -1;
}

QString ContactListModel::keyExpression() const
{
    return KeyExpression(m_keyField);
}

bool ContactListModel::ascending() const
{
    // Newest is always descending, whatever m_order holds.
    return m_reading != Reading::Newest && m_order == Qt::AscendingOrder;
}

void ContactListModel::addSegment(const Segment &segment, QStringList &where) const
{
    if (m_reading != Reading::ByKey)
        return;
    where << QStringLiteral("q.") + Quoted(m_keyField)
                 + (segment.nullKeys ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
}

void ContactListModel::addAnchor(const Segment &segment, bool before, qint64 id, const QVariant &key,
                                 QStringList &where, QVariantList &values) const
{
    // Rows after the anchor in the segment's order, or before it.
    const QString op = ascending() != before ? QStringLiteral(" > ") : QStringLiteral(" < ");
    if (m_reading != Reading::ByKey || segment.nullKeys) {
        where << QStringLiteral("q.contactID") + op + QStringLiteral("?");
        values << id;
        return;
    }
    // The first term bounds the index range; the second steps over the anchor's ties.
    const QString k = keyExpression();
    where << k + QLatin1Char(' ') + op.trimmed() + QStringLiteral("= ? AND (") + k + op + QStringLiteral("? OR q.contactID") + op
                 + QStringLiteral("?)");
    values << key << key << id;
}

QString ContactListModel::orderBy(const Segment &segment, bool reversed) const
{
    // reversed flips the direction for backward reads.
    const QString dir = Direction(ascending() != reversed);
    if (m_reading != Reading::ByKey || segment.nullKeys)
        return QStringLiteral(" ORDER BY q.contactID") + dir;
    return QStringLiteral(" ORDER BY ") + keyExpression() + dir + QStringLiteral(", q.contactID") + dir;
}

QString ContactListModel::selectList(bool withCells) const
{
    QString columns = QStringLiteral("q.contactID, ")
                      + (m_reading == Reading::ByKey ? QStringLiteral("q.") + Quoted(m_keyField) : QStringLiteral("NULL"));
    if (!withCells)
        return columns;
    for (const Column &column : m_columns) {
        if (!column.field.isEmpty())
            columns += QStringLiteral(", q.") + Quoted(column.field);
    }
    return columns;
}

QString ContactListModel::fromRows() const
{
    // Every query wraps the rows statement as subquery q, so its bound values come first in every
    // values list.
    return QStringLiteral(" FROM (") + m_rowsStatement.text + QStringLiteral(") AS q");
}
