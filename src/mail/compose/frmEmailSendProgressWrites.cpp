// The send-progress window as a run writes it: texts kept and shown together at a bounded rate
// while the run goes on, at once otherwise.
#include "mail/compose/frmEmailSendProgress.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

// Drops the timer and any texts held from an earlier run before clearing the boxes, so nothing old
// is written into the new run. It also turns coalescing back on, which RunEnded had turned off.
void frmEmailSendProgress::StartState()
{
    m_update.stop();
    m_pending = Pending();
    m_coalescing = true;
    lstStatus->clear();
    lblProgress->clear();
    lblTime->clear();
    // An earlier run's errors are not this run's.
    lblErrors->setText(QStringLiteral("-"));
    cmdStop->setEnabled(true);
    cmdClose->setEnabled(false);
}

// Held lines are dropped too; otherwise the next flush would put back lines written before the
// clear.
void frmEmailSendProgress::ClearStatus()
{
    m_pending.lines.clear();
    lstStatus->clear();
}

void frmEmailSendProgress::AddStatus(const QString &text)
{
    m_pending.lines.append(text);
    // At most StatusLines lines are held, the oldest going first; Flush trims the list the same
    // way when it adds them.
    if (m_pending.lines.size() > StatusLines)
        m_pending.lines.removeFirst();
    Written();
}

void frmEmailSendProgress::SetTime(const QString &text)
{
    m_pending.time = text;
    Written();
}

void frmEmailSendProgress::SetErrors(const QString &text)
{
    m_pending.errors = text;
    Written();
}

void frmEmailSendProgress::SetTimer(const QString &text)
{
    m_pending.timer = text;
    Written();
}

void frmEmailSendProgress::SetProgress(const QString &text)
{
    m_pending.progress = text;
    Written();
}

// The maximum is stored outside the pending set, so BarMaximum returns it at once and Flush
// applies the newest maximum with the held value.
void frmEmailSendProgress::SetBar(int maximum, int value)
{
    m_barMaximum = maximum;
    m_pending.barValue = value;
    Written();
}

int frmEmailSendProgress::BarMaximum() const { return m_barMaximum; }

void frmEmailSendProgress::SetCaption(const QString &text)
{
    m_pending.caption = text;
    Written();
}

void frmEmailSendProgress::ShowTimeLeft(bool visible)
{
    m_pending.timeLeftShown = visible;
    Written();
}

void frmEmailSendProgress::SetTimeLeft(const QString &text)
{
    m_pending.timeLeft = text;
    Written();
}

void frmEmailSendProgress::RunEnded()
{
    // Coalescing goes off before the flush, so held texts show now and every later write goes
    // through at once.
    m_coalescing = false;
    Flush();
}

void frmEmailSendProgress::Finished()
{
    RunEnded();
    cmdStop->setEnabled(false);
    cmdClose->setEnabled(true);
}

// Shows the held texts at once when coalescing is off, on the first write (the clock has never
// been started) or once UpdateMs have passed since the last flush. Otherwise it starts m_update
// for the rest of that interval, and only if it is not already running. With UpdateMs at 250 and
// 100 ms gone, the timer is set to 150 ms, and writes before then only add to m_pending.
void frmEmailSendProgress::Written()
{
    if (!m_coalescing || !m_sinceUpdate.isValid() || m_sinceUpdate.hasExpired(UpdateMs)) {
        Flush();
        return;
    }
    if (!m_update.isActive())
        m_update.start(int(qMax<qint64>(0, UpdateMs - m_sinceUpdate.elapsed())));
}

void frmEmailSendProgress::Flush()
{
    m_update.stop();
    // Restarting the clock makes this flush the last update, so writes in the next UpdateMs wait
    // again.
    m_sinceUpdate.start();
    // Taking the held set out leaves an empty one, so each held value is applied once; an unset
    // value leaves its label as it is.
    Pending pending = std::exchange(m_pending, Pending());
    const auto apply = [](QLabel *label, const std::optional<QString> &text) {
        if (text)
            label->setText(*text);
    };
    apply(lblTime, pending.time);
    apply(lblErrors, pending.errors);
    apply(lblTemporizzatore, pending.timer);
    apply(lblProgress, pending.progress);
    apply(lblTimeLeft[1], pending.timeLeft);
    if (pending.barValue) {
        // A maximum of 0 shows an empty bar, not a busy one.
        const int maximum = qMax(m_barMaximum, 1);
        ProgressBar1->setRange(0, maximum);
        // Clamped into the range: with a maximum of 0 the range is 0 to 1, so a value of 5 shows 1
        // and -3 shows 0.
        ProgressBar1->setValue(qBound(0, *pending.barValue, maximum));
    }
    if (pending.caption)
        setWindowTitle(*pending.caption);
    if (pending.timeLeftShown) {
        lblTimeLeft[0]->setVisible(*pending.timeLeftShown);
        lblTimeLeft[1]->setVisible(*pending.timeLeftShown);
    }
    if (!pending.lines.isEmpty()) {
        // Only the newest lines stay, the new last one scrolled to and not left selected.
        const int excess = int(lstStatus->count() + pending.lines.size()) - StatusLines;
        if (excess > 0)
            lstStatus->model()->removeRows(0, qMin(excess, lstStatus->count()));
        lstStatus->addItems(pending.lines);
        lstStatus->setCurrentRow(lstStatus->count() - 1);
        lstStatus->scrollToBottom();
        lstStatus->clearSelection();
    }
}
