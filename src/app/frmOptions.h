// "Opzioni": the program's settings kept in the settings file, the e-mail accounts kept in the
// archive, and the buttons that open the editors of the lookup lists. Shown modally; OK saves
// and closes, "Chiudi" and Esc close without saving.
#pragma once
#include "platform/ui/Form.h"

#include <QPoint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

class frmOptions : public Form
{
    Q_OBJECT

public:
    frmOptions();

    // Refills the account list from the archive; the account editor calls it after a save.
    void LoadEmailAccountList();
    // The accounts, each item keyed "<accountID> ID" (common/ui/ListViewItems.h): the account
    // editor reads the selected item's key to learn which account to edit.
    QTreeWidget *lvwAccount() const { return m_lvwAccount; }

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPreferences();
    void buildContacts();
    void buildMail();
    void buildSales();
    void buildOther();

    bool GetIniInfo();
    bool DeleteSelectedAccounts(const QString &ids);

    void cmdOK_Click();
    void cmdSelect_Click();
    void cmdSelectDir_Click();
    void cmdShowHidePwd_Click();
    void cmdAccountAdd_Click();
    void cmdAccountProperty_Click();
    void cmdAccountDelete_Click();
    void lvwAccount_DblClick();

    QTabWidget *m_tab = nullptr;
    QLineEdit *m_txtDefaultDb = nullptr;
    QCheckBox *m_chkContactAutoRefresh = nullptr;
    QCheckBox *m_chkTestDoublesEmail = nullptr;
    QCheckBox *m_chkTestDoublesName = nullptr;
    QTreeWidget *m_lvwAccount = nullptr;
    QLineEdit *m_txtPop3AttachDir = nullptr;
    QLineEdit *m_txtSMTP = nullptr;
    QLineEdit *m_txtSMTPuser = nullptr;
    QLineEdit *m_txtSMTPpwd = nullptr;
    QLabel *m_lblPasswordFallback = nullptr;
    QLineEdit *m_txtComModemPort = nullptr;
    QLineEdit *m_txtComModemPrefix = nullptr;
    QRadioButton *m_optStileNormale = nullptr;
    QRadioButton *m_optStileXP = nullptr;
    QPoint m_listMousePos;   // where the last mouse button was released over the account list
};
