/*
 * Frames the section views in an MDI area and hosts the command bar that the constructor builds
 * from MainCommandBarLayout. The constructor only creates the widgets; MDIForm_Load starts the
 * work by creating the global objects, starting the timers and opening the first child window. The
 * status band shows one text at a time. Each section view keeps the last text it wrote as a
 * property, and that text is restored when the view becomes active again. Two timers run the task
 * and contact reminder checks through one shared TimerChecks. Closing passes through closeEvent to
 * MDIForm_QueryUnload, which asks once or reuses the bar's answer, waits for a running send to
 * stop, and then shuts down in a fixed order.
 */
#include "app/frmMain.h"

#include "app/ArchiveCommands.h"
#include "app/MainCommandBarLayout.h"
#include "app/modQuorvanta.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/filter/frmFilter.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cContactAlarm.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactList.h"
#include "mail/compose/RunningSend.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/AppExit.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/Clock.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaArchive.h"
#include "settings/modQuorvantaSettings.h"
#include "tasks/ReminderPopUp.h"
#include "tasks/ReminderSound.h"
#include "tasks/cTask.h"
#include "tasks/frmContactAlarm.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

// SetStatusText silently drops its text when the bar has no band of this name.
const QString kStatusBand = QStringLiteral("sbStatusBar");
// Where a section view keeps the status text it wrote last.
const char *const kSectionStatus = "qvSectionStatus";

// Restores a window to its normal size and brings it forward with the focus.
void RestoreAndFocus(Form *form)
{
    // A form inside the MDI area is restored through its sub-window; a free-standing form is
    // restored directly. Show then brings it forward.
    if (QMdiSubWindow *sub = form->mdiSubWindow())
        sub->showNormal();
    else
        form->showNormal();
    form->Show();
    form->setFocus();
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvanta Tool"));
    setWindowState(Qt::WindowMaximized);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    Forms::setMdiArea(m_mdi);
    // The area reports activation with a null sub-window, for example when the last view closes;
    // that case is ignored so the status text stays as it was.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (sub)
            SectionActivated(sub->widget());
    });

    m_bar = new CommandBar(this);
    m_bar->setObjectName(QStringLiteral("ActiveBar21"));
    m_bar->build(MainCommandBarLayout::Bands(), MainCommandBarLayout::Collection());
    // One tool name can be placed on several bands, so the icon is set on every placement, not
    // just the first.
    for (const auto &[toolName, icon] : MainCommandBarLayout::ToolIcons()) {
        for (CommandBarTool *tool : m_bar->placements(toolName))
            tool->setIcon(icon);
    }
    // Start with only the standard section tool bar visible.
    ShowSectionToolBar(QStringLiteral("barStandard"));
    connect(m_bar, &CommandBar::toolClick, this, &frmMain::BarToolClick);
    connect(m_bar, &CommandBar::comboChange, this, &frmMain::ActiveBar21_ComboSelChange);

    m_progress = new ProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressMain"));
    m_progress->hide();

    // Both start ticking with the load.
    m_timerTask = new QTimer(this);
    m_timerTask->setObjectName(QStringLiteral("TimerTask"));
    // This 5000 ms value is replaced before start: MDIForm_Load sets the task timer to 65535 ms.
    // The task check therefore runs about every 65.5 s, while the contact check runs every 5 s.
    m_timerTask->setInterval(5000);
    connect(m_timerTask, &QTimer::timeout, this, &frmMain::TimerTask_Timer);
    m_timerContactAlarm = new QTimer(this);
    m_timerContactAlarm->setObjectName(QStringLiteral("TimerContactAlarm"));
    m_timerContactAlarm->setInterval(5000);
    connect(m_timerContactAlarm, &QTimer::timeout, this, &frmMain::TimerContactAlarm_Timer);
}

frmMain::~frmMain() = default;

void frmMain::MDIForm_Load()
{
    // This timer starts outside Guarded, so it is already running even if the guarded load stops
    // part-way.
    m_timerContactAlarm->start();
    Guarded(QStringLiteral("MDIForm_Load"), [this] {
        m_bar->setXPLook(gblnXPLook);
        modQuorvanta::CreateGlobalObjects();
        SetStatusText(QStringLiteral("Quorvanta"));
        m_timerTask->setInterval(65535);
        m_timerTask->start();
        // The timer's first tick would come 65.5 s after start, so the check is also called once
        // directly here.
        TimerTask_Timer();   // reminders already due pop up at start-up
        // A non-empty connection string means an archive is already open, so the contact list is
        // shown; otherwise the user is led through OpenArchive.
        if (!gstrConnectionString.isEmpty()) {
            frmContactList *list = Forms::get<frmContactList>();
            list->Show();
            list->setFocus();
        } else {
            OpenArchive();
        }
    });
}

void frmMain::SetArchiveCaption()
{
    setWindowTitle(ArchiveCommands::ArchiveCaption(gstrDbPath));
}

void frmMain::SetStatusText(const QString &text)
{
    if (!m_bar->hasBand(kStatusBand))
        return;
    m_bar->tool(kStatusBand, QStringLiteral("status"))->setCaption(text);
    // Refreshing the band shows the new caption immediately instead of at the next repaint.
    m_bar->band(kStatusBand)->refresh();
}

void frmMain::SetSectionStatusText(QWidget *section, const QString &text)
{
    // A null section still changes the band, but no text is stored for later reactivation.
    if (section)
        section->setProperty(kSectionStatus, text);
    SetStatusText(text);
}

void frmMain::SectionActivated(QWidget *section)
{
    // Only a change of view: the main window losing and regaining the focus (a dialog closed)
    // leaves whatever was written meanwhile.
    if (!section || section == m_statusSection)
        return;
    // Remembered so that a re-activation of the same view, such as after a dialog closes, does not
    // overwrite newer status text.
    m_statusSection = section;
    const QVariant own = section->property(kSectionStatus);
    // A view that has never written a text gets "Quorvanta", the same text the load writes.
    SetStatusText(own.isValid() ? own.toString() : QStringLiteral("Quorvanta"));
}

void frmMain::ShowSectionToolBar(const QString &toolBar)
{
    // Every section bar is visited, so at most one stays visible; a name outside the list hides
    // them all.
    for (const QString &name : MainCommandBarLayout::SectionToolBars())
        m_bar->band(name)->setVisible(name == toolBar);
}

void frmMain::TimerTask_Timer()
{
    m_reminderChecks.Run(QStringLiteral("TimerTask"), QStringLiteral("Alarm"), [] {
        // A fresh cTask is built on every tick for its Alarm check.
        cTask task;
        task.Alarm();
    });
}

void frmMain::TimerContactAlarm_Timer()
{
    m_reminderChecks.Run(QStringLiteral("TimerContactAlarm"), QStringLiteral("Alarm"), [this] { ContactAlarm(); });
}

void frmMain::ContactAlarm()
{
    // With no archive open there is nothing to check, and the tick does no work.
    if (gstrConnectionString.isEmpty())
        return;
    QList<cContactAlarm> due;
    {
        // The connection lives only inside this block, so it is released before any pop-up opens
        // or any sound plays.
        ArchiveConnection cn;
        due = cContactAlarm::Due(cn, Clock::Now());
    }
    for (const cContactAlarm &reminder : due) {
        // A reminder whose pop-up is already showing is skipped. Without this, a reminder that
        // stays due would open again and play its sound every 5 s.
        if (IsReminderShown(QStringLiteral("frmContactAlarm"), &frmContactAlarm::ContactAlarmID, reminder.ContactAlarmID))
            continue;
        try {
            // Only the most recently opened pop-up is kept; the QPointer becomes null when that
            // form is destroyed.
            fContactAlarmForm = frmContactAlarm::Open(reminder.ContactAlarmID, reminder.ContactID);
        } catch (...) {
            // A pop-up that cannot be shown still has its sound, and the run goes on.
        }
        // The sound plays once for each newly shown reminder, including one whose pop-up failed to
        // open.
        PlayReminderSound();
    }
}

void frmMain::ActiveBar21_ComboSelChange(const QString &toolName)
{
    Guarded(QStringLiteral("ActiveBar21_ComboSelChange"), [&] {
        // The account combo lives on the POP3 band; its chosen item's data is passed on as the
        // account.
        if (toolName == QLatin1String("miPop3CboAccount")) {
            // Only the band changes: the mailbox window is not loaded for it.
            frmPop3List::LoadAccountDetails(m_bar->tool(QStringLiteral("barPop3"), toolName)->selectedItemData());
            return;
        }
        if (toolName == QLatin1String("miContactCboFilter")) {
            // The hourglass covers the relayout and the refiltering of the list below.
            WaitCursor wait;
            m_bar->recalcLayout();
            // Without a global view filter, only the bar's layout is recalculated.
            if (!gobjViewFilter)
                return;
            // The chosen source (item data -1 is the empty entry) replaces the whole condition.
            ContactQuery::ApplySourceChoice(*gobjViewFilter,
                                            m_bar->tool(QStringLiteral("barStandard"), toolName)->selectedItemData());
            Forms::get<frmContactList>()->SetFilter();
        }
    });
}

void frmMain::ActiveBar21_ToolEvent(const QString &toolName)
{
    if (toolName != QLatin1String("miPop3TxtPassword"))
        return;
    // Every placement of the password tool has its text replaced by "*".
    for (CommandBarTool *tool : m_bar->placements(toolName))
        tool->setText(QStringLiteral("*"));
}

qint32 frmMain::GetContactEmailCount(const QString &address)
{
    // A blank or whitespace-only address returns 0 without touching the archive.
    if (address.trimmed().isEmpty())
        return 0;
    try {
        ArchiveConnection cn;
        // The address is bound as a parameter to the "?" instead of being pasted into the SQL
        // text.
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(tab_eMailContact.eMailContactID) AS TotalEmail "
                                          "FROM tab_eMailContact WHERE tab_eMailContact.eMailRecipient = ?"),
                       {address});
        // An empty result gives 0; COUNT normally yields one row, so this is only a guard.
        return q.next() ? q.value(0).toInt() : 0;
    } catch (...) {
        // The error is reported here and not rethrown, so callers only ever see 0. The same holds
        // for GetContactEmail and its empty text.
        ReportError(QStringLiteral("GetContactEmailCount"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}

QString frmMain::GetContactEmail(qint64 contactId)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT email FROM tab_contact WHERE tab_contact.contactID = ?"), {contactId});
        return q.next() ? q.value(0).toString() : QString();
    } catch (...) {
        ReportError(QStringLiteral("GetContactEmail"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

void frmMain::ShowContactList()
{
    // An already loaded list is only restored and focused; it is not reloaded, and the status text
    // stays unchanged.
    if (modCommon::IsFormLoaded(QStringLiteral("frmContactList"))) {
        RestoreAndFocus(Forms::find(QStringLiteral("frmContactList")));
        return;
    }
    WaitCursor wait;
    // The text is written before the list is created, because the list's load does the slow
    // filling.
    SetStatusText(QStringLiteral("Caricamento contatti in corso..."));
    frmContactList *list = Forms::get<frmContactList>();   // its load fills it
    list->Show();
    list->setFocus();
}

void frmMain::ShowFilterForm()
{
    if (modCommon::IsFormLoaded(QStringLiteral("frmFilter"))) {
        RestoreAndFocus(Forms::find(QStringLiteral("frmFilter")));
        return;
    }
    WaitCursor wait;
    Forms::get<frmFilter>()->Show();
}

void frmMain::ContactFilterOn()
{
    // Does nothing without a filter, or when the filter is already on, so the list is not
    // refiltered for nothing.
    if (!gobjViewFilter || gobjViewFilter->FilterOn)
        return;
    gobjViewFilter->FilterOn = true;
    WaitCursor wait;
    Forms::get<frmContactList>()->SetFilter();
}

void frmMain::ContactFilterOff()
{
    if (!gobjViewFilter || !gobjViewFilter->FilterOn)
        return;
    gobjViewFilter->FilterOn = false;
    WaitCursor wait;
    Forms::get<frmContactList>()->SetFilter();
}

void frmMain::ActiveBar21_Close(bool &cancel)
{
    // Any answer other than Yes, including closing the box, cancels the close.
    cancel = MsgBox(QStringLiteral("Fine della sessione di lavoro? "), vbYesNo | vbQuestion | vbDefaultButton1,
                    QStringLiteral("Chiusura applicazione"), this)
             != vbYes;
    // The answer is kept so that MDIForm_QueryUnload, during the same close, uses it instead of
    // asking a second time.
    m_exitAsked = true;
    m_exitCancel = cancel;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Starts as "keep open", so if the query does not complete, the close event is ignored and the
    // window stays.
    bool keepOpen = true;
    Guarded(QStringLiteral("MDIForm_QueryUnload"), [&] { keepOpen = MDIForm_QueryUnload(); });
    if (keepOpen)
        event->ignore();
    else
        event->accept();
}

bool frmMain::MDIForm_QueryUnload()
{
    // The end is on its way, once the send run that holds it up has ended.
    if (m_closeAfterRun)
        return true;
    // The stored answer is used once and then cleared, so a later close asks the question again.
    if (m_exitAsked) {
        m_exitAsked = false;
        if (m_exitCancel)
            return true;
    } else if (MsgBox(QStringLiteral("Fine della sessione di lavoro? "), vbYesNo | vbQuestion | vbDefaultButton1,
                      QStringLiteral("Chiusura applicazione"), this)
               != vbYes) {
        return true;
    }
    // Even after a Yes, a running send blocks the shutdown at this point.
    if (RunningSend::IsRunning()) {
        // The archive stays open under the run until it has ended: its message in flight ends,
        // its history row is written and the server gets its QUIT; then the program ends.
        if (RunningSend::AskStopToClose(this, QStringLiteral("Chiusura applicazione"))) {
            m_closeAfterRun = true;
            // The callback clears the wait and pre-answers Yes, so the second close() passes
            // straight through to the shutdown below.
            RunningSend::StopThen(this, [this] {
                m_closeAfterRun = false;
                m_exitAsked = true;
                m_exitCancel = false;
                close();
            });
        }
        // This close is refused in both cases; if the user declines to stop the run, the program
        // simply keeps running.
        return true;
    }
    // Both timers stop before the global objects are released, so no reminder check ticks during
    // or after the release.
    m_timerTask->stop();
    m_timerContactAlarm->stop();
    modQuorvanta::ReleaseGlobalObjects();
    // A settings file that cannot be written must not keep the program open; the user is told
    // that the setting was not saved (the file itself stays as it was).
    try {
        // The current maximum number of contact results is written under
        // preferences/MaxContactResults.
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("MaxContactResults"),
                       QString::number(glngMaxContactResults));
    } catch (const QvError &e) {
        ReportError(QStringLiteral("MDIForm_QueryUnload"), e.description());
    }
    // The archive is closed last, after the settings write, and then the application exits with
    // code 0.
    Archive::Close();
    ApplicationExit(0);
    return false;
}
