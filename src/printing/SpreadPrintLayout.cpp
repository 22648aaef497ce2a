#include "printing/SpreadPrintLayout.h"

#include "printing/HeaderFooterText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMmPerTwip = 25.4 / 1440.0;

// A negative margin would print off the paper; one beyond any paper leaves no room at all.
double marginMm(double twips)
{
    const double mm = twips * kMmPerTwip;
    return std::isfinite(mm) ? std::clamp(mm, 0.0, 10000.0) : (mm > 0 ? 10000.0 : 0.0);
}

int digits(int number)
{
    return int(QString::number(std::max(number, 1)).size());
}
} // namespace

SpreadPrintLayout::SpreadPrintLayout(const SpreadPrintSettings &settings, const QPageSize &paper, int rowCount,
                                     const QList<double> &columnWidthsMm)
    : m_layout(paper, settings.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
               QMarginsF(), QPageLayout::Millimeter)
{
    const int columnCount = int(columnWidthsMm.size());
    m_widths.append(0);
    for (double width : columnWidthsMm)
        m_widths.append(width > 0 ? width : DefaultColumnMm);

    // The document: every row and column, or the chosen block of them.
    int firstColumn = 1;
    int lastColumn = columnCount;
    m_rows = std::max(rowCount, 0);
    if (settings.range == SpreadPrintSettings::Range::CellBlock) {
        const int first = std::clamp(std::min(settings.blockRow1, settings.blockRow2), 1, std::max(m_rows, 1));
        const int last = std::clamp(std::max(settings.blockRow1, settings.blockRow2), 0, m_rows);
        m_rowOffset = first - 1;
        m_rows = std::max(last - first + 1, 0);
        if (settings.blockCol1 > 0 && settings.blockCol2 > 0) {
            firstColumn = std::clamp(std::min(settings.blockCol1, settings.blockCol2), 1, std::max(columnCount, 1));
            lastColumn = std::clamp(std::max(settings.blockCol1, settings.blockCol2), 0, columnCount);
        }
    }

    const QSizeF paperSize = paperMm();
    const double left = marginMm(settings.marginLeft);
    const double top = marginMm(settings.marginTop);
    const double width = paperSize.width() - left - marginMm(settings.marginRight);
    const double height = paperSize.height() - top - marginMm(settings.marginBottom);
    m_printable = QRectF(left, top, std::max(width, 0.0), std::max(height, 0.0));

    m_headerLines = HeaderFooterText::LineCount(settings.header);
    m_footerLines = HeaderFooterText::LineCount(settings.footer);
    m_gridTop = top + (m_headerLines > 0 ? m_headerLines * RowHeightMm + GapMm : 0);
    const double gridBottom = top + height - (m_footerLines > 0 ? m_footerLines * RowHeightMm + GapMm : 0);
    const double rowSpace = gridBottom - m_gridTop - (settings.colHeaders ? RowHeightMm : 0);
    // At least one row a page, however small the space: the pages always end.
    m_rowsPerPage = std::max(int(std::floor(rowSpace / RowHeightMm + 1e-9)), 1);
    m_rowPages = std::max((m_rows + m_rowsPerPage - 1) / m_rowsPerPage, 1);

    if (settings.rowHeaders)
        m_rowHeaderWidth = digits(m_rowOffset + m_rows) * 2.0 + 3.0;

    // Columns across: as many as fit beside the row numbers; a column wider than the page has
    // a page of its own and is cut at the margin.
    const double across = width - m_rowHeaderWidth;
    QList<int> band;
    double used = 0;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const double w = m_widths.at(column);
        if (!band.isEmpty() && used + w > across + 1e-9) {
            m_bands.append(band);
            band.clear();
            used = 0;
        }
        band.append(column);
        used += w;
    }
    m_bands.append(band);   // a grid without columns still prints its row numbers on one page
}

QSizeF SpreadPrintLayout::paperMm() const
{
    return m_layout.fullRect(QPageLayout::Millimeter).size();
}

int SpreadPrintLayout::firstRow(int page) const
{
    const int rowPage = (page - 1) / int(m_bands.size());
    return m_rowOffset + rowPage * m_rowsPerPage + 1;
}

int SpreadPrintLayout::rowsOn(int page) const
{
    const int rowPage = (page - 1) / int(m_bands.size());
    return std::clamp(m_rows - rowPage * m_rowsPerPage, 0, m_rowsPerPage);
}

const QList<int> &SpreadPrintLayout::columns(int page) const
{
    return m_bands.at((page - 1) % int(m_bands.size()));
}

double SpreadPrintLayout::columnWidth(int column) const
{
    return column >= 1 && column < m_widths.size() ? m_widths.at(column) : DefaultColumnMm;
}
