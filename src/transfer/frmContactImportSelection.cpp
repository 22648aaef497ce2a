/*
 * A field dialog for one import column. At load it reads the grid's active column and lists the
 * field captions. On OK it writes the chosen field's key into that column's header tag and its
 * caption into the header text, or clears both when the column is left out. The run later collects
 * these tags through FieldMapText. The combo stores each caption's list position as item data, and
 * cmdOK_Click uses that position for both m_keys and m_captions, so FieldKeys and FieldCaptions
 * must stay aligned entry by entry.
 */
#include "transfer/frmContactImportSelection.h"

#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "shell/DialogPlacement.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

// clang-format off
const QString frmContactImportSelection::FieldKeys = QStringLiteral("title|firstName|lastName|company|address|zipCode|city|province|country|phone|phone2|fax|mobile|mobile2|email|fiscalCode|webUrl|customer|privacy|note|extra1|extra2|extra3|extra4");
// Both lists split on '|' into 24 entries, and the i-th caption names the i-th key. For example,
// entry 8 is "country", shown as "Nazione".
const QString frmContactImportSelection::FieldCaptions = QStringLiteral("Titolo|Nome|Cognome|Ragione Sociale|Indirizzo|CAP|Città|Provincia|Nazione|Telefono|Altro telefono|Fax|Cellulare|Altro cellulare|Email|Codice fiscale|Sito Web|Cliente|Privacy|Note|Campo opzionale 1|Campo opzionale 2|Campo opzionale 3|Campo opzionale 4");
// clang-format on

frmContactImportSelection::frmContactImportSelection()
    : Form(QStringLiteral("frmContactImportSelection"))
{
    setWindowTitle(QStringLiteral("Proprietà campi importazione"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *label2 = new QLabel(QStringLiteral("Colonna selezionata:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    lblDetail = new QLabel(this);
    lblDetail->setObjectName(QStringLiteral("lblDetail"));
    // Plain text keeps a file's own header from being read as rich-text markup.
    lblDetail->setTextFormat(Qt::PlainText);   // names a column as the imported file heads it
    auto *label1 = new QLabel(QStringLiteral("Campo destinazione:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    cboDestinationField = new QComboBox(this);
    cboDestinationField->setObjectName(QStringLiteral("cboDestinationField"));
    chkInclude = new QCheckBox(QStringLiteral("Includi nell'importazione"), this);
    chkInclude->setObjectName(QStringLiteral("chkInclude"));
    // Include starts checked, so OK with no other change assigns the first field, Titolo.
    chkInclude->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);

    auto *grid = new QGridLayout;
    grid->addWidget(label2, 0, 0);
    grid->addWidget(lblDetail, 0, 1);
    grid->addWidget(label1, 1, 0);
    grid->addWidget(cboDestinationField, 1, 1);
    grid->addWidget(chkInclude, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmContactImportSelection::Form_Load()
{
    // Both lists are split again on every load, and cmdOK_Click uses them by index.
    m_keys = FieldKeys.split(QLatin1Char('|'));
    m_captions = FieldCaptions.split(QLatin1Char('|'));
    frmContactImport *import = Forms::get<frmContactImport>();
    DialogPlacement::CentreOn(this, import);
    // The column is fixed for this showing. Column 0 (row headers, or no click yet) is shown but
    // refused by cmdOK_Click.
    m_column = import->fpSpread1->ActiveColumn();
    QString detail = QStringLiteral("Colonna: ") + QString::number(m_column);
    SpreadModel *cells = import->fpSpread1->cells();
    if (m_column >= 1 && m_column <= cells->columns()) {
        // A header caption is appended, as in "Colonna: 3 (Cognome)". A blank or space-only
        // caption adds nothing.
        const QString caption = cells->Caption(m_column).trimmed();
        if (!caption.isEmpty())
            detail += QStringLiteral(" (") + caption + QLatin1Char(')');
    }
    lblDetail->setText(detail);
    for (int i = 0; i < m_captions.size(); ++i)
        cboDestinationField->addItem(m_captions[i], i);
    cboDestinationField->setCurrentIndex(0);
}

void frmContactImportSelection::cmdOK_Click()
{
    // The dialog closes only when Guarded reports success. A throw keeps it open after the error
    // is reported.
    const bool applied = Guarded(QStringLiteral("cmdOK_Click"), [this] {
        SpreadModel *cells = Forms::get<frmContactImport>()->fpSpread1->cells();
        // Without a data column (no file loaded, or the row headers) there is no header cell to set.
        if (m_column < 1 || m_column > cells->columns())
            throw QvError(QStringLiteral("Nessuna colonna selezionata."));
        if (chkInclude->isChecked()) {
            const int position = cboDestinationField->currentData().toInt();
            // value() returns an empty string for a position past the end instead of failing.
            cells->SetTag(m_column, m_keys.value(position));
            cells->SetCaption(m_column, m_captions.value(position));
            cells->SetHeaderColor(m_column, Qt::black);
        } else {
            // An empty tag is skipped by FieldMapText, so the column is not imported. It also gets
            // a blank caption in the palette's highlighted-text colour.
            cells->SetTag(m_column, QString());
            cells->SetCaption(m_column, QStringLiteral(" "));
            cells->SetHeaderColor(m_column, palette().color(QPalette::Active, QPalette::HighlightedText));
        }
        // The check reads the tag just written, so the warning shows only when country was chosen
        // and included.
        if (cells->Tag(m_column) == QLatin1String("country"))
            MsgBox(QStringLiteral("Attenzione: Il contenuto del campo nazione deve essere lungo al  massimo 3 caratteri (la sigla della nazione). In caso contrario il campo verrà ignorato dall'importazione."),
                   vbInformation, QString(), this);
    });
    if (applied)
        Unload();
}
