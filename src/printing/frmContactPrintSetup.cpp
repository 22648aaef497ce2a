/*
 * Shows the contact-print page setup as a dialog built in code: orientation radios beside small
 * page pictures, four margin boxes set around a page picture, and header, footer and
 * first-page-number boxes with a help button. Form_Load fills the controls from the program's
 * page-setup globals and centres the dialog on a visible preview or print dialog, else on the main
 * window. OK passes each value through Store, which sets the global first and then writes the key
 * to the printer section of the settings file. Cancel unloads without storing anything, so the
 * globals and the file keep their values.
 */
#include "printing/frmContactPrintSetup.h"

#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaSettings.h"
#include "shell/DialogPlacement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Section under which Store writes every key in the settings file.
const QString kPrinterSection = QStringLiteral("printer");

// A sheet of paper with a few text lines, upright or lying, for the orientation and margin frames.
QLabel *PagePicture(QWidget *parent, bool landscape, int longSide)
{
    // Integer arithmetic: the short side is 70% of the long side, rounded down. For example, 32
    // gives 22 and 64 gives 44.
    const int shortSide = longSide * 7 / 10;
    const QSize size = landscape ? QSize(longSide, shortSide) : QSize(shortSide, longSide);
    // The pixmap is two pixels larger than the page so the outline's right and bottom edges, drawn
    // at the page's size, stay inside it. The transparent fill leaves the extra border unseen.
    QPixmap pixmap(size + QSize(2, 2));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(QRect(QPoint(0, 0), size));
    p.setPen(Qt::gray);
    // The lines start and stop one sixth of the width in from each side and run every 4 pixels,
    // ending the same inset above the bottom. For example, a portrait 22x32 page gives an inset of
    // 3 and lines at y = 3, 7, 11, 15, 19, 23 and 27.
    const int inset = size.width() / 6;
    for (int y = inset; y < size.height() - inset; y += 4)
        p.drawLine(inset, y, size.width() - inset, y);
    // Painting ends before the pixmap is handed to the label.
    p.end();
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

QLineEdit *NamedBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

frmContactPrintSetup::frmContactPrintSetup()
    : Form(QStringLiteral("frmContactPrintSetup"))
{
    setWindowTitle(QStringLiteral("Impostazioni di stampa"));
    // The customised flags keep only the title bar and the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *fraOrientation = new QGroupBox(QStringLiteral(" Orientamento pagina"), this);
    porientation[0] = new QRadioButton(QStringLiteral("Verticale"), fraOrientation);
    porientation[1] = new QRadioButton(QStringLiteral("Orizzonatle"), fraOrientation);
    auto *orientationGrid = new QGridLayout(fraOrientation);
    for (int i = 0; i < 2; ++i) {
        // The index is part of the object name, for example "porientation(1)" for the landscape
        // button.
        porientation[i]->setObjectName(QStringLiteral("porientation(%1)").arg(i));
        // Row i gets a lying page only for i == 1, matching index 1 as landscape in Form_Load and
        // cmdOK_Click.
        orientationGrid->addWidget(PagePicture(fraOrientation, i == 1, 32), i, 0, Qt::AlignCenter);
        orientationGrid->addWidget(porientation[i], i, 1);
    }

    auto *fraMargins = new QGroupBox(QStringLiteral("Margini pagina (centimetri)"), this);
    txtMarginTop = NamedBox("txtMarginTop", fraMargins);
    txtmarginLeft = NamedBox("txtmarginLeft", fraMargins);
    txtmarginRight = NamedBox("txtmarginRight", fraMargins);
    txtMarginBottom = NamedBox("txtMarginBottom", fraMargins);
    auto *marginGrid = new QGridLayout(fraMargins);
    // Stacks a caption over its box, both centred, and caps the box at 60 px. The grid then sets
    // the four cells around the page picture as a cross: top in row 0, left and right in row 1,
    // bottom in row 2.
    const auto captioned = [fraMargins](const QString &caption, QLineEdit *box) {
        auto *cell = new QVBoxLayout;
        cell->addWidget(new QLabel(caption, fraMargins), 0, Qt::AlignHCenter);
        box->setMaximumWidth(60);
        cell->addWidget(box, 0, Qt::AlignHCenter);
        return cell;
    };
    marginGrid->addLayout(captioned(QStringLiteral("Superiore"), txtMarginTop), 0, 1);
    marginGrid->addLayout(captioned(QStringLiteral("Sinistro"), txtmarginLeft), 1, 0);
    marginGrid->addWidget(PagePicture(fraMargins, false, 64), 1, 1, Qt::AlignCenter);
    marginGrid->addLayout(captioned(QStringLiteral("Destro"), txtmarginRight), 1, 2);
    marginGrid->addLayout(captioned(QStringLiteral("Inferiore"), txtMarginBottom), 2, 1);

    auto *fraHeader = new QGroupBox(QStringLiteral("Intestazione / Piè di pagina"), this);
    txtFirstPageNumber = NamedBox("txtFirstPageNumber", fraHeader);
    txtHeader = NamedBox("txtHeader", fraHeader);
    txtFooter = NamedBox("txtFooter", fraHeader);
    cmdHelp = new QPushButton(QStringLiteral("?"), fraHeader);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Without auto-default the help button does not become the default when it takes the focus, so
    // Enter keeps going to OK.
    cmdHelp->setAutoDefault(false);
    auto *headerGrid = new QGridLayout(fraHeader);
    headerGrid->addWidget(new QLabel(QStringLiteral("Num. 1° pagina:"), fraHeader), 0, 0);
    headerGrid->addWidget(txtFirstPageNumber, 0, 1);
    headerGrid->addWidget(cmdHelp, 0, 2, Qt::AlignRight);
    headerGrid->addWidget(new QLabel(QStringLiteral("Intestazione:"), fraHeader), 1, 0);
    headerGrid->addWidget(txtHeader, 1, 1, 1, 2);
    headerGrid->addWidget(new QLabel(QStringLiteral("Piè di pagina:"), fraHeader), 2, 0);
    headerGrid->addWidget(txtFooter, 2, 1, 1, 2);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Annulla"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);

    auto *top = new QHBoxLayout;
    top->addWidget(fraOrientation);
    // Stretch 1 gives the margin frame any extra width, while the orientation frame keeps its own.
    top->addWidget(fraMargins, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraHeader);
    layout->addLayout(buttons);

    // OK and help run inside Guarded under their handler names. Cancel unloads directly.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdHelp_Click"), [this] { cmdHelp_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmContactPrintSetup::Form_Load()
{
    // Only "1" checks the landscape button. Any other stored value, including an empty one, shows
    // portrait.
    porientation[gstrPrintOrientation == QLatin1String("1") ? 1 : 0]->setChecked(true);
    txtMarginTop->setText(gstrPrintMarginTop);
    txtMarginBottom->setText(gstrPrintMarginBottom);
    txtmarginLeft->setText(gstrPrintMarginLeft);
    txtmarginRight->setText(gstrPrintMarginRight);
    txtHeader->setText(gstrPrintHeader);
    txtFooter->setText(gstrPrintFooter);
    txtFirstPageNumber->setText(gstrPrintFirstPageNumber);
    // The size is fixed after the texts are set, so the dialog cannot be resized.
    setFixedSize(sizeHint());
    // Its openers: the preview, which stands over the print dialog when both are open, the
    // print dialog, or the main window.
    QWidget *owner = nullptr;
    // The openers are looked up in this order and the !owner test keeps the first visible one.
    for (const char *opener : {"frmContactPrintPreview", "frmContactPrint"}) {
        Form *open = Forms::find(QString::fromLatin1(opener));
        if (!owner && open && open->isVisible())
            owner = open;
    }
    if (owner)
        DialogPlacement::CentreOn(this, owner);
    else
        DialogPlacement::CentreOnMainWindow(this);
}

void frmContactPrintSetup::Store(QString &global, const QString &key, const QString &value)
{
    // The global is set before the write, so the new value holds for this run even when the write
    // throws.
    global = value;
    try {
        IniFile::Write(gstrIniFile, kPrinterSection, key, value);
    } catch (const QvError &) {
        // The page setup still holds for this run; the settings file is left as it was.
    }
}

void frmContactPrintSetup::cmdOK_Click()
{
    // "0" when portrait is checked, else "1", the same test Form_Load reads back.
    Store(gstrPrintOrientation, QStringLiteral("orientation"),
          porientation[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // A blank header or footer box keeps the text held so far: clearing one takes no effect.
    Store(gstrPrintHeader, QStringLiteral("header"),
          txtHeader->text().trimmed().isEmpty() ? gstrPrintHeader : txtHeader->text());
    // Trimming is only for the blank test: non-blank text is stored as typed, spaces included.
    Store(gstrPrintFooter, QStringLiteral("footer"),
          txtFooter->text().trimmed().isEmpty() ? gstrPrintFooter : txtFooter->text());
    // Margins and the first page number are stored as typed, with no check, so an empty or
    // non-numeric box is written as it is.
    Store(gstrPrintMarginTop, QStringLiteral("marginTop"), txtMarginTop->text());
    Store(gstrPrintMarginBottom, QStringLiteral("marginBottom"), txtMarginBottom->text());
    Store(gstrPrintMarginLeft, QStringLiteral("marginLeft"), txtmarginLeft->text());
    Store(gstrPrintMarginRight, QStringLiteral("marginRight"), txtmarginRight->text());
    Store(gstrPrintFirstPageNumber, QStringLiteral("firstPageNumber"), txtFirstPageNumber->text());
    // Unload comes after all seven keys. Each key goes through its own Store, so one failed write
    // does not stop the others.
    Unload();
}

void frmContactPrintSetup::cmdHelp_Click()
{
    // Help text only. This dialog stores the header and footer with these codes unchanged.
    MsgBox(QStringLiteral(" /n Nuova linea\r\n"
                          " /l Allinea testo a sinistra\r\n"
                          " /r Allinea testo a destra\r\n"
                          " /c Centra \r\n"
                          " /p Inserisce numero di pagina \r\n"),
           vbInformation, QString(), this);
}
