/*
 * Renders the built-in vector picture into pixmaps through one renderer that every function here
 * shares. Splash draws the whole picture, and Logo draws two of its named elements, "emblem" and
 * "wordmark", stacked. Both start from a transparent pixmap, so any area the picture leaves
 * uncovered stays see-through. When the picture cannot be read, Splash still returns a blank
 * pixmap of the asked size, while Logo returns a null pixmap.
 */
#include "app/Artwork.h"

#include "platform/ui/UiHelpers.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
const QString kPicture = QStringLiteral(":/artwork/quorvanta.svg");

QSvgRenderer &renderer()
{
    // A function-local static, so the file is parsed once on the first call and every later call
    // reuses that renderer.
    static QSvgRenderer svg(kPicture);
    return svg;
}

QPixmap transparentPixmap(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws one named part of the picture into target, keeping its proportions and centring it.
void drawPart(QPainter &painter, const QString &id, const QRectF &target)
{
    const QRectF bounds = renderer().boundsOnElement(id);
    // Empty bounds mean the picture has no element with this id, so nothing is drawn.
    if (bounds.isEmpty())
        return;
    QSizeF fitted = bounds.size();
    fitted.scale(target.size(), Qt::KeepAspectRatio);
    // Centres the fitted size in target; e.g. bounds 200x50 into a 100x100 target scale to 100x25,
    // placed 37.5 pixels down from the target's top.
    const QRectF place(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    renderer().render(&painter, id, place);
}
} // namespace

namespace Artwork {

QSize SplashSize()
{
    return TwipsRect(0, 0, 7815, 4740).size();
}

bool IsAvailable()
{
    return renderer().isValid();
}

QPixmap Splash(const QSize &size)
{
    QPixmap pixmap = transparentPixmap(size);
    if (!IsAvailable())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer().render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

QPixmap Logo(int width)
{
    const QRectF name = renderer().boundsOnElement(QStringLiteral("wordmark"));
    if (!IsAvailable() || name.isEmpty() || width <= 0)
        return QPixmap();
    // The emblem stands above the name at two fifths of the width, with a small gap.
    const qreal emblemSide = width * 0.4;
    const qreal gap = width * 0.08;
    // The name keeps its own proportions at full width; e.g. width 200 and a 400x100 wordmark give
    // 50, so the pixmap is 80 + 16 + 50 = 146 pixels high.
    const qreal nameHeight = width * name.height() / name.width();
    QPixmap pixmap = transparentPixmap(QSize(width, qRound(emblemSide + gap + nameHeight)));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPart(painter, QStringLiteral("emblem"), QRectF((width - emblemSide) / 2, 0, emblemSide, emblemSide));
    drawPart(painter, QStringLiteral("wordmark"), QRectF(0, emblemSide + gap, width, nameHeight));
    return pixmap;
}

} // namespace Artwork
