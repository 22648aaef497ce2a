/*
 * Lets selected outbox messages be dragged out as their key ids under a private MIME type, calling
 * the optional start and completion hooks.
 */
#include "mail/outbox/OutboxMessageList.h"

#include "common/ListViewItems.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>

QString OutboxMessageList::MimeType()
{
    return QStringLiteral("application/x-quorvanta-email-ids");
}

void OutboxMessageList::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    QStringList ids;
    for (QTreeWidgetItem *item : selectedItems())
        ids << QString::number(ItemKeyId(item));
    if (ids.isEmpty())
        return;
    if (onStartDrag)
        onStartDrag();
    // exec blocks in its own loop until the drop, during which the list may be deleted; the guard
    // skips the completion hook then.
    QPointer<OutboxMessageList> self(this);
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(MimeType(), ids.join(QLatin1Char(',')).toLatin1());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    if (self && onCompleteDrag)
        onCompleteDrag();
}
