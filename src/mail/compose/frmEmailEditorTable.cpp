/*
 * Builds a new table for the composer's design view from text fields. Each time the form loads,
 * Form_Load resets the fields: width 75, "Percentuale", border 1, and the rest empty. OK copies
 * the fields into an EditorTableFields and hands them to EditorTableHtml::Build. When Build
 * returns HTML, it is pasted into the design view found through frmEmailEditorTools::DesignView
 * and the form unloads. Annulla only unloads.
 */
#include "mail/compose/frmEmailEditorTable.h"

#include "common/ui/modCommonWindows.h"
#include "mail/compose/EditorTableHtml.h"
#include "mail/compose/frmEmailEditorTools.h"
#include "mail/compose/web/HtmlDesignView.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each field gets an object name so it can be found by name like the form's other widgets.
QLineEdit *Field(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

frmEmailEditorTable::frmEmailEditorTable()
    : Form(QStringLiteral("frmEmailEditorTable"))
{
    setWindowTitle(QStringLiteral("Inserisci tabella"));
    // A tool window whose title bar shows only the close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtRowNumber = Field(QStringLiteral("txtRowNumber"), this);
    txtColumnNumber = Field(QStringLiteral("txtColumnNumber"), this);
    txtWidth = Field(QStringLiteral("txtWidth"), this);
    cboWidth = new QComboBox(this);
    cboWidth->setObjectName(QStringLiteral("cboWidth"));
    cboWidth->addItems({QStringLiteral("Percentuale"), QStringLiteral("Pixel")});
    txtBorder = Field(QStringLiteral("txtBorder"), this);
    txtCellPadding = Field(QStringLiteral("txtCellPadding"), this);
    txtCellSpacing = Field(QStringLiteral("txtCellSpacing"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Annulla"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *grid = new QGridLayout(this);
    int row = 0;
    // The lambda places a label, its field and an optional extra widget on the current grid row,
    // then moves to the next row. The buttons therefore land on the row after the last field,
    // spanning all three columns.
    const auto addRow = [&](const QString &label, QWidget *field, QWidget *extra = nullptr) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(QStringLiteral("Righe:"), txtRowNumber);
    addRow(QStringLiteral("Colonne:"), txtColumnNumber);
    addRow(QStringLiteral("Larghezza:"), txtWidth, cboWidth);
    addRow(QStringLiteral("Bordo:"), txtBorder);
    addRow(QStringLiteral("Spaziatura interna celle:"), txtCellPadding);
    addRow(QStringLiteral("Spaziatura celle:"), txtCellSpacing);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, row, 0, 1, 3);

    // Enter presses OK and the cancel key presses Annulla.
    setDefaultButton(cmdOK);
    setCancelButton(cmdClose);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmEmailEditorTable::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        modCommon::SetTopMostWindow(this, true);
        // The fields are reset on every load, so reopening the form does not keep the previous
        // table's values.
        txtWidth->setText(QStringLiteral("75"));
        txtBorder->setText(QStringLiteral("1"));
        cboWidth->setCurrentText(QStringLiteral("Percentuale"));
        txtCellPadding->clear();
        txtCellSpacing->clear();
        txtRowNumber->clear();
        txtColumnNumber->clear();
    });
}

void frmEmailEditorTable::cmdOK_Click()
{
    Guarded(QStringLiteral("cmdOK_Click"), [this] {
        EditorTableFields fields;
        fields.rows = txtRowNumber->text();
        fields.columns = txtColumnNumber->text();
        fields.width = txtWidth->text();
        // Only the "Percentuale" entry sets percent; "Pixel" clears it.
        fields.percent = cboWidth->currentText() == QStringLiteral("Percentuale");
        fields.border = txtBorder->text();
        fields.cellPadding = txtCellPadding->text();
        fields.cellSpacing = txtCellSpacing->text();
        const std::optional<QString> html = EditorTableHtml::Build(fields);
        // When Build returns no HTML, the rows-and-columns message appears and the form stays open
        // for correction.
        if (!html) {
            MsgBox(QStringLiteral("Indicare il numero di righe e di colonne della tabella."), vbExclamation, QString(), this);
            return;
        }
        // With no composer or design view open, the HTML is dropped but the form still unloads.
        if (HtmlDesignView *editor = frmEmailEditorTools::DesignView())
            editor->PasteHtml(*html);
        Unload();
    });
}

void frmEmailEditorTable::cmdClose_Click()
{
    Unload();
}
