// "Account di posta": the modal dialog that makes or changes one e-mail account (sender identity
// and POP3 login) and can make its sender the default sender of new messages. Opened by the
// options window with the account to change; gobjViewFilter->EditingMode tells new from modify.
#pragma once
#include "platform/ui/Form.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmOptionsEmailAccount : public Form
{
    Q_OBJECT

public:
    frmOptionsEmailAccount();

    // Shows the dialog modally: in modify mode on the account accountId (0 when none is chosen),
    // else on a new one. listChanged runs after each save, so that the opener shows its list again.
    static void Open(qint64 accountId, const std::function<void()> &listChanged);
    void cmdOK_Click();
    qint64 AccountID() const { return lngAccountID; }

protected:
    void Form_Load() override;

private:
    void FitSize();
    bool ValidateAccount();
    bool AddAccount(qint64 &id, const QString &password);
    bool UpdateAccount(qint64 id, const QString &password);
    bool LoadAccount(qint64 id);
    // Puts the password typed into the secret store (or, without a store, answers it for the row).
    bool PlacePassword(QString &rowPassword);
    void ApplyDefaultSender();

    // Handed over by the opener before the load (the account chosen in its list, 0 for a new
    // one) and the account saved since; with the refresh of the opener's list.
    qint64 lngAccountID = 0;
    std::function<void()> m_listChanged;
    // The store refused the stored password at load: the field shows nothing it could remove.
    bool m_passwordUnread = false;
    QString m_unreadLogin;
    QString m_unreadServer;

    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtEmailAddress = nullptr;
    QCheckBox *chkDefaultAccount = nullptr;
    QLineEdit *txtServer = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLabel *lblPasswordFallback = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
