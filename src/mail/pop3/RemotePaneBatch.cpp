/*
 * Buffers the remote pane's updates while rows are pending and applies them in one Flush. The
 * single-shot timer runs Flush kInterval ms after the first row of a batch, and with nothing
 * pending each setter writes straight to its widget.
 */
#include "mail/pop3/RemotePaneBatch.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <utility>

namespace {

void ScrollToEnd(QPlainTextEdit *terminal)
{
    terminal->moveCursor(QTextCursor::End);
    terminal->ensureCursorVisible();
}

} // namespace

RemotePaneBatch::RemotePaneBatch(QTreeWidget *list, QLabel *status, QLabel *count, QPlainTextEdit *terminal)
    : m_list(list), m_status(status), m_count(count), m_terminal(terminal)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kInterval);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Flush(); });
}

RemotePaneBatch::~RemotePaneBatch()
{
    // Rows that were never flushed belong to no list, so they are deleted here.
    qDeleteAll(m_rows);
}

void RemotePaneBatch::AddRow(QTreeWidgetItem *row)
{
    m_rows.append(row);
    if (!m_timer.isActive())
        m_timer.start();
}

void RemotePaneBatch::SetStatus(const QString &text)
{
    if (!Gathering()) {
        m_status->setText(text);
        return;
    }
    // While gathering only the last text counts; the flag tells Flush to apply it even when it is
    // empty.
    m_statusText = text;
    m_statusSet = true;
}

void RemotePaneBatch::SetCount(const QString &text)
{
    if (!Gathering()) {
        m_count->setText(text);
        return;
    }
    m_countText = text;
    m_countSet = true;
}

void RemotePaneBatch::AppendTerminal(const QString &line)
{
    m_terminalText += line + QStringLiteral("\n");
    if (!Gathering())
        Flush();
}

void RemotePaneBatch::ScrollTerminal()
{
    if (!Gathering())
        ScrollToEnd(m_terminal);
}

void RemotePaneBatch::Flush()
{
    m_timer.stop();
    if (!m_rows.isEmpty())
        m_list->addTopLevelItems(std::exchange(m_rows, {}));
    if (std::exchange(m_statusSet, false))
        m_status->setText(std::exchange(m_statusText, {}));
    if (std::exchange(m_countSet, false))
        m_count->setText(std::exchange(m_countText, {}));
    if (!m_terminalText.isEmpty()) {
        // Moving to the end first makes the insertion land at the end even if the caret was moved
        // elsewhere.
        ScrollToEnd(m_terminal);
        m_terminal->insertPlainText(std::exchange(m_terminalText, {}));
        ScrollToEnd(m_terminal);
    }
}
