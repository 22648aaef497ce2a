// The mailing-list editor: the name, description and members of one list, new or existing.
// Members come from the contacts of the current filter, from the contacts selected in the
// contact list, or one at a time from a typed address; nothing reaches the archive until OK,
// which writes the list row and its members together or, on a failure, nothing at all.
#pragma once
#include "mail/outbox/MailingListMemberModel.h"
#include "mail/outbox/MailingListStore.h"
#include "platform/ui/Form.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

class ListViewEvents;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;

class frmMailingListMembers : public Form
{
    Q_OBJECT

public:
    frmMailingListMembers();

    // Refills the members from the archive for the current list id.
    void MakeLvwContents();

    qint64 listId() const { return m_listId; }
    // True while one of the two bulk adds runs.
    bool isAdding() const { return m_adding; }
    // How long a bulk add works before it shows its rows and lets events run (0: every few
    // contacts), so tests can make an add show its rows many times.
    static void SetBulkAddSliceForTests(int ms);

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void buildLayout();
    QToolButton *PictureButton(const QString &name, const QString &caption, const QString &tip, const QString &icon);

    bool LoadMailingList(qint64 id);
    bool AddMailingList(const ArchiveConnection &cn, qint64 &id);
    bool UpdateMailingList(const ArchiveConnection &cn, qint64 id);
    bool SaveListView(const ArchiveConnection &cn);
    bool CheckName();

    void cmdFilterIn_Click();
    void cmdSelectionIn_Click();
    void cmdInsertEmail_Click();
    void cmdSearch_Click();
    void cmdRemoveEmail_Click();
    void cmdRemoveAllEmail_Click();
    void cmdContact_Click();
    void cmdHistory_Click();
    void cmdOK_Click();
    void cmdHelp_Click();

    void ShowCount();
    void setSaveButtonsEnabled(bool enabled);
    void MembersChanged() { ++m_membersGeneration; }
    // The first member row whose address equals the typed one, letter case aside; -1 when none.
    int FindByEmail(const QString &address) const;
    // The rows holding a selected cell, in list order.
    QList<int> SelectedRows() const;
    void DeselectCurrent();

    qint64 m_listId = 0;
    bool m_adding = false;
    // Counts every change of the members made outside a running bulk add, so that the add, which
    // lets events run, knows when its look-up is stale.
    quint64 m_membersGeneration = 0;

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLabel *lblContactNumber = nullptr;
    QTreeView *lvwItem = nullptr;
    MailingListMemberModel *m_members = nullptr;
    QToolButton *cmdFilterIn = nullptr;
    QToolButton *cmdSelectionIn = nullptr;
    QToolButton *cmdRemoveEmail = nullptr;
    QToolButton *cmdRemoveAllEmail = nullptr;
    QLineEdit *txtEmail = nullptr;
    QToolButton *cmdSearch = nullptr;
    QToolButton *cmdInsertEmail = nullptr;
    QToolButton *cmdContact = nullptr;
    QToolButton *cmdHistory = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
    QToolButton *cmdHelp = nullptr;
    ListViewEvents *m_events = nullptr;
};
