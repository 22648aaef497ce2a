// The contact list's commands and the grid's mouse and keyboard, and the contact selection as
// other windows read it.
#include "contacts/ui/frmContactList.h"

#include "common/ui/modCommonWindows.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactDeletion.h"
#include "contacts/ui/ContactGrid.h"
#include "contacts/ui/ContactListModel.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactColumns.h"
#include "platform/AppExit.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HelpFiles.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/SectionLinks.h"
#include "shell/ShellWindow.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <algorithm>

namespace {

// Returns null when there is no main shell, and every caller then skips its menu work.
CommandBar *Bar()
{
    return MainShell() ? MainShell()->ActiveBar21() : nullptr;
}

// The selected rows as ranges first..last, in row order, each row once.
QList<std::pair<int, int>> SelectedRows(const QItemSelectionModel *selection)
{
    QList<std::pair<int, int>> spans;
    // Without a selection model there are no ranges, so the selection reads as empty: no ids, a
    // count of 0 and no addresses.
    if (!selection)
        return spans;
    for (const QItemSelectionRange &range : selection->selection())
        spans.append({range.top(), range.bottom()});
    // The ranges are sorted by first row so that the merge below only has to look at the last
    // merged range.
    std::sort(spans.begin(), spans.end());
    QList<std::pair<int, int>> merged;
    for (const auto &span : std::as_const(spans)) {
        // A range that overlaps the last one, or starts right after it, is joined to it. For
        // example, (5,6),(1,2),(3,3) sort to (1,2),(3,3),(5,6). Then (3,3) starts at 2+1 and joins
        // to give (1,3), while (5,6) starts after 4 and stays apart.
        if (!merged.isEmpty() && span.first <= merged.last().second + 1)
            merged.last().second = qMax(merged.last().second, span.second);
        else
            merged.append(span);
    }
    return merged;
}

} // namespace

void frmContactList::wireGrid()
{
    connect(fpSpread1, &QTableView::clicked, this, [this](const QModelIndex &index) { RowClick(index.row()); });
    connect(fpSpread1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { RowDoubleClick(index.row()); });
    connect(fpSpread1, &ContactGrid::rowRightClicked, this, [this](int row) { RowRightClick(row); });
    connect(fpSpread1, &ContactGrid::headerClicked, this, [this](int column) { HeaderClick(column); });
    connect(fpSpread1, &ContactGrid::headerRightClicked, this, [this](int column) { HeaderRightClick(column); });
    connect(fpSpread1, &ContactGrid::enterPressed, this, [this] { ModifyContact(); });
    connect(fpSpread1, &ContactGrid::deletePressed, this, [this] { DeleteContact(); });
    // A page that cannot be read while the grid paints is told after the paint.
    connect(m_model, &ContactListModel::fetchFailed, this,
            [](const QString &description) { ReportError(QStringLiteral("MakeLvwContentsErr"), description); },
            Qt::QueuedConnection);
}

// ---- The contact selection

QList<qint64> frmContactList::SelectedContactIDs() const
{
    QList<qint64> ids;
    // Each merged range is asked of the model in one call, so the ids come out in row order and no
    // row's id appears twice.
    for (const auto &[first, last] : SelectedRows(fpSpread1->selectionModel()))
        ids += m_model->ContactIDs(first, last);
    return ids;
}

int frmContactList::SelectedCount() const
{
    int count = 0;
    // The count comes from the range sizes alone, without reading the model: ranges (1,3) and
    // (5,6) give 3+2 = 5.
    for (const auto &[first, last] : SelectedRows(fpSpread1->selectionModel()))
        count += last - first + 1;
    return count;
}

qint64 frmContactList::ActiveRowContactID() const
{
    const QModelIndex current = fpSpread1->currentIndex();
    // Without a current index the result is 0, which the list's users take as "no contact".
    return current.isValid() ? m_model->ContactID(current.row()) : 0;
}

int frmContactList::RowCount() const
{
    return m_model->rowCount();
}

// ---- Grid events

void frmContactList::RowClick(int row)
{
    Q_UNUSED(row);
    // The contact is read back from the grid's current index rather than from the row argument,
    // which is left unused.
    EditingContact = qint32(ActiveRowContactID());
    // An open card keeps what it shows; only the contact it would open next changes.
    frmContact::lngContactID = EditingContact;
    EnableRowTools();
}

void frmContactList::RowDoubleClick(int row)
{
    WaitCursor wait;
    // RowClick runs first so that frmContact::lngContactID holds this row's contact before
    // ModifyContact opens the card.
    RowClick(row);
    ModifyContact();
}

void frmContactList::RowRightClick(int row)
{
    Q_UNUSED(row);
    EnableRowTools();
    // Without a command bar the row menu is not shown; the row tools are enabled either way.
    if (CommandBar *bar = Bar())
        bar->band(QStringLiteral("mnuContactList"))->popUp();
}

void frmContactList::HeaderRightClick(int column)
{
    // Only remembered for the menu's orders: a menu dismissed, or its other command, sorts nothing.
    m_menuColumn = column;
    if (CommandBar *bar = Bar()) {
        // All three header-menu tools are enabled again before every popup.
        for (const char *tool : {"miContactColumnsOrderAsc", "miContactColumnsOrderDesc", "miContactColumnsSelect"})
            bar->tool(QStringLiteral("mnuContactColumns"), QLatin1String(tool))->setEnabled(true);
        bar->band(QStringLiteral("mnuContactColumns"))->popUp();
    }
}

void frmContactList::EnableRowTools()
{
    CommandBar *bar = Bar();
    if (!bar)
        return;
    // All five row tools are enabled, whatever the number of selected rows.
    for (const char *tool : {"miContactNew", "miContactModify", "miContactDelete", "miContactRefresh", "miContactEmailHistory"})
        bar->tool(QStringLiteral("mnuContactList"), QLatin1String(tool))->setEnabled(true);
}

// ---- Commands

void frmContactList::NewContact()
{
    Guarded(QStringLiteral("NewContact"), [] {
        // An id of 0 makes whatever card opens next start as a new contact.
        frmContact::lngContactID = 0;
        if (modCommon::IsFormLoaded(QStringLiteral("frmContact"))) {
            Form *card = Forms::find(QStringLiteral("frmContact"));
            // With no view filter, or with a filter in editing mode, the open card is unloaded and
            // a blank card is loaded in its place.
            if (gobjViewFilter && !gobjViewFilter->EditingMode) {
                // A new contact is being typed: it stays as it is, restored and in front.
                card->Show();
                card->setFocus();
                return;
            }
            card->Unload();
        }
        frmContact::LoadContact(0, false);
    });
}

void frmContactList::ModifyContact()
{
    Guarded(QStringLiteral("ModifyContact"), [] {
        // The card of the row last clicked, unless another window has handed it another contact.
        frmContact::LoadContact(frmContact::lngContactID, true);
    });
}

void frmContactList::DeleteContact()
{
    try {
        // An empty selection only gets a message; the question is never asked.
        if (SelectedCount() == 0) {
            MsgBox(QStringLiteral("Nessun elemento selezionato"));
            return;
        }
        // The ids are taken before the question, so the contacts deleted are the ones selected
        // when the command started.
        const QList<qint64> ids = SelectedContactIDs();
        // The second button, No, is the default, so pressing Enter without reading cancels the
        // delete.
        if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "))
            != vbYes)
            return;
        WaitCursor wait;
        // On success SetFilter reloads the rows and refreshes the count, the caption and the
        // source combo.
        if (DeleteSelectedItems(ids)) {
            SetFilter();
        } else {
            // The wait pointer is released before the failure box so that the box shows with the
            // normal pointer.
            wait.release();
            MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical);
        }
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        MsgBox(QStringLiteral("Error in DeleteContact: ") + description);
    }
}

bool frmContactList::DeleteSelectedItems(const QList<qint64> &contactIds)
{
    try {
        // Any exception is reported here and returned as false, so DeleteContact adds its own
        // failure message.
        const qint64 deleted = ContactDeletion::DeleteContacts(contactIds);
        MsgBox(QStringLiteral("Contatti eliminati: ") + QString::number(deleted), vbExclamation);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("DeleteSelectedItems"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmContactList::ContactSendMail()
{
    // The count is read before composing because the address loop overwrites the status with its
    // progress. Afterwards the status shows this count again; for 120 rows it reads "Contatti:
    // 120".
    const int rows = RowCount();
    try {
        // The addresses are handed over as a function that gathers them from the selection, not as
        // a finished string.
        Links()->NewEmailTo([this] { return SelectedEmailAddresses(); });
    } catch (...) {
        ReportError(QStringLiteral("ContactSendMail"), CurrentErrorDescription(std::current_exception()));
    }
    Status(QStringLiteral("Contatti: ") + QString::number(rows));
}

QString frmContactList::SelectedEmailAddresses()
{
    // The rows are read before the loop: window events run inside it and may reload the list.
    const int rows = RowCount();
    // Rows are paired with their ids so that the progress can show each contact's position. For
    // example, range (4,6) gives rows 4, 5 and 6, shown as "5 di 120", "6 di 120" and "7 di 120".
    QList<std::pair<int, qint64>> selected;
    for (const auto &[first, last] : SelectedRows(fpSpread1->selectionModel())) {
        const QList<qint64> ids = m_model->ContactIDs(first, last);
        for (int i = 0; i < ids.size(); ++i)
            selected.append({first + i, ids.at(i)});
    }
    // The guard becomes null if the list is destroyed while events run; the loop then stops and
    // returns the addresses gathered so far.
    QPointer<frmContactList> self(this);
    QStringList addresses;
    for (const auto &[row, id] : std::as_const(selected)) {
        DoEvents();
        if (!self || IsApplicationEnding())
            break;
        Status(QStringLiteral("Composizione in corso: ") + QString::number(row + 1) + QStringLiteral(" di ")
               + QString::number(rows));
        const QString address = GetEmailContactFromID(id);
        // A contact with no address is skipped, and so is one whose lookup failed, since the
        // lookup returns an empty string on error.
        if (!address.isEmpty())
            addresses << address;
    }
    return addresses.join(QStringLiteral("; "));
}

QString frmContactList::GetEmailContactFromID(qint64 contactId)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT email FROM tab_contact WHERE contactID = ?"), {contactId});
        // A contact id with no row gives an empty string, the same as a failed query.
        return q.next() ? q.value(0).toString() : QString();
    } catch (...) {
        ReportError(QStringLiteral("GetEmailContactFromID"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

void frmContactList::ContactColumnsSelect()
{
    Forms::get<frmContactColumns>()->ShowModal();
}

void frmContactList::Help()
{
    try {
        // A failure to show the help becomes a critical message box, not an error report.
        ShowHelp(QStringLiteral("QVGuidedTour.chm"), 6);
    } catch (...) {
        MsgBox(QStringLiteral("Errore nella visualizzazione del file di Help: ")
                   + CurrentErrorDescription(std::current_exception()),
               vbCritical);
    }
}
