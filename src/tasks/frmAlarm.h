// The pop-up of a due task reminder: the task's name, a button that opens the task card and one
// that closes the pop-up. One window for each due task; closing it changes nothing stored.
#pragma once
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class frmAlarm : public Form
{
    Q_OBJECT

public:
    frmAlarm();

    qint32 TaskID = 0;

    // Caption "Promemoria attività - scaduto" and the task's name as the message.
    void ShowAlert(const QString &alertMessage);

protected:
    void Form_Load() override;

private:
    void cmdOpenTask_Click();

    QLabel *Image1 = nullptr;
    QLabel *lblMessage = nullptr;
    QPushButton *cmdOpenTask = nullptr;
    QPushButton *cmdClose = nullptr;
};
