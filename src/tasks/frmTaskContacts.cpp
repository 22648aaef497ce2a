// The task card's linked contacts: the list, its commands and its rewrite at each save. Every
// edit stays in the list until the card is saved.
#include "tasks/frmTask.h"

#include "common/ui/ListViewItems.h"
#include "common/NumberText.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/frmTaskContactDetail.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

namespace {

// Used only for done rows read from the archive, not for rows ticked or added since.
const QColor kDoneColour(0, 128, 0);
// Also handed to the note dialog, which writes into the same column.
constexpr int kNoteColumn = 4;

QString Text(const QVariant &value)
{
    // A null archive value is shown as an empty cell.
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// The column widths are shares of the viewport: 800 px gives 80, 120, 120, 120 and 352, and since
// the shares sum to 99, 1% stays unused.
void frmTask::MakeLvwColumns()
{
    const int width = lvwItem->viewport()->width();
    const QStringList headers{QStringLiteral("Codice"), QStringLiteral("Cognome"), QStringLiteral("Nome"),
                              QStringLiteral("Email"), QStringLiteral("Note supplementari")};
    static const int shares[] = {10, 15, 15, 15, 44};
    // Headers and the sort connection are made only once, so later calls that only resize do not
    // connect the header a second time.
    if (lvwItem->columnCount() != headers.size()) {
        lvwItem->setColumnCount(headers.size());
        lvwItem->setHeaderLabels(headers);
        for (int i = 0; i < headers.size(); ++i)
            lvwItem->headerItem()->setData(i, SortTagRole, QStringLiteral("STRING"));
        lvwItem->header()->setSectionsClickable(true);
        connect(lvwItem->header(), &QHeaderView::sectionClicked, this,
                [this](int column) { modCommon::ListViewSorting(lvwItem, column); });
    }
    for (int i = 0; i < headers.size(); ++i)
        lvwItem->setColumnWidth(i, width * shares[i] / 100);
}

// Archive rows are keyed "<id> ID" and added ones "<id> ItemID"; the tag holds the bare ID, which
// findRowByTag uses to spot duplicates.
QTreeWidgetItem *frmTask::addRow(const TaskContactLink &link, bool fromArchive)
{
    auto *row = new ListViewItem(lvwItem);
    const QString id = QString::number(link.contactId);
    SetItemKey(row, id + (fromArchive ? QStringLiteral(" ID") : QStringLiteral(" ItemID")));
    SetItemTag(row, 0, id);
    row->setText(0, id);
    row->setText(1, Text(link.lastName));
    row->setText(2, Text(link.firstName));
    row->setText(3, Text(link.email));
    row->setText(kNoteColumn, Text(link.note));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, link.done ? Qt::Checked : Qt::Unchecked);
    if (fromArchive && link.done) {
        for (int column = 0; column < lvwItem->columnCount(); ++column)
            row->setForeground(column, kDoneColour);
    }
    return row;
}

// Only the ID, the note and the tick are read back; the name and email columns are display only.
TaskContactLink frmTask::rowLink(const QTreeWidgetItem *row) const
{
    TaskContactLink link;
    link.contactId = ItemKeyId(row);
    link.note = row->text(kNoteColumn);
    link.done = row->checkState(0) == Qt::Checked;
    return link;
}

// Linear scan of the top-level rows; it answers the first row whose tag matches.
QTreeWidgetItem *frmTask::findRowByTag(qint64 contactId) const
{
    const QString tag = QString::number(contactId);
    for (int i = 0; i < lvwItem->topLevelItemCount(); ++i) {
        if (ItemTag(lvwItem->topLevelItem(i)).toString() == tag)
            return lvwItem->topLevelItem(i);
    }
    return nullptr;
}

void frmTask::setContactsCaption()
{
    lblContacts->setText(QStringLiteral(" Contatti associati all'attività: ") + QStringLiteral("(")
                         + QString::number(lvwItem->topLevelItemCount()) + QStringLiteral(")"));
}

void frmTask::MakeLvwContents()
{
    // The whole read finishes before any row is added, so a failed read leaves the list empty with
    // a count of 0.
    lvwItem->clear();
    DrawingLock lock(lvwItem);
    try {
        QList<TaskContactLink> links;
        {
            ArchiveConnection cn;
            links = TaskContactLinks::Load(cn, lngTaskID);
        }
        for (const TaskContactLink &link : links)
            addRow(link, true);
    } catch (...) {
        // The lock is lifted before the error box so that the list repaints.
        lock.release();
        ReportError(QStringLiteral("MakeLvwContents"), CurrentErrorDescription(std::current_exception()));
    }
    setContactsCaption();
}

// Unlike the save inside SubmitValues, this call runs outside any transaction and uses lngTaskID.
bool frmTask::SaveListView()
{
    return saveLinks(lngTaskID);
}

bool frmTask::saveLinks(qint64 taskId)
{
    try {
        QList<TaskContactLink> links;
        // Every row goes to Save, so the stored links become exactly the current list; failures
        // are reported under "SaveListView".
        for (int i = 0; i < lvwItem->topLevelItemCount(); ++i)
            links << rowLink(lvwItem->topLevelItem(i));
        ArchiveConnection cn;
        TaskContactLinks::Save(cn, taskId, links);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("SaveListView"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

// Contacts already listed are skipped: 5 read with 2 present adds 3. DoEvents lets the window
// repaint between rows; the QPointer stops the loop if the card was closed meanwhile.
int frmTask::addContacts(const QList<TaskContactLink> &contacts)
{
    int added = 0;
    QPointer<frmTask> self(this);
    for (const TaskContactLink &contact : contacts) {
        if (!findRowByTag(contact.contactId)) {
            lvwItem->scrollToItem(addRow(contact, false));
            ++added;
        }
        DoEvents();
        if (!self)
            break;
        setContactsCaption();
    }
    return added;
}

void frmTask::TaskContactAddSelected()
{
    QList<qint64> ids;
    // Reading the selection loads the contact list, which can fail like any read.
    if (!Guarded(QStringLiteral("TaskContactAddSelected"), [&ids] { ids = Forms::get<frmContactList>()->SelectedContactIDs(); }))
        return;
    // With nothing selected in the contact list, nothing is read from the archive.
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Nessun contatto selezionato"), vbExclamation, QString(), this);
        return;
    }
    addContactsFrom(QStringLiteral("TaskContactAddSelected"), [&ids](const ArchiveConnection &cn) {
        return TaskContactLinks::ContactsById(cn, ids);
    });
}

void frmTask::TaskContactFilterIn()
{
    addContactsFrom(QStringLiteral("TaskContactFilterIn"), [](const ArchiveConnection &cn) {
        return TaskContactLinks::ContactsOfFilter(cn, *gobjViewFilter);
    });
}

// The reading function runs on a connection that is closed again before any row is added; the list
// stays disabled while rows go in. Both paths restore the list, the cursor and the count, but only
// success reports how many were new.
void frmTask::addContactsFrom(const QString &procedure,
                              const std::function<QList<TaskContactLink>(const ArchiveConnection &)> &read)
{
    WaitCursor wait;
    int added = 0;
    try {
        QList<TaskContactLink> contacts;
        {
            ArchiveConnection cn;
            contacts = read(cn);
        }
        DrawingLock lock(lvwItem);
        lvwItem->setEnabled(false);
        added = addContacts(contacts);
    } catch (...) {
        lvwItem->setEnabled(true);
        wait.release();
        ReportError(procedure, CurrentErrorDescription(std::current_exception()));
        setContactsCaption();
        return;
    }
    lvwItem->setEnabled(true);
    // The wait cursor is released before the box so the box shows a normal pointer.
    wait.release();
    setContactsCaption();
    MsgBox(QStringLiteral("Nuovi contatti inseriti: ") + QString::number(added), vbOKOnly, QString(), this);
}

// Rows of the filter's contacts are added to the current selection; count includes only the
// contacts found in the list.
void frmTask::TaskContactFilterOut()
{
    int count = 0;
    {
        WaitCursor wait;
        try {
            QList<TaskContactLink> contacts;
            {
                ArchiveConnection cn;
                contacts = TaskContactLinks::ContactsOfFilter(cn, *gobjViewFilter);
            }
            DrawingLock lock(lvwItem);
            for (const TaskContactLink &contact : contacts) {
                if (QTreeWidgetItem *row = findRowByTag(contact.contactId)) {
                    // Joins the rows already selected.
                    lvwItem->setCurrentItem(row, 0, QItemSelectionModel::Select);
                    ++count;
                }
            }
        } catch (...) {
            wait.release();
            ReportError(QStringLiteral("TaskContactFilterOut"), CurrentErrorDescription(std::current_exception()));
            return;
        }
        // Focus goes to the list so the new selection can be seen.
        lvwItem->setFocus();
    }
    // No is the default answer; Yes removes every selected row, including those selected before
    // this command.
    if (count > 0
        && MsgBox(QStringLiteral("Vuoi eliminare dalla lista gli elementi selezionati ? "),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione "), this)
               == vbYes)
        TaskContactSelectedOut();
    setContactsCaption();
}

void frmTask::TaskContactSelectedOut()
{
    if (lvwItem->selectedItems().isEmpty()) {
        MsgBox(QStringLiteral("Selezionare uno o più contatti che si intende eliminare dalla lista."), vbExclamation,
               QString(), this);
        return;
    }
    int removed = 0;
    {
        WaitCursor wait;
        DrawingLock lock(this);
        // Removal runs from the bottom so the indexes of rows not yet visited stay valid.
        for (int i = lvwItem->topLevelItemCount() - 1; i >= 0; --i) {
            if (lvwItem->topLevelItem(i)->isSelected()) {
                delete lvwItem->takeTopLevelItem(i);
                ++removed;
            }
        }
    }
    setContactsCaption();
    MsgBox(QStringLiteral("Elementi eliminati dalla lista: ") + QString::number(removed), vbInformation, QString(), this);
}

void frmTask::TaskContactSelectAll()
{
    for (int i = 0; i < lvwItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwItem->topLevelItem(i);
        lvwItem->setCurrentItem(row, 0, QItemSelectionModel::Select);
        // Selecting all also ticks every row as done.
        row->setCheckState(0, Qt::Checked);
    }
}

void frmTask::TaskContactCheckSelected()
{
    for (QTreeWidgetItem *row : lvwItem->selectedItems())
        row->setCheckState(0, Qt::Checked);
}

void frmTask::TaskContactDeCheckSelected()
{
    for (QTreeWidgetItem *row : lvwItem->selectedItems())
        row->setCheckState(0, Qt::Unchecked);
}

// Uses the current row, not the selection; the ID comes from the row's key and is narrowed to
// qint32.
void frmTask::TaskContactSelectedProperty()
{
    try {
        const QTreeWidgetItem *row = lvwItem->currentItem();
        if (!row)
            return;
        // LoadContact closes an open card first, without saving.
        WaitCursor wait;
        frmContact::LoadContact(static_cast<qint32>(ItemKeyId(row)), true);
    } catch (...) {
        MsgBox(QStringLiteral("Erroro in TaskContactSelectedProperty: ") + CurrentErrorDescription(std::current_exception()),
               vbCritical, QString(), this);
    }
}

void frmTask::cmdAddContact_Click()
{
    try {
        if (txtContact->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Digitare il codice di un contatto da associare all'attività"), vbExclamation, QString(), this);
            return;
        }
        // The duplicate check uses the typed code before the archive is read.
        const qint64 code = static_cast<qint64>(NumberText::LeadingValue(txtContact->text()));
        if (findRowByTag(code)) {
            MsgBox(QStringLiteral("Il contatto corrispondente al codice digitato risulta già associato all'attività in oggetto."),
                   vbExclamation, QString(), this);
            return;
        }
        QList<TaskContactLink> found;
        {
            ArchiveConnection cn;
            found = TaskContactLinks::ContactsById(cn, {code});
        }
        if (found.isEmpty()) {
            MsgBox(QStringLiteral("Il codice digitato non corrisponde ad alcun contatto presente in archivio."), vbExclamation,
                   QString(), this);
            txtContact->setFocus();
            return;
        }
        // The added row is new, so it is keyed "<id> ItemID" and not coloured.
        QTreeWidgetItem *row = addRow(found.first(), false);
        MsgBox(QStringLiteral("Il contatto: ") + row->text(1) + QStringLiteral(" ") + row->text(2)
                   + QStringLiteral(" è stato associato all'attività"),
               vbInformation, QString(), this);
        txtContact->clear();
        lvwItem->scrollToItem(row);
        setContactsCaption();
    } catch (...) {
        ReportError(QStringLiteral("cmdAddContact_Click"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmTask::TaskContactDetail()
{
    QTreeWidgetItem *row = lvwItem->currentItem();
    if (!row) {
        MsgBox(QStringLiteral("Nessun contatto selezionato."), vbExclamation, QString(), this);
        return;
    }
    frmTaskContactDetail::Edit(row, kNoteColumn, this);
}

// Reads from the archive, not from the list, and passes no task ID; a failure answers 0, the same
// as none.
qint32 frmTask::CheckedCount()
{
    try {
        ArchiveConnection cn;
        return static_cast<qint32>(TaskContactLinks::CheckedCount(cn));
    } catch (...) {
        ReportError(QStringLiteral("CheckedCount"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}

void frmTask::setContactToolsEnabled(const QStringList &tools, bool on)
{
    for (const QString &tool : tools)
        m_bar->tool(QStringLiteral("mnuContact"), tool)->setEnabled(on);
}

void frmTask::lvwItem_MouseUp(QMouseEvent *event)
{
    // Over a row, a left or right release enables all eight tools, and only the right one opens
    // the menu; other buttons do nothing.
    QTreeWidgetItem *over = lvwItem->itemAt(event->position().toPoint());
    if (over) {
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
            return;
        setContactToolsEnabled({QStringLiteral("miContactSelectAll"), QStringLiteral("miContactCheckSelected"),
                                QStringLiteral("miContactDeCheckSelected"), QStringLiteral("miContactSelectedOut"),
                                QStringLiteral("miContactSelectedProperty"), QStringLiteral("miContactFilterIn"),
                                QStringLiteral("miContactFilterOut"), QStringLiteral("miContactDetail")},
                               true);
        if (event->button() == Qt::RightButton)
            m_bar->band(QStringLiteral("mnuContact"))->popUp();
        return;
    }
    // Off any row, only the current row is deselected; other selected rows stay selected.
    if (QTreeWidgetItem *current = lvwItem->currentItem())
        current->setSelected(false);
    lvwItem->setCurrentItem(nullptr);
    // A right click on empty space offers only the list-wide commands, with the row commands
    // switched off.
    if (event->button() == Qt::RightButton) {
        setContactToolsEnabled({QStringLiteral("miContactSelectAll"), QStringLiteral("miContactFilterIn"),
                                QStringLiteral("miContactFilterOut")},
                               true);
        setContactToolsEnabled({QStringLiteral("miContactSelectedOut"), QStringLiteral("miContactSelectedProperty"),
                                QStringLiteral("miContactDetail")},
                               false);
        m_bar->band(QStringLiteral("mnuContact"))->popUp();
    }
}

bool frmTask::txtContact_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The caller swallows the key, so Enter does not reach the field.
    cmdAddContact_Click();
    return true;
}

void frmTask::lvwItem_KeyDown(int key)
{
    // Enter opens the current row's contact; Delete removes the selected rows after the
    // empty-selection check.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        TaskContactSelectedProperty();
    else if (key == Qt::Key_Delete)
        TaskContactSelectedOut();
}
