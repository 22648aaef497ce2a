// Prints a grid of text cells: one clipped text line per row, with the switches, range, header,
// footer and page setup of SpreadPrintSettings. It reads only the rows of the pages it paints,
// so a list of a million rows is counted, previewed and printed page by page.
//
//     SpreadPrintEngine engine(rows, widthsMm, settings, ProgramPrinter::Get().pageLayout().pageSize());
//     engine.pageCount();
//     engine.paintPage(painter, 3, 0.5);                 // a preview: page 3 at half size
//     if (!engine.print(printer, 1, &error)) ...        // a print run of the settings' range
#pragma once
#include "printing/SpreadPrintLayout.h"
#include "printing/SpreadPrintSettings.h"

#include <QList>
#include <QPageLayout>
#include <functional>
#include <utility>

class QPainter;
class QPrinter;
class SpreadRowSource;

class SpreadPrintEngine
{
public:
    // After each page of a print run: pages done and pages to go out. False stops the run.
    using Progress = std::function<bool(int done, int total)>;

    // `rows` must outlive the engine. `columnWidthsMm` holds one width per column of `rows`
    // (a missing or non-positive width counts as SpreadPrintLayout::DefaultColumnMm).
    SpreadPrintEngine(const SpreadRowSource &rows, const QList<double> &columnWidthsMm,
                      const SpreadPrintSettings &settings, const QPageSize &paper);

    const SpreadPrintSettings &settings() const { return m_settings; }
    const SpreadPrintLayout &layout() const { return m_layout; }
    // The paper, turned as the settings say, without margins.
    QPageLayout pageLayout() const { return m_layout.pageLayout(); }
    QSizeF pageSizeMm() const { return m_layout.paperMm(); }

    // Pages of the document: every row, or the cell block of the range. The preview shows these.
    int pageCount() const { return m_layout.pageCount(); }
    // The number printed for a page (from 1): counted from the first page number.
    int pageNumber(int page) const { return m_firstPageNumber + page - 1; }

    // First and last page that a print run sends out. `currentPage` is the page that
    // "current page" means (the preview's, or 1).
    std::pair<int, int> printRange(int currentPage) const;

    // Paints page `page` (1 ... pageCount()) with the paper's top-left corner at the painter's
    // origin; `scale` 1 paints at the paper's true size on the painter's device.
    void paintPage(QPainter &painter, int page, double scale = 1.0) const;

    // The print run on `printer`: the range's pages under the settings' job name. The printer's
    // own page layout is put back afterwards. False with the reason in `error` when the printer
    // cannot start or fails (a PDF that cannot be written); a run stopped by `progress` is not a
    // failure.
    bool print(QPrinter &printer, int currentPage, QString *error, const Progress &progress = {}) const;

    // A whole number from a first page number or a page box; anything else counts as 1.
    static int WholeNumberOr1(const QString &text);

private:
    const SpreadRowSource &m_rows;
    SpreadPrintSettings m_settings;
    SpreadPrintLayout m_layout;
    int m_firstPageNumber = 1;
};
