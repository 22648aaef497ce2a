// The task list: a report view whose selected rows the user drags onto the folder tree. The
// window learns when a drag starts and when it ends, wherever it was dropped.
#pragma once
#include <QTreeWidget>
#include <functional>

class TaskListView : public QTreeWidget
{
    Q_OBJECT

public:
    using QTreeWidget::QTreeWidget;

    std::function<void()> onStartDrag;
    std::function<void()> onCompleteDrag;

    // The drag's data format: the task ids, comma-joined.
    static QString MimeType();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
