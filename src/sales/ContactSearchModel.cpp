/*
 * Serves the contact search list as a flat two-column table read from tab_contact in pages of
 * PageRows rows. Search stores the WHERE text and its bound values and reads the first page. While
 * m_atEnd is false, the view calls fetchMore, which reads the next page after the last id held.
 * Clear and a failed Search leave no rows with m_atEnd set, so nothing more is fetched.
 */
#include "sales/ContactSearchModel.h"

#include "common/ui/ListViewItems.h"
#include "platform/ArchiveQuery.h"
#include "platform/SqlPattern.h"

ContactSearchModel::ContactSearchModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ContactSearchModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_where.clear();
    m_values.clear();
    m_atEnd = true;
    endResetModel();
}

void ContactSearchModel::Search(const QString &firstName, const QString &lastName, const QString &company)
{
    // The always-true start lets each filled box be appended as one more AND condition.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList values;
    // Blanks are search text too: nothing is trimmed.
    const QList<std::pair<QString, QString>> boxes{
        {QStringLiteral("firstName"), firstName}, {QStringLiteral("lastName"), lastName}, {QStringLiteral("company"), company}};
    for (const auto &[column, text] : boxes) {
        // Each text is wrapped in "%" so it matches anywhere in the column: "ros" becomes "%ros%".
        if (!text.isEmpty())
            where += QStringLiteral(" AND (") + SqlPattern::Condition(column, QLatin1Char('%') + text + QLatin1Char('%'), values)
                     + QLatin1Char(')');
    }
    // One reset of the list for the new rows: the view lays itself out once.
    beginResetModel();
    m_where = where;
    m_values = values;
    // Rows are emptied and the end is marked before reading, so a read that throws leaves an empty
    // list that fetches nothing.
    m_rows.clear();
    m_atEnd = true;
    try {
        m_rows = readPage(0);
    } catch (...) {
        // Closes the reset begun above before the error goes on, keeping begin and end paired.
        endResetModel();
        throw;
    }
    // Only a short page proves the end: a first page of exactly 200 rows leaves one more fetch,
    // which may come back empty.
    m_atEnd = m_rows.size() < PageRows;
    endResetModel();
}

QList<ContactSearchModel::Row> ContactSearchModel::readPage(qint64 after) const
{
    ArchiveConnection cn;
    QVariantList values = m_values;
    // Paging by key: the filter's values come first, then the last id held and the page size,
    // matching the order of the placeholders below; a first page read with after 0 takes ids above
    // 0.
    values << after << PageRows;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT contactID, lastName, firstName, company FROM tab_contact") + m_where
                       + QStringLiteral(" AND contactID > ? ORDER BY contactID LIMIT ?"),
                   values);
    QList<Row> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3)});
    return rows;
}

QString ContactSearchModel::Details(const QVariant &lastName, const QVariant &firstName, const QVariant &company)
{
    const QString blank(QLatin1Char(' '));
    // A null last name drops out together with its blank, while the other two always keep theirs:
    // null, "Anna", "Acme" gives "Anna Acme ".
    return (lastName.isNull() ? QString() : lastName.toString() + blank) + firstName.toString() + blank + company.toString()
           + blank;
}

int ContactSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ContactSearchModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ContactSearchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QString::number(row.id) : Details(row.lastName, row.firstName, row.company);
    case KeyRole:
        // Column 0 carries the key as the id followed by " ID", so id 42 gives "42 ID".
        return index.column() == 0 ? QVariant(QString::number(row.id) + QStringLiteral(" ID")) : QVariant();
    case TagRole:
        return index.column() == 0 ? QVariant(QStringLiteral("contact")) : QVariant();
    default:
        return {};
    }
}

QVariant ContactSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("ID") : QStringLiteral("Dettagli");
}

bool ContactSearchModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void ContactSearchModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    QList<Row> page;
    try {
        // The next page starts after the id of the last row held, or after 0 when no row is held.
        page = readPage(m_rows.isEmpty() ? 0 : m_rows.last().id);
    } catch (const QvError &error) {
        // Marking the end stops the view from asking again for a page that failed; only QvError is
        // caught here, and other errors go on.
        m_atEnd = true;
        emit fetchFailed(error.description());
        return;
    }
    // Set before the empty check, so an empty last page still ends fetching.
    m_atEnd = page.size() < PageRows;
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows += page;
    endInsertRows();
}
