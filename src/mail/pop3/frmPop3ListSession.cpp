// The POP3 dialogue of the mailbox window: Pop3Session drives it; the window lends it the band's
// texts and shows what it reports on its own controls.
#include "mail/pop3/frmPop3List.h"

#include "mail/pop3/RemotePaneBatch.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/engine/AttachmentFiles.h"
#include "mail/pop3/engine/Pop3Session.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "platform/AppExit.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgressBar.h"
#include "settings/modQuorvantaSettings.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSslSocket>
#include <QTreeWidget>
#include <exception>

namespace {

// Returns null without a main shell; every caller checks for null before using the tool.
CommandBarTool *BandTool(const char *name)
{
    if (!MainShell())
        return nullptr;
    return MainShell()->ActiveBar21()->tool(QStringLiteral("barPop3"), QLatin1String(name));
}

} // namespace

// The rows, labels and terminal lines of a listing reach the window in batches (RemotePaneBatch);
// whatever reads the list or changes it otherwise shows the batch first.
class frmPop3List::SessionView : public Pop3SessionView
{
public:
    // The batch holds the list, the status and count labels, and the terminal. The size label is
    // outside it, so SetMessageSize flushes before writing.
    explicit SessionView(frmPop3List *window)
        : w(window), batch(window->lvwRemote, window->lblRemoteStatus, window->lblMessageCount, window->txtTerminal)
    {
    }

    void ClearRows() override
    {
        // Flushing first stops rows still waiting in the batch from landing in the list after it
        // is cleared.
        batch.Flush();
        w->lvwRemote->clear();
    }
    void AddHeaderRow(qint64 number, const CMessage &header) override
    {
        batch.AddRow(RemoteRows::HeaderRow(number, header));
    }
    // Counts pending rows without flushing. With 40 rows shown and 10 waiting, it gives 50.
    qint64 RowCount() const override { return w->lvwRemote->topLevelItemCount() + batch.PendingRows(); }
    QList<qint64> SelectedRows() const override
    {
        return Rows([](const QTreeWidgetItem *row) { return row->isSelected(); });
    }
    QList<qint64> CheckedRows() const override
    {
        return Rows([](const QTreeWidgetItem *row) { return row->checkState(RemoteRows::ColNumber) == Qt::Checked; });
    }
    bool HasRow(qint64 number) const override { return Row(number); }
    void SetRowSize(qint64 number, const QString &bytes) override
    {
        if (QTreeWidgetItem *row = Row(number))
            RemoteRows::SetSize(row, bytes);
    }
    bool IsRowDownloaded(qint64 number) const override
    {
        const QTreeWidgetItem *row = Row(number);
        return row && RemoteRows::IsDownloaded(row);
    }
    void MarkRowDownloaded(qint64 number, std::shared_ptr<CMessage> message) override
    {
        QTreeWidgetItem *row = Row(number);
        if (!row)
            return;
        // The row's own key: a copy kept from a row since deleted gives way to this one.
        const QString key = RemoteRows::KeyForNumber(number);
        // Any std::exception from Remove is ignored so that the Add below always runs.
        try {
            w->m_colMessages.Remove(key);
        } catch (const std::exception &) {
        }
        w->m_colMessages.Add(message, key);
        RemoteRows::MarkDownloaded(row);
    }
    // Deleting the item takes it out of the tree. When no row has that number, the null pointer is
    // deleted, which does nothing.
    void RemoveRow(qint64 number) override { delete Row(number); }
    void RedrawRows() override
    {
        batch.Flush();
        w->lvwRemote->viewport()->update();
    }
    qint64 ComputeRemoteMessageSize() override
    {
        // Flushing first makes the total include rows still waiting in the batch.
        batch.Flush();
        return w->ComputeRemoteMessageSize();
    }
    void ClearMessages() override { w->m_colMessages.Clear(); }

    void SetStatus(const QString &text) override { batch.SetStatus(text); }
    void SetMessageCount(const QString &text) override { batch.SetCount(text); }
    void SetMessageSize(const QString &text) override
    {
        batch.Flush();
        w->lblMessageSize->setText(text);
    }

    void AppendTerminal(const QString &line) override { batch.AppendTerminal(line); }
    void ClearTerminal() override
    {
        batch.Flush();
        w->txtTerminal->clear();
    }
    void ScrollTerminal() override { batch.ScrollTerminal(); }

    void SetListHourglass(bool on) override
    {
        if (on)
            w->lvwRemote->setCursor(Qt::WaitCursor);
        else
            w->lvwRemote->unsetCursor();
    }
    void SetScreenPointerNormal() override
    {
        w->lvwRemote->unsetCursor();
        w->unsetCursor();
    }
    // The value is reset before the maximum is set, so the bar starts empty.
    void ShowProgress(qint64 maximum) override
    {
        if (!MainShell())
            return;
        MainShell()->ProgressMain()->setVisible(true);
        MainShell()->ProgressMain()->setValue(0);
        MainShell()->ProgressMain()->setMax(double(maximum));
    }
    void SetProgress(qint64 value) override
    {
        if (MainShell())
            MainShell()->ProgressMain()->setValue(double(value));
    }
    // The bar is hidden and reset to 0, ready for the next ShowProgress.
    void HideProgress() override
    {
        if (!MainShell())
            return;
        MainShell()->ProgressMain()->setVisible(false);
        MainShell()->ProgressMain()->setValue(0);
    }

    void SetConnectEnabled(bool enabled) override
    {
        if (CommandBarTool *tool = BandTool("miPop3Connect"))
            tool->setEnabled(enabled);
    }
    void SetDisconnectEnabled(bool enabled) override
    {
        if (CommandBarTool *tool = BandTool("miPop3Disconnect"))
            tool->setEnabled(enabled);
    }
    int Box(const QString &text, int style, const QString &title) override
    {
        // Pending rows and texts are shown before the modal box blocks the window.
        batch.Flush();
        return MsgBox(text, style, title, w);
    }

    // Attachments go to the folder of the options, read at every attachment.
    AttachmentFolderSink attachments{[] { return gstrPop3AttachDir; }};

private:
    // Every lookup flushes first, so a row added a moment ago is found. The batch is mutable so
    // that const readers can flush it.
    QTreeWidgetItem *Row(qint64 number) const
    {
        batch.Flush();
        return RemoteRows::RowByNumber(w->lvwRemote, number);
    }
    template <class Test>
    QList<qint64> Rows(Test test) const
    {
        batch.Flush();
        QList<qint64> numbers;
        for (int i = 0; i < w->lvwRemote->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = w->lvwRemote->topLevelItem(i);
            if (test(row))
                numbers.append(RemoteRows::Number(row));
        }
        return numbers;
    }

    // The window that owns this view; the view does not delete it.
    frmPop3List *w;
    mutable RemotePaneBatch batch;
};

void frmPop3List::SessionInit()
{
    // The view is made first because the session keeps a raw pointer to it and to its attachment
    // sink. m_sessionView keeps both alive for the session's life.
    m_sessionView = std::make_shared<SessionView>(this);
    m_session = new Pop3Session(m_sessionView.get(), &m_sessionView->attachments, this);
    // The program's end sends no QUIT: the deletions of an open session are not carried out.
    AddExitNotice(this, [this] { m_session->EndingWithoutQuit(); });
    // The session's socket stands for Winsock1; each connection gets a fresh one.
    delete Winsock1;
    // Winsock1 now points at the session's socket, so the window has no socket of its own any
    // more.
    Winsock1 = m_session->Socket();
}

// Apri and Compatta Archivio unload the window with its connection: no QUIT goes.
void frmPop3List::SessionUnload()
{
    // Does nothing if SessionInit never ran.
    if (m_session)
        m_session->EndingWithoutQuit();
}

void frmPop3List::Connect()
{
    CommandBarTool *server = BandTool("miPop3TxtServer");
    CommandBarTool *login = BandTool("miPop3TxtLogin");
    CommandBarTool *password = BandTool("miPop3TxtPassword");
    // The band's password field takes the window's password text. The session also takes
    // txtPassword rather than the band field.
    if (password)
        password->setText(txtPassword->text());
    // A missing band tool gives an empty server or login.
    m_session->Connect(server ? server->text() : QString(), login ? login->text() : QString(), txtPassword->text());
    // Read again because each connection has a new socket.
    Winsock1 = m_session->Socket();
}

void frmPop3List::Disconnect()
{
    m_session->Disconnect();
}

void frmPop3List::Abort()
{
    m_session->Abort();
}

void frmPop3List::RemoteDownloadSelected()
{
    // An error from the session is shown as a message box rather than passed on to the caller.
    try {
        m_session->RemoteDownloadSelected();
    } catch (const std::exception &e) {
        MsgBox(QStringLiteral("Error in RemoteDownloadSelected: ") + QString::fromUtf8(e.what()), vbCritical, QString(), this);
    }
}

void frmPop3List::RemoteDeleteSelected()
{
    try {
        m_session->RemoteDeleteSelected();
    } catch (const std::exception &e) {
        // The window's cursor is reset before the error box, so an hourglass set during the
        // deletion does not stay.
        unsetCursor();
        MsgBox(QStringLiteral("Error in RemoteDeleteSelected: ") + QString::fromUtf8(e.what()), vbOKOnly, QString(), this);
    }
}

void frmPop3List::RemoteDeleteChecked()
{
    try {
        m_session->RemoteDeleteChecked();
    } catch (const std::exception &e) {
        unsetCursor();
        MsgBox(QStringLiteral("Error in RemoteDeleteChecked: ") + QString::fromUtf8(e.what()), vbOKOnly, QString(), this);
    }
}

QString frmPop3List::Get_After_Seperator(const QString &strString, qint32 intNthOccurance,
                                         const QString &strSeperator) const
{
    // Passes straight through to the session's static helper.
    return Pop3Session::Get_After_Seperator(strString, intNthOccurance, strSeperator);
}
