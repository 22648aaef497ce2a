// The main window: the frame of the section views and the host of the one command bar that
// carries every menu, tool bar, the side bar and the status band.
#pragma once
#include "platform/TimerChecks.h"
#include "shell/ShellWindow.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class CommandBar;
class Form;
class ProgressBar;
class QMdiArea;
class QTimer;

class frmMain : public QMainWindow, public ShellWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    CommandBar *ActiveBar21() const override { return m_bar; }
    ProgressBar *ProgressMain() const override { return m_progress; }
    void SetMainEnabled(bool enabled) override { setEnabled(enabled); }
    QWidget *MainWidget() override { return this; }
    QMdiArea *mdiArea() const { return m_mdi; }
    QTimer *TimerTask() const { return m_timerTask; }
    QTimer *TimerContactAlarm() const { return m_timerContactAlarm; }

    // The load sequence: command-bar look, global objects, first status text, timers, first
    // child window. Start-up runs it once after creating the window.
    void MDIForm_Load();

    // The caption of the working archive, " Quorvanta - [<file name>]" (empty brackets without
    // one). Start-up sets it before the first child window opens, and every change of the
    // archive sets it again.
    void SetArchiveCaption();

    // Writes a text into the status tool "status" of band "sbStatusBar" and shows it at once.
    void SetStatusText(const QString &text) override;
    void SetSectionStatusText(QWidget *section, const QString &text) override;

    // Look-ups of the e-mail history command; 0 and the empty text when nothing is found or the
    // archive fails (the failure is shown).
    qint32 GetContactEmailCount(const QString &address);
    QString GetContactEmail(qint64 contactId);

    // The contact-reminder check, run by TimerContactAlarm. An archive failure leaves it (QvError)
    // for the timer to report.
    void ContactAlarm();

    // Commands of the command bar that the main window runs itself.
    void ShowContactList();
    void ShowFilterForm();
    void ContactFilterOn();
    void ContactFilterOff();
    void OpenArchive();
    void SaveArchiveAs();
    void CompactDB();
    void HelpManual();
    void HelpVersions();
    void HelpWebSupport();
    void ContactImport();

    // Leaves exactly this one of the seven section tool bars visible.
    void ShowSectionToolBar(const QString &toolBar);
    // The section switch: the section's tool bar, then its window (opened through `open` when it
    // is not open yet) brought forward and focused, all in one repaint under the hourglass.
    void SwitchSection(const QString &toolBar, const QString &windowName, const std::function<Form *()> &open = {});

    // The command names BarToolClick knows, in the order it tests them.
    static QStringList BarCommandNames();

    // The command bar's close notification: asks the exit question and keeps the answer for the
    // close query of the same close, which then does not ask again.
    void ActiveBar21_Close(bool &cancel);

public Q_SLOTS:
    // Every click on a tool of the command bar, by the tool's name.
    void BarToolClick(const QString &toolName);
    // A user's choice in a combo tool of the command bar.
    void ActiveBar21_ComboSelChange(const QString &toolName);
    // The bar's further tool notification; only the POP3 password tool reacts.
    void ActiveBar21_ToolEvent(const QString &toolName);
    void TimerTask_Timer();
    void TimerContactAlarm_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // One command of the bar: its tool name and what it runs.
    struct BarCommand {
        const char *name;
        void (*run)(frmMain &);
    };
    static const QList<BarCommand> &BarCommands();

    // The exit question and the end of the program; true keeps the window open.
    bool MDIForm_QueryUnload();
    void ToggleView(const QString &toolName, const QString &bandName);
    void ShowContactEmailHistory();
    // A section view became the active child window: the status band shows its own text.
    void SectionActivated(QWidget *section);

    CommandBar *m_bar = nullptr;
    ProgressBar *m_progress = nullptr;
    QMdiArea *m_mdi = nullptr;
    QTimer *m_timerTask = nullptr;
    QTimer *m_timerContactAlarm = nullptr;
    QPointer<Form> fContactAlarmForm;   // the reminder pop-up the check created last
    QPointer<QWidget> m_statusSection;  // the section view whose text the status band took last
    bool m_exitAsked = false;           // the bar's close event asked the exit question ...
    bool m_exitCancel = false;          // ... and this was the answer
    bool m_closeAfterRun = false;       // the exit waits for a send run that is stopping
    TimerChecks m_reminderChecks;   // both reminder checks: one box for a lasting fault

};
