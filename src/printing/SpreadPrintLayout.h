// Where everything stands on the printed pages of a grid, in millimetres from the paper's
// top-left corner. Rows have one fixed height, so the pages follow from the row count and the
// column widths alone: no row is read to lay them out. Pages go across the columns first: when
// the columns are wider than the page, the rows of a page continue on the next pages with the
// further columns.
#pragma once
#include "printing/SpreadPrintSettings.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>

class SpreadPrintLayout
{
public:
    static constexpr double FontPoints = 9.0;
    static constexpr double RowHeightMm = 5.0;       // a grid row, a caption row, a header line
    static constexpr double GapMm = 2.0;             // between header, grid and footer
    static constexpr double DefaultColumnMm = 25.0;  // a column whose width is not known

    // The grid's `rowCount` rows and its columns of `columnWidthsMm` (one per column, from 1),
    // printed with `settings` on `paper` (any orientation: the settings give it).
    SpreadPrintLayout(const SpreadPrintSettings &settings, const QPageSize &paper, int rowCount,
                      const QList<double> &columnWidthsMm);

    // The paper turned as printed, without margins (every position is from its edge).
    QPageLayout pageLayout() const { return m_layout; }
    QSizeF paperMm() const;
    int pageCount() const { return m_rowPages * int(m_bands.size()); }

    // The document's rows are the grid's rows rowOffset()+1 ... rowOffset()+documentRows().
    int rowOffset() const { return m_rowOffset; }
    int documentRows() const { return m_rows; }

    // On page `page` (from 1): the grid's first row and the number of rows, and its columns.
    int firstRow(int page) const;
    int rowsOn(int page) const;
    const QList<int> &columns(int page) const;
    double columnWidth(int column) const;

    // The printing area inside the margins, the block of captions and rows, and the height of
    // the header and footer.
    QRectF printableRect() const { return m_printable; }
    double gridTop() const { return m_gridTop; }
    double rowHeaderWidth() const { return m_rowHeaderWidth; }
    int headerLines() const { return m_headerLines; }
    int footerLines() const { return m_footerLines; }
    int rowsPerPage() const { return m_rowsPerPage; }

private:
    QPageLayout m_layout;
    QRectF m_printable;
    QList<double> m_widths;          // by grid column, from 1 (index 0 unused)
    QList<QList<int>> m_bands;       // the grid columns of each page across
    int m_rowOffset = 0;
    int m_rows = 0;
    int m_rowsPerPage = 1;
    int m_rowPages = 1;
    int m_headerLines = 0;
    int m_footerLines = 0;
    double m_gridTop = 0;
    double m_rowHeaderWidth = 0;
};
