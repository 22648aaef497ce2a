/*
 * Maps a stored note colour name to what the notes list and the note window draw. Each reader goes
 * through Shown first, so any unknown name is treated as yellow. White and yellow follow the
 * application palette and the other three are fixed RGB values. Picture paints the list icons in
 * code instead of loading images.
 */
#include "notes/NoteColors.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

QStringList NoteColors::Names()
{
    return {QStringLiteral("yellow"), QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"),
            QStringLiteral("white")};
}

QString NoteColors::Shown(const QString &color)
{
    // Exact, case-sensitive match: "Blue" or "" both become "yellow".
    return Names().contains(color) ? color : QStringLiteral("yellow");
}

QColor NoteColors::Background(const QString &color)
{
    const QString shown = Shown(color);
    if (shown == QLatin1String("white"))
        return QApplication::palette().color(QPalette::Light);
    if (shown == QLatin1String("red"))
        return QColor(255, 128, 128);
    if (shown == QLatin1String("green"))
        return QColor(0, 192, 0);
    if (shown == QLatin1String("blue"))
        return QColor(58, 110, 165);   // the classic desktop colour
    // Yellow, and any unknown name, takes the palette's tooltip background.
    return QApplication::palette().color(QPalette::ToolTipBase);
}

std::optional<QColor> NoteColors::Text(const QString &color)
{
    if (Shown(color) == QLatin1String("blue"))
        return QColor(Qt::white);
    return std::nullopt;
}

QIcon NoteColors::Picture(const QString &name, int size)
{
    // A sheet of the note's colour with a folded corner.
    QColor fill = name == QLatin1String("yellow") ? QColor(255, 255, 160)
                  : name == QLatin1String("white") ? QColor(Qt::white)
                                                   : Background(name);
    // Filled transparent first so the margins and the cut corner stay see-through.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The margin is an eighth of the side and the fold a quarter: at 32 pixels the sheet runs from
    // 4 to 28, with its top right corner cut from x 20 down to y 12.
    const qreal m = size / 8.0;
    const qreal fold = size / 4.0;
    QPolygonF sheet;
    sheet << QPointF(m, m) << QPointF(size - m - fold, m) << QPointF(size - m, m + fold) << QPointF(size - m, size - m)
          << QPointF(m, size - m);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(fill);
    painter.drawPolygon(sheet);
    // The fold is a triangle over the cut corner, painted with darker(120) of the sheet's fill.
    painter.setBrush(fill.darker(120));
    painter.drawPolygon(QPolygonF() << QPointF(size - m - fold, m) << QPointF(size - m - fold, m + fold)
                                    << QPointF(size - m, m + fold));
    return QIcon(pixmap);
}
