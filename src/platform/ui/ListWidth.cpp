/*
 * An event filter owned by the list's viewport calls the column function on each width change;
 * FollowListWidth runs it once first.
 */
#include "platform/ui/ListWidth.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QResizeEvent>

namespace {

class WidthWatch : public QObject
{
public:
    // Parented to the viewport, so it is deleted along with it.
    WidthWatch(QWidget *viewport, std::function<void()> makeColumns)
        : QObject(viewport), m_makeColumns(std::move(makeColumns))
    {
        viewport->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            // A change of height alone leaves the shares as they are.
            if (resize->size().width() != resize->oldSize().width())
                m_makeColumns();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_makeColumns;
};

} // namespace

void FollowListWidth(QAbstractScrollArea *list, std::function<void()> makeColumns)
{
    makeColumns();
    new WidthWatch(list->viewport(), std::move(makeColumns));
}
