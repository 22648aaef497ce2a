/*
 * Filters a QTreeView's key presses and its viewport's mouse events into signals the window
 * connects. A release is recorded, handed back to the view first, then reported with the row under
 * it. A double click reports the row under the last release. Enter and Delete are consumed on the
 * view itself.
 */
#include "common/ui/ListViewEvents.h"

#include "common/ui/modCommonWindows.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

ListViewEvents::ListViewEvents(QTreeView *list)
    : QObject(list), m_list(list)
{
    // The view's own sorting is off, so a header click sorts only through
    // modCommon::ListViewSorting.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    connect(list->header(), &QHeaderView::sectionClicked, list,
            [list](int column) { modCommon::ListViewSorting(list, column); });
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

QModelIndex ListViewEvents::itemAtRelease() const
{
    return m_released ? m_list->indexAt(m_release) : QModelIndex();
}

bool ListViewEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_release = mouse->position().toPoint();
            m_released = true;
            // The view finishes its own click first (selection, current item), then the window acts.
            m_list->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(watched, event);
            m_list->viewport()->installEventFilter(this);
            Q_EMIT mouseUp(mouse->button(), itemAtRelease());
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            Q_EMIT doubleClicked(itemAtRelease());
            return true;
        }
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT enterPressed();
            return true;
        }
        if (key == Qt::Key_Delete) {
            Q_EMIT deletePressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
