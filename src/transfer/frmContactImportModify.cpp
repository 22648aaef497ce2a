/*
 * A dialog that rewrites the import grid's chosen column, either by a case-insensitive replace of
 * one text by another or by emptying its cells. Form_Load shows the column number that
 * frmContactImport keeps in intSelectedColumn. Both buttons go through ForEachTarget, which picks
 * the rows (the grid's selection or every data row) and passes each cell's text to a change
 * function. Only cells whose text differs are written back. Grid painting is off during the loop
 * and comes back on scope exit.
 */
#include "transfer/frmContactImportModify.h"

#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "shell/DialogPlacement.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactImport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmContactImportModify::frmContactImportModify()
    : Form(QStringLiteral("frmContactImportModify"))
{
    setWindowTitle(QStringLiteral("Modifica campo importazione"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblDetail = new QLabel(this);
    lblDetail->setObjectName(QStringLiteral("lblDetail"));
    txtReplaceFrom = new QLineEdit(this);
    txtReplaceFrom->setObjectName(QStringLiteral("txtReplaceFrom"));
    txtReplaceWith = new QLineEdit(this);
    txtReplaceWith->setObjectName(QStringLiteral("txtReplaceWith"));
    optTarget[0] = new QRadioButton(QStringLiteral("Solo righe selezionate"), this);
    optTarget[0]->setObjectName(QStringLiteral("optTarget(0)"));
    // Selected rows is the default target. The two radio buttons share a parent, so Qt makes them
    // exclusive: checking one unchecks the other.
    optTarget[0]->setChecked(true);
    optTarget[1] = new QRadioButton(QStringLiteral("Tutte le righe"), this);
    optTarget[1]->setObjectName(QStringLiteral("optTarget(1)"));
    cmdOK = new QPushButton(QStringLiteral("Sostituisci"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClear = new QPushButton(QStringLiteral("Elimina"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setToolTip(QStringLiteral("Elimina il contenuto dei campi indicati "));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Colonna selezionata:"), this), 0, 0);
    grid->addWidget(lblDetail, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sostituisci:"), this), 1, 0);
    grid->addWidget(txtReplaceFrom, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Con"), this), 2, 0);
    grid->addWidget(txtReplaceWith, 2, 1);
    grid->addWidget(optTarget[0], 3, 1);
    grid->addWidget(optTarget[1], 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Neither action closes the dialog, so several changes can follow one another until Chiudi.
    connect(cmdOK, &QPushButton::clicked, this, [this] { ModifyField(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { ClearField(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmContactImportModify::Form_Load()
{
    frmContactImport *import = Forms::get<frmContactImport>();
    DialogPlacement::CentreOn(this, import);
    // The label shows the column at load time, while ForEachTarget reads intSelectedColumn again
    // on every click.
    lblDetail->setText(QStringLiteral("Colonna: ") + QString::number(import->intSelectedColumn));
}

void frmContactImportModify::ForEachTarget(const char *procedure, const std::function<QString(const QString &)> &change)
{
    Guarded(QLatin1String(procedure), [&] {
        frmContactImport *import = Forms::get<frmContactImport>();
        SpreadGrid *grid = import->fpSpread1;
        SpreadModel *cells = grid->cells();
        const int column = import->intSelectedColumn;
        std::vector<int> rows;
        // With no rows selected the user is warned and no cell is touched.
        if (optTarget[0]->isChecked()) {
            rows = grid->SelectedRows();
            if (rows.empty()) {
                MsgBox(QStringLiteral("Nessun elemento selezionato"), vbExclamation, QString(), this);
                return;
            }
        } else {
            // Data rows are 1-based because row 0 holds the headers: rows() of 3 gives the targets
            // {1, 2, 3}.
            rows.resize(size_t(cells->rows()));
            for (int r = 1; r <= cells->rows(); ++r)
                rows[size_t(r - 1)] = r;
        }
        // Column 0 is the row headers: no data to change there.
        if (column < 1 || column > cells->columns())
            return;
        grid->SuspendPainting(true);
        // The guard's destructor turns painting back on however the lambda leaves, by normal end
        // or by an exception from a cell call.
        struct Resume {
            SpreadGrid *grid;
            ~Resume() { grid->SuspendPainting(false); }
        } resume{grid};
        for (const int r : rows) {
            const QString before = cells->Text(r, column);
            const QString after = change(before);
            // Writing only changed cells means a search that finds nothing, or clearing a cell
            // that is already empty, leaves the model untouched.
            if (after != before)
                cells->SetText(r, column, after);
        }
    });
}

void frmContactImportModify::ModifyField()
{
    const QString from = txtReplaceFrom->text();
    const QString with = txtReplaceWith->text();
    ForEachTarget("ModifyField", [&](const QString &text) {
        // QString::replace with an empty search text inserts the replacement between every
        // character ("ab" with "-" gives "-a-b-"), so an empty search leaves the text as is.
        if (from.isEmpty())
            return text;
        // Every occurrence is replaced, ignoring case. For example, "Via via" with "via" and "V."
        // gives "V. V.".
        return QString(text).replace(from, with, Qt::CaseInsensitive);
    });
}

void frmContactImportModify::ClearField()
{
    // Every target cell becomes empty, whatever the search and replace boxes hold.
    ForEachTarget("ClearField", [](const QString &) { return QString(); });
}
