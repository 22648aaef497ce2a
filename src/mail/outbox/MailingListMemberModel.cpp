#include "mail/outbox/MailingListMemberModel.h"

#include "common/DateText.h"
#include "common/ListViewItems.h"
#include "common/modCommon.h"

#include <algorithm>
#include <limits>
#include <numeric>

MailingListMemberModel::MailingListMemberModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int MailingListMemberModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MailingListMemberModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString MailingListMemberModel::text(const Row &row, int column) const
{
    switch (column) {
    case EmailColumn: return row.member.email;
    case NameColumn: return row.member.name;
    // Made when shown: a list of a hundred thousand rows shows a few dozen.
    case DateColumn: return row.member.dateIn.isValid() ? DateText::General(row.member.dateIn) : QString();
    default: return QString();
    }
}

QVariant MailingListMemberModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(row, column);
    if (role == KeyRole && column == EmailColumn)
        return QString(QString::number(row.member.contactId) + (row.keyWord == ItemId ? QStringLiteral(" ItemID") : QStringLiteral(" ID")));
    if (role == TagRole && column == EmailColumn)
        return QString::number(row.member.contactId);
    if (role == TagRole && column == DateColumn)
        return row.member.dateIn;
    return QVariant();
}

QVariant MailingListMemberModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers[section];
    if (role == SortTagRole)
        return m_sortTags[section];
    return QVariant();
}

bool MailingListMemberModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        m_headers[section] = value.toString();
    else if (role == SortTagRole)
        m_sortTags[section] = value.toString();
    else
        return false;
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags MailingListMemberModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void MailingListMemberModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    applySort();
}

void MailingListMemberModel::applySort()
{
    if (m_sortColumn < 0 || m_rows.size() < 2)
        return;
    const int column = m_sortColumn;
    const QString &tag = m_sortTags[column];
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // A sort keeps rows of equal keys in their order, either way round.
    const auto sortBy = [&](const auto &keys) {
        if (m_sortOrder == Qt::AscendingOrder)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(b)] < keys[size_t(a)]; });
    };
    if (column == DateColumn && tag.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0) {
        // The moments themselves, to the second the text shows; a row without one comes first.
        std::vector<qint64> keys;
        keys.reserve(m_rows.size());
        for (const Row &row : m_rows)
            keys.push_back(row.member.dateIn.isValid() ? row.member.dateIn.toSecsSinceEpoch() : std::numeric_limits<qint64>::min());
        sortBy(keys);
    } else {
        const bool keyed = modCommon::IsKeyedSortTag(tag);
        std::vector<QString> keys;
        keys.reserve(m_rows.size());
        for (const Row &row : m_rows)
            keys.push_back(keyed ? modCommon::ListViewSortKey(text(row, column), tag) : text(row, column));
        sortBy(keys);
    }

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(m_rows.size());
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRowOf[size_t(order[i])] = int(i);
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
    }
    m_rows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? createIndex(newRowOf[size_t(index.row())], index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void MailingListMemberModel::append(std::vector<Row> &&rows)
{
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
    rows.clear();
    applySort();
}

int MailingListMemberModel::removeRowsAt(QList<int> positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    int removed = 0;
    // From the last run of neighbouring rows to the first, one removal for each run.
    for (qsizetype end = positions.size(); end > 0;) {
        qsizetype start = end - 1;
        while (start > 0 && positions.at(start - 1) == positions.at(start) - 1)
            --start;
        const int from = positions.at(start);
        const int to = positions.at(end - 1);
        if (from >= 0 && to < rowCount()) {
            beginRemoveRows(QModelIndex(), from, to);
            m_rows.erase(m_rows.begin() + from, m_rows.begin() + to + 1);
            endRemoveRows();
            removed += to - from + 1;
        }
        end = start;
    }
    return removed;
}

void MailingListMemberModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    endResetModel();
}

int MailingListMemberModel::findEmail(const QString &address) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].member.email.compare(address, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}
