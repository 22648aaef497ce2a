/*
 * Builds a fixed-size grid dialog for one mail account and, in editing mode, fills it from
 * EmailAccountStore by lngAccountID. OK runs a chain of steps: validation, password placement,
 * insert or update, the opener's refresh callback, the optional default-sender write, the mailbox
 * account combo refresh and unload. Any step that fails returns early and leaves the dialog open
 * with what was typed. The row's password value comes from Pop3Password::Place. A password the
 * store refused to show at load is kept by writing an empty row value, as long as the field, login
 * and server are all unchanged. After a first insert, lngAccountID holds the new id, so the next
 * OK updates that row instead of inserting another.
 */
#include "mail/pop3/frmOptionsEmailAccount.h"

#include "contacts/store/cViewFilter.h"
#include "mail/pop3/EmailAccountStore.h"
#include "mail/pop3/Pop3Password.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaSettings.h"
#include "shell/DialogPlacement.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Line edit parented to the dialog and given an object name so it can be found by name.
QLineEdit *Field(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A heading over a separator line.
void Heading(QGridLayout *layout, int row, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The label goes in column 0 and the sunken line in column 1, on the same grid row as the
    // fields below it.
    layout->addWidget(label, row, 0);
    layout->addWidget(line, row, 1);
}

} // namespace

frmOptionsEmailAccount::frmOptionsEmailAccount()
    : Form(QStringLiteral("frmOptionsEmailAccount"))
{
    // A fixed-size dialog whose title bar offers only the close button; CustomizeWindowHint drops
    // the other default buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QGridLayout(this);
    // Each label and its field share one row; row++ after the field moves to the next row.
    int row = 0;
    txtDescription = Field(this, QStringLiteral("txtDescription"));
    layout->addWidget(new QLabel(QStringLiteral("Nome descrittivo:"), this), row, 0);
    layout->addWidget(txtDescription, row++, 1);

    Heading(layout, row++, QStringLiteral("Mittente"), this);
    txtName = Field(this, QStringLiteral("txtName"));
    layout->addWidget(new QLabel(QStringLiteral("Nome:"), this), row, 0);
    layout->addWidget(txtName, row++, 1);
    txtEmailAddress = Field(this, QStringLiteral("txtEmailAddress"));
    layout->addWidget(new QLabel(QStringLiteral("Email:"), this), row, 0);
    layout->addWidget(txtEmailAddress, row++, 1);
    chkDefaultAccount = new QCheckBox(QStringLiteral("Registra come predefinito"), this);
    chkDefaultAccount->setObjectName(QStringLiteral("chkDefaultAccount"));
    layout->addWidget(chkDefaultAccount, row++, 1);

    Heading(layout, row++, QStringLiteral("Posta in ingresso"), this);
    txtServer = Field(this, QStringLiteral("txtServer"));
    layout->addWidget(new QLabel(QStringLiteral("Server"), this), row, 0);
    layout->addWidget(txtServer, row++, 1);
    txtLogin = Field(this, QStringLiteral("txtLogin"));
    layout->addWidget(new QLabel(QStringLiteral("Login"), this), row, 0);
    layout->addWidget(txtLogin, row++, 1);
    txtPassword = Field(this, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // "*"
    layout->addWidget(new QLabel(QStringLiteral("Password"), this), row, 0);
    layout->addWidget(txtPassword, row++, 1);
    lblPasswordFallback = new QLabel(
        QStringLiteral("Nessun portachiavi del desktop disponibile: la password è conservata nell'archivio, "
                       "leggibile solo dal proprietario del file."),
        this);
    lblPasswordFallback->setObjectName(QStringLiteral("lblPasswordFallback"));
    lblPasswordFallback->setWordWrap(true);
    // Hidden until Form_Load or LoadAccount learns that no desktop keyring is available.
    lblPasswordFallback->setVisible(false);
    layout->addWidget(lblPasswordFallback, row++, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Annulla"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, row, 0, 1, 2);
    setMinimumWidth(360);

    setCancelButton(cmdClose);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Annulla unloads without saving anything.
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmOptionsEmailAccount::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        // In editing mode a zero id is raised as a QvError inside Guarded, after the title is
        // already set.
        if (gobjViewFilter->EditingMode) {
            setWindowTitle(QStringLiteral("Account di posta"));
            if (lngAccountID == 0)
                throw QvError(QStringLiteral("Nessun account selezionato."));
            LoadAccount(lngAccountID);
            return;
        }
        setWindowTitle(QStringLiteral("Account di posta - nuovo"));
        lngAccountID = 0;
        // A new account has no login or server yet, so NoStore is asked with empty strings only to
        // decide whether the fallback note shows.
        lblPasswordFallback->setVisible(Pop3Password::NoStore(QString(), QString()));
    });
    // Runs after the note's visibility is settled, because FitSize freezes the size at that
    // moment.
    FitSize();
}

void frmOptionsEmailAccount::Open(qint64 accountId, const std::function<void()> &listChanged)
{
    Forms::get<frmOptionsEmailAccount>([&](frmOptionsEmailAccount &dialog) {
        // Set inside the Forms::get initializer, before ShowModal, so Form_Load sees the id and
        // the callback.
        dialog.lngAccountID = accountId;
        dialog.m_listChanged = listChanged;
    })->ShowModal();
}

void frmOptionsEmailAccount::FitSize()
{
    // Sized once it is decided whether the note on the password's keeping shows.
    adjustSize();
    // Freezes the natural size, so the dialog cannot be resized.
    setFixedSize(size());
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmOptions")));
}

bool frmOptionsEmailAccount::LoadAccount(qint64 id)
{
    try {
        const std::optional<EmailAccount> row = EmailAccountStore::Read(id);
        // A missing row leaves every field empty and still returns true.
        if (row) {
            txtDescription->setText(row->description);
            txtName->setText(row->emailName);
            txtEmailAddress->setText(row->emailAddress);
            txtServer->setText(row->pop3Server);
            txtLogin->setText(row->pop3Account);
            // The lookup uses the row's stored value with its login and server; refused and
            // noStore in the result drive the flags set below.
            const Pop3Password::Lookup found = Pop3Password::Find(row->pop3Password, row->pop3Account, row->pop3Server);
            txtPassword->setText(found.password);
            // A cleared modified flag is the baseline PlacePassword uses to tell whether the user
            // typed a new password.
            txtPassword->setModified(false);
            m_passwordUnread = found.refused;
            // Remembered so that a changed login or server makes PlacePassword store the field's
            // text instead of keeping the old secret.
            m_unreadLogin = row->pop3Account;
            m_unreadServer = row->pop3Server;
            lblPasswordFallback->setVisible(found.noStore);
        }
        return true;
    } catch (...) {
        ReportError(QStringLiteral("LoadAccount"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

bool frmOptionsEmailAccount::ValidateAccount()
{
    // The description is the only required field; text made only of spaces is rejected too.
    if (txtDescription->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Indicare un nome descrittivo per l'account."), vbExclamation);
        txtDescription->setFocus();
        return false;
    }
    return true;
}

bool frmOptionsEmailAccount::PlacePassword(QString &rowPassword)
{
    // A password the store would not show stays where it is while the field is left untouched.
    if (m_passwordUnread && !txtPassword->isModified() && txtLogin->text() == m_unreadLogin
        && txtServer->text() == m_unreadServer) {
        rowPassword.clear();
        return true;
    }
    try {
        // Place throws QvError when the store refuses; the message is shown and false stops
        // cmdOK_Click before anything is saved.
        rowPassword = Pop3Password::Place(txtPassword->text(), txtLogin->text(), txtServer->text());
        return true;
    } catch (const QvError &refused) {
        MsgBox(refused.description(), vbExclamation);
        return false;
    }
}

namespace {
EmailAccount Row(qint64 id, const QString &description, const QString &name, const QString &address,
                        const QString &server, const QString &login, const QString &password)
{
    // The id of 0 used by AddAccount marks a row that is not stored yet; UpdateAccount passes the
    // real id.
    return EmailAccount{id, description, name, address, server, login, password};
}
} // namespace

bool frmOptionsEmailAccount::AddAccount(qint64 &id, const QString &password)
{
    try {
        // id is lngAccountID taken by reference, so a successful insert turns the dialog into
        // modify mode for any later save.
        id = EmailAccountStore::Insert(Row(0, txtDescription->text(), txtName->text(), txtEmailAddress->text(),
                                           txtServer->text(), txtLogin->text(), password));
        return true;
    } catch (...) {
        ReportError(QStringLiteral("AddAccount"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

bool frmOptionsEmailAccount::UpdateAccount(qint64 id, const QString &password)
{
    try {
        EmailAccountStore::Update(Row(id, txtDescription->text(), txtName->text(), txtEmailAddress->text(),
                                      txtServer->text(), txtLogin->text(), password));
        return true;
    } catch (...) {
        ReportError(QStringLiteral("UpdateAccount"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmOptionsEmailAccount::ApplyDefaultSender()
{
    // An empty field leaves its default alone: the dialog never clears one.
    const QString section = QStringLiteral("preferences");
    if (!txtName->text().isEmpty()) {
        IniFile::Write(gstrIniFile, section, QStringLiteral("emailname"), txtName->text());
        // The in-memory globals are updated along with the ini file, so the new default applies in
        // the running session.
        gstrSenderName = txtName->text();
    }
    if (!txtEmailAddress->text().isEmpty()) {
        IniFile::Write(gstrIniFile, section, QStringLiteral("emailaddress"), txtEmailAddress->text());
        gstrSenderAddress = txtEmailAddress->text();
    }
}

void frmOptionsEmailAccount::cmdOK_Click()
{
    if (!ValidateAccount())
        return;
    // A refused secret store or a failed write keeps the dialog open with what was typed, and
    // nothing else of the confirmation runs.
    QString rowPassword;
    if (!PlacePassword(rowPassword))
        return;
    // For example, a new account (id 0) is inserted and gets id 17; if a later step keeps the
    // dialog open, the next OK updates row 17.
    const bool saved = lngAccountID == 0 ? AddAccount(lngAccountID, rowPassword) : UpdateAccount(lngAccountID, rowPassword);
    if (!saved)
        return;
    // The opener's list is refreshed right after the save, so it reflects the stored row even if
    // the default-sender step fails.
    if (m_listChanged)
        m_listChanged();
    if (chkDefaultAccount->isChecked()) {
        // The account is already saved at this point; a failed ini write keeps the dialog open,
        // and the combo refresh and unload are skipped.
        if (!Guarded(QStringLiteral("cmdOK_Click"), [this] { ApplyDefaultSender(); }))
            return;
    }
    // Refreshes the mailbox command bar's account combo, so a new or renamed description appears
    // there.
    frmPop3List::InitAccountCombo();
    Unload();
}
