// The import grid's tools: the clicked column, sorting, removing columns and rows, the field
// dialog and saving the selected rows to a spreadsheet file.
#include "transfer/frmContactImport.h"

#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "transfer/SpreadExcelExport.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactImportSelection.h"

#include <QApplication>

namespace {

// Painting and the pointer come back however the tool ends.
class BulkChange
{
public:
    // The wait cursor is set before painting stops, and the destructor undoes the two in reverse
    // order.
    BulkChange(SpreadGrid *grid, bool hourglass) : m_grid(grid), m_hourglass(hourglass)
    {
        if (m_hourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_grid->SuspendPainting(true);
    }
    ~BulkChange()
    {
        m_grid->SuspendPainting(false);
        if (m_hourglass)
            QApplication::restoreOverrideCursor();
    }

private:
    SpreadGrid *m_grid;
    bool m_hourglass;
};

} // namespace

// Guards the column tools against column 0 and against a column number left over from a wider
// grid.
bool frmContactImport::HasSelectedDataColumn() const
{
    // Column 0 (no click yet, or the row headers) holds no import data.
    return intSelectedColumn >= 1 && intSelectedColumn <= fpSpread1->cells()->columns();
}

void frmContactImport::fpSpread1_Click(int column, int row)
{
    Q_UNUSED(row);
    // Any click, header row included, sets the column later used by sorting, column deletion and
    // the modify dialog. The row is not kept.
    intSelectedColumn = column;
}

void frmContactImport::fpSpread1_RightClick(int column, int row)
{
    intSelectedColumn = column;
    // A data row opens the field menu with its delete-row entry enabled. The header row opens the
    // column menu.
    if (row != 0) {
        ABContactImport->tool(QStringLiteral("mnuField"), QStringLiteral("miFieldDeleteRow"))->setEnabled(true);
        ABContactImport->band(QStringLiteral("mnuField"))->popUp();
    } else {
        // Making the header cell active points the field dialog, which reads ActiveColumn, at the
        // right-clicked column.
        fpSpread1->SetActiveCell(0, column);
        ABContactImport->band(QStringLiteral("mnuColumns"))->popUp();
    }
}

void frmContactImport::ColumnsOrderAsc()
{
    // The direction is passed through blnSortAscending, which OrdinamentoColonna reads.
    blnSortAscending = true;
    OrdinamentoColonna(intSelectedColumn);
}

void frmContactImport::ColumnsOrderDesc()
{
    blnSortAscending = false;
    OrdinamentoColonna(intSelectedColumn);
}

void frmContactImport::OrdinamentoColonna(int column)
{
    Guarded(QStringLiteral("OrdinamentoColonna"), [this, column] {
        // Column 0 or a column past the grid sorts nothing.
        if (column < 1 || column > fpSpread1->cells()->columns())
            return;
        BulkChange change(fpSpread1, true);
        fpSpread1->cells()->SortRows(column, blnSortAscending);
    });
}

void frmContactImport::FieldDeleteCol()
{
    Guarded(QStringLiteral("FieldDeleteCol"), [this] {
        if (!HasSelectedDataColumn())
            return;
        // The column is removed without a confirmation.
        fpSpread1->cells()->DeleteColumn(intSelectedColumn);
    });
}

void frmContactImport::FieldDeleteRow()
{
    Guarded(QStringLiteral("FieldDeleteRow"), [this] {
        // The count is shown first, then a Yes/No question with No as the default. Only Yes
        // deletes.
        const std::vector<int> rows = fpSpread1->SelectedRows();
        if (rows.empty()) {
            MsgBox(QStringLiteral("Nessun elemento selezionato"), vbOKOnly, QString(), this);
            return;
        }
        MsgBox(QStringLiteral("Elementi selezionati: ") + QString::number(rows.size()), vbOKOnly, QString(), this);
        if (MsgBox(QStringLiteral("Vuoi eliminare dall'importazione gli elementi selezionati ? "),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "), this) != vbYes)
            return;
        BulkChange change(fpSpread1, true);
        fpSpread1->cells()->DeleteRows(rows);
    });
}

void frmContactImport::FieldProperty()
{
    // The dialog is modal, so the column's header tag and caption are set before this returns.
    Guarded(QStringLiteral("FieldProperty"), [] { Forms::get<frmContactImportSelection>()->ShowModal(); });
}

void frmContactImport::ExportSelectedToXLS()
{
    Guarded(QStringLiteral("ExportSelectedToXLS"), [this] {
        const std::optional<QString> name =
            CommonDialog::ShowSave(QStringLiteral("Selezione file per esportazione..."),
                                   QStringLiteral("File Excel (*.XLSX) |*.XLSX"), QString(), QString(), this);
        // A cancelled save dialog is reported as a failed export.
        if (!name || name->isEmpty()) {
            MsgBox(QStringLiteral("Esportazione file Excel FALLITA. E' necessario indicare un file per l'esportazione!"),
                   vbCritical, QStringLiteral("Esportazione contatti fallita"), this);
            return;
        }
        // Only the selected rows go into the file; the grid is not touched.
        SpreadSheetCuts cuts;
        const std::vector<int> rows = fpSpread1->SelectedRows();
        const SpreadExportResult result =
            SpreadExportExcel(*fpSpread1->cells(), rows, *name, QStringLiteral("Foglio 1 di Quorvanta "), &cuts);
        if (!result) {
            MsgBox(SpreadFailureText(QStringLiteral("Esportazione file Excel FALLITA."), result), vbCritical,
                   QStringLiteral("Esportazione contatti fallita"), this);
            return;
        }
        MsgBox(QStringLiteral("Esportazione file Excel completata."), vbInformation,
               QStringLiteral("Esportazione contatti completata"), this);
        if (!cuts.empty())
            MsgBox(SpreadGridCutsWarning(cuts, rows, *fpSpread1->cells()), vbExclamation, QString(), this);
    });
}
