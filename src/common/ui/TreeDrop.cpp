/*
 * Routes drag enter, move and drop events by format. Those carrying mimeType are accepted as a
 * move, and over gets the position or dropped is called. Those without it are ignored but still
 * consumed. Other event types return false and go on to the widget.
 */
#include "common/ui/TreeDrop.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

bool TreeDrop::Filter(QEvent *event, const QString &mimeType, const std::function<void(QPoint)> &over,
                      const std::function<void()> &dropped)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!drag->mimeData()->hasFormat(mimeType)) {
            drag->ignore();
            return true;
        }
        over(drag->position().toPoint());
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasFormat(mimeType)) {
            drop->ignore();
            return true;
        }
        dropped();
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}
