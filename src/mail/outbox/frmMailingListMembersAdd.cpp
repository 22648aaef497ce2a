// The editor's member commands: the two bulk adds, the typed address, the search, the removals
// and the member's contact card and message history.
#include "mail/outbox/frmMailingListMembers.h"

#include "mail/outbox/FoldedAddressSet.h"

#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactList.h"
#include "mail/outbox/frmMailingListMemberHistory.h"
#include "platform/AppExit.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTreeView>

namespace {

// How long a bulk add works between two looks at the user's events: each look repaints the
// list, so fewer of them leave more time to the work while the window still answers at once.
int g_sliceMs = 100;
// The clock is read once for this many contacts offered, not for each.
constexpr int kClockStride = 64;

// The contact ids of the members, for the add that keeps one member per contact.
class IdSet
{
public:
    explicit IdSet(const MailingListMemberModel::Rows &) {}
    bool insert(qint64 id, size_t)
    {
        const qsizetype before = m_ids.size();
        m_ids.insert(id);
        return m_ids.size() != before;
    }
    void clear() { m_ids.clear(); }
    void reserve(size_t count) { m_ids.reserve(qsizetype(count)); }

private:
    QSet<qint64> m_ids;
};

// A bulk add walks its contacts and lets the user's events run between slices of work. A contact
// joins unless a member with the same key (its address, or its contact id) is in the list; the
// new rows join the list at each slice, and the count is shown. The keys of the members are kept
// in a set, built again whenever the members changed outside this add (changes counts that).
template <class Set, class Key>
class BulkAdd
{
public:
    using KeyOf = Key (*)(const MailingListStore::Member &);

    BulkAdd(Form *window, MailingListMemberModel *members, const quint64 &changes, KeyOf keyOf,
            MailingListMemberModel::KeyWord keyWord, std::function<void()> showCount)
        : m_window(window), m_members(members), m_changes(changes), m_seen(changes - 1), m_keyOf(keyOf), m_keyWord(keyWord),
          m_showCount(std::move(showCount)), m_known(members->rows())
    {
        m_slice.start();
    }
    BulkAdd(const BulkAdd &) = delete;
    BulkAdd &operator=(const BulkAdd &) = delete;

    // Adds the contact unless its key is taken; false when the work must stop (the window goes,
    // the program ends).
    bool offer(MailingListStore::Member &&contact)
    {
        const MailingListMemberModel::Rows &rows = m_members->rows();
        if (m_seen != m_changes || m_moves != m_members->moves()) {
            m_known.clear();
            // The rows shown and those staged, this add's own and any other's.
            m_known.reserve(rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                m_known.insert(m_keyOf(rows[i].member), i);
            m_seen = m_changes;
            m_moves = m_members->moves();
        }
        // One look-up: the set grows only when the key is new; the row goes where staging puts it.
        if (!m_known.insert(m_keyOf(contact), rows.size()))
            return true;
        contact.dateIn = m_moment;
        m_members->stage({std::move(contact), m_keyWord});
        ++m_added;
        return flush(false);
    }

    // Shows the rows staged since the last slice, in one insertion; with final false, only once a
    // slice is over, and then lets events run.
    bool flush(bool final)
    {
        if (!final && (++m_sinceClock < kClockStride || (m_sinceClock = 0, m_slice.elapsed() < g_sliceMs)))
            return true;
        m_members->showStaged();
        m_showCount();
        if (final)
            return true;
        DoEvents();
        m_slice.restart();
        m_moment = QDateTime::currentDateTime();
        return !gone() && !IsApplicationEnding();
    }

    bool gone() const { return !m_window || m_window->isUnloading(); }
    qint64 added() const { return m_added; }

private:
    QPointer<Form> m_window;
    // Owned by the window's list: gone with the window.
    QPointer<MailingListMemberModel> m_members;
    const quint64 &m_changes;
    quint64 m_seen;
    quint64 m_moves = 0;
    KeyOf m_keyOf;
    MailingListMemberModel::KeyWord m_keyWord;
    std::function<void()> m_showCount;
    Set m_known;
    QElapsedTimer m_slice;
    int m_sinceClock = 0;
    QDateTime m_moment = QDateTime::currentDateTime();
    qint64 m_added = 0;
};

} // namespace

void frmMailingListMembers::SetBulkAddSliceForTests(int ms)
{
    g_sliceMs = ms;
}

void frmMailingListMembers::cmdFilterIn_Click()
{
    WaitCursor wait;
    setSaveButtonsEnabled(false);
    m_adding = true;
    // One member per address, letter case aside.
    BulkAdd<FoldedAddressSet, const QString &> run(
        this, m_members, m_membersGeneration, [](const MailingListStore::Member &m) -> const QString & { return m.email; },
        MailingListMemberModel::ItemId, [this] { ShowCount(); });
    const bool done = Guarded(QStringLiteral("cmdFilterIn"), [&] {
        MailingListStore::ForEachContact(MailingListStore::FilterContacts(), [&](MailingListStore::Member &&contact) {
            return contact.email.isEmpty() || run.offer(std::move(contact));
        });
    });
    if (run.gone())
        return;
    run.flush(true);
    // Another add that is running around this one must look at the list again.
    MembersChanged();
    m_adding = false;
    setSaveButtonsEnabled(true);
    wait.release();
    if (done)
        MsgBox(QStringLiteral("Nuovi contatti inseriti: ") + QString::number(run.added()), vbOKOnly);
}

void frmMailingListMembers::cmdSelectionIn_Click()
{
    QList<qint64> ids;
    // The contact list reads the ids of its selected rows from the archive.
    const bool walked = Guarded(QStringLiteral("cmdSelectionIn"), [&ids] {
        if (auto *contacts = qobject_cast<frmContactList *>(Forms::find(QStringLiteral("frmContactList"))))
            ids = contacts->SelectedContactIDs();
    });
    if (!walked)
        return;
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Nessun contatto selezionato"), vbExclamation);
        return;
    }
    WaitCursor wait;
    // One member per contact: the same address may stand in several rows.
    BulkAdd<IdSet, qint64> run(
        this, m_members, m_membersGeneration, [](const MailingListStore::Member &m) { return m.contactId; },
        MailingListMemberModel::Id, [this] { ShowCount(); });
    bool done = false;
    {
        DrawingLock lock(lvwItem);
        lvwItem->setEnabled(false);
        setSaveButtonsEnabled(false);
        m_adding = true;
        done = Guarded(QStringLiteral("cmdSelectionIn"), [&] {
            MailingListStore::ForEachContact(MailingListStore::SelectedContacts(ids),
                                             [&](MailingListStore::Member &&contact) { return run.offer(std::move(contact)); });
        });
        if (run.gone())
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
    // After the error box the add just stops: no count follows it.
    if (done)
        MsgBox(QStringLiteral("Nuove email inserite: ") + QString::number(run.added()), vbInformation);
}

int frmMailingListMembers::FindByEmail(const QString &address) const
{
    return m_members->findEmail(address);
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
        if (FindByEmail(typed) >= 0) {
            wait.release();
            MsgBox(QStringLiteral("L'indirizzo email corrisponde ad contatto già presente nella lista."), vbExclamation);
            return;
        }
        MailingListStore::Member member = *contact;
        member.dateIn = QDateTime::currentDateTime();
        MailingListMemberModel::Rows row;
        row.push_back({member, MailingListMemberModel::Id});
        m_members->append(std::move(row));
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
        const int found = FindByEmail(typed);
        if (found < 0) {
            MsgBox(QStringLiteral("L'indirizzo email ") + typed + QStringLiteral(" non è presente nella lista."), vbInformation);
            return;
        }
        const QModelIndex row = m_members->index(found, 0);
        lvwItem->setCurrentIndex(row);
        lvwItem->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        lvwItem->scrollTo(row);
        lvwItem->setFocus();
    });
}

void frmMailingListMembers::cmdRemoveEmail_Click()
{
    if (!lvwItem->currentIndex().isValid()) {
        MsgBox(QStringLiteral("Selezionare uno o più indirizzi dei contatto che si vuole eliminare dalla lista."), vbExclamation);
        return;
    }
    WaitCursor wait;
    qint64 removed = 0;
    Guarded(QStringLiteral("cmdRemoveEmail"), [&] {
        const QList<int> selected = SelectedRows();
        MembersChanged();
        DrawingLock lock(lvwItem);
        removed = m_members->removeRowsAt(selected);
    });
    ShowCount();
    wait.release();
    MsgBox(QStringLiteral("Sono stati eliminati ") + QString::number(removed) + QStringLiteral(" elementi dalla lista."),
           vbInformation);
}

void frmMailingListMembers::cmdRemoveAllEmail_Click()
{
    WaitCursor wait;
    const qint64 removed = m_members->rowCount();
    MembersChanged();
    m_members->clear();
    ShowCount();
    wait.release();
    MsgBox(QStringLiteral("Sono stati eliminati ") + QString::number(removed) + QStringLiteral(" elementi dalla lista."),
           vbInformation);
}

void frmMailingListMembers::cmdContact_Click()
{
    const QModelIndex row = lvwItem->currentIndex();
    if (!row.isValid())
        return;
    frmContact::LoadContact(qint32(ItemKeyId(row)), true);
}

void frmMailingListMembers::cmdHistory_Click()
{
    const QModelIndex row = lvwItem->currentIndex();
    if (!row.isValid())
        return;
    frmMailingListMemberHistory::ShowFor(row.siblingAtColumn(MailingListMemberModel::EmailColumn).data().toString());
}
