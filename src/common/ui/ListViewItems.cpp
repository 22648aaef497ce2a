/*
 * Keeps item keys and cell tags in item data roles and offers lookups over report-view lists.
 * ListViewItem orders rows by the SortTagRole the header carries for the sort column. Keyed tags
 * compare cached modCommon::ListViewSortKey strings; any other tag uses QTreeWidgetItem's own
 * comparison.
 */
#include "common/ui/ListViewItems.h"

#include "common/NumberText.h"
#include "common/modCommon.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>

bool ListViewItem::operator<(const QTreeWidgetItem &other) const
{
    const QTreeWidget *list = treeWidget();
    // Without a tree the column is 0 and the tag empty, so the default comparison applies.
    const int column = list ? list->sortColumn() : 0;
    const QString tag = list ? list->headerItem()->data(column, SortTagRole).toString() : QString();
    if (!modCommon::IsKeyedSortTag(tag))
        return QTreeWidgetItem::operator<(other);
    const auto *keyed = dynamic_cast<const ListViewItem *>(&other);
    // The other item may be a plain QTreeWidgetItem, which has no cache, so its key is made again
    // on each comparison.
    const QString theirs = keyed ? keyed->sortKey(column, tag) : modCommon::ListViewSortKey(other.text(column), tag);
    return sortKey(column, tag) < theirs;
}

const QString &ListViewItem::sortKey(int column, const QString &tag) const
{
    // A sort compares each item many times: make its key once, again only when its text changed.
    const QString shown = text(column);
    // The cache is matched on column, tag and shown text together, and a change in any of them
    // rebuilds the key.
    if (m_keyColumn != column || m_keyTag != tag || m_keyText != shown) {
        m_keyColumn = column;
        m_keyTag = tag;
        m_keyText = shown;
        m_key = modCommon::ListViewSortKey(shown, tag);
    }
    return m_key;
}

void SetItemKey(QTreeWidgetItem *item, const QString &key)
{
    item->setData(0, KeyRole, key);
}

QString ItemKey(const QTreeWidgetItem *item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

namespace {

qint64 KeyId(const QString &key)
{
    // The leading number is rounded, so "12 ID" gives 12. A non-finite value, or one whose size
    // reaches 9e18, gives 0 so that the cast stays within qint64.
    const double id = NumberText::Round(NumberText::LeadingValue(key));
    return std::isfinite(id) && std::abs(id) < 9e18 ? qint64(id) : 0;
}

} // namespace

qint64 ItemKeyId(const QTreeWidgetItem *item)
{
    return KeyId(ItemKey(item));
}

QString ItemKey(const QModelIndex &index)
{
    return index.isValid() ? index.siblingAtColumn(0).data(KeyRole).toString() : QString();
}

qint64 ItemKeyId(const QModelIndex &index)
{
    return KeyId(ItemKey(index));
}

void SetItemTag(QTreeWidgetItem *item, int column, const QVariant &tag)
{
    item->setData(column, TagRole, tag);
}

QVariant ItemTag(const QTreeWidgetItem *item, int column)
{
    return item ? item->data(column, TagRole) : QVariant();
}

QTreeWidgetItem *FirstSelectedItem(const QTreeWidget *tree)
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem *ItemByKey(const QTreeWidget *tree, const QString &key)
{
    // The iterator needs a non-const tree. It visits items parent first, then children, and the
    // first match wins.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        if (ItemKey(*it) == key)
            return *it;
    }
    return nullptr;
}

void SortChildrenByText(QTreeWidgetItem *node)
{
    // The children are taken out and put back rather than sorted by the tree. stable_sort keeps
    // equal texts in their order.
    QList<QTreeWidgetItem *> children = node->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    node->addChildren(children);
}

QString ItemPath(const QTreeWidgetItem *node)
{
    QStringList texts;
    // Walks up to the top item, so root "A" with child "B" gives "A\B".
    for (; node; node = node->parent())
        texts.prepend(node->text(0));
    return texts.join(QLatin1Char('\\'));
}
