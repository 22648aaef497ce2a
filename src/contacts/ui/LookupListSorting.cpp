/*
 * Keeps a lookup list's header sort. attach routes header clicks to headerClick, which updates
 * column and order and sorts. apply sorts again after each refill, once a click has turned sorting
 * on. Items from NewItem compare their text in the sort column without regard to letter case.
 */
#include "contacts/ui/LookupListSorting.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

class LookupItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        // An item not yet in a tree compares on column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // For example, "alpha" sorts before "Beta" because case is ignored.
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

QTreeWidgetItem *LookupListSorting::NewItem(QTreeWidget *list)
{
    return new LookupItem(list);
}

void LookupListSorting::attach(QTreeWidget *list)
{
    list->header()->setSectionsClickable(true);
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                     [this, list](int clicked) { headerClick(list, clicked); });
}

void LookupListSorting::headerClick(QTreeWidget *list, int clicked)
{
    // The test uses the remembered column even before sorting is on. With column 0 remembered and
    // ascending order, a first click on column 0 sorts descending; a first click on column 1 sorts
    // ascending.
    on = true;
    if (clicked == column)
        order = order == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    column = clicked;
    apply(list);
}

void LookupListSorting::apply(QTreeWidget *list) const
{
    if (!on)
        return;
    // sortItems orders only the items present now, hence the call after every refill.
    list->sortItems(column, order);
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(column, order);
}
