/*
 * Runs the shared life of a lookup card. The constructor makes the two buttons, Form_Load disables
 * the opener list and reads the record or clears the id for a new one, and Conferma validates,
 * adds or updates, then refills the opener. The id is a reference into the derived card, so the id
 * that OpenModal sets before the load is the one LoadRecord reads and AddRecord fills in.
 */
#include "contacts/ui/LookupRecordCard.h"

#include "contacts/ui/LookupListWindow.h"
#include "platform/ErrorReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

LookupRecordCard::LookupRecordCard(const Setup &setup, qint64 &id)
    : Form(setup.form), m_setup(setup), m_id(id)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cmdOK = new QPushButton(QStringLiteral("Conferma"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

QHBoxLayout *LookupRecordCard::OkCloseRow()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    return buttons;
}

void LookupRecordCard::EnableOkOnEdit(std::initializer_list<QWidget *> boxes)
{
    const auto changed = [this] { cmdOK->setEnabled(true); };
    for (QWidget *box : boxes) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            connect(line, &QLineEdit::textChanged, this, changed);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
            connect(text, &QPlainTextEdit::textChanged, this, changed);
    }
}

Form *LookupRecordCard::Opener() const
{
    // Without an opener name no lookup is tried, and the card works with no list behind it.
    return m_setup.opener.isEmpty() ? nullptr : Forms::find(m_setup.opener);
}

void LookupRecordCard::Form_Load()
{
    if (!m_setup.opener.isEmpty()) {
        if (Form *list = Opener())
            list->setEnabled(false);
        // The wait cursor of the list's double-click ends where the card appears.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    PrepareLoad();
    if (gobjViewFilter && gobjViewFilter->EditingMode) {
        setWindowTitle(m_setup.captionEdit);
        LoadRecord(m_id);
    } else {
        setWindowTitle(m_setup.captionNew);
        // A new record starts at id 0, which cmdOK_Click takes as the sign to add rather than
        // update.
        m_id = 0;
    }
    // Conferma starts available whatever loading the fields did; on a card that stays open, only a
    // save disables it.
    cmdOK->setEnabled(true);
    FinishLoad();
    FocusFirstField();
}

void LookupRecordCard::FocusFirstField()
{
    // The buttons are made before the card's own fields, so the window would open with the focus
    // on "Conferma": typed text would be lost and a space would press it.
    for (QWidget *next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        // Skips the two buttons, fields that refuse Tab focus, and disabled or hidden fields; if
        // none qualifies, the focus stays where Qt put it.
        if (next != cmdOK && next != cmdClose && (next->focusPolicy() & Qt::TabFocus) && next->isEnabledTo(this)
            && next->isVisibleTo(this)) {
            next->setFocus();
            return;
        }
    }
}

void LookupRecordCard::Form_Unload()
{
    // Form_Load disabled the list, so it is enabled again whichever way the card closes.
    if (Form *list = Opener())
        list->setEnabled(true);
}

void LookupRecordCard::RefreshOpener()
{
    // Only a LookupListWindow can be refilled; an opener of another type is left as it is.
    if (auto *list = qobject_cast<LookupListWindow *>(Opener()))
        list->MakeLvwContents();
}

void LookupRecordCard::cmdOK_Click()
{
    if (!ValidateRecord())
        return;
    // AddRecord writes the new id into m_id, the card's own member, so a card that stays open
    // updates that record on the next Conferma instead of adding a second one.
    const bool saved = m_id == 0 ? AddRecord(m_id) : UpdateRecord(m_id);
    if (!saved)
        return;
    RefreshOpener();
    if (m_setup.staysOpen) {
        setWindowTitle(m_setup.captionEdit);
        cmdOK->setEnabled(false);
    } else {
        Unload();
    }
}
