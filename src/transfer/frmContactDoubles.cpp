/*
 * A window that finds contacts in a scope whose e-mail address another contact also holds. A start
 * click runs DoublesFinder, which builds a DoublesSearch over the scope and walks its address
 * pairs by index, adding an entry for each duplicate. It ends with a summary that goes both into a
 * message box and into lblResults. The holder list below lets the user open a contact, or delete
 * the selected ones after one or two confirmations. Pop-up tools on the main shell's command bar
 * are enabled according to where the mouse was released. A QPointer guards every step that follows
 * code which runs events.
 */
#include "transfer/frmContactDoubles.h"

#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "contacts/ui/ContactDeletion.h"
#include "platform/AppExit.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"
#include "transfer/DoublesSearch.h"
#include "transfer/ProgressPump.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The title of both deletion confirmation boxes.
const QString kConfirmTitle = QStringLiteral("Conferma eliminazione ");

// Does nothing when there is no main shell.
void RefreshStatusBand()
{
    if (MainShell())
        MainShell()->ActiveBar21()->band(QStringLiteral("sbStatusBar"))->refresh();
}

} // namespace

frmContactDoubles::frmContactDoubles()
    : ContactCleaningWindow(QStringLiteral("frmContactDoubles"),
                            {QStringLiteral("Contatti duplicati"), QStringLiteral(" Ricerca duplicati in base all'indirizzo email"),
                             QStringLiteral(" Ricerca duplicati"),
                             QStringLiteral("Elenco contatti duplicati"),
                             QStringLiteral("Elenco concatti duplicati associati all'email: "), QSize(9045, 6330)})
{
    lblResults = new QLabel(this);
    lblResults->setObjectName(QStringLiteral("lblResults"));
    lblResults->setTextFormat(Qt::PlainText);
    lblResults->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblResults->setWordWrap(true);
    lblResults->setGeometry(TwipsRect(3480, 3000, 4095, 1215));
    picSelection->setPixmap(IconTheme::Icon("edit-copy", QStyle::SP_FileDialogContentsView, this).pixmap(TwipsToPixels(480)));

    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    // Enter opens the selected holder and Delete removes the selected holders. A mouse release
    // maps its index to an item, which is null on empty space.
    connect(m_holderEvents, &ListViewEvents::enterPressed, this, [this] { ModifyContact(); });
    connect(m_holderEvents, &ListViewEvents::deletePressed, this, [this] { DeleteContact(); });
    connect(m_holderEvents, &ListViewEvents::mouseUp, this, [this](Qt::MouseButton button, const QModelIndex &item) {
        lvwItem2_MouseUp(button, lvwItem2->itemFromIndex(item));
    });
}

void frmContactDoubles::Form_Load()
{
    ContactCleaningWindow::Form_Load();
    // The previous run's summary is cleared after the base load.
    lblResults->clear();
}

void frmContactDoubles::cmdStart_Click()
{
    BeginRun();
    lblResults->clear();
    DoublesFinder();
}

// For example, found 3 and examined 120 give "Individuati 3 duplicati su 120 elementi", a CR LF,
// then the time taken.
QString frmContactDoubles::Summary(qint32 found, qint32 examined, qint64 milliseconds)
{
    return QStringLiteral("Individuati ") + QString::number(found) + QStringLiteral(" duplicati su ")
           + QString::number(examined) + QStringLiteral(" elementi") + QStringLiteral("\r\n") + TimeTaken(milliseconds);
}

void frmContactDoubles::DoublesFinder()
{
    QPointer<frmContactDoubles> self(this);
    const auto idle = [&self] {
        if (self)
            self->SetIdle();
    };
    try {
        DoEvents();
        if (!self)
            return;
        QElapsedTimer clock;
        clock.start();
        const std::optional<SqlCondition> scope =
            StartRun(QStringLiteral(" Ricerca duplicati..."), QStringLiteral("Nessun contatto selezionato per la ricerca duplicati!"));
        if (!scope)
            return;
        // Built once for the run; index i is the same in search.IsDuplicate(i) and in
        // pairs.addressText(i).
        const DoublesSearch search(*scope);
        SetBusyPointer(false);

        const AddressPairs &pairs = search.scope();
        const int count = int(pairs.size());
        qint32 found = 0;
        qint32 examined = 0;
        // Captures the counters by reference, so each call shows their current values.
        const auto progress = [&]() -> QString {
            return QStringLiteral(" Duplicati individuati: ") + QString::number(found) + QStringLiteral(" su ")
                   + QString::number(examined);
        };
        ProgressPump pump;
        for (int i = 0; i < count; ++i) {
            if (IsApplicationEnding()) {
                idle();
                return;
            }
            // Unlike a finished run, this path clears the stop flag itself before going idle, but
            // only if the window still exists after the box.
            if (!self || blnDoublesFinderStopped) {
                MsgBox(QStringLiteral("Ricerca duplicati interrotta dall'utente!"), vbExclamation, QString(), self);
                if (!self)
                    return;
                blnDoublesFinderStopped = false;
                SetIdle();
                return;
            }
            ++examined;
            if (search.IsDuplicate(i)) {
                AddAddressEntry(pairs.addressText(i));
                ++found;
            }
            // The entries, the title and the events at the pump's pace, not at every duplicate:
            // each pass lays out and paints the whole list.
            if (pump.due(examined, count)) {
                ShowFoundEntries();
                SetTitle(progress());
                // The main window's status band is repainted at the same pace as the entries.
                RefreshStatusBand();
                pump.run(examined);
            }
        }
        if (!self)
            return;
        ShowFoundEntries();
        SetTitle(QStringLiteral(" Ricerca duplicati"));
        const QString summary = Summary(found, examined, clock.elapsed());
        MsgBox(QStringLiteral("Ricerca duplicati completata!") + QStringLiteral("\r\n") + summary, vbInformation, QString(), this);
        // The message box runs events, so the window may have closed before lblResults is written.
        if (!self)
            return;
        // The label uses LF where the box uses CR LF, followed by the same summary text.
        lblResults->setText(QStringLiteral("Ultima ricerca: ") + QStringLiteral("\n") + summary);
        SetIdle();
    } catch (...) {
        EndWithError(self.data(), QStringLiteral("DoublesFinderErr"));
    }
}

void frmContactDoubles::ModifyContact()
{
    OpenSelectedHolder();
}

// Collects the key of every selected holder; with none selected it returns without a word.
void frmContactDoubles::DeleteContact()
{
    QPointer<frmContactDoubles> self(this);
    try {
        QList<qint64> ids;
        for (int r = 0; r < lvwItem2->topLevelItemCount(); ++r) {
            if (lvwItem2->topLevelItem(r)->isSelected())
                ids << ItemKeyId(lvwItem2->topLevelItem(r));
        }
        if (ids.isEmpty())
            return;
        if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema i contatti selezionati ? "), vbYesNo | vbQuestion | vbDefaultButton2,
                   kConfirmTitle, this)
            != vbYes)
            return;
        // The confirmation box runs events, so the window is checked again before the next step.
        if (!self)
            return;
        // Every row selected means every holder of the address, so a second confirmation is
        // required, and refusing it shows that the deletion was aborted.
        const bool every = ids.size() >= lvwItem2->topLevelItemCount();
        if (every
            && MsgBox(QStringLiteral("Attenzione: sono stati selezionati TUTTI i contatti! Si intende procedere con la cancellazione? "),
                      vbYesNo | vbQuestion | vbDefaultButton2, kConfirmTitle, this)
                   != vbYes) {
            MsgBox(QStringLiteral("Cancellazione abortita!"), vbInformation, QString(), this);
            return;
        }
        if (!self)
            return;
        SetBusyPointer(true);
        // On failure DeleteSelectedItems has already reported the error; the busy pointer is reset
        // before the failure box.
        if (!DeleteSelectedItems(ids)) {
            if (self)
                SetBusyPointer(false);
            MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical, QString(), self);
            return;
        }
        if (!self)
            return;
        // The holders of the current address are listed again, without the deleted ones.
        lvwItem1_Click();
        // When every holder went, the current address entry, if selected, is removed from the
        // address list and the list is repainted.
        if (every) {
            if (QTreeWidgetItem *entry = lvwItem1->currentItem(); entry && entry->isSelected())
                delete entry;
            lvwItem1->viewport()->update();
        }
        SetBusyPointer(false);
    } catch (...) {
        // The description is read first, while the exception is still current, before any other
        // call.
        const QString description = CurrentErrorDescription(std::current_exception());
        if (self)
            SetBusyPointer(false);
        MsgBox(QStringLiteral("Error in cmdDelete_Click: ") + description, vbOKOnly, QString(), self);
    }
}

// Returns true after a box with the number deleted. Any exception is reported under this name and
// gives false, so the caller shows its own failure box.
bool frmContactDoubles::DeleteSelectedItems(const QList<qint64> &contactIds)
{
    try {
        // The contacts and everything that hangs on them go together, or nothing goes.
        const qint64 deleted = ContactDeletion::DeleteContacts(contactIds);
        MsgBox(QStringLiteral("Contatti eliminati: ") + QString::number(deleted), vbExclamation, QString(), this);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("DeleteSelectedItems"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

// A release on empty space clears the selection, and on the right button shows the menu with the
// property and delete tools off. A left or right release on an item turns them on, and the right
// button also shows the menu; other buttons are ignored.
void frmContactDoubles::lvwItem2_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item)
{
    const auto popUp = [] {
        if (MainShell())
            MainShell()->ActiveBar21()->band(QStringLiteral("mnuContactDoubles"))->popUp();
    };
    if (!item) {
        lvwItem2->clearSelection();
        if (button == Qt::RightButton) {
            SetPopUpTools(false);
            popUp();
        }
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    SetPopUpTools(true);
    if (button == Qt::RightButton)
        popUp();
}

void frmContactDoubles::SetPopUpTools(bool enabled)
{
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    for (const char *tool : {"miContactDoublesProperty", "miContactDoublesDelete"})
        bar->tool(QStringLiteral("mnuContactDoubles"), QLatin1String(tool))->setEnabled(enabled);
}
