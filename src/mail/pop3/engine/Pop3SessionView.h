// What the POP3 session needs of the mailbox window: the remote list's rows (addressed by their
// message number, which stays the row's own for the whole session), the status and counter
// labels, the protocol terminal, the pointer, the main window's progress bar, the band's
// Connect/Disconnect tools, and the message boxes. Tests drive the session through a fake of
// this interface; the window implements it over its controls.
#pragma once
#include <QList>
#include <QString>
#include <memory>

class CMessage;

class Pop3SessionView
{
public:
    virtual ~Pop3SessionView() = default;

    // Remote list rows, in display order where a list is answered.
    virtual void ClearRows() = 0;
    virtual void AddHeaderRow(qint64 number, const CMessage &header) = 0;
    virtual qint64 RowCount() const = 0;
    virtual QList<qint64> SelectedRows() const = 0;
    virtual QList<qint64> CheckedRows() const = 0;
    virtual bool HasRow(qint64 number) const = 0;
    virtual void SetRowSize(qint64 number, const QString &bytes) = 0;
    virtual bool IsRowDownloaded(qint64 number) const = 0;
    // Keeps the message as the row's own (m_colMessages) and gives the row the downloaded colour.
    virtual void MarkRowDownloaded(qint64 number, std::shared_ptr<CMessage> message) = 0;
    virtual void RemoveRow(qint64 number) = 0;
    virtual void RedrawRows() = 0;
    virtual qint64 ComputeRemoteMessageSize() = 0;
    // Empties m_colMessages.
    virtual void ClearMessages() = 0;

    // lblRemoteStatus, lblMessageCount, lblMessageSize.
    virtual void SetStatus(const QString &text) = 0;
    virtual void SetMessageCount(const QString &text) = 0;
    virtual void SetMessageSize(const QString &text) = 0;

    // txtTerminal: one line with its CR LF appended, then the caret to the end.
    virtual void AppendTerminal(const QString &line) = 0;
    virtual void ClearTerminal() = 0;
    virtual void ScrollTerminal() = 0;

    // The hourglass over the remote list; the main window's progress bar.
    virtual void SetListHourglass(bool on) = 0;
    virtual void SetScreenPointerNormal() = 0;
    virtual void ShowProgress(qint64 maximum) = 0;
    virtual void SetProgress(qint64 value) = 0;
    virtual void HideProgress() = 0;

    // miPop3Connect, miPop3Disconnect.
    virtual void SetConnectEnabled(bool enabled) = 0;
    virtual void SetDisconnectEnabled(bool enabled) = 0;

    // A message box over the window (style and answer as platform/MsgBoxStyle.h has them); the
    // session goes on with the answer.
    virtual int Box(const QString &text, int style, const QString &title) = 0;
};
