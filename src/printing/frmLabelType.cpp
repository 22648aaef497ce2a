/*
 * Builds and runs the "Tipo Etichetta" dialog: a code, a description and nine number boxes for
 * rows, columns, cell sizes and page margins in millimetres. Form_Load fills the boxes from
 * gobjLabel in editing mode. OK runs Validate, which writes the boxes back into gobjLabel; then
 * Update or Save stores the type, and the label-sheet window is asked to reload its list.
 * gobjLabel's EditingMode, and EditingID when editing, must be set before the dialog is shown, as
 * the label-sheet window's type buttons do.
 */
#include "printing/frmLabelType.h"

#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "printing/NumberBox.h"
#include "printing/cLabel.h"
#include "shell/DialogPlacement.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {

// A number box starts at "0" and has no length limit of its own; its text is read through
// NumberBox only when the dialog is validated.
QLineEdit *NumberBoxEdit(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

// One row of a frame: the box's object name, its label in UTF-8, and the member that receives the
// new box.
struct FrameRow {
    const char *name;
    const char *label;
    QLineEdit **box;
};

// A frame of number boxes, one under the other with their labels.
QGroupBox *Frame(const char *name, const QString &title, QWidget *parent, std::initializer_list<FrameRow> rows)
{
    auto *frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    auto *form = new QFormLayout(frame);
    for (const FrameRow &row : rows) {
        *row.box = NumberBoxEdit(row.name, frame);
        form->addRow(QString::fromUtf8(row.label), *row.box);
    }
    return frame;
}

} // namespace

frmLabelType::frmLabelType()
    : Form(QStringLiteral("frmLabelType"))
{
    setWindowTitle(QStringLiteral("Tipo Etichetta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // No limit of the dialog's own: a code too long for the archive fails where it is stored.
    txtCode->setMaxLength(std::numeric_limits<int>::max());
    txtDescription = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    txtRows = NumberBoxEdit("txtRows", this);
    txtCols = NumberBoxEdit("txtCols", this);

    auto *fraCell = Frame("fraCell", QStringLiteral("Celle (mm)"), this,
                          {{"txtCellWidth", "Larghezza:", &txtCellWidth},
                           {"txtCellHeight", "Altezza:", &txtCellHeight},
                           {"txtCellMargin", "Margine interno:", &txtCellMargin}});
    auto *fraMargini = Frame("fraMargini", QStringLiteral("Margini (mm)"), this,
                             {{"txtMargSx", "Sinistro:", &txtMargSx},
                              {"txtMargDx", "Destro:", &txtMargDx},
                              {"txtMargTop", "Superiore:", &txtMargTop},
                              {"txtMargBottom", "Inferiore:", &txtMargBottom}});

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Esc closes from any box; Enter keeps its meaning in the box that has the focus.
    setCancelButton(cmdClose);

    auto *layout = new QVBoxLayout(this);
    auto *texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Codice:"), this), 0, 0);
    texts->addWidget(txtCode, 0, 1, 1, 3);
    texts->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), 1, 0, Qt::AlignTop);
    texts->addWidget(txtDescription, 1, 1, 1, 3);
    texts->addWidget(new QLabel(QStringLiteral("Righe:"), this), 2, 0);
    texts->addWidget(txtRows, 2, 1);
    texts->addWidget(new QLabel(QStringLiteral("Colonne:"), this), 2, 2);
    texts->addWidget(txtCols, 2, 3);
    layout->addLayout(texts);
    auto *frames = new QHBoxLayout;
    frames->addWidget(fraCell);
    frames->addWidget(fraMargini);
    layout->addLayout(frames);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setFixedSize(TwipsToPixels(6360), TwipsToPixels(5250));
    DialogPlacement::CentreOnMainWindow(this);

    // The handler is wrapped in Guarded under the name cmdOK_Click, like the handlers of the
    // label-sheet window.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmLabelType::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        if (gobjLabel->EditingMode) {
            // A failed load has shown its box; the boxes then show what gobjLabel holds.
            gobjLabel->Load();
            LoadLabelFields();
        } else {
            // EditingID is cleared so that nothing from an earlier edit is carried into a new
            // type.
            gobjLabel->EditingID = 0;
        }
    });
}

void frmLabelType::LoadLabelFields()
{
    txtCode->setText(gobjLabel->Code);
    SetLongPlainText(txtDescription, gobjLabel->Description);
    // Each box is paired with the gobjLabel field it shows; Validate pairs the same boxes and
    // fields to write them back.
    const std::pair<QLineEdit *, qint32> numbers[] = {
        {txtRows, gobjLabel->nRows},         {txtCols, gobjLabel->nCols},     {txtCellWidth, gobjLabel->CellWidth},
        {txtCellHeight, gobjLabel->CellHeight}, {txtCellMargin, gobjLabel->cellMargin}, {txtMargSx, gobjLabel->MargSx},
        {txtMargDx, gobjLabel->MargDx},      {txtMargTop, gobjLabel->MargTop}, {txtMargBottom, gobjLabel->MargBottom},
    };
    for (const auto &[box, value] : numbers)
        box->setText(QString::number(value));
}

bool frmLabelType::CountBox(QLineEdit *box, const QString &message, qint32 &target)
{
    // The rounded reading is what gets stored: 0.5 would store 0 rows, a type no sheet can use.
    const double reading = NumberBox::Reading(box->text());
    // A reading of 0.4 rounds to 0 and is refused; 1.6 rounds to 2 and is stored as 2.
    if (!(NumberBox::Rounded(reading) > 0)) {
        MsgBox(message, vbOKOnly | vbInformation, QString(), this);
        return false;
    }
    target = NumberBox::ToLong(reading);
    return true;
}

bool frmLabelType::Validate()
{
    try {
        // Only a blank code is refused; the stored code keeps its spaces, because it is taken
        // untrimmed.
        if (txtCode->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Attenzione è necessario indicare un codice!"), vbOKOnly | vbInformation, QString(), this);
            return false;
        }
        // Code and description go into gobjLabel before the counts are checked, so a refused count
        // leaves them already changed there.
        gobjLabel->Code = txtCode->text();
        gobjLabel->Description = LongPlainText(txtDescription);
        if (!CountBox(txtRows, QStringLiteral("Attenzione: indicare un numero di righe valido!"), gobjLabel->nRows))
            return false;
        if (!CountBox(txtCols, QStringLiteral("Attenzione: indicare un numero di colonne valido!"), gobjLabel->nCols))
            return false;
        const std::pair<QLineEdit *, qint32 *> lengths[] = {
            {txtCellWidth, &gobjLabel->CellWidth}, {txtCellHeight, &gobjLabel->CellHeight},
            {txtCellMargin, &gobjLabel->cellMargin}, {txtMargSx, &gobjLabel->MargSx},
            {txtMargDx, &gobjLabel->MargDx},       {txtMargTop, &gobjLabel->MargTop},
            {txtMargBottom, &gobjLabel->MargBottom},
        };
        // Each length is stored as its rounded reading: 12.5 mm stores 12, because ties go to the
        // even number.
        for (const auto &[box, target] : lengths)
            *target = NumberBox::ToLong(NumberBox::Reading(box->text()));
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Validate"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmLabelType::cmdOK_Click()
{
    if (!Validate())
        return;
    // In editing mode the record named by EditingID is updated; otherwise a new one is saved.
    if (gobjLabel->EditingMode)
        gobjLabel->Update();
    else
        gobjLabel->Save();
    // The label-sheet window that opened the dialog lists the types again.
    if (Form *sheets = Forms::find(QStringLiteral("frmLabelS")))
        QMetaObject::invokeMethod(sheets, "LoadListLabelType", Qt::DirectConnection);
    Unload();
}
