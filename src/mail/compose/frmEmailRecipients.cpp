/*
 * Builds a recipient picker with three sources (the active filter, one mailing list, one typed
 * address), each with its own "+" button. Every button handler turns its source into a token and
 * passes it to AppendToken, which finds the open composer by name and sets its "txtTo" field to
 * what RecipientPicking::Append returns for the current text and that token. Form_Load fills the
 * mailing-list combo, keeping each list's ID as the item's data and its whole name under a second
 * role. A typed address is appended only when the archive knows a contact for it.
 */
#include "mail/compose/frmEmailRecipients.h"

#include "common/ui/modCommonWindows.h"
#include "mail/compose/RecipientPicking.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "settings/modQuorvantaArchive.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One above Qt::UserRole, where addItem stores the list's ID, so the whole name and the ID are
// kept apart on the same item.
constexpr int kWholeNameRole = Qt::UserRole + 1;

// Builds a small "+" button for one source; the name given becomes its object name.
QPushButton *PlusButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("+"), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps the button from becoming the default button when it gets focus.
    button->setAutoDefault(false);
    // Almost square: with a height hint of 23 the width is 31.
    button->setFixedWidth(button->sizeHint().height() + 8);
    return button;
}

// One of the three sources: its caption, its hint, what the user picks and the "+" button.
QGroupBox *Source(QWidget *parent, const QString &caption, const QString &hint, QWidget *input, QPushButton *add)
{
    auto *box = new QGroupBox(caption, parent);
    auto *layout = new QGridLayout(box);
    auto *label = new QLabel(hint, box);
    label->setWordWrap(true);
    layout->addWidget(label, 0, 0, 1, 2);
    if (input)
        layout->addWidget(input, 1, 0);
    // With an input the button goes in row 1, column 1, beside it; without one (the filter source)
    // it goes in row 0, column 2, beside the hint, which spans columns 0 and 1.
    layout->addWidget(add, input ? 1 : 0, input ? 1 : 2, Qt::AlignRight);
    layout->setColumnStretch(0, 1);
    return box;
}

} // namespace

frmEmailRecipients::frmEmailRecipients()
    : Form(QStringLiteral("frmEmailRecipients"))
{
    setWindowTitle(QStringLiteral("Selezione destinatari"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    cmdInsertFilter = PlusButton(this, "cmdInsertFilter");
    cmdInsertMailingList = PlusButton(this, "cmdInsertMailingList");
    cmdInsertEmail = PlusButton(this, "cmdInsertEmail");
    cboMailingList = new QComboBox(this);
    cboMailingList->setObjectName(QStringLiteral("cboMailingList"));
    cboMailingList->setEditable(false);
    txtEmail = new QLineEdit(this);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        QStringLiteral("La lista dei destinatari può essere costruita selezionando elementi dai seguenti insiemi:"), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(Source(this, QStringLiteral("Filtro"),
                             QStringLiteral("Inserisce i contatti attualmente selezionati dal filtro attivo"), nullptr,
                             cmdInsertFilter));
    layout->addWidget(Source(this, QStringLiteral("Mailing List"),
                             QStringLiteral("Selezionare un elemento per volta e cliccare sul tasto '+'"), cboMailingList,
                             cmdInsertMailingList));
    layout->addWidget(Source(this, QStringLiteral("Email specifica"),
                             QStringLiteral("Digitare un indirizzo email e cliccare sul tasto '+'"), txtEmail,
                             cmdInsertEmail));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // The window keeps the layout's height, and its width is at least 420 pixels.
    setFixedSize(qMax(sizeHint().width(), 420), sizeHint().height());

    setCancelButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdInsertFilter, &QPushButton::clicked, this, [this] { cmdInsertFilter_Click(); });
    connect(cmdInsertMailingList, &QPushButton::clicked, this, [this] { cmdInsertMailingList_Click(); });
    connect(cmdInsertEmail, &QPushButton::clicked, this, [this] { cmdInsertEmail_Click(); });
}

frmEmailRecipients *frmEmailRecipients::Open()
{
    frmEmailRecipients *picker = Forms::get<frmEmailRecipients>();
    picker->Show();
    return picker;
}

void frmEmailRecipients::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    // Without its lists the picker still serves the filter and single addresses.
    Guarded(QStringLiteral("Form_Load"), [this] {
        for (const RecipientPicking::MailingList &list : RecipientPicking::MailingLists()) {
            // The entry shows the start of a long name; the recipients take the whole of it.
            cboMailingList->addItem(ShownStart(list.name), list.mailingListID);
            // count() - 1 is the index of the item just added.
            cboMailingList->setItemData(cboMailingList->count() - 1, list.name, kWholeNameRole);
        }
    });
    // Starts with no list picked, so "+" does nothing until the user picks one.
    cboMailingList->setCurrentIndex(-1);
}

// The composer is looked up again on every call, so the picker keeps working after the composer is
// closed and opened again.
void frmEmailRecipients::AppendToken(const QString &token)
{
    Form *composer = Forms::find(QStringLiteral("frmEmail"));
    auto *txtTo = composer ? composer->findChild<QLineEdit *>(QStringLiteral("txtTo")) : nullptr;
    if (txtTo)
        txtTo->setText(RecipientPicking::Append(txtTo->text(), token));
}

void frmEmailRecipients::cmdInsertFilter_Click()
{
    AppendToken(RecipientPicking::FilterToken);
}

void frmEmailRecipients::cmdInsertMailingList_Click()
{
    // The whole name, not the shortened text in the combo; with no item picked (index -1) the data
    // is invalid and this gives an empty string.
    const QString name = cboMailingList->currentData(kWholeNameRole).toString();
    if (name.isEmpty())
        return;
    AppendToken(name);
}

void frmEmailRecipients::cmdInsertEmail_Click()
{
    Guarded(QStringLiteral("cmdInsertEmail_Click"), [this] {
        const QString typed = txtEmail->text();
        // A blank or whitespace-only entry is ignored without a message.
        if (typed.trimmed().isEmpty())
            return;
        // -1 means no archived contact has this address; the message shows the text as typed and
        // nothing is appended.
        if (modQuorvanta::GetContactIDFromEmail(typed.trimmed()) == -1) {
            MsgBox(QStringLiteral("L'indirizzo email specificato:  ") + QStringLiteral("\r\n") + typed + QStringLiteral("\r\n")
                       + QStringLiteral("non è registrato nell'archivio. ") + QStringLiteral("\r\n")
                       + QStringLiteral("E' possibile utilizzare per l'invio solo email presenti in archivio"),
                   vbExclamation);
            return;
        }
        AppendToken(typed);
    });
}
