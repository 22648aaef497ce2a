// The pop-up of a due contact reminder: the contact, the subject, a button that opens the
// contact card, and a postpone choice that "Chiudi" applies to the stored due date.
#pragma once
#include "platform/ui/Form.h"

#include <QDateTime>

class QComboBox;
class QLabel;
class QPushButton;

class frmContactAlarm : public Form
{
    Q_OBJECT

public:
    frmContactAlarm();

    qint64 ContactAlarmID = 0;
    qint64 ContactID = 0;

    // The check's way in: a new pop-up for the reminder, filled from the archive and shown.
    static frmContactAlarm *Open(qint64 contactAlarmId, qint64 contactId);

    // Minutes added by each postpone choice, by position (0: the empty choice).
    static int ChoiceMinutes(int index);

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowAlarm();
    void AlertOffset(qint32 minutes);
    void cmdClose_Click();
    void cmdContact_Click();

    QDateTime m_alarmDate;   // the due date as read when the pop-up opened; invalid until read
    QString m_subject;

    QLabel *lblContactName = nullptr;
    QLabel *lblMessage = nullptr;
    QComboBox *cboAlert = nullptr;
    QPushButton *cmdContact = nullptr;
    QPushButton *cmdClose = nullptr;
};
