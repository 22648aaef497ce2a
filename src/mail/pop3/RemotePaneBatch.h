// The updates of the mailbox window's upper pane that come once per listed header: the remote
// list's new row, the status and count labels, the terminal line. While rows are coming they are
// gathered and shown together every kInterval ms, so that the pane is laid out and painted a few
// times a second rather than once per header, which took far longer than the listing itself.
// Outside a listing every update goes at once.
#pragma once
#include <QList>
#include <QString>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class RemotePaneBatch
{
public:
    static constexpr int kInterval = 100;

    RemotePaneBatch(QTreeWidget *list, QLabel *status, QLabel *count, QPlainTextEdit *terminal);
    ~RemotePaneBatch();
    RemotePaneBatch(const RemotePaneBatch &) = delete;
    RemotePaneBatch &operator=(const RemotePaneBatch &) = delete;

    // A row made without a list (RemoteRows::HeaderRow), appended at the next flush.
    void AddRow(QTreeWidgetItem *row);
    qsizetype PendingRows() const { return m_rows.size(); }

    void SetStatus(const QString &text);
    void SetCount(const QString &text);
    // One line and its line end at the terminal's end, the caret after it, in view.
    void AppendTerminal(const QString &line);
    void ScrollTerminal();

    // Shows everything gathered; the list then holds every row added.
    void Flush();

private:
    bool Gathering() const { return !m_rows.isEmpty(); }

    QTreeWidget *m_list;
    QLabel *m_status;
    QLabel *m_count;
    QPlainTextEdit *m_terminal;
    QList<QTreeWidgetItem *> m_rows;
    QString m_statusText, m_countText, m_terminalText;
    bool m_statusSet = false, m_countSet = false;
    QTimer m_timer;
};
