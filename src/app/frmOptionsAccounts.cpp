// The options window's tab "Posta elettronica": the e-mail accounts of the archive, the
// attachment folder and the outgoing-mail server.
#include "app/frmOptions.h"

#include "app/OptionsLayout.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "mail/pop3/frmOptionsEmailAccount.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace OptionsLayout;

namespace {

// After the account dialog saved: the list shows the accounts again while this window is open.
void ReloadAccountList()
{
    // The check comes first so the callback acts only when the options window is loaded. If the
    // account editor saves while it is closed, nothing is refilled.
    if (Forms::isLoaded(QStringLiteral("frmOptions")))
        Forms::get<frmOptions>()->LoadEmailAccountList();
}

} // namespace

// The account list takes extended selection so that Rimuovi can delete several accounts at once.
// Double-click and click-on-empty-space handling come from the event filter on the list's
// viewport.
void frmOptions::buildMail()
{
    auto *page = new QWidget;
    QVBoxLayout *tab = newPage(page);

    QVBoxLayout *g = addGroup(tab, QStringLiteral("Account di posta"), QStyle::SP_DirOpenIcon);
    auto *r = new QHBoxLayout;
    g->addLayout(r);
    m_lvwAccount = new QTreeWidget(page);
    m_lvwAccount->setObjectName(QStringLiteral("lvwAccount"));
    m_lvwAccount->setRootIsDecorated(false);
    m_lvwAccount->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lvwAccount->setMinimumHeight(90);
    ShownStartDelegate::Install(m_lvwAccount);
    // Mouse events reach the tree's viewport, not the tree itself, so the filter has to watch the
    // viewport for eventFilter to see releases and double-clicks.
    m_lvwAccount->viewport()->installEventFilter(this);
    r->addWidget(m_lvwAccount, 1);
    auto *buttons = new QVBoxLayout;
    // Wires each account button to a frmOptions member through a member-function pointer, then
    // stacks it in the column to the right of the list.
    const auto accountButton = [&](const QString &name, const QString &caption, void (frmOptions::*handler)()) {
        QPushButton *b = button(name, caption, page);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(b);
    };
    accountButton(QStringLiteral("cmdAccountAdd"), QStringLiteral("Aggiungi"), &frmOptions::cmdAccountAdd_Click);
    accountButton(QStringLiteral("cmdAccountProperty"), QStringLiteral("Proprietà"), &frmOptions::cmdAccountProperty_Click);
    accountButton(QStringLiteral("cmdAccountDelete"), QStringLiteral("Rimuovi"), &frmOptions::cmdAccountDelete_Click);
    buttons->addStretch(1);
    r->addLayout(buttons);

    g = addGroup(tab, QStringLiteral("Cartella per allegati"), QStyle::SP_DirIcon);
    r = new QHBoxLayout;
    g->addLayout(r);
    m_txtPop3AttachDir = lineEdit(QStringLiteral("txtPop3AttachDir"), page);
    r->addWidget(m_txtPop3AttachDir, 1);
    QPushButton *cmdSelectDir = button(QStringLiteral("cmdSelectDir"), QStringLiteral("Seleziona..."), page);
    connect(cmdSelectDir, &QPushButton::clicked, this, [this] { cmdSelectDir_Click(); });
    r->addWidget(cmdSelectDir);

    g = addGroup(tab, QStringLiteral("Posta in uscita"), QStyle::SP_ArrowRight);
    auto *form = new QFormLayout;
    m_txtSMTP = lineEdit(QStringLiteral("txtSMTP"), page);
    // An example only: an empty box is stored empty, and the mail exchanger is then looked up.
    m_txtSMTP->setPlaceholderText(QStringLiteral("192.168.0.1"));
    m_txtSMTPuser = lineEdit(QStringLiteral("txtSMTPuser"), page);
    m_txtSMTPpwd = lineEdit(QStringLiteral("txtSMTPpwd"), page);
    m_txtSMTPpwd->setEchoMode(QLineEdit::Password);
    m_txtSMTPpwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // "*"
    auto *password = new QHBoxLayout;
    password->addWidget(m_txtSMTPpwd, 1);
    QPushButton *cmdShowHidePwd = button(QStringLiteral("cmdShowHidePwd"), QStringLiteral("*"), page);
    // Setting the width to the button's height hint makes the show/hide button roughly square.
    cmdShowHidePwd->setFixedWidth(cmdShowHidePwd->sizeHint().height());
    connect(cmdShowHidePwd, &QPushButton::clicked, this, [this] { cmdShowHidePwd_Click(); });
    password->addWidget(cmdShowHidePwd);
    form->addRow(QStringLiteral("Server SMTP:"), m_txtSMTP);
    form->addRow(QStringLiteral("Nome utente:"), m_txtSMTPuser);
    form->addRow(QStringLiteral("Password:"), password);
    g->addLayout(form);
    // The note stays hidden until Form_Load shows it, which happens only when SmtpPassword reports
    // the fallback storage.
    m_lblPasswordFallback = label(
        QStringLiteral("Nessun portachiavi del desktop disponibile: la password è conservata nel file di "
                       "configurazione Quorvanta.ini, leggibile solo dal proprietario del file."),
        page, true);
    m_lblPasswordFallback->setObjectName(QStringLiteral("lblPasswordFallback"));
    m_lblPasswordFallback->setVisible(false);
    g->addWidget(m_lblPasswordFallback);

    tab->addStretch(1);
    m_tab->addTab(page, QStringLiteral("Posta elettronica"));
}

// Called by Form_Load, by cmdAccountDelete_Click after a delete, and by ReloadAccountList after
// the account editor saves.
void frmOptions::LoadEmailAccountList()
{
    m_lvwAccount->clear();
    m_lvwAccount->setColumnCount(1);
    m_lvwAccount->setHeaderLabels({QStringLiteral("Account in uso")});
    // The single column takes 99% of the viewport width, for example 396 pixels of a 400-pixel
    // viewport.
    m_lvwAccount->setColumnWidth(0, m_lvwAccount->viewport()->width() * 99 / 100);
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT accountID, description FROM tab_eMailAccount ORDER BY accountID"));
        while (q.next()) {
            // The row shows the description, while the key keeps the accountID followed by " ID".
            // ItemKeyId later reads the number back from that key for delete and edit.
            auto *item = new ListViewItem(m_lvwAccount, {q.value(1).toString()});
            SetItemKey(item, q.value(0).toString() + QStringLiteral(" ID"));
        }
    } catch (...) {
        ReportError(QStringLiteral("LoadEmailAccountList"), CurrentErrorDescription(std::current_exception()));
    }
}

// ids is a comma-separated list of account numbers, parsed here into a parameter for the IN
// clause. The result is true when the statement ran, even if it deleted zero rows; after a
// reported error it is false.
bool frmOptions::DeleteSelectedAccounts(const QString &ids)
{
    try {
        ArchiveConnection cn;
        const qint64 deleted = ArchiveExec(cn, QStringLiteral("DELETE FROM tab_eMailAccount WHERE accountID ") + IdListIn(),
                                           {IdListValue(ParseIdList(ids))});
        MsgBox(QStringLiteral("Account eliminati: ") + QString::number(deleted), vbExclamation);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("DeleteSelectedAccounts"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmOptions::cmdAccountDelete_Click()
{
    // With nothing selected the button does nothing and asks nothing.
    const QList<QTreeWidgetItem *> selected = m_lvwAccount->selectedItems();
    if (selected.isEmpty())
        return;
    QStringList ids;
    for (const QTreeWidgetItem *item : selected)
        ids << QString::number(ItemKeyId(item));
    // The default button is No, so pressing Enter on the question keeps the accounts.
    if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema gli account selezionati ? "),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma eliminazione ")) != vbYes)
        return;
    WaitCursor wait;
    // The ids are joined with ", " only to be parsed again by DeleteSelectedAccounts; for example,
    // keys "3 ID" and "7 ID" become "3, 7".
    if (DeleteSelectedAccounts(ids.join(QStringLiteral(", ")))) {
        LoadEmailAccountList();
        // The POP3 list's account combo is refilled as well, so it no longer offers the deleted
        // accounts.
        frmPop3List::InitAccountCombo();
        wait.release();
    } else {
        // The wait cursor is released before the error box, so the box is not shown under a busy
        // cursor.
        wait.release();
        MsgBox(QStringLiteral("Impossibile eliminare gli account selezionati!"), vbCritical);
    }
}

void frmOptions::cmdAccountAdd_Click()
{
    Guarded(QStringLiteral("cmdAccountAdd_Click"), [] {
        // EditingMode is set before Open; it is false here and true in cmdAccountProperty_Click.
        // Id 0 is passed in place of an account id.
        gobjViewFilter->EditingMode = false;
        frmOptionsEmailAccount::Open(0, ReloadAccountList);
    });
}

void frmOptions::cmdAccountProperty_Click()
{
    // The account comes from the current item, not from the selection. The item is checked again
    // inside the guarded call, where a missing one gives id 0.
    if (!m_lvwAccount->currentItem())
        return;
    Guarded(QStringLiteral("cmdAccountProperty_Click"), [this] {
        gobjViewFilter->EditingMode = true;
        const QTreeWidgetItem *current = m_lvwAccount->currentItem();
        frmOptionsEmailAccount::Open(current ? ItemKeyId(current) : 0, ReloadAccountList);
    });
}

void frmOptions::lvwAccount_DblClick()
{
    // m_listMousePos comes from the release of the first click, which eventFilter records before
    // the double-click event arrives. A double-click on a row therefore opens that account, and
    // one on empty space adds a new account.
    if (m_lvwAccount->itemAt(m_listMousePos))
        cmdAccountProperty_Click();
    else
        cmdAccountAdd_Click();
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lvwAccount->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_listMousePos = static_cast<QMouseEvent *>(event)->position().toPoint();
            // A release over empty space clears the selection, which leaves Rimuovi with nothing
            // to delete.
            if (!m_lvwAccount->itemAt(m_listMousePos))
                m_lvwAccount->clearSelection();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            lvwAccount_DblClick();
        }
    }
    // Every event is passed on to Form::eventFilter, so the tree still gets its clicks and
    // selection after the position is recorded.
    return Form::eventFilter(watched, event);
}

void frmOptions::cmdShowHidePwd_Click()
{
    // Switches between hidden and plain text on each click; the next Form_Load does not reset the
    // mode.
    m_txtSMTPpwd->setEchoMode(m_txtSMTPpwd->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                               : QLineEdit::Password);
}
