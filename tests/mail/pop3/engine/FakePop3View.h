// The mailbox window as the POP3 session sees it, kept in plain members: rows in display order
// with their number, fields, size, selection, tick and downloaded message; the labels; the
// terminal lines; pointer, progress and the band's two tools. Boxes go on to ShowBox.
#pragma once
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/Pop3SessionView.h"
#include "platform/BoxSink.h"

#include <QStringList>
#include <algorithm>

// Implements the session's view by recording each call's effect in public members, so a test can
// seed rows and flags and read back what the session did. Rows are looked up by message number
// with a linear search. Selection and ticks are set only by the test (through select or the
// fields), and SelectedRows and CheckedRows report the numbers in display order. SetRowSize,
// IsRowDownloaded and MarkRowDownloaded expect a number already present in rows.
class FakePop3View : public Pop3SessionView
{
public:
    struct Row
    {
        qint64 number = 0;
        // bytes stays "-" until SetRowSize. ComputeRemoteMessageSize reads "-" through toLongLong
        // as 0, so rows "120", "-" and "30" sum to 150.
        QString tag, from, subject, bytes = QStringLiteral("-");
        bool selected = false, checked = false;
        std::shared_ptr<CMessage> message;   // set when downloaded
    };
    QList<Row> rows;
    QString status, messageCount, messageSize;
    QStringList terminal;
    bool hourglass = false, progressVisible = false, connectEnabled = true, disconnectEnabled = false;
    qint64 progressMax = 0, progressValue = 0;
    // Counts ClearMessages calls. No row or message is dropped by them.
    int messagesCleared = 0;

    // The pointer refers into rows, so an append or remove on rows may leave it dangling.
    Row *find(qint64 number)
    {
        auto it = std::find_if(rows.begin(), rows.end(), [number](const Row &r) { return r.number == number; });
        return it == rows.end() ? nullptr : &*it;
    }
    // Replaces the whole selection: rows whose number is not listed are deselected, and listed
    // numbers with no row are ignored.
    void select(const QList<qint64> &numbers)
    {
        for (Row &r : rows)
            r.selected = numbers.contains(r.number);
    }

    void ClearRows() override { rows.clear(); }
    void AddHeaderRow(qint64 number, const CMessage &header) override
    {
        // The tag is the trimmed message ID. The new row starts unselected, unticked, with size
        // "-" and no message, so IsRowDownloaded is false until MarkRowDownloaded.
        rows.append({number, header.MessageID().trimmed(), header.from(), header.subject()});
    }
    qint64 RowCount() const override { return rows.size(); }
    QList<qint64> SelectedRows() const override { return numbers([](const Row &r) { return r.selected; }); }
    QList<qint64> CheckedRows() const override { return numbers([](const Row &r) { return r.checked; }); }
    // The const_cast reuses the non-const find; only a lookup is made.
    bool HasRow(qint64 number) const override { return const_cast<FakePop3View *>(this)->find(number); }
    void SetRowSize(qint64 number, const QString &bytes) override { find(number)->bytes = bytes; }
    bool IsRowDownloaded(qint64 number) const override
    {
        return const_cast<FakePop3View *>(this)->find(number)->message != nullptr;
    }
    void MarkRowDownloaded(qint64 number, std::shared_ptr<CMessage> message) override
    {
        find(number)->message = std::move(message);
    }
    void RemoveRow(qint64 number) override
    {
        // Drops every row carrying that number, not just the first.
        rows.removeIf([number](const Row &r) { return r.number == number; });
    }
    void RedrawRows() override {}
    qint64 ComputeRemoteMessageSize() override
    {
        qint64 sum = 0;
        for (const Row &r : rows)
            sum += r.bytes.toLongLong();
        return sum;
    }
    void ClearMessages() override { ++messagesCleared; }
    void SetStatus(const QString &text) override { status = text; }
    void SetMessageCount(const QString &text) override { messageCount = text; }
    void SetMessageSize(const QString &text) override { messageSize = text; }
    void AppendTerminal(const QString &line) override { terminal.append(line); }
    void ClearTerminal() override { terminal.clear(); }
    void ScrollTerminal() override {}
    void SetListHourglass(bool on) override { hourglass = on; }
    void SetScreenPointerNormal() override {}
    void ShowProgress(qint64 maximum) override
    {
        progressVisible = true;
        progressMax = maximum;
        progressValue = 0;
    }
    void SetProgress(qint64 value) override { progressValue = value; }
    void HideProgress() override
    {
        progressVisible = false;
        progressValue = 0;
    }
    void SetConnectEnabled(bool enabled) override { connectEnabled = enabled; }
    void SetDisconnectEnabled(bool enabled) override { disconnectEnabled = enabled; }
    // The session's boxes join every other box of the engine, where the test's script answers them.
    int Box(const QString &text, int style, const QString &title) override { return ShowBox(text, style, title); }

private:
    // Keeps row order, so numbers come out in display order, not sorted.
    template <class Test>
    QList<qint64> numbers(Test test) const
    {
        QList<qint64> out;
        for (const Row &r : rows)
            if (test(r))
                out.append(r.number);
        return out;
    }
};
