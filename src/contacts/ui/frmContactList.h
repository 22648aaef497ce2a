// "Elenco contatti": the section view that lists the contacts of the current filter, newest
// first, in the grid fpSpread1. The rows the user selects there are the contact selection that
// other windows work on; they read it through SelectedContactIDs(), SelectedCount() and
// ActiveRowContactID(), never through the grid.
//
// The list opens the contact card, deletes contacts, sorts by a column, limits the number of
// rows, opens the column chooser and fills the main tool bar's contact-source combo.
#pragma once
#include "contacts/ui/ContactColumns.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class ContactGrid;
class ContactListModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
struct SqlCondition;

class frmContactList : public Form
{
    Q_OBJECT

public:
    frmContactList();

    bool isMdiChild() const override { return true; }

    // The contact of the data row last clicked or double-clicked.
    qint32 EditingContact = 0;

    // Commands.
    void ContactSendMail();
    void NewContact();
    void ModifyContact();
    void SetFilter();
    void DeleteContact();
    void RefreshList();
    void Help();
    void ContactColumnsOrderAsc();
    void ContactColumnsOrderDesc();
    void ContactColumnsSelect();
    QString GetEmailContactFromID(qint64 contactId);

    // The contact selection: the ids of the selected rows in row order, how many rows are
    // selected, the id of the active row (the row last clicked; 0 when there is none) and the
    // number of rows of the list.
    QList<qint64> SelectedContactIDs() const;
    int SelectedCount() const;
    qint64 ActiveRowContactID() const;
    int RowCount() const;

    // The addresses of the selected contacts in row order, joined by "; ", as the send command
    // puts them into a new message; contacts without one are skipped.
    QString SelectedEmailAddresses();

    QTableView *Grid() const;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void wireGrid();

    // Filling.
    void LoadContactCboFilter();
    void MakeColumns(bool quiet = false);
    int ReadColumnWidth(const QString &fieldName, bool quiet = false);
    void ApplyColumnWidths();
    void MakeLvwContentsErr(const SqlCondition &rows, qint64 limit);
    // The list's own status text, shown again when the list comes back to the front.
    void Status(const QString &text);

    // Sorting: the header's left click and the header menu's two orders; each sets the sort
    // column that a reload sorts by again.
    void HeaderClick(int column);
    void SortGrid(int column, bool ascending);

    // Grid events.
    void RowClick(int row);
    void RowDoubleClick(int row);
    void RowRightClick(int row);
    void HeaderRightClick(int column);
    void EnableRowTools();

    bool DeleteSelectedItems(const QList<qint64> &contactIds);

    // Row limit.
    void chkMaxContacts_Click();
    void txtMaxContacts_Change();

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QWidget *picMaxContact = nullptr;
    QCheckBox *chkMaxContacts = nullptr;
    QLineEdit *txtMaxContacts = nullptr;
    QLabel *lblMaxContacts = nullptr;
    QToolButton *picMaxContacts = nullptr;
    ContactGrid *fpSpread1 = nullptr;
    ContactListModel *m_model = nullptr;

    ContactColumns::Settings m_settings;
    QList<int> m_widths;          // per visible column, from the last MakeColumns
    bool m_nextSortAscending = false;
    bool m_lastSortAscending = false;
    int m_sortColumn = -1;        // the column last sorted by; -1 until then
    int m_menuColumn = -1;        // the header last right-clicked: the column of the menu's orders
};
