// The send-progress window "Controllo stato invio": the run writes its labels, list and bar;
// the window itself only starts clean, lets the user stop the run after a question, and keeps
// the user from closing it silently while a run goes on. Closed during a run it is only hidden,
// so the run's writes still have their controls and the window can be shown again.
#pragma once
#include "mail/compose/SendHost.h"
#include "platform/Form.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class frmEmail;

class frmEmailSendProgress : public Form, public SendProgressView
{
    Q_OBJECT

public:
    frmEmailSendProgress();

    // SendProgressView.
    void StartState() override;
    void ClearStatus() override;
    void AddStatus(const QString &text) override;
    void SetTime(const QString &text) override;
    void SetErrors(const QString &text) override;
    void SetTimer(const QString &text) override;
    void SetProgress(const QString &text) override;
    void SetBar(int maximum, int value) override;
    int BarMaximum() const override;
    void SetCaption(const QString &text) override;
    void ShowTimeLeft(bool visible) override;
    void SetTimeLeft(const QString &text) override;
    void Finished() override;

    void cmdStop_Click();
    void cmdClose_Click();

    QGroupBox *fraStatus = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblErrors = nullptr;
    QLabel *lblTemporizzatore = nullptr;
    QLabel *lblProgress = nullptr;
    QListWidget *lstStatus = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblTimeLeft[2] = {nullptr, nullptr};
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdStop = nullptr;

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;

private:
    static frmEmail *Composer();
    bool AskStop();
    void StopSending();
};
