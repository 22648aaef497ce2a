/*
 * Lets a send run read the composer's fields and write its state back without knowing the window.
 * Getters read the composer's boxes, check boxes and members, and setters write its flags.
 * Recipients and Sent return the composer's own lists by reference, so the run fills them in
 * place. The progress window is looked up by name, so Progress returns null when none is open.
 */
#include "mail/compose/ComposerSendHost.h"

#include "mail/compose/PauseField.h"
#include "mail/compose/frmEmail.h"
#include "mail/compose/frmEmailSendProgress.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

frmEmailSendProgress *ProgressWindow()
{
    return qobject_cast<frmEmailSendProgress *>(Forms::find(QStringLiteral("frmEmailSendProgress")));
}

} // namespace

QString ComposerSendHost::FromAddress() const { return m_composer.txtFrom->text(); }
QString ComposerSendHost::FromName() const { return m_composer.txtFromName->text(); }
QString ComposerSendHost::ToText() const { return m_composer.txtTo->text(); }
QString ComposerSendHost::Subject() const { return m_composer.txtSubject->text(); }
bool ComposerSendHost::IsHtml() const { return m_composer.IsHtml(); }
QString ComposerSendHost::Body() { return m_composer.BodyForSend(); }

QStringList ComposerSendHost::Attachments() const
{
    QStringList paths;
    for (int i = 0; i < m_composer.lvwAttach->topLevelItemCount(); ++i)
        paths << m_composer.lvwAttach->topLevelItem(i)->text(0);
    return paths;
}

bool ComposerSendHost::Authenticate() const { return m_composer.chkSMTPauth->isChecked(); }
bool ComposerSendHost::Receipt() const { return m_composer.chkConfermaRicezione->isChecked(); }

int ComposerSendHost::PauseSeconds() const
{
    // Returns 0 when pausing is off, whatever the box says; otherwise PauseField turns the box's
    // text into seconds.
    return m_composer.chkEmailInterval->isChecked() ? PauseField::Seconds(m_composer.txtEmailInterval->text()) : 0;
}

bool ComposerSendHost::QuickSend() const { return m_composer.blnQuickSend; }
QString ComposerSendHost::BccName() const { return m_composer.txtBccName->text(); }
QString ComposerSendHost::BccEmail() const { return m_composer.txtBccEmail->text(); }
qint64 ComposerSendHost::EmailID() const { return m_composer.lngEmailID; }
QString ComposerSendHost::LogFile() const { return m_composer.strLogFile; }
bool ComposerSendHost::AbortedByUser() const { return m_composer.bAbortedByUser; }
void ComposerSendHost::SetAbortedByUser(bool on) { m_composer.bAbortedByUser = on; }
void ComposerSendHost::SetSendInProgress(bool on)
{
    m_composer.bSendInProgress = on;
    // The run is over: its last writes are shown before any box about its outcome.
    if (!on)
        if (frmEmailSendProgress *progress = ProgressWindow())
            progress->RunEnded();
}
void ComposerSendHost::SetSendResult(bool ok) { m_composer.blnSendResult = ok; }
QStringList &ComposerSendHost::Recipients() { return m_composer.colRecipients; }
QStringList &ComposerSendHost::Sent() { return m_composer.colSent; }

void ComposerSendHost::SetSendEnabled(bool on)
{
    // Both placements of the send tool: the File menu's and the tool bar's.
    for (CommandBarTool *placement : m_composer.ABEmail()->placements(QStringLiteral("miFileSend")))
        placement->setEnabled(on);
}

void ComposerSendHost::OpenProgress()
{
    auto *progress = Forms::get<frmEmailSendProgress>();
    // The window is set to its start state before it is shown.
    progress->StartState();
    progress->Show();
}

SendProgressView *ComposerSendHost::Progress()
{
    return ProgressWindow();
}

void ComposerSendHost::AfterRun()
{
    // With no callback set, nothing runs after the run.
    if (m_afterRun)
        m_afterRun();
}

void ComposerSendHost::EnableWindows()
{
    // The main window may be absent; the composer is re-enabled in either case.
    if (MainShell())
        MainShell()->SetMainEnabled(true);
    m_composer.setEnabled(true);
}
