// The lookup lists sort by the list view's own text order: a click on the column sorted last
// flips the order, a click on another column keeps it. Each window remembers that column,
// starting with the first, and its list starts ascending and unsorted (archive order).
#pragma once
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

struct LookupListSorting
{
    int column = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool on = false;

    // Makes header clicks sort the list.
    void attach(QTreeWidget *list);
    void headerClick(QTreeWidget *list, int clicked);
    // Sorts a refilled list again once sorting is on, as the list view keeps itself sorted.
    void apply(QTreeWidget *list) const;

    // A new last item of the list that sorts as the user reads it: by text, without regard to
    // letter case, like the archive's order of the same rows.
    static QTreeWidgetItem *NewItem(QTreeWidget *list);
};
