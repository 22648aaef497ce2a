// The editor's member commands: the two bulk adds, the typed address, the search, the removals
// and the member's contact card and message history.
#include "mail/outbox/frmMailingListMembers.h"

#include "common/DateText.h"
#include "common/ListViewItems.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactList.h"
#include "mail/outbox/frmMailingListMemberHistory.h"
#include "platform/AppExit.h"
#include "platform/ErrorReport.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/UiHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// How long a bulk add works between two looks at the user's events.
constexpr int kSliceMs = 40;

} // namespace

// A bulk add walks its contacts and lets the user's events run between slices of work; the new
// rows join the list at each slice, each member is compared with a set of the ones already in
// the list, and the count is shown. Answers the number of rows added; stops early when the
// window goes or the program ends.
namespace {

struct BulkAdd {
    BulkAdd(Form *form, QTreeWidget *members, std::function<void()> countShower)
        : window(form), list(members), showCount(std::move(countShower))
    {
        slice.start();
    }

    QPointer<Form> window;
    QTreeWidget *list;
    std::function<void()> showCount;
    QList<QTreeWidgetItem *> pending;
    QElapsedTimer slice;
    QDateTime moment = QDateTime::currentDateTime();
    QString momentText = DateText::General(moment);
    qint64 added = 0;

    // False when the work must stop.
    bool flush(bool final)
    {
        if (!final && slice.elapsed() < kSliceMs)
            return true;
        list->addTopLevelItems(pending);
        pending.clear();
        showCount();
        if (final)
            return true;
        DoEvents();
        slice.restart();
        moment = QDateTime::currentDateTime();
        momentText = DateText::General(moment);
        return window && !window->isUnloading() && !IsApplicationEnding();
    }
    ~BulkAdd() { qDeleteAll(pending); }
};

} // namespace

void frmMailingListMembers::cmdFilterIn_Click()
{
    WaitCursor wait;
    setSaveButtonsEnabled(false);
    m_adding = true;
    BulkAdd run{this, lvwItem, [this] { ShowCount(); }};
    // One member per address, letter case aside.
    QSet<QString> known;
    quint64 generation = m_membersGeneration - 1;
    const bool done = Guarded(QStringLiteral("cmdFilterIn"), [&] {
        MailingListStore::ForEachContact(MailingListStore::FilterContacts(), [&](const MailingListStore::Member &contact) {
            if (contact.email.isEmpty())
                return true;
            if (generation != m_membersGeneration) {
                // First pass, or rows were removed meanwhile: look at the list as it is now.
                known.clear();
                for (int i = 0; i < lvwItem->topLevelItemCount(); ++i)
                    known.insert(lvwItem->topLevelItem(i)->text(0).toCaseFolded());
                for (const QTreeWidgetItem *item : std::as_const(run.pending))
                    known.insert(item->text(0).toCaseFolded());
                generation = m_membersGeneration;
            }
            const QString folded = contact.email.toCaseFolded();
            if (known.contains(folded))
                return true;
            known.insert(folded);
            MailingListStore::Member member = contact;
            member.dateIn = run.moment;
            run.pending.append(NewRow(member, MailingListMemberItem::ItemId, run.momentText));
            ++run.added;
            return run.flush(false);
        });
    });
    if (!run.window || isUnloading())
        return;
    run.flush(true);
    // Another add that is running around this one must look at the list again.
    MembersChanged();
    m_adding = false;
    setSaveButtonsEnabled(true);
    wait.release();
    if (done)
        MsgBox(QStringLiteral("Nuovi contatti inseriti: ") + QString::number(run.added), vbOKOnly);
}

void frmMailingListMembers::cmdSelectionIn_Click()
{
    QList<qint64> ids;
    if (auto *contacts = qobject_cast<frmContactList *>(Forms::find(QStringLiteral("frmContactList"))))
        ids = contacts->SelectedContactIDs();
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Nessun contatto selezionato"), vbExclamation);
        return;
    }
    WaitCursor wait;
    // One member per contact: the same address may stand in several rows.
    QSet<qint64> known;
    quint64 generation = m_membersGeneration - 1;
    BulkAdd run{this, lvwItem, [this] { ShowCount(); }};
    {
        DrawingLock lock(lvwItem);
        lvwItem->setEnabled(false);
        setSaveButtonsEnabled(false);
        m_adding = true;
            Guarded(QStringLiteral("cmdSelectionIn"), [&] {
            MailingListStore::ForEachContact(MailingListStore::SelectedContacts(ids),
                                             [&](const MailingListStore::Member &contact) {
                                                 if (generation != m_membersGeneration) {
                                                     known.clear();
                                                     for (int i = 0; i < lvwItem->topLevelItemCount(); ++i)
                                                         known.insert(static_cast<const MailingListMemberItem *>(lvwItem->topLevelItem(i))->contactId());
                                                     for (const QTreeWidgetItem *item : std::as_const(run.pending))
                                                         known.insert(static_cast<const MailingListMemberItem *>(item)->contactId());
                                                     generation = m_membersGeneration;
                                                 }
                                                 if (known.contains(contact.contactId))
                                                     return true;
                                                 known.insert(contact.contactId);
                                                 MailingListStore::Member member = contact;
                                                 member.dateIn = run.moment;
                                                 run.pending.append(NewRow(member, MailingListMemberItem::Id, run.momentText));
                                                 ++run.added;
                                                 return run.flush(false);
                                             });
        });
        if (!run.window || isUnloading())
            return;
        run.flush(true);
        MembersChanged();
        lvwItem->setEnabled(true);
    }
    m_adding = false;
    setSaveButtonsEnabled(true);
    lvwItem->viewport()->update();
    ShowCount();
    wait.release();
    MsgBox(QStringLiteral("Nuove email inserite: ") + QString::number(run.added), vbInformation);
}

QTreeWidgetItem *frmMailingListMembers::FindByEmail(const QString &address) const
{
    for (int i = 0; i < lvwItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwItem->topLevelItem(i);
        if (item->text(0).compare(address, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

void frmMailingListMembers::cmdInsertEmail_Click()
{
    const QString typed = txtEmail->text();
    if (typed.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Inserire l'indirizzo email del contatto da inserire nella lista."), vbExclamation);
        return;
    }
    WaitCursor wait;
    Guarded(QStringLiteral("cmdInsertEmail"), [&] {
        const std::optional<MailingListStore::Member> contact = MailingListStore::ContactByEmail(typed);
        if (!contact) {
            wait.release();
            MsgBox(QStringLiteral("L'indirizzo email indicato non corrisponde ad alcun contatto."), vbExclamation);
            return;
        }
        if (FindByEmail(typed)) {
            wait.release();
            MsgBox(QStringLiteral("L'indirizzo email corrisponde ad contatto già presente nella lista."), vbExclamation);
            return;
        }
        MailingListStore::Member member = *contact;
        member.dateIn = QDateTime::currentDateTime();
        lvwItem->addTopLevelItem(NewRow(member, MailingListMemberItem::Id, DateText::General(member.dateIn)));
        MembersChanged();
        ShowCount();
        wait.release();
        MsgBox(QStringLiteral("L'indirizzo email ") + typed + QStringLiteral(" è stato inserito nella lista."), vbInformation);
    });
}

void frmMailingListMembers::cmdSearch_Click()
{
    const QString typed = txtEmail->text();
    if (typed.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Inserire l'indirizzo email del contatto da ricercare nella lista."), vbExclamation);
        return;
    }
    Guarded(QStringLiteral("cmdSearch"), [&] {
        if (!MailingListStore::ContactByEmail(typed)) {
            MsgBox(QStringLiteral("L'indirizzo email indicato non corrisponde ad alcun contatto."), vbExclamation);
            return;
        }
        QTreeWidgetItem *found = FindByEmail(typed);
        if (!found) {
            MsgBox(QStringLiteral("L'indirizzo email ") + typed + QStringLiteral(" non è presente nella lista."), vbInformation);
            return;
        }
        lvwItem->setCurrentItem(found);
        found->setSelected(true);
        lvwItem->scrollToItem(found);
        lvwItem->setFocus();
    });
}

void frmMailingListMembers::cmdRemoveEmail_Click()
{
    if (!lvwItem->currentItem()) {
        MsgBox(QStringLiteral("Selezionare uno o più indirizzi dei contatto che si vuole eliminare dalla lista."), vbExclamation);
        return;
    }
    WaitCursor wait;
    qint64 removed = 0;
    Guarded(QStringLiteral("cmdRemoveEmail"), [&] {
        const QList<QTreeWidgetItem *> selected = lvwItem->selectedItems();
        removed = selected.size();
        MembersChanged();
        DrawingLock lock(lvwItem);
        qDeleteAll(selected);
    });
    ShowCount();
    wait.release();
    MsgBox(QStringLiteral("Sono stati eliminati ") + QString::number(removed) + QStringLiteral(" elementi dalla lista."),
           vbInformation);
}

void frmMailingListMembers::cmdRemoveAllEmail_Click()
{
    WaitCursor wait;
    const qint64 removed = lvwItem->topLevelItemCount();
    MembersChanged();
    lvwItem->clear();
    ShowCount();
    wait.release();
    MsgBox(QStringLiteral("Sono stati eliminati ") + QString::number(removed) + QStringLiteral(" elementi dalla lista."),
           vbInformation);
}

void frmMailingListMembers::cmdContact_Click()
{
    const QTreeWidgetItem *row = lvwItem->currentItem();
    if (!row)
        return;
    frmContact::LoadContact(qint32(ItemKeyId(row)), true);
}

void frmMailingListMembers::cmdHistory_Click()
{
    const QTreeWidgetItem *row = lvwItem->currentItem();
    if (!row)
        return;
    frmMailingListMemberHistory::ShowFor(row->text(0));
}
