// A folder tree that takes the items dragged from its window's list: the viewport's event filter
// hands each event here; drags of any other kind (files, text from elsewhere) are refused.
//
//     if (TreeDrop::Filter(event, lvwItem->MimeType(), [this](QPoint p) { tvwFolder_OLEDragOver(p); },
//                          [this] { tvwFolder_OLEDragDrop(); }))
//         return true;
#pragma once
#include <QPoint>
#include <QString>
#include <functional>

class QEvent;

namespace TreeDrop {

// True when the event was a drag entering or moving, or a drop, and has been dealt with:
// `over` follows the pointer, `dropped` takes the items, both only for `mimeType`.
bool Filter(QEvent *event, const QString &mimeType, const std::function<void(QPoint)> &over,
            const std::function<void()> &dropped);

} // namespace TreeDrop
