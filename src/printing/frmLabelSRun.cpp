// The label-sheet window's run: "Prepara" (count, sheets, labels, merge) and "Anteprima/Stampa".
#include "printing/frmLabelS.h"

#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactList.h"
#include "platform/AppExit.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiHelpers.h"
#include "printing/LabelSheetDocument.h"
#include "printing/LabelSheetEdit.h"
#include "printing/LabelSheetPainter.h"
#include "printing/LabelSheetState.h"
#include "printing/NumberBox.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <cmath>

namespace {

// The main shell's progress bar, or null when there is no shell; every caller here checks the
// result before using it.
ProgressBar *Progress()
{
    return MainShell() ? MainShell()->ProgressMain() : nullptr;
}

// Shows the bar, resets it to 0 and sets the given maximum; does nothing when there is no shell.
void ShowProgress(double max)
{
    if (ProgressBar *bar = Progress()) {
        bar->setVisible(true);
        bar->setValue(0);
        bar->setMax(max);
    }
}

// A start box: its reading less 1, halves to even.
qint64 StartReading(const QString &text)
{
    // Subtracting 1 turns the 1-based number typed in the box into an offset before the rounding.
    // A reading of 3 gives 2, and 2.5 gives 1.5, which rounds to 2.
    return NumberBox::ToLong(NumberBox::Reading(text) - 1);
}

// What the fields of a contact's label show: Null as one blank, an empty value as nothing, in
// capitals with the upper-case option.
LabelTexts MergedTexts(const LabelContact &contact, bool upper)
{
    LabelTexts texts;
    // Field f of the contact fills slot f of the texts. Upper-casing comes after MergeText, so the
    // blank that stands for Null stays a blank.
    for (size_t f = 0; f < texts.size(); ++f) {
        const QString text = LabelContacts::MergeText(contact[f]);
        texts[f] = upper ? text.toUpper() : text;
    }
    return texts;
}

// The window may be unloaded while events run (another archive opened), or the program end.
bool Alive(const QPointer<frmLabelS> &window)
{
    // The QPointer turns null once the window object is destroyed. Callers check this after every
    // call that can run events: a message box, DoEvents, or the fill and merge steps.
    return window && !window->isUnloading() && !IsApplicationEnding();
}

} // namespace

// Reads the contacts the run covers, chosen by the scope options: 2 is the current filter, 3 is
// all contacts, and anything else is the rows selected in the contact list. Returns false, after a
// message, only when that selection is empty, and then leaves `contacts` untouched.
bool frmLabelS::ReadScope(QList<LabelContact> &contacts)
{
    SqlCondition statement;
    if (optSelection[2]->isChecked()) {
        statement = ContactQuery::CurrentFilter(*gobjViewFilter);
    } else if (optSelection[3]->isChecked()) {
        statement = ContactQuery::All(*gobjViewFilter);
    } else {
        // Also used when neither option 2 nor option 3 is checked.
        const QList<qint64> ids = Forms::get<frmContactList>()->SelectedContactIDs();
        if (ids.isEmpty()) {
            MsgBox(QStringLiteral("Nessun contatto selezionato!"), vbExclamation, QString(), this);
            return false;
        }
        statement = ContactQuery::Selected(*gobjViewFilter, ids);
    }
    WaitCursor wait;
    contacts = LabelContacts::Read(statement);
    return true;
}

// Both the count in cmdMerge_Click and the fill in RiempiTabella call this, so each works from the
// boxes' text as it is at that moment.
void frmLabelS::ReadStartCell()
{
    LabelSheetState &state = LabelSheetState::Get();
    state.lngStartRow = StartReading(txtStartRow->text());
    state.lngStartCol = StartReading(txtStartCol->text());
}

void frmLabelS::cmdMerge_Click()
{
    // The run calls DoEvents, so the button can be clicked again while a run is under way; such a
    // click is ignored.
    if (m_running)
        return;
    // `self` tells the steps below whether the window still exists after events have run; `this`
    // alone would dangle.
    const QPointer<frmLabelS> self(this);
    Guarded(QStringLiteral("cmdMerge_Click"), [this, &self] {
        LabelSheetState &state = LabelSheetState::Get();
        ImpostaMargini();
        // Rows and columns reach the state from a chosen type in DettagliEtichetta, so zero in
        // either means no type's values are there yet.
        if (state.lngRows == 0 || state.lngCols == 0) {
            MsgBox(QStringLiteral("Attenzione: è   necessario selezionare un tipo di etichetta."), vbExclamation, QString(),
                   this);
            return;
        }
        QList<LabelContact> contacts;
        if (!ReadScope(contacts))
            return;
        // The running flag is set only after the checks, so an early return leaves the window
        // idle. From here the guard shows the sheets and clears the flag on every way out,
        // including the returns on a dead window, provided the window still exists.
        SetRunning(true);
        const auto done = qScopeGuard([&self] {
            if (self) {
                self->ShowSheets();
                self->SetRunning(false);
            }
        });
        // Kept on the window because RiempiTabella reads contact n-1 for label n.
        m_contacts = contacts;
        state.lngLabelCount = m_contacts.size();
        // The cells passed over before the start cell count too, so that every contact gets a label.
        ReadStartCell();
        const LabelSheetLayout::LabelStart start =
            LabelSheetLayout::StartCell(state.lngStartRow, state.lngStartCol, state.lngRows, state.lngCols);
        state.lngPageCount = LabelSheetLayout::PageCount(state.lngLabelCount, state.lngRows, state.lngCols, start);
        MsgBox(QStringLiteral("Totale elementi: ") + QString::number(state.lngLabelCount) + QStringLiteral(" - Totale pagine: ")
                   + QString::number(state.lngPageCount),
               vbOKOnly, QString(), this);
        // The message box runs its own event loop, so the window may be gone when it closes.
        if (!Alive(self))
            return;
        // With m_running set, CreaTabella shows an empty sheet and leaves showing the tables to
        // the guard above.
        CreaTabella();
        ImpostaMargini();
        RiempiTabella();
        if (!Alive(self))
            return;
        ImpostaMargini();
        MergeTabella();
        if (!Alive(self))
            return;
        ImpostaMargini();
    });
}

// Rebuilds the sheets as lngPageCount tables of lngRows by lngCols cells, sized from the state. It
// is also called when a type is chosen, and then it shows the sheets itself.
void frmLabelS::CreaTabella()
{
    Guarded(QStringLiteral("CreaTabella"), [this] {
        const LabelSheetState &state = LabelSheetState::Get();
        WaitCursor wait;
        m_sheets->Clear();
        if (m_running)
            ShowEmptySheet();
        ImpostaMargini();
        const LabelTableShape shape{state.sngCellWidth, state.sngCellHeight, state.sngCellMargin, state.blnLabelBorder};
        m_sheets->CreateTables(state.lngPageCount, state.lngRows, state.lngCols, shape);
        ImpostaMargini();
        ImpostaMargini();
        // During "Prepara" the sheets are shown once filled and merged.
        if (!m_running)
            ShowSheets();
    });
}

void frmLabelS::RiempiTabella()
{
    const QPointer<frmLabelS> self(this);
    Guarded(QStringLiteral("RiempiTabella"), [this, &self] {
        LabelSheetState &state = LabelSheetState::Get();
        WaitCursor wait;
        ShowProgress(double(state.lngLabelCount));
        ReadStartCell();
        const LabelSheetLayout::LabelStart start =
            LabelSheetLayout::StartCell(state.lngStartRow, state.lngStartCol, state.lngRows, state.lngCols);
        // An invalid start row or column only gives a warning; the fill goes on from whatever
        // start the layout returned.
        if (!start.rowValid)
            MsgBox(QStringLiteral("Numero di riga inziale non valido"), vbExclamation, QString(), this);
        if (!start.colValid)
            MsgBox(QStringLiteral("Numero di colonna inziale non valido"), vbExclamation, QString(), this);
        const QList<LabelSheetLayout::LabelCell> cells =
            LabelSheetLayout::Cells(state.lngLabelCount, state.lngRows, state.lngCols, state.lngPageCount, start);
        // The options are copied once before the loop, so a change made while events run cannot
        // mix two settings in one sheet.
        const bool title = state.blnLabelTitle;
        const bool company = state.blnLabelCompany;
        const bool upper = state.blnLabelUpperCase;
        m_sheets->BeginFill(m_textFormat);
        // EndFill runs on every way out, including the return on a dead window, but only while the
        // window exists.
        const auto end = qScopeGuard([&self] {
            if (self)
                self->m_sheets->EndFill();
        });
        // Each field is inserted showing its contact's value at once (contact n goes into label n),
        // rather than showing its placeholder and being searched for and edited by the merge.
        for (qint64 n = 1; n <= cells.size(); ++n) {
            // Keeps the window responsive during a long fill; this is why the window is checked
            // right after.
            DoEvents();
            if (!Alive(self))
                return;
            // Cells is asked for lngLabelCount cells, and that count was set from
            // m_contacts.size() in cmdMerge_Click, so index n-1 matches a cell with its contact.
            m_sheets->InsertLabel(cells[n - 1], n, title, company, MergedTexts(m_contacts.at(n - 1), upper));
        }
    });
}

void frmLabelS::MergeTabella()
{
    const QPointer<frmLabelS> self(this);
    Guarded(QStringLiteral("MergeTabella"), [this, &self] {
        const LabelSheetState &state = LabelSheetState::Get();
        WaitCursor wait;
        // The maximum is the number of cells: 8 rows × 2 pages × 3 columns gives 48.
        ShowProgress(double(state.lngRows) * double(state.lngPageCount) * double(state.lngCols));
        // The labels' fields already show their contacts' values (RiempiTabella): the merge steps
        // through the contacts for its progress only.
        for (qint64 i = 1; i <= m_contacts.size(); ++i) {
            if (ProgressBar *bar = Progress())
                bar->setValue(double(i));
            DoEvents();
            if (!Alive(self))
                return;
        }
        // The bar is reset and hidden only when the loop ends; an early return on a dead window
        // leaves it as it is.
        if (ProgressBar *bar = Progress()) {
            bar->setValue(0);
            bar->setVisible(false);
        }
    });
}

void frmLabelS::cmdPreview_Click()
{
    Guarded(QStringLiteral("cmdPreview_Click"), [this] {
        ImpostaMargini();
        const LabelSheetState &state = LabelSheetState::Get();
        const LabelSheetGeometry geometry{state.sngCellWidth, state.sngCellHeight, state.sngCellMargin, state.sngMarginLeft,
                                          state.sngMarginTop};
        // The pages are captured by value in the paint lambda, so every paint the preview asks for
        // draws the same snapshot, taken at the click.
        const LabelSheetPages pages = LabelSheetPainter::Snapshot(*TerObj->document(), geometry);
        PrintPreview::Show(QStringLiteral("Etichette"), [pages](QPrinter *printer) { LabelSheetPainter::Paint(pages, printer); },
                           this);
        ImpostaMargini();
    });
}
