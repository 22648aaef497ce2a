/*
 * A five-page import wizard for contacts, whose steps are the pages of a tab widget with hidden
 * headers, driven by Back, Next and Cancel through intCurrentStep. Next first checks the page
 * being left with WizardValidateStep, then WizardSetStep switches page and WizardDisplayStep fills
 * the new one: page 1 lists the stored contact sources, page 3 runs the reading of the chosen
 * archive and page 4 the import. Both work through the one ArchiveImport object the form holds by
 * shared pointer. The reading leaves its count, its missing interests and whether its file was
 * written on that object, and the check on leaving page 3 refuses to go on while any of them is
 * wrong. Closing the form sets that object's stop flag.
 */
#include "transfer/frmImport.h"

#include "common/ui/modCommonWindows.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/ProgramDir.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"
#include "transfer/ArchiveImport.h"

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QXmlStreamReader>
#include <exception>

namespace {

// Used as the window title and as the title of every warning the wizard shows.
const QString kTitle = QStringLiteral("Importazione guidata");
// Joins the lines of the texts shown in the status boxes and message boxes.
const QString kCrLf = QStringLiteral("\r\n");
// Shared by page 3's result and by the check on leaving page 3, so both say the same thing.
const QString kNoContacts = QStringLiteral("Nessun contatto selezionato per l'importazione!");

// A reading whose file could not be written: the count would speak of an earlier file.
QString NotWritten(const QString &reason)
{
    return QStringLiteral("I contatti letti non possono essere importati.") + kCrLf + reason;
}

// Builds a read-only, frameless status box with a transparent background and no vertical scroll
// bar, for the fixed-height texts of pages 0, 3 and 4. Runs without spaces wrap anywhere, so they
// stay inside its width.
QPlainTextEdit *StatusText(QWidget *parent, const char *name)
{
    auto *text = new QPlainTextEdit(parent);
    text->setObjectName(QLatin1String(name));
    WrapLongRunsAnywhere(text);
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setStyleSheet(QStringLiteral("background: transparent"));
    return text;
}

} // namespace

// The ArchiveImport object is made once per form. It is held by shared pointer so that a reading
// can keep it alive after the window is gone.
frmImport::frmImport()
    : Form(QStringLiteral("frmImport")), m_import(std::make_shared<ArchiveImport>())
{
    // Fixed border, no control box: the wizard closes through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(kTitle);
    // Sizes and positions are given in twips and turned into pixels by TwipsToPixels and
    // TwipsRect.
    setFixedSize(TwipsToPixels(7695), TwipsToPixels(4620));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(0, 0, 1695, 3780));
    Picture1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:1 #7fa7d9)"));

    lbl1 = new QLabel(QStringLiteral("Importazione guidata archivi"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont heading = lbl1->font();
    heading.setPointSize(12);
    heading.setBold(true);
    lbl1->setFont(heading);
    lbl1->setGeometry(TwipsRect(1830, 120, 5700, 390));

    tabWizard = new QTabWidget(this);
    tabWizard->setObjectName(QStringLiteral("tabWizard"));
    tabWizard->setGeometry(TwipsRect(1830, 600, 5700, 3060));
    // The pages, their controls and both progress bars exist only after this call. The hand-over
    // of the bars and the connections below depend on it.
    buildPages();

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(TwipsRect(0, 3810, 7695, 30));

    cmdBack = new QPushButton(QStringLiteral("< Indietro"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setGeometry(TwipsRect(3360, 4020, 1335, 375));
    cmdNext = new QPushButton(QStringLiteral("&Avanti >"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setGeometry(TwipsRect(4740, 4020, 1335, 375));
    cmdCancel = new QPushButton(QStringLiteral("Annulla"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipsRect(6240, 4020, 1335, 375));
    setDefaultButton(cmdNext);
    setCancelButton(cmdCancel);

    // ArchiveImport receives the progress bars of pages 3 and 4. This must stay after buildPages,
    // which creates them; before it, both pointers are still null.
    m_import->ProgressBarStep3 = ProgressBarStep3;
    m_import->ProgressBarStep4 = ProgressBarStep4;

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(optContactSource1, &QRadioButton::clicked, this, [this] { optContactSource1_Click(); });
    connect(optContactSource2, &QRadioButton::clicked, this, [this] { optContactSource2_Click(); });
    connect(cmdStep2Browse, &QPushButton::clicked, this, [this] { cmdStep2Browse_Click(); });
    connect(cmdStep3ViewResults, &QPushButton::clicked, this, [this] { cmdStep3ViewResults_Click(); });
}

frmImport::~frmImport() = default;

void frmImport::buildPages()
{
    // Creates one tab per step. The index of picPage and of the tab equals the step number
    // WizardSetStep accepts, so this count and the 0 to 4 range there must match.
    for (int n = 0; n < 5; ++n) {
        picPage[n] = new QWidget;
        picPage[n]->setObjectName(QStringLiteral("picPage(%1)").arg(n));
        tabWizard->addTab(picPage[n], QStringLiteral("Passo %1").arg(n));
    }
    // pad is a 120-twip margin. Each full-width control spans the 5700-twip tab width less one
    // margin on each side.
    const int pad = TwipsToPixels(120);
    const int width = TwipsToPixels(5700) - 2 * pad;

    txtStep0 = StatusText(picPage[0], "txtStep0");
    txtStep0->setGeometry(pad, pad, width, TwipsToPixels(1200));

    txtStep1 = new QLabel(QStringLiteral("Fonte del contatto"), picPage[1]);
    txtStep1->setObjectName(QStringLiteral("txtStep1"));
    txtStep1->setGeometry(pad, pad, width, TwipsToPixels(300));
    optContactSource1 = new QRadioButton(QStringLiteral("Nuova voce"), picPage[1]);
    optContactSource1->setObjectName(QStringLiteral("optContactSource1"));
    optContactSource1->setGeometry(pad, TwipsToPixels(480), width, TwipsToPixels(300));
    txtContactSource = new QLineEdit(picPage[1]);
    txtContactSource->setObjectName(QStringLiteral("txtContactSource"));
    // The text box and the combo box sit two margins further in than their radio buttons, and are
    // two margins narrower.
    txtContactSource->setGeometry(pad * 3, TwipsToPixels(810), width - 2 * pad, TwipsToPixels(315));
    optContactSource2 = new QRadioButton(QStringLiteral("Voce esistente"), picPage[1]);
    optContactSource2->setObjectName(QStringLiteral("optContactSource2"));
    optContactSource2->setGeometry(pad, TwipsToPixels(1290), width, TwipsToPixels(300));
    cboContactSource = new QComboBox(picPage[1]);
    cboContactSource->setObjectName(QStringLiteral("cboContactSource"));
    cboContactSource->setGeometry(pad * 3, TwipsToPixels(1620), width - 2 * pad, TwipsToPixels(315));

    lblStep2 = new QLabel(QStringLiteral("Selezionare il file dal quale importare i dati..."), picPage[2]);
    lblStep2->setObjectName(QStringLiteral("lblStep2"));
    lblStep2->setGeometry(pad, pad, width, TwipsToPixels(300));
    txtStep2FileName = new QLineEdit(picPage[2]);
    txtStep2FileName->setObjectName(QStringLiteral("txtStep2FileName"));
    txtStep2FileName->setGeometry(pad, TwipsToPixels(480), width - TwipsToPixels(1200), TwipsToPixels(315));
    cmdStep2Browse = new QPushButton(QStringLiteral("Sfoglia..."), picPage[2]);
    cmdStep2Browse->setObjectName(QStringLiteral("cmdStep2Browse"));
    cmdStep2Browse->setGeometry(pad + width - TwipsToPixels(1110), TwipsToPixels(465), TwipsToPixels(1110), TwipsToPixels(345));
    chkSourceType0 = new QRadioButton(QStringLiteral("Altro archivio Quorvanta"), picPage[2]);
    chkSourceType0->setObjectName(QStringLiteral("chkSourceType(0)"));
    chkSourceType0->setGeometry(pad, TwipsToPixels(1020), width, TwipsToPixels(300));
    // The only source type offered, checked from the start.
    chkSourceType0->setChecked(true);

    txtStep3 = StatusText(picPage[3], "txtStep3");
    txtStep3->setGeometry(pad, pad, width, TwipsToPixels(1200));
    ProgressBarStep3 = new QProgressBar(picPage[3]);
    ProgressBarStep3->setObjectName(QStringLiteral("ProgressBarStep3"));
    ProgressBarStep3->setGeometry(pad, TwipsToPixels(1440), width, TwipsToPixels(255));
    ProgressBarStep3->setTextVisible(false);
    // A range of 0 to 0 makes the bar show a busy indicator instead of a fill, until something
    // sets another range.
    ProgressBarStep3->setRange(0, 0);
    cmdStep3ViewResults = new QPushButton(QStringLiteral("Visualizza contatti"), picPage[3]);
    cmdStep3ViewResults->setObjectName(QStringLiteral("cmdStep3ViewResults"));
    cmdStep3ViewResults->setGeometry(pad + width - TwipsToPixels(1800), TwipsToPixels(1920), TwipsToPixels(1800), TwipsToPixels(375));

    txtStep4 = StatusText(picPage[4], "txtStep4");
    txtStep4->setGeometry(pad, pad, width, TwipsToPixels(1200));
    ProgressBarStep4 = new QProgressBar(picPage[4]);
    ProgressBarStep4->setObjectName(QStringLiteral("ProgressBarStep4"));
    ProgressBarStep4->setGeometry(pad, TwipsToPixels(1440), width, TwipsToPixels(255));
    ProgressBarStep4->setTextVisible(false);
    ProgressBarStep4->setRange(0, 0);
}

void frmImport::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    // The pages cover the tab headers: only the current page shows.
    tabWizard->tabBar()->hide();
    // Removes the pane border, so the shown page blends into the form.
    tabWizard->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; }"));
    DialogPlacement::CentreOnMainWindow(this);
    // Each load starts on page 0 with the welcome text, whatever step an earlier showing reached.
    intCurrentStep = 0;
    tabWizard->setCurrentIndex(0);
    WizardDisplayStep(0);
}

void frmImport::Form_Unload()
{
    // A reading still running stops at its next contact.
    m_import->blnStop = true;
}

void frmImport::cmdNext_Click()
{
    Guarded(QStringLiteral("cmdNext_Click"), [this] {
        // On the last page the button reads "Fine" and closes the form. Page 4 is never validated.
        if (intCurrentStep == 4) {
            Unload();
            return;
        }
        // A failed check has already shown its message and left the user on the same page.
        if (!WizardValidateStep(intCurrentStep))
            return;
        // Pages 3 and 4 work while they are shown: their progress bars must move.
        std::optional<DrawingLock> lock;
        // Example: moving from page 0 to page 1 takes the lock, while moving from page 2 to page 3
        // does not. The lock ends when the lambda returns, after the new page has been filled.
        if (intCurrentStep + 1 < 3)
            lock.emplace(this);
        WizardSetStep(intCurrentStep + 1);
    });
}

void frmImport::cmdBack_Click()
{
    Guarded(QStringLiteral("cmdBack_Click"), [this] {
        std::optional<DrawingLock> lock;
        // Going back is never checked. From page 4 the target is 3, which takes no lock, and
        // showing page 3 runs the reading again. From page 0 the target is -1, which WizardSetStep
        // rejects.
        if (intCurrentStep - 1 < 3)
            lock.emplace(this);
        WizardSetStep(intCurrentStep - 1);
    });
}

void frmImport::cmdCancel_Click()
{
    Unload();
}

void frmImport::WizardSetStep(int step)
{
    // A step outside 0 to 4 is ignored, leaving both the page and intCurrentStep unchanged.
    if (step < 0 || step > 4)
        return;
    intCurrentStep = step;
    tabWizard->setCurrentIndex(step);
    picPage[step]->raise();
    WizardDisplayStep(step);
}

void frmImport::SetBusy(bool busy)
{
    // Back stays off on page 0 even when the form is not busy, the same rule WizardDisplayStep
    // applies by step alone.
    cmdBack->setEnabled(!busy && intCurrentStep > 0);
    cmdNext->setEnabled(!busy);
    cmdCancel->setEnabled(!busy);
}

void frmImport::WizardDisplayStep(int step)
{
    // The reading and the import let window events run, so the form may be gone by the time they
    // throw. This pointer tells whether there is still a form to re-enable and report on.
    QPointer<frmImport> self(this);
    try {
        cmdBack->setEnabled(step > 0);
        // The label on page 4 carries its mnemonic on the N.
        cmdNext->setText(step == 4 ? QStringLiteral("Fi&ne") : QStringLiteral("&Avanti >"));
        switch (step) {
        case 0:
            txtStep0->setFixedHeight(TwipsToPixels(1200));
            txtStep0->setPlainText(QStringLiteral("Benvenuti nell'importazione guidata archivi.") + kCrLf
                                   + QStringLiteral("Questa procedura consente di importare contatti nell'archivio corrente.") + kCrLf
                                   + QStringLiteral("Per iniziare il processo di importazione fare clic su 'Avanti' "));
            break;
        case 1: {
            // Each showing of page 1 resets the choice to an existing source and reloads the list,
            // so a source picked earlier must be picked again.
            optContactSource2->setChecked(true);
            // The handler is called directly because setChecked does not emit clicked. The call
            // brings the enabled controls and blnNewContactSource in line with the checked button.
            optContactSource2_Click();
            ArchiveConnection cn;
            ArchiveQuery q(cn, QStringLiteral("Select * From tab_contactSource "));
            cboContactSource->clear();
            // Each row's name is the shown text, and its contactSourceID is the item's data, which
            // SetContactSource later reads back as a 64-bit number.
            while (q.next())
                cboContactSource->addItem(ShownStart(q.value(QStringLiteral("name")).toString()),
                                          q.value(QStringLiteral("contactSourceID")).toLongLong());
            // Leaves no entry selected, so the check on leaving page 1 refuses until the user
            // picks one.
            cboContactSource->setCurrentIndex(-1);
            break;
        }
        case 3:
            ReadArchive();
            break;
        case 4:
            ImportContacts();
            break;
        // Page 2 keeps the file name and source type last set on it.
        default:
            break;
        }
    } catch (...) {
        // The description is taken while the exception is still current, before any widget is
        // touched.
        const QString description = CurrentErrorDescription(std::current_exception());
        if (self) {
            // Re-enables the buttons, since the failing step may have disabled them through
            // SetBusy(true).
            SetBusy(false);
            MsgBox(QStringLiteral("error in WizardDisplayStep: ") + description, vbCritical, QString(), this);
        }
    }
}

void frmImport::ReadArchive()
{
    txtStep3->setFixedHeight(TwipsToPixels(1200));
    txtStep3->setPlainText(QStringLiteral("Lettura contatti da importare in corso..."));
    // The view button stays off until a reading has written its file with at least one contact.
    cmdStep3ViewResults->setEnabled(false);
    SetBusy(true);
    // Held here: the reading lets window events run, and the window may go meanwhile.
    const std::shared_ptr<ArchiveImport> imp = m_import;
    // Tells, after the reading, whether the form still exists.
    QPointer<frmImport> self(this);
    imp->GetProductList();
    // Two empty entries seed the list of missing interests. The loop below starts at the second of
    // them.
    imp->astrMissingProducts = QStringList{QString(), QString()};
    strMissingProducts.clear();
    // The count is kept on the shared object, where the check on leaving page 3 reads it.
    imp->lngContactCount = imp->XMLExport();
    // If the window went or a close set the stop flag, nothing more is shown.
    if (!self || imp->blnStop)
        return;
    SetBusy(false);
    // Example: entries {"", "", "A", "B"} build " - A - B - ". With only the two seeded entries
    // the result is " - ", which the next test clears, so an empty text means nothing is missing.
    for (qsizetype i = 1; i < imp->astrMissingProducts.size(); ++i)
        strMissingProducts += imp->astrMissingProducts.at(i) + QStringLiteral(" - ");
    if (strMissingProducts.trimmed() == QLatin1String("-"))
        strMissingProducts.clear();
    // No contacts is reported before an unwritten file. Only a written file with at least one
    // contact enables the view button.
    if (imp->lngContactCount < 1) {
        txtStep3->setPlainText(kNoContacts);
    } else if (!imp->blnFileWritten) {
        txtStep3->setPlainText(NotWritten(imp->strFileError));
    } else {
        txtStep3->setPlainText(QStringLiteral("Contatti selezionati per l'importazione: ") + QString::number(imp->lngContactCount));
        cmdStep3ViewResults->setEnabled(true);
    }
    // The import would bring these values in without the characters the file left out.
    if (imp->blnFileWritten && imp->droppedCharacters.count() > 0)
        MsgBox(imp->droppedCharacters.warning(), vbExclamation, kTitle, this);
}

void frmImport::ImportContacts()
{
    // The buttons stay off while the import runs and come back afterwards, whatever the result.
    SetBusy(true);
    // Reset first, so that a failed later attempt does not report an earlier success.
    blnImported = false;
    QFile file;
    QXmlStreamReader xml;
    // If the file cannot be opened, neither the source nor any contact is touched, and the page
    // reports failure.
    if (ArchiveImport::OpenImportFile(file, xml)) {
        // The new source and the contacts go in together or not at all.
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        // Inside the transaction, a new source is added under the name typed on page 1; otherwise
        // the item data of the combo box is used.
        SetContactSource(blnNewContactSource);
        // A new source that comes back with ID 0 stops the import. An existing source goes on to
        // parsing whatever its ID.
        if (!blnNewContactSource || m_import->lngImportContactSourceID != 0)
            blnImported = m_import->ParseAndCreate(xml, &tx);
    }
    SetBusy(false);
    txtStep4->setFixedHeight(TwipsToPixels(1200));
    txtStep4->setPlainText((blnImported ? QStringLiteral("Importazione completata.") : QStringLiteral("Importazione non riuscita."))
                           + kCrLf + QStringLiteral("Fare clic su 'Fine' per continuare."));
}

bool frmImport::WizardValidateStep(int step)
{
    // Each refusal shows a warning under the wizard's title, moves focus to the control to correct
    // when one is given, and returns false so the page stays.
    auto refuse = [this](const QString &text, QWidget *focus) {
        MsgBox(text, vbExclamation, kTitle, this);
        if (focus)
            focus->setFocus();
        return false;
    };
    switch (step) {
    case 1:
        // Only an empty name is refused here. The file name on page 2 is trimmed before its test,
        // but this name is not.
        if (optContactSource1->isChecked() && txtContactSource->text().isEmpty())
            return refuse(QStringLiteral("E' necessario indicare indicare un nome per la nuova fonte del contatto."),
                          txtContactSource);
        if (optContactSource2->isChecked() && cboContactSource->currentIndex() < 0)
            return refuse(QStringLiteral("E' necessario indicare indicare la fonte del contatto."), nullptr);
        return true;
    case 2:
        // A path of spaces only counts as empty.
        if (txtStep2FileName->text().trimmed().isEmpty())
            return refuse(QStringLiteral("E' necessario indicare l'archivio contenente i contatti da importare."),
                          txtStep2FileName);
        // A typed path counts as a chosen one.
        if (txtStep2FileName->text() != strImportFileName)
            ChooseImportFile(txtStep2FileName->text());
        return true;
    case 3:
        // Any interest the reading found missing blocks the way on. The list is shown with its
        // entries separated by " - ".
        if (!strMissingProducts.trimmed().isEmpty())
            return refuse(
                QStringLiteral("Attenzione: i seguenti interessi individuati nell'archivio in corso di importazione non sono presenti nell'archivio di lavoro!")
                    + kCrLf + strMissingProducts + kCrLf
                    + QStringLiteral("E' necessario, prima di procedere, provvedere alla loro creazione nell'archivio di lavoro."),
                nullptr);
        // Without a file of this reading, page 4 would import an earlier one.
        if (m_import->lngContactCount < 1)
            return refuse(kNoContacts, nullptr);
        if (!m_import->blnFileWritten)
            return refuse(NotWritten(m_import->strFileError), nullptr);
        return true;
    default:
        // Pages 0 and 4 always pass.
        return true;
    }
}

void frmImport::optContactSource1_Click()
{
    txtContactSource->setEnabled(true);
    cboContactSource->setEnabled(false);
    // Read by ImportContacts, through SetContactSource, to choose between adding a source and
    // using the selected one.
    blnNewContactSource = true;
}

void frmImport::optContactSource2_Click()
{
    txtContactSource->setEnabled(false);
    cboContactSource->setEnabled(true);
    blnNewContactSource = false;
}

void frmImport::SetContactSource(bool newSource)
{
    // With nothing selected, currentData is an invalid QVariant and gives 0. The check on page 1
    // keeps that case from arising.
    m_import->lngImportContactSourceID =
        newSource ? AddContactSource() : cboContactSource->currentData().toLongLong();
}

qint64 frmImport::AddContactSource()
{
    // The name goes to ArchiveImport exactly as typed. ImportContacts treats a returned 0 as no
    // source.
    return m_import->AddContactSource(txtContactSource->text());
}

void frmImport::ChooseImportFile(const QString &path)
{
    // Remembering the path lets the page-2 check tell a typed path apart from one already chosen.
    strImportFileName = path;
    txtStep2FileName->setText(path);
    // Example: "archivio.qv" ends in "qv", which upper-cases to "QV", so the path becomes the
    // connection string. "contatti.xml" ends in "ML" and clears it.
    m_import->strImportConnectionString = path.right(2).toUpper() == QLatin1String("QV") ? path : QString();
}

void frmImport::cmdStep2Browse_Click()
{
    Guarded(QStringLiteral("cmdStep2Browse_Click"), [this] {
        const std::optional<QString> path = CommonDialog::ShowOpen(QStringLiteral("Seleziona file per importazione..."),
                                                                   QStringLiteral("File per importazione |*.*"),
                                                                   QString(), QString(), this);
        // A cancelled dialog or an empty answer leaves the earlier choice in place.
        if (!path || path->isEmpty())
            return;
        ChooseImportFile(*path);
    });
}

void frmImport::cmdStep3ViewResults_Click()
{
    Guarded(QStringLiteral("cmdStep3ViewResults_Click"), [] {
        // The browser named as the program stands for the desktop's own choice for the file.
        const QString file = ArchiveImport::ImportFilePath();
        const QUrl url = DesktopUrl(file);
        // The lambda holds its own copy of the URL and names the file of the reading in the
        // warning for the case where no program opens it.
        modCommon::ShellExecuteFile(QStringLiteral("Open"), QStringLiteral("iexplore.exe"), file, QVariant(), 1,
                                    [url] { WarnNothingOpens(QStringLiteral("il file dei contatti letti"), url); });
    });
}
