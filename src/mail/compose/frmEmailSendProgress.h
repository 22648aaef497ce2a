// The send-progress window "Controllo stato invio": the run writes its labels, list and bar;
// the window itself only starts clean, lets the user stop the run after a question, and keeps
// the user from closing it silently while a run goes on. Closed during a run it is only hidden,
// so the run's writes still have their controls and the window can be shown again.
//
// While a run goes on, its writes are kept and shown together a few times a second, and the
// status list keeps only its newest lines (the send log keeps them all): a message costs the
// window the same at the ten-thousandth as at the tenth. Once the run ends or the user stops it,
// every write is shown at once.
#pragma once
#include "mail/compose/SendHost.h"
#include "platform/ui/Form.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <optional>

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

    // Shows at once whatever the run wrote since the window was last brought up to date.
    void Flush();
    // The run is over: what it wrote is shown now, and any later write at once.
    void RunEnded();
    // The most lines lstStatus keeps.
    static constexpr int StatusLines = 500;
    // The least time between two updates of the window while a run writes to it.
    static constexpr int UpdateMs = 200;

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
    // A write kept for the next update: shown now when the window has not been updated for
    // UpdateMs, else when that time is up. Shown at once when no run is writing.
    void Written();

    // Writes not yet shown.
    struct Pending
    {
        std::optional<QString> time, errors, timer, progress, caption, timeLeft;
        std::optional<int> barValue;
        std::optional<bool> timeLeftShown;
        QStringList lines;   // the newest, at most StatusLines
    } m_pending;
    int m_barMaximum = 0;
    bool m_coalescing = false;   // a run is writing: from the start state to its end or stop
    QTimer m_update;
    QElapsedTimer m_sinceUpdate;
};
