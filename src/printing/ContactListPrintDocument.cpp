/*
 * Builds a row source over the contact list grid and takes its column widths in millimetres once,
 * at construction. Engine pairs them with the given settings and the printer's current page size.
 * ReadSelectedBlock reads the grid on its own.
 */
#include "printing/ContactListPrintDocument.h"

#include "contacts/ui/frmContactList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgramPrinter.h"
#include "transfer/ContactListRowSource.h"

#include <QItemSelectionModel>
#include <QPrinter>
#include <QTableView>
#include <algorithm>

namespace {
// Screen pixels print at 15 twips each, as the list's widths are kept.
constexpr double kMmPerPixel = 15.0 * 25.4 / 1440.0;
} // namespace

ContactListPrintDocument::ContactListPrintDocument()
{
    auto rows = std::make_unique<ContactListRowSource>(*Forms::get<frmContactList>()->Grid());
    // Columns are counted from 1. For example, 100 pixels is 100 × 15 × 25.4 / 1440 ≈ 26.46 mm.
    for (int column = 1; column <= rows->spreadColumnCount(); ++column)
        m_widthsMm.append(rows->ColumnWidth(column) * kMmPerPixel);
    m_rows = std::move(rows);
}

ContactListPrintDocument::~ContactListPrintDocument() = default;

SpreadPrintEngine ContactListPrintDocument::Engine(const SpreadPrintSettings &settings) const
{
    return SpreadPrintEngine(*m_rows, m_widthsMm, settings, ProgramPrinter::Get().pageLayout().pageSize());
}

void ContactListPrintDocument::ReadSelectedBlock(SpreadPrintSettings &settings)
{
    const QTableView *grid = Forms::get<frmContactList>()->Grid();
    int first = 0;
    int last = -1;
    for (const QItemSelectionRange &range : grid->selectionModel()->selection()) {
        // While last is still below first, the range's top starts the block; after that, the
        // smallest top wins.
        first = last < first ? range.top() : std::min(first, range.top());
        last = std::max(last, range.bottom());
    }
    if (last < first && grid->currentIndex().isValid())
        first = last = grid->currentIndex().row();
    settings.blockCol1 = 0;
    settings.blockCol2 = 0;
    settings.blockRow1 = first + 1;
    // With no selection and no current row, first 0 and last -1 give rows 1 and 0, an empty block.
    settings.blockRow2 = last + 1;
}
