// What a send command needs of the composer that runs it, and of the progress window it
// writes to. The composer answers from its controls and variables; tests answer from a fixture.
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The send-progress window as a run writes it.
class SendProgressView
{
public:
    virtual ~SendProgressView() = default;
    // The state of a new run: empty status list and labels, Stop enabled, Close disabled.
    virtual void StartState() = 0;
    virtual void ClearStatus() = 0;                         // lstStatus
    virtual void AddStatus(const QString &text) = 0;        // lstStatus, scrolled to the new line
    virtual void SetTime(const QString &text) = 0;          // lblTime
    virtual void SetErrors(const QString &text) = 0;        // lblErrors
    virtual void SetTimer(const QString &text) = 0;         // lblTemporizzatore
    virtual void SetProgress(const QString &text) = 0;      // lblProgress
    virtual void SetBar(int maximum, int value) = 0;        // ProgressBar1, minimum 0
    virtual int BarMaximum() const = 0;
    virtual void SetCaption(const QString &text) = 0;
    virtual void ShowTimeLeft(bool visible) = 0;            // both lblTimeLeft labels
    virtual void SetTimeLeft(const QString &text) = 0;      // lblTimeLeft(1)
    virtual void Finished() = 0;                            // cmdStop disabled, cmdClose enabled
};

// The composer as a send command reads and drives it.
class SendHost
{
public:
    virtual ~SendHost() = default;

    // Fields, read when the run needs them (the body and the pause afresh for each message).
    virtual QString FromAddress() const = 0;     // txtFrom
    virtual QString FromName() const = 0;        // txtFromName
    virtual QString ToText() const = 0;          // txtTo
    virtual QString Subject() const = 0;         // txtSubject
    virtual bool IsHtml() const = 0;             // optEmailType(1)
    virtual QString Body() = 0;                  // the body as the save stores it
    virtual QStringList Attachments() const = 0; // lvwAttach, in order
    virtual bool Authenticate() const = 0;       // chkSMTPauth
    virtual bool Receipt() const = 0;            // chkConfermaRicezione
    virtual int PauseSeconds() const = 0;        // chkEmailInterval and txtEmailInterval; 0 when off
    virtual bool QuickSend() const = 0;          // blnQuickSend
    virtual QString BccName() const = 0;         // txtBccName
    virtual QString BccEmail() const = 0;        // txtBccEmail
    virtual qint64 EmailID() const = 0;          // lngEmailID
    virtual QString LogFile() const = 0;         // strLogFile

    // Variables shared with the progress window.
    virtual bool AbortedByUser() const = 0;      // bAbortedByUser
    virtual void SetAbortedByUser(bool on) = 0;
    virtual void SetSendInProgress(bool on) = 0; // bSendInProgress
    virtual void SetSendResult(bool ok) = 0;     // blnSendResult
    virtual QStringList &Recipients() = 0;       // colRecipients
    virtual QStringList &Sent() = 0;             // colSent

    // Window actions.
    virtual void SetSendEnabled(bool on) = 0;    // miFileSend of the File menu (and the toolbar)
    // Shows the progress window in its start state.
    virtual void OpenProgress() = 0;
    // The progress window while it is loaded (also while the user has hidden it); null
    // otherwise. Asked afresh for every write, so a window gone meanwhile is never touched.
    virtual SendProgressView *Progress() = 0;
    // After a run, the message stamped by it: the outbox's list.
    virtual void AfterRun() = 0;
    // End of the command: the main window and the composer enabled again.
    virtual void EnableWindows() = 0;
};
