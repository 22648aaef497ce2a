// Sorting of report-view lists by a clicked column.
#include "common/ui/modCommonWindows.h"

#include "common/ui/ListViewItems.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/UiHelpers.h"

#include <QCursor>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <vector>

namespace {

// The list's one sort order, flipped at every click whatever the column; a list starts ascending.
const char *const kOrderProperty = "qvListSortOrder";

Qt::SortOrder FlipOrder(QWidget *list)
{
    const QVariant current = list->property(kOrderProperty);
    const Qt::SortOrder was = current.isValid() ? Qt::SortOrder(current.toInt()) : Qt::AscendingOrder;
    const Qt::SortOrder now = was == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    list->setProperty(kOrderProperty, int(now));
    return now;
}

bool AllItemsKeyed(QTreeWidget *list)
{
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if (!dynamic_cast<ListViewItem *>(*it))
            return false;
    }
    return true;
}

// The list's own pointer comes back however the sort ends.
class ListPointer
{
public:
    explicit ListPointer(QWidget *list)
        : m_list(list), m_hadOwn(list->testAttribute(Qt::WA_SetCursor)), m_cursor(list->cursor())
    {
        list->setCursor(Qt::WaitCursor);
    }
    ~ListPointer()
    {
        if (!m_list)
            return;
        if (m_hadOwn)
            m_list->setCursor(m_cursor);
        else
            m_list->unsetCursor();
    }

private:
    QPointer<QWidget> m_list;
    bool m_hadOwn;
    QCursor m_cursor;
};

} // namespace

void modCommon::ListViewSorting(QTreeWidget *list, int column)
{
    try {
        if (!list)
            throw QvError(QStringLiteral("Elenco inesistente"));
        ListPointer pointer(list);
        DrawingLock lock(list->window());
        const QString tag = list->headerItem()->data(column, SortTagRole).toString();
        const Qt::SortOrder order = FlipOrder(list);
        if (!IsKeyedSortTag(tag) || AllItemsKeyed(list)) {
            // The items compare their keys themselves: the list stays sorted as rows come and go.
            list->sortItems(column, order);
            list->setSortingEnabled(true);
            return;
        }
        // Items that only compare texts: sort once on the keys written in place of the texts,
        // then show the texts again. Sorting stays off, or the texts would be sorted anew.
        list->setSortingEnabled(false);
        std::vector<std::pair<QTreeWidgetItem *, QString>> shown;
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            shown.emplace_back(*it, (*it)->text(column));
            (*it)->setText(column, ListViewSortKey(shown.back().second, tag));
        }
        list->sortItems(column, order);
        for (const auto &[item, text] : shown)
            item->setText(column, text);
    } catch (...) {
        ReportError(QStringLiteral("ListViewSorting"), CurrentErrorDescription(std::current_exception()));
    }
}

void modCommon::ListViewSorting(QTreeView *list, int column)
{
    if (auto *items = qobject_cast<QTreeWidget *>(list)) {
        ListViewSorting(items, column);
        return;
    }
    try {
        if (!list || !list->model())
            throw QvError(QStringLiteral("Elenco inesistente"));
        ListPointer pointer(list);
        DrawingLock lock(list->window());
        const Qt::SortOrder order = FlipOrder(list);
        list->model()->sort(column, order);
        list->header()->setSortIndicator(column, order);
        list->header()->setSortIndicatorShown(true);
    } catch (...) {
        ReportError(QStringLiteral("ListViewSorting"), CurrentErrorDescription(std::current_exception()));
    }
}
