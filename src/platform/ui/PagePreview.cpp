/*
 * Shows one page at a time. setDocument and setCurrentPage clamp the current page, drop the cached
 * image and schedule a repaint. paintEvent places the sheet with pageRect, then draws
 * renderedPage: the page painted by the stored function at the sheet's size in device pixels, and
 * reused until the page or that size changes.
 */
#include "platform/ui/PagePreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kBorder = 12;   // pixels of grey round the sheet
constexpr double kMmPerMetre = 1000.0;
} // namespace

PagePreview::PagePreview(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole widget first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PagePreview::setDocument(int pageCount, const QSizeF &paperMm, PaintPage paintPage)
{
    m_pageCount = std::max(0, pageCount);
    m_paperMm = paperMm;
    m_paintPage = std::move(paintPage);
    // Example: a kept page 7 becomes 5 when the new count is 5.
    m_currentPage = m_pageCount == 0 ? 0 : std::clamp(m_currentPage, 1, m_pageCount);
    m_cache = QImage();
    update();
    Q_EMIT pageChanged(m_currentPage);
}

void PagePreview::setCurrentPage(int page)
{
    const int shown = m_pageCount == 0 ? 0 : std::clamp(page, 1, m_pageCount);
    if (shown == m_currentPage)
        return;
    m_currentPage = shown;
    m_cache = QImage();
    update();
    Q_EMIT pageChanged(m_currentPage);
}

QRect PagePreview::pageRect() const
{
    if (m_paperMm.isEmpty())
        return QRect();
    const QSizeF room(std::max(0, width() - 2 * kBorder), std::max(0, height() - 2 * kBorder));
    // Example: A4, 210 by 297 mm, in a 400 by 600 room is limited by its width and fits at 400 by
    // about 565.7, truncated to 400 by 565.
    const QSizeF fitted = m_paperMm.scaled(room, Qt::KeepAspectRatio);
    QRect rect(0, 0, int(fitted.width()), int(fitted.height()));
    rect.moveCenter(QWidget::rect().center());
    return rect;
}

QImage PagePreview::render(const QSize &pixels) const
{
    if (pixels.isEmpty() || m_currentPage < 1 || !m_paintPage)
        return QImage();
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image's resolution makes the sheet exactly its width, so that point sizes and
    // millimetres come out on the page as they will on paper.
    image.setDotsPerMeterX(int(std::lround(pixels.width() / m_paperMm.width() * kMmPerMetre)));
    image.setDotsPerMeterY(int(std::lround(pixels.height() / m_paperMm.height() * kMmPerMetre)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_paintPage(painter, m_currentPage);
    return image;
}

QImage PagePreview::renderedPage()
{
    const QRect target = pageRect();
    // Scaled by the device pixel ratio so the page stays sharp on high-density screens.
    const QSize pixels = target.size() * devicePixelRatioF();
    if (m_cache.size() != pixels)
        m_cache = render(pixels);
    return m_cache;
}

void PagePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRect target = pageRect();
    if (target.isEmpty())
        return;
    const QImage page = renderedPage();
    if (page.isNull()) {
        painter.fillRect(target, Qt::white);
    } else {
        painter.drawImage(target, page);
    }
    painter.setPen(Qt::black);
    painter.drawRect(target.adjusted(0, 0, -1, -1));
}
