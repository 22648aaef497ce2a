// Report-view lists (QTreeWidget): where an item keeps its key ("12 ID") and the tags of its
// cells, and where a column header keeps the sort key that modCommon::ListViewSorting reads
// ("STRING", "DATE" or "NUMBER").
//
//     auto *item = new ListViewItem(lvwItem);
//     item->setText(0, name);
//     SetItemKey(item, QString::number(id) + " ID");
//     lvwItem->headerItem()->setData(2, SortTagRole, "DATE");
//     ... ItemKeyId(lvwItem->currentItem()) gives the id back;
//     the header's sectionClicked(column) calls modCommon::ListViewSorting(lvwItem, column).
#pragma once
#include <QModelIndex>
#include <QString>
#include <QTreeWidgetItem>
#include <QtGlobal>

// Item data roles. The key lives in column 0; every cell (column 0 is the item itself) has its
// own tag; the header item's cells carry the columns' sort keys.
inline constexpr int KeyRole = Qt::UserRole + 1;
inline constexpr int TagRole = Qt::UserRole + 2;
inline constexpr int SortTagRole = Qt::UserRole + 3;

// An item of a list that ListViewSorting sorts: under a "DATE" or "NUMBER" column it compares
// the cells' dates or numbers, under any other column their texts. The list keeps its order as
// items are added or changed, because the comparison never needs the shown texts rewritten.
class ListViewItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override;

private:
    const QString &sortKey(int column, const QString &tag) const;

    // The sort key of the last column compared, kept with the text it was made from.
    mutable int m_keyColumn = -1;
    mutable QString m_keyTag;
    mutable QString m_keyText;
    mutable QString m_key;
};

void SetItemKey(QTreeWidgetItem *item, const QString &key);
QString ItemKey(const QTreeWidgetItem *item);
// The record id at the start of the item's key; 0 without an item or a number.
qint64 ItemKeyId(const QTreeWidgetItem *item);
// The same for a row of a list over a model of its own: the key of the row's first cell.
QString ItemKey(const QModelIndex &index);
qint64 ItemKeyId(const QModelIndex &index);

// Trees: the first selected item, the item with a key, the node texts from the root down
// joined by "\", and a node's children put in order of their texts, letter case ignored,
// equal texts kept in their order.
class QTreeWidget;
QTreeWidgetItem *FirstSelectedItem(const QTreeWidget *tree);
QString ItemPath(const QTreeWidgetItem *node);
QTreeWidgetItem *ItemByKey(const QTreeWidget *tree, const QString &key);
void SortChildrenByText(QTreeWidgetItem *node);

void SetItemTag(QTreeWidgetItem *item, int column, const QVariant &tag);
QVariant ItemTag(const QTreeWidgetItem *item, int column = 0);
