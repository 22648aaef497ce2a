/*
 * Serves the mailing-list editor's members as a flat three-column table over one deque, whose
 * first m_shown rows are visible and whose remainder is staged by a bulk add. Cells and roles are
 * answered straight from each Row's member, the date text made only when asked for. Staged rows
 * become visible through showStaged, which inserts them in one step and then reapplies the
 * remembered sort. Sorts, removals and clearing bump m_moves, so anything holding row positions
 * knows to look them up again. Header captions and sort tags live in two per-column arrays filled
 * through setHeaderData.
 */
#include "mail/outbox/MailingListMemberModel.h"

#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "common/modCommon.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

MailingListMemberModel::MailingListMemberModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int MailingListMemberModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has children, and staged rows are not counted, so a view never
    // reaches them.
    return parent.isValid() ? 0 : int(m_shown);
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
    // Checked against rowCount() rather than m_rows, so an index onto a staged row answers
    // nothing.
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
    // Display and edit both set the caption; any other role is refused with false and no signal.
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
    // With no sort chosen yet (-1) or fewer than two shown rows there is nothing to reorder, and
    // the layout signals are skipped.
    if (m_sortColumn < 0 || m_shown < 2)
        return;
    const int column = m_sortColumn;
    const QString &tag = m_sortTags[column];
    // Only the shown row numbers are permuted; the rows themselves move once, after the sort, and
    // staged rows never enter it.
    std::vector<int> order(m_shown);
    std::iota(order.begin(), order.end(), 0);
    // A sort keeps rows of equal keys in their order, either way round.
    const auto sortBy = [&](const auto &keys) {
        if (m_sortOrder == Qt::AscendingOrder)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(b)] < keys[size_t(a)]; });
    };
    // The tag is matched without regard to case and only on the date column; with the minimum key
    // a dateless row comes last when descending.
    if (column == DateColumn && tag.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0) {
        // The moments themselves, to the second the text shows; a row without one comes first.
        std::vector<qint64> keys;
        keys.reserve(m_shown);
        for (size_t i = 0; i < m_shown; ++i)
            keys.push_back(m_rows[i].member.dateIn.isValid() ? m_rows[i].member.dateIn.toSecsSinceEpoch()
                                                              : std::numeric_limits<qint64>::min());
        sortBy(keys);
    } else {
        // Any other tag compares the shown text, or, for a tag modCommon calls keyed, the key
        // ListViewSortKey makes from that text; so a date column tagged otherwise sorts by its
        // text.
        const bool keyed = modCommon::IsKeyedSortTag(tag);
        std::vector<QString> keys;
        keys.reserve(m_shown);
        for (size_t i = 0; i < m_shown; ++i)
            keys.push_back(keyed ? modCommon::ListViewSortKey(text(m_rows[i], column), tag) : text(m_rows[i], column));
        sortBy(keys);
    }

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    ++m_moves;
    // Maps each old position to its new one: with order {2,0,1}, old row 2 becomes row 0, old 0
    // row 1, old 1 row 2.
    std::vector<int> newRowOf(m_shown);
    Rows sorted;
    for (size_t i = 0; i < order.size(); ++i) {
        newRowOf[size_t(order[i])] = int(i);
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
    }
    // Staged rows follow the sorted ones in their own order.
    for (size_t i = m_shown; i < m_rows.size(); ++i)
        sorted.push_back(std::move(m_rows[i]));
    m_rows = std::move(sorted);
    // Remapped between the two layout signals so selection and current row stay on their members.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? createIndex(newRowOf[size_t(index.row())], index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void MailingListMemberModel::append(Rows &&rows)
{
    for (Row &row : rows)
        stage(std::move(row));
    rows.clear();
    showStaged();
}

void MailingListMemberModel::showStaged()
{
    if (m_rows.size() == m_shown)
        return;
    // With 10 shown and 25 held, rows 10 to 24 are announced and m_shown becomes 25; the
    // announcement must come before m_shown changes.
    beginInsertRows(QModelIndex(), int(m_shown), int(m_rows.size()) - 1);
    m_shown = m_rows.size();
    endInsertRows();
    // The new rows then take their sorted places, which can move older rows too.
    applySort();
}

int MailingListMemberModel::removeRowsAt(QList<int> positions)
{
    // Sorted and deduplicated so unordered or repeated positions remove each row once.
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
        // A run reaching outside the shown rows is skipped whole and not counted.
        if (from >= 0 && to < rowCount()) {
            beginRemoveRows(QModelIndex(), from, to);
            ++m_moves;
            m_rows.erase(m_rows.begin() + from, m_rows.begin() + to + 1);
            // The staged rows shift down with the erase and stay after the shown ones.
            m_shown -= size_t(to - from + 1);
            endRemoveRows();
            removed += to - from + 1;
        }
        end = start;
    }
    return removed;
}

void MailingListMemberModel::clear()
{
    // A reset, since every shown row goes; staged rows remain and wait for showStaged.
    beginResetModel();
    ++m_moves;
    m_rows.erase(m_rows.begin(), m_rows.begin() + qptrdiff(m_shown));
    m_shown = 0;
    endResetModel();
}

int MailingListMemberModel::findEmail(const QString &address) const
{
    // Shown rows only, first match wins; staged rows are not searched.
    for (size_t i = 0; i < m_shown; ++i) {
        if (m_rows[i].member.email.compare(address, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}
