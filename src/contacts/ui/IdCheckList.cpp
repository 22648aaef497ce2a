/*
 * Builds and reads one-column report lists whose items carry a record id. Prepare empties the
 * list, so it comes before any AddItem. AddItem appends items keyed "<id> ID" and tagged with the
 * id. TickedIds and UntickAll then walk only the top-level items.
 */
#include "contacts/ui/IdCheckList.h"

#include "common/ui/ListViewItems.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace IdCheckList {

void Prepare(QTreeWidget *list, const QString &caption)
{
    list->clear();
    list->setColumnCount(1);
    list->setHeaderLabels({caption});
    list->setRootIsDecorated(false);
    // Integer arithmetic truncates: a 400-pixel viewport gives a 396-pixel column.
    list->setColumnWidth(0, list->viewport()->width() * 99 / 100);
}

QTreeWidgetItem *AddItem(QTreeWidget *list, qint64 id, const QString &name, bool marked, bool checkBoxes)
{
    auto *item = new QTreeWidgetItem(list);
    item->setText(0, name);
    // TickedIds takes its ids from this key through ItemKeyId, not from the tag set next.
    SetItemKey(item, QString::number(id) + QStringLiteral(" ID"));
    SetItemTag(item, 0, id);
    if (checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, marked ? Qt::Checked : Qt::Unchecked);
    }
    // The colour does not depend on checkBoxes, so a marked item still shows on a list without
    // boxes.
    if (marked)
        item->setForeground(0, kMarkedColour);
    return item;
}

QList<qint64> TickedIds(const QTreeWidget *list)
{
    QList<qint64> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ids.append(ItemKeyId(item));
    }
    return ids;
}

void UntickAll(QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        // Only checkable items are touched, because setting a check state on any other item would
        // give it a check box.
        if (item->flags().testFlag(Qt::ItemIsUserCheckable))
            item->setCheckState(0, Qt::Unchecked);
    }
}

} // namespace IdCheckList
