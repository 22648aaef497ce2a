/*
 * An export window for the contacts shown in the contact list. The user picks a kind, a separator
 * for text and a target file; cmdStart_Click then runs one of three exports. Each export goes
 * through ExportList, which builds a ContactListRowSource over the contact list window's grid,
 * calls the given export with it, and turns any exception into a failure result. The result is
 * shown in a message box, with any sheet-cut warning after it for the spreadsheet kind. Layout is
 * given in twips and converted to pixels.
 */
#include "transfer/frmContactExport.h"

#include "contacts/ui/frmContactList.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SpreadExcelExport.h"
#include "transfer/SpreadTextExport.h"
#include "transfer/SpreadXmlExport.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

namespace {

// Serves both as the row end of the delimited file and as the line break in messages and the
// description.
const QString kCrLf = QStringLiteral("\r\n");
// Window titles for the spreadsheet and XML result boxes.
const QString kDone = QStringLiteral("Esportazione contatti completata");
const QString kFailed = QStringLiteral("Esportazione contatti fallita");

// The parent owns the label, and its pixmap is the parent style's standard icon at 32 by 32.
QLabel *Picture(QWidget *parent, const char *name, QStyle::StandardPixmap pixmap, const QRect &geometry)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(geometry);
    picture->setPixmap(parent->style()->standardIcon(pixmap).pixmap(32, 32));
    return picture;
}

} // namespace

frmContactExport::frmContactExport()
    : Form(QStringLiteral("frmContactExport"))
{
    // Fixed border, close and minimise boxes, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Esportazione contatti"));
    setFixedSize(TwipsToPixels(6840), TwipsToPixels(6015));

    picTitle = new QLabel(this);
    picTitle->setObjectName(QStringLiteral("picTitle"));
    picTitle->setGeometry(TwipsRect(0, 0, 6840, 615));
    picTitle->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #7fa7d9)"));
    lblTitle = new QLabel(QStringLiteral(" Esportazione contatti"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont heading(QStringLiteral("Tahoma"));
    heading.setPointSize(12);
    heading.setBold(true);
    lblTitle->setFont(heading);
    lblTitle->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    lblTitle->setGeometry(TwipsRect(120, 120, 6600, 375));

    fraExport = new QGroupBox(QStringLiteral("Esportazione"), this);
    fraExport->setObjectName(QStringLiteral("fraExport"));
    fraExport->setGeometry(TwipsRect(120, 720, 6600, 1260));
    Picture(fraExport, "picExport", QStyle::SP_FileDialogDetailedView, TwipsRect(120, 300, 600, 600));
    lblExportDescription = new QLabel(fraExport);
    lblExportDescription->setObjectName(QStringLiteral("lblExportDescription"));
    lblExportDescription->setWordWrap(true);
    lblExportDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblExportDescription->setGeometry(TwipsRect(840, 300, 5640, 900));

    auto *lblFile = new QLabel(QStringLiteral("File destinazione:"), this);
    lblFile->setObjectName(QStringLiteral("lblFileName"));
    lblFile->setGeometry(TwipsRect(120, 2100, 6600, 255));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(TwipsRect(120, 2400, 5280, 315));
    cmdBrowse = new QPushButton(QStringLiteral("Sfoglia..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setGeometry(TwipsRect(5520, 2370, 1200, 375));

    fraType = new QGroupBox(QStringLiteral("Tipologia"), this);
    fraType->setObjectName(QStringLiteral("fraType"));
    fraType->setGeometry(TwipsRect(120, 2880, 6600, 2220));
    // Button ids 0 to 2 match the optExportFileType indexes, and idClicked passes that id on to
    // optExportFileType_Click.
    auto *kinds = new QButtonGroup(this);
    const char *kindCaptions[] = {"File di testo con separatore di campo", "Formato MS Excel", "Formato XML"};
    // The second and third kinds sit beside picExcel and picXml, which are placed at 1260 and 1680
    // twips.
    const int kindTops[] = {300, 1320, 1740};
    for (int i = 0; i < 3; ++i) {
        optExportFileType[i] = new QRadioButton(QString::fromUtf8(kindCaptions[i]), fraType);
        optExportFileType[i]->setObjectName(QStringLiteral("optExportFileType(%1)").arg(i));
        optExportFileType[i]->setGeometry(TwipsRect(120, kindTops[i], 3600, 300));
        kinds->addButton(optExportFileType[i], i);
    }
    Picture(fraType, "picExcel", QStyle::SP_FileIcon, TwipsRect(3840, 1260, 420, 420));
    Picture(fraType, "picXml", QStyle::SP_FileIcon, TwipsRect(3840, 1680, 420, 420));
    fraTabbedFile = new QGroupBox(QStringLiteral("Separatore di campo"), fraType);
    fraTabbedFile->setObjectName(QStringLiteral("fraTabbedFile"));
    fraTabbedFile->setGeometry(TwipsRect(3840, 180, 2640, 1020));
    // Ids 0, 1 and 2 are tab, semicolon and comma, the order ExportDelimitedFile tests.
    auto *separators = new QButtonGroup(this);
    const char *separatorCaptions[] = {"Tabulazione", "Punto e virgola", "Virgola"};
    for (int i = 0; i < 3; ++i) {
        optTabbedType[i] = new QRadioButton(QString::fromUtf8(separatorCaptions[i]), fraTabbedFile);
        optTabbedType[i]->setObjectName(QStringLiteral("optTabbedType(%1)").arg(i));
        // The options stand 255 twips apart, starting 240 twips down the frame.
        optTabbedType[i]->setGeometry(TwipsRect(120, 240 + 255 * i, 2400, 255));
        separators->addButton(optTabbedType[i], i);
    }
    // The defaults are a text file with a tab separator.
    optExportFileType[0]->setChecked(true);
    optTabbedType[0]->setChecked(true);
    // The first kind's caption may need more than its design width in the font in use: the
    // separator frame beside it gives way on its left and keeps its right edge.
    WidenToText({optExportFileType[0]});
    // right() is the caption's last pixel, so +1 is the first pixel past it, plus a gap. For a
    // frame spanning 256 to 431 and a new left of 270, the width becomes 431 + 1 − 270 = 162, and
    // the right edge stays at 431.
    const int separatorLeft = optExportFileType[0]->geometry().right() + 1 + TwipsToPixels(60);
    if (separatorLeft > fraTabbedFile->x()) {
        const QRect frame = fraTabbedFile->geometry();
        fraTabbedFile->setGeometry(separatorLeft, frame.y(), frame.right() + 1 - separatorLeft, frame.height());
    }

    lblResults = new QLabel(this);
    lblResults->setObjectName(QStringLiteral("lblResults"));
    lblResults->setGeometry(TwipsRect(120, 5280, 3840, 375));
    cmdStart = new QPushButton(QStringLiteral("Avvia"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(TwipsRect(4080, 5280, 1260, 375));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(5460, 5280, 1260, 375));
    // Esc closes the window from any control.
    setCancelButton(cmdClose);

    connect(kinds, &QButtonGroup::idClicked, this, [this](int index) { optExportFileType_Click(index); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

frmContactExport::~frmContactExport() = default;

// Shows the window Forms::get returns and hands it back to the caller.
frmContactExport *frmContactExport::Open()
{
    frmContactExport *window = Forms::get<frmContactExport>();
    window->Show();
    return window;
}

void frmContactExport::Form_Load()
{
    DialogPlacement::CentreOnMainWindow(this);
    lblResults->clear();
    lblExportDescription->setText(QStringLiteral("La procedura esporta i contatti visualizzati.") + kCrLf
                                  + QStringLiteral("Lo schema di esportazione rispecchia l'ordinamento delle colonne mostrate a video.")
                                  + kCrLf);
    // Re-enabled at each load, whatever state the last run left.
    cmdStart->setEnabled(true);
}

void frmContactExport::optExportFileType_Click(int index)
{
    // The separator chosen stays checked while the frame is off.
    const bool text = index == 0;
    // Only the text kind (index 0) enables the separator frame and its options.
    fraTabbedFile->setEnabled(text);
    for (QRadioButton *option : optTabbedType)
        option->setEnabled(text);
}

void frmContactExport::cmdBrowse_Click()
{
    // Each filter is a description and its patterns joined by "|". The filter follows the kind
    // checked at the moment of the click.
    QString filter = QStringLiteral("File di testo (*.txt;*.csv;*.tab;*.asc)|*.txt;*.csv;*.tab;*.asc");
    if (optExportFileType[1]->isChecked())
        filter = QStringLiteral("File Excel (*.XLSX) |*.XLSX");
    else if (optExportFileType[2]->isChecked())
        filter = QStringLiteral("File XML (*.XML) |*.XML");
    const std::optional<QString> chosen =
        CommonDialog::ShowSave(QStringLiteral("Selezione file per esportazione..."), filter, QString(), QString(), this);
    // A cancelled or empty choice leaves the current name as it is.
    if (chosen && !chosen->isEmpty())
        txtFileName->setText(*chosen);
}

void frmContactExport::cmdStart_Click()
{
    // Only a blank name is refused; the name is passed on untrimmed.
    if (txtFileName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Attenzione: selezionare un file per l'esportazione."), vbExclamation, QString(), this);
        return;
    }
    // Start stays off while the export and its message boxes run, and comes back on afterwards.
    cmdStart->setEnabled(false);
    lblResults->clear();
    // XML is the fallback when neither of the first two kinds is checked.
    if (optExportFileType[0]->isChecked())
        ExportDelimitedFile();
    else if (optExportFileType[1]->isChecked())
        ExportExcelFile();
    else
        ExportXmlFile();
    cmdStart->setEnabled(true);
}

SpreadExportResult frmContactExport::ExportList(
    const std::function<SpreadExportResult(const ContactListRowSource &)> &exportRows) const
{
    // The wait cursor lasts for the whole call, including building the source.
    WaitCursor wait;
    try {
        // Reading the list loads and fills it when it is not open.
        const ContactListRowSource rows(*Forms::get<frmContactList>()->Grid());
        return exportRows(rows);
    } catch (...) {
        // An exception from building the source or from exportRows becomes the failure result
        // rather than escaping.
        return SpreadCurrentFailure();
    }
}

void frmContactExport::ExportDelimitedFile()
{
    QChar separator = QLatin1Char('\t');
    if (optTabbedType[1]->isChecked())
        separator = QLatin1Char(';');
    else if (optTabbedType[2]->isChecked())
        separator = QLatin1Char(',');
    const SpreadExportResult result = ExportList([&](const ContactListRowSource &rows) {
        return SpreadExportText(rows, txtFileName->text(), separator, kCrLf);
    });
    // Success and failure use the same icon; only the text differs.
    MsgBox(result ? QStringLiteral("Esportazione contatti su file di testo completata.")
                  : SpreadFailureText(QStringLiteral("Esportazione contatti su file di testo FALLITA."), result),
           vbInformation, QString(), this);
}

void frmContactExport::ExportExcelFile()
{
    QString cutWarning;
    const SpreadExportResult result = ExportList([&](const ContactListRowSource &rows) {
        // Filled by the export; the warning is worked out only when the file was written.
        SpreadSheetCuts cuts;
        const SpreadExportResult written =
            SpreadExportExcelList(rows, txtFileName->text(), QStringLiteral("Foglio 1 di Quorvanta"), &cuts);
        if (written)
            cutWarning = SpreadSheetCutsWarning(cuts, rows);
        return written;
    });
    if (result)
        MsgBox(QStringLiteral("Esportazione file Excel completata."), vbOKOnly, kDone, this);
    else
        MsgBox(SpreadFailureText(QStringLiteral("Esportazione file Excel FALLITA."), result), vbOKOnly, kFailed, this);
    // The cut warning comes after the result box.
    if (!cutWarning.isEmpty())
        MsgBox(cutWarning, vbExclamation, QString(), this);
}

void frmContactExport::ExportXmlFile()
{
    const SpreadExportResult result = ExportList([&](const ContactListRowSource &rows) {
        // Captions hold blanks and accents: the elements are named by the fields.
        QStringList names;
        // The elements are named after each column's field; SpreadExportXml renames any name that
        // is not a valid XML name to "campo" plus the column number.
        for (int c = 1; c <= rows.spreadColumnCount(); ++c)
            names << rows.ColumnField(c);
        // The root element and the per-row record element take these names.
        return SpreadExportXml(rows, txtFileName->text(), QStringLiteral("Quorvanta"), QStringLiteral("contatto"), names);
    });
    if (result)
        MsgBox(QStringLiteral("Esportazione file XML completata."), vbOKOnly, kDone, this);
    else
        MsgBox(SpreadFailureText(QStringLiteral("Esportazione file XML FALLITA."), result), vbOKOnly, kFailed, this);
}
