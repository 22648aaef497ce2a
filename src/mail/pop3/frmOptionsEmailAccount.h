// "Account di posta": the modal dialog that makes or changes one e-mail account (sender identity
// and POP3 login) and can make its sender the default sender of new messages. Opened by the
// options window; gobjViewFilter->EditingMode tells new from modify, and the account to modify is
// the current item of the options window's account list.
#pragma once
#include "platform/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmOptionsEmailAccount : public Form
{
    Q_OBJECT

public:
    frmOptionsEmailAccount();

    void cmdOK_Click();
    qint64 AccountID() const { return lngAccountID; }

protected:
    void Form_Load() override;

private:
    bool ValidateAccount();
    bool AddAccount(qint64 &id, const QString &password);
    bool UpdateAccount(qint64 id, const QString &password);
    bool LoadAccount(qint64 id);
    // Puts the password typed into the secret store (or, without a store, answers it for the row).
    bool PlacePassword(QString &rowPassword);
    void ApplyDefaultSender();

    qint64 lngAccountID = 0;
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
