/*
 * Fits widgets placed at design sizes to the font in use. The shared step widens a button, or a
 * one-line label with text, to its size hint and reports the growth. The list functions apply that
 * step and either report the largest growth or push later controls of a row to the right. The
 * container and caption helpers only measure and grow.
 */
#include "platform/ui/TextFit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

namespace {

bool HoldsText(const QWidget *control)
{
    if (qobject_cast<const QAbstractButton *>(control))
        return true;
    const auto *label = qobject_cast<const QLabel *>(control);
    return label && !label->wordWrap() && !label->text().isEmpty();
}

int Widen(QWidget *control)
{
    if (!control || !HoldsText(control))
        return 0;
    // Polishing first applies the style, so the size hint is measured as the control will show.
    control->ensurePolished();
    const int needed = control->sizeHint().width();
    if (needed <= control->width())
        return 0;
    const int grown = needed - control->width();
    control->resize(needed, control->height());
    return grown;
}

} // namespace

int WidenToText(std::initializer_list<QWidget *> controls)
{
    int most = 0;
    for (QWidget *control : controls)
        most = qMax(most, Widen(control));
    return most;
}

void FitRowToText(std::initializer_list<QWidget *> row, int gap)
{
    const QWidget *before = nullptr;
    for (QWidget *control : row) {
        Widen(control);
        // This compares against the widened geometry of the control before, so one growth can push
        // each later control along. For example, with the one before spanning x 0..99 and a gap of
        // 6, a control at x 100 moves to x 106.
        if (before && control->x() < before->geometry().right() + 1 + gap)
            control->move(before->geometry().right() + 1 + gap, control->y());
        before = control;
    }
}

void GrowToHold(QWidget *container, int margin)
{
    int right = 0;
    // Only direct children count, hidden ones are skipped, and the container is never made
    // narrower.
    for (const QWidget *control : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isHidden())
            right = qMax(right, control->geometry().right() + 1);
    }
    if (right + margin > container->width())
        container->resize(right + margin, container->height());
}

int CaptionWidth(const QWidget *window)
{
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The title bar also holds the window's icon and three buttons, each about as wide as the bar
    // is high, and some room around them.
    const int bar = metrics.height() + 10;
    // For example, a font height of 16 gives a bar of 26, so 130 pixels are added to the caption's
    // width.
    return metrics.horizontalAdvance(window->windowTitle()) + 5 * bar;
}
