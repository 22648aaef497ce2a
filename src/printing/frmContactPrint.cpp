/*
 * Builds the "Stampa contatti" dialog and turns its choices into the contact list's shared print
 * settings. The preview, print and close commands first call SetValues, which writes the switches
 * and the range into ContactListPrint::Settings() and applies the page setup. The preview and the
 * print run then read those settings back. PrintGrid builds an engine from a fresh
 * ContactListPrintDocument and prints through PrintToFile with a cancellable progress box,
 * reporting any failure. Each button's handler runs inside Guarded under its own name.
 */
#include "printing/frmContactPrint.h"

#include "common/NumberText.h"
#include "platform/AppExit.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PrintToFile.h"
#include "platform/ui/ProgramPrinter.h"
#include "platform/ui/UiHelpers.h"
#include "printing/ContactListPrint.h"
#include "printing/ContactListPrintDocument.h"
#include "printing/frmContactPrintPreview.h"
#include "printing/frmContactPrintSetup.h"
#include "shell/DialogPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {
// Range captions in the order of the Option1 indexes: index 3 is the page range that enables the
// two page boxes.
const char *const kRanges[] = {"Tutte", "Celle selezionate", "Pagina corrente", "Pagine"};
// Captions and their designer state, in the order of the option array.
const struct {
    const char *caption;
    bool checked;
} kOptions[] = {
    {"Intestazioni colonne", true}, {"Intestazioni righe", true}, {"Linee della griglia", true},
    {"Bordi", true},                {"Solo dati celle", true},    {"Colori", false},
    {"Ombre", false},
};

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

frmContactPrint::frmContactPrint()
    : Form(QStringLiteral("frmContactPrint"))
{
    setWindowTitle(QStringLiteral("Stampa contatti"));
    // Fixed dialog border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *range = new QGroupBox(QStringLiteral("Intervallo di stampa"), this);
    auto *rangeLayout = new QGridLayout(range);
    // The four radio buttons share the group box as parent, so checking one clears the others.
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(kRanges[i]), range);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        rangeLayout->addWidget(Option1[i], i, 0);
        // The index is captured by value, so each button reports its own position.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(range);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setAlignment(Qt::AlignRight);
        Text1[i]->setMaximumWidth(60);
        // textEdited fires only on the user's typing, not on setText, so Text1_KeyUp writing "1"
        // back does not trigger itself again.
        connect(Text1[i], &QLineEdit::textEdited, this, [this, i] { Text1_KeyUp(i); });
    }
    // Both page boxes sit on the row of "Pagine" (row 3), first page then "a:" last page.
    rangeLayout->addWidget(Text1[0], 3, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("a:"), range), 3, 2);
    rangeLayout->addWidget(Text1[1], 3, 3);

    auto *options = new QGroupBox(QStringLiteral("Opzioni di stampa"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    // The Check1 indexes follow kOptions, not the order in which SpreadPrintSettings lists its
    // switches; SetValues maps them one by one.
    for (int i = 0; i < 7; ++i) {
        Check1[i] = new QCheckBox(QString::fromUtf8(kOptions[i].caption), options);
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        optionsLayout->addWidget(Check1[i]);
    }

    m_cmdPreview = button(QStringLiteral("Anteprima"), QStringLiteral("cmdPreview"), this);
    m_cmdSetup = button(QStringLiteral("Impostazioni..."), QStringLiteral("cmdSetup"), this);
    m_cmdPrinter = button(QStringLiteral("Stampante..."), QStringLiteral("cmdPrinter"), this);
    m_cmdPrint = button(QStringLiteral("Stampa"), QStringLiteral("cmdPrint"), this);
    m_cmdClose = button(QStringLiteral("Chiudi"), QStringLiteral("cmdClose"), this);
    setDefaultButton(m_cmdPrint);
    setCancelButton(m_cmdClose);
    connect(m_cmdPreview, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdPreview_Click"), [this] { cmdPreview_Click(); }); });
    connect(m_cmdSetup, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdSetup_Click"), [this] { cmdSetup_Click(); }); });
    connect(m_cmdPrinter, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdPrinter_Click"), [this] { cmdPrinter_Click(); }); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdPrint_Click"), [this] { cmdPrint_Click(); }); });
    connect(m_cmdClose, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdClose_Click"), [this] { cmdClose_Click(); }); });

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_cmdPreview, m_cmdSetup, m_cmdPrinter, m_cmdPrint, m_cmdClose})
        buttons->addWidget(b);
    auto *frames = new QHBoxLayout;
    frames->addWidget(range, 0, Qt::AlignTop);
    frames->addWidget(options, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // The dialog keeps the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The designer's state: a new dialog at every opening starts from it.
    Option1[0]->setChecked(true);
    // The page boxes start at "1" and disabled, because "Tutte" is the checked range.
    for (QLineEdit *box : Text1) {
        box->setText(QStringLiteral("1"));
        box->setEnabled(false);
    }
    for (int i = 0; i < 7; ++i)
        Check1[i]->setChecked(kOptions[i].checked);
}

void frmContactPrint::showEvent(QShowEvent *event)
{
    // Placement happens only on the first show; later shows keep the position the window had.
    if (!m_placed) {
        m_placed = true;
        QWidget *owner = QApplication::activeWindow();
        // When the dialog itself is the active window, it is centred with no owner rather than on
        // itself.
        DialogPlacement::CentreOn(this, owner != this ? owner : nullptr);
        DialogPlacement::TieToMainWindow(this);
    }
    Form::showEvent(event);
}

int frmContactPrint::PageBoxValue(const QString &text)
{
    const std::optional<double> value = NumberText::Parse(text);
    if (!value)
        return 1;
    // nearbyint rounds by the current floating-point mode, so the mode is set to nearest (halves
    // to even) and then restored; for example "2.5" gives 2, "3.5" gives 4 and "2.6" gives 3.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(*value);
    std::fesetround(mode);
    // A result that is infinite, NaN or outside int, such as "1e20", also counts as page 1.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return 1;
    return int(rounded);
}

void frmContactPrint::Option1_Click(int index)
{
    // Only "Pagine" (index 3) enables the page boxes; the other ranges leave their text as it
    // stands.
    const bool pages = index == 3;
    Text1[0]->setEnabled(pages);
    Text1[1]->setEnabled(pages);
    if (pages)
        Text1[0]->setFocus();
}

void frmContactPrint::Text1_KeyUp(int index)
{
    // Any edit that leaves no number, including clearing the box, puts "1" back at once.
    if (!NumberText::Parse(Text1[index]->text()))
        Text1[index]->setText(QStringLiteral("1"));
}

void frmContactPrint::SetValues()
{
    // The settings are shared and written field by field, and fields a range does not touch keep
    // their earlier values; for example, pageStart stays unless "Pagine" is chosen.
    SpreadPrintSettings &settings = ContactListPrint::Settings();
    settings.colHeaders = Check1[0]->isChecked();
    settings.rowHeaders = Check1[1]->isChecked();
    // Check1[2] is the grid lines, [3] the border and [4] the data-only area, unlike the order of
    // the fields.
    settings.border = Check1[3]->isChecked();
    settings.color = Check1[5]->isChecked();
    settings.gridLines = Check1[2]->isChecked();
    settings.shadows = Check1[6]->isChecked();
    settings.useDataMax = Check1[4]->isChecked();
    if (Option1[0]->isChecked()) {
        settings.range = SpreadPrintSettings::Range::All;
    } else if (Option1[1]->isChecked()) {
        // The cell block bounds are filled in from the list's selection before the range is set to
        // CellBlock.
        ContactListPrintDocument::ReadSelectedBlock(settings);
        settings.range = SpreadPrintSettings::Range::CellBlock;
    } else if (Option1[2]->isChecked()) {
        settings.range = SpreadPrintSettings::Range::CurrentPage;
    } else if (Option1[3]->isChecked()) {
        settings.pageStart = PageBoxValue(Text1[0]->text());
        settings.pageEnd = PageBoxValue(Text1[1]->text());
        settings.range = SpreadPrintSettings::Range::Pages;
    }
    settings.jobName = QStringLiteral("Stampa di Quorvanta");
    settings.abortMessage = QStringLiteral("Stampa di Quorvanta in corso...");
    ContactListPrint::ApplyPageSetup(settings);
}

bool frmContactPrint::PrintGrid()
{
    SetValues();
    // No printer set up gives false with no report, which leaves the dialog and any preview open.
    if (!ProgramPrinter::EnsureSetUp(this))
        return false;
    // The wait cursor is released at 507, before any error box, so the box shows with the normal
    // cursor.
    WaitCursor wait;
    // The engine reads the document's rows, so the list is declared first and outlives the engine.
    const ContactListPrintDocument list;
    const SpreadPrintEngine engine = list.Engine(ContactListPrint::Settings());
    // The first and last page of the chosen range; for pages 3 to 5, the progress box runs from 0
    // to 3.
    const auto [first, last] = engine.printRange(ContactListPrint::CurrentPage());

    QProgressDialog message(ContactListPrint::Settings().abortMessage, QStringLiteral("Annulla"), 0, last - first + 1, this);
    message.setObjectName(QStringLiteral("frmPrintProgress"));
    message.setWindowTitle(ContactListPrint::Settings().jobName);
    message.setWindowModality(Qt::WindowModal);
    message.setMinimumDuration(0);
    // Without autoClose the box stays up after the last page until it is closed at 506.
    message.setAutoClose(false);
    message.setValue(0);
    QString error;
    bool printed = false;
    try {
        // False when the run fails; the text for the report comes from the engine through error or
        // from the catch below.
        printed = PrintToFile::Run(ProgramPrinter::Get(), [&] {
            return engine.print(ProgramPrinter::Get(), ContactListPrint::CurrentPage(), &error, [&message](int done, int) {
                // The message lets events run: Annulla and the program's end stop the run.
                message.setValue(done);
                return !message.wasCanceled() && !IsApplicationEnding();
            });
        });
    } catch (...) {
        // An exception takes the same path as a false result: its description becomes the reported
        // text.
        error = CurrentErrorDescription(std::current_exception());
    }
    message.close();
    wait.release();
    if (!printed) {
        ReportError(QStringLiteral("cmdPrint_Click"), error);
        return false;
    }
    return true;
}

void frmContactPrint::cmdPreview_Click()
{
    SetValues();
    // Opened from the preview (or beside one the main window opened), this dialog goes and the
    // open preview shows the new choices when it is active again: it cannot be shown twice.
    if (Form *preview = Forms::find(QStringLiteral("frmContactPrintPreview"))) {
        // The dialog goes first, and then the preview that is already open is brought forward
        // instead of a second one being opened.
        Unload();
        // Beside a preview the main window opened, that preview would stay behind the main window.
        preview->show();
        preview->raise();
        preview->activateWindow();
        return;
    }
    // With no preview open, it opens modal from this dialog.
    Forms::get<frmContactPrintPreview>()->ShowModal();
}

void frmContactPrint::cmdSetup_Click()
{
    Forms::get<frmContactPrintSetup>()->ShowModal();
}

void frmContactPrint::cmdPrinter_Click()
{
    CommonDialog::ShowPrinter(ProgramPrinter::Get(), QString(), this);
}

void frmContactPrint::cmdPrint_Click()
{
    // A failed run or no printer keeps both this dialog and the preview open.
    if (!PrintGrid())
        return;
    // After a printed run, an open preview closes along with the dialog.
    if (Form *preview = Forms::find(QStringLiteral("frmContactPrintPreview")))
        preview->Unload();
    Unload();
}

void frmContactPrint::cmdClose_Click()
{
    // Closing also hands the choices over, so a preview beneath applies them when it becomes
    // active again.
    SetValues();
    Unload();
}
