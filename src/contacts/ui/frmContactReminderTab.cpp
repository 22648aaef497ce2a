// The contact card's tab "Promemoria": the contact's one reminder, read when the card loads and
// written with every save of the card.
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactWidgets.h"

#include "contacts/store/cContactAlarm.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace frmContactWidgets;

// Builds the Promemoria page as a grid. Rows 0 and 1 hold the labels and the two text areas, and
// row 2 holds a row spanning both columns with the day picker, the hour picker, the tick box and
// the clear button. The tab's toggle wiring is set up last.
QWidget *frmContact::buildReminder()
{
    auto *page = named(new QWidget, QStringLiteral("fraReminder"));
    auto *layout = new QGridLayout(page);
    // Both text areas get the same always-on scroll bar and wrapping of long runs, so subject and
    // result behave alike.
    auto textArea = [page](const QString &name) {
        auto *box = named(new QPlainTextEdit(page), name);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        WrapLongRunsAnywhere(box);
        return box;
    };
    txtAlarmSubject = textArea(QStringLiteral("txtAlarmSubject"));
    txtAlarmResult = textArea(QStringLiteral("txtAlarmResult"));
    layout->addWidget(named(new QLabel(QStringLiteral("Oggetto:"), page), QStringLiteral("lblAlarmSubject")), 0, 0,
                      Qt::AlignTop);
    layout->addWidget(txtAlarmSubject, 0, 1);
    layout->addWidget(named(new QLabel(QStringLiteral("Esito:"), page), QStringLiteral("lblAlarmResult")), 1, 0,
                      Qt::AlignTop);
    layout->addWidget(txtAlarmResult, 1, 1);

    dtpAlarmDay = named(new QDateEdit(page), QStringLiteral("dtpAlarmDay"));
    dtpAlarmDay->setCalendarPopup(true);
    // The hour picker starts at midnight, and "H.mm" shows the hour without a leading zero, e.g.
    // 9.05.
    dtpAlarmHour = named(new QTimeEdit(QTime(0, 0), page), QStringLiteral("dtpAlarmHour"));
    dtpAlarmHour->setDisplayFormat(QStringLiteral("H.mm"));
    chkAlarm = named(new QCheckBox(QStringLiteral("Abilita allarme"), page), QStringLiteral("chkAlarm"));
    cmdAlarmClear = named(new QPushButton(QStringLiteral("Cancella"), page), QStringLiteral("cmdAlarmClear"));
    auto *row = new QHBoxLayout;
    row->addWidget(named(new QLabel(QStringLiteral("Promemoria:"), page), QStringLiteral("lblAlarmDay")));
    row->addWidget(dtpAlarmDay);
    row->addWidget(dtpAlarmHour);
    row->addWidget(chkAlarm);
    row->addStretch(1);
    row->addWidget(cmdAlarmClear);
    layout->addLayout(row, 2, 0, 1, 2);

    // Loading a ticked reminder ticks the box too: the pickers follow the box however it changes.
    connect(chkAlarm, &QCheckBox::toggled, this, [this](bool on) {
        dtpAlarmDay->setEnabled(on);
        dtpAlarmHour->setEnabled(on);
    });
    connect(cmdAlarmClear, &QPushButton::clicked, this, &frmContact::cmdAlarmClear_Click);
    return page;
}

// The explicit disabling is needed here: unticking a box that is already unticked emits no toggled
// signal, so the connected lambda would leave the pickers as they were.
void frmContact::ResetAlarm()
{
    txtAlarmSubject->clear();
    txtAlarmResult->clear();
    chkAlarm->setChecked(false);
    dtpAlarmDay->setDateTime(QDateTime::currentDateTime());
    dtpAlarmHour->setTime(QTime(0, 0));
    dtpAlarmDay->setEnabled(false);
    dtpAlarmHour->setEnabled(false);
}

void frmContact::LoadAlarm()
{
    // A contact not yet stored (id 0) has no reminder to read, so the tab keeps what it already
    // shows.
    if (m_contactId == 0)
        return;
    try {
        ArchiveConnection cn;
        const std::optional<cContactAlarm> alarm = cContactAlarm::ForContact(cn, m_contactId);
        // With no reminder row, the tab keeps the state it had, e.g. the one ResetAlarm set.
        if (!alarm)
            return;
        SetLongPlainText(txtAlarmSubject, alarm->Subject.toString());
        SetLongPlainText(txtAlarmResult, alarm->Result.toString());
        chkAlarm->setChecked(alarm->AlarmOn);
        // Set directly for the same reason as in ResetAlarm: ticking a box to the state it already
        // has emits nothing.
        dtpAlarmDay->setEnabled(alarm->AlarmOn);
        dtpAlarmHour->setEnabled(alarm->AlarmOn);
        // Without a moment, the pickers keep their earlier values, e.g. today and midnight after
        // ResetAlarm.
        if (const std::optional<QDateTime> due = alarm->AlarmMoment()) {
            dtpAlarmDay->setDate(due->date());
            dtpAlarmHour->setTime(due->time());
        }
    } catch (...) {
        // The error is only reported, so the card still opens with whatever part of the tab was
        // filled.
        ReportError(QStringLiteral("LoadAlarm"), CurrentErrorDescription(std::current_exception()));
    }
}

// Writes the whole reminder from the widgets on every save, ticked or not. It uses the connection
// the caller passes, which in Update is the one holding the save's transaction.
void frmContact::SaveAlarm(const ArchiveConnection &cn)
{
    cContactAlarm alarm;
    // Takes the record's id, not m_contactId: for a new contact, Update copies the id into
    // m_contactId only after the commit.
    alarm.ContactID = m_contact->ContactID;
    alarm.AlarmOn = chkAlarm->isChecked();
    // The day from the day picker and the time from the hour picker become one moment, e.g. that
    // day at 9.05.
    alarm.AlarmDate = QDateTime(dtpAlarmDay->date(), dtpAlarmHour->time());
    alarm.Subject = LongPlainText(txtAlarmSubject);
    alarm.Result = LongPlainText(txtAlarmResult);
    try {
        alarm.Save(cn);
    } catch (...) {
        ReportError(QStringLiteral("SaveAlarm"), CurrentErrorDescription(std::current_exception()));
        // Reported here with this step's name. The empty QvError then makes Update roll back
        // without reporting a second time, because Update reports only non-empty descriptions.
        throw QvError(QString());
    }
}

void frmContact::cmdAlarmClear_Click()
{
    Guarded(QStringLiteral("cmdAlarmClear_Click"), [this] {
        if (MsgBox(QStringLiteral("Confermi cancellazione promemoria? "), vbYesNo | vbQuestion | vbDefaultButton1,
                   QStringLiteral("Cancellazione promemoria"))
            != vbYes)
            return;
        // Nothing is written now: the card's next save deletes the row.
        txtAlarmSubject->clear();
        txtAlarmResult->clear();
        // Unticking emits toggled, which disables the pickers; their date and time stay as they
        // are.
        chkAlarm->setChecked(false);
    });
}
