/*
 * Queues a run's history rows and the message's send stamp onto a background ArchiveWriteBehind
 * and reports how their commit is going. HasWriter makes the writer on the first SaveLater or
 * StampLater, with two statements: the row insert and the stamp, picked by the Statement enum's
 * index. Each post hands the writer a list of steps, each a statement index with its values.
 * SaveLater adds the stamp only to the first batch that is not empty, and StampLater replaces a
 * writer that has already failed. Saved polls the writer and copies its error, and Abandon gives
 * up whatever still waits.
 */
#include "mail/compose/SendRunHistory.h"

#include "common/modCommon.h"
#include "mail/compose/EmailRecord.h"
#include "mail/compose/RecipientEntry.h"
#include "platform/ErrorReport.h"

namespace {

// The writer's statements: a history row, and the message's stamp.
enum Statement { Insert, Stamp };

} // namespace

SendRunHistory::SendRunHistory(qint64 emailId, const QString &senderName, const QString &senderEmail)
    : m_frequent(m_cn), m_emailId(emailId), m_senderName(senderName), m_senderEmail(senderEmail)
{
}

SendRunHistory::~SendRunHistory() = default;

bool SendRunHistory::HasWriter()
{
    try {
        m_cn.ensureOpen();
        // Made once and then kept. The statement list's order must match the enum: Insert is index
        // 0 and Stamp is index 1.
        if (!m_behind)
            m_behind = std::make_unique<ArchiveWriteBehind>(
                m_cn, QStringList {QStringLiteral(" INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) "
                                                  " VALUES ( ?, ?, ?, ? ) "),
                                   EmailRecordStore::AfterSendSql()});
    } catch (...) {
        m_error = CurrentErrorDescription(std::current_exception());
        return false;
    }
    return true;
}

bool SendRunHistory::SaveLater(const QStringList &entries, const QDateTime &moment)
{
    // An empty delivery posts nothing and does not use up the first-delivery stamp.
    if (entries.isEmpty())
        return true;
    if (!HasWriter())
        return false;
    const QString dateSend = modCommon::FormatSqlDateTime(moment);
    QList<ArchiveWriteBehind::Step> steps;
    for (const QString &entry : entries)
        steps.append({Insert, {m_emailId, RecipientEntry::ContactId(entry), RecipientEntry::Address(entry), dateSend}});
    // The stamp rides in the same post as the first delivery's rows, after them; every later
    // SaveLater posts rows only.
    if (!m_stamped)
        steps.append({Stamp, EmailRecordStore::AfterSendValues(m_emailId, m_senderName, m_senderEmail, dateSend)});
    m_stamped = true;
    m_behind->post(steps);
    return true;
}

bool SendRunHistory::StampLater(const QString &senderName, const QString &senderEmail, const QDateTime &moment)
{
    // A writer that failed drops whatever comes after: the stamp gets a writer of its own.
    if (m_behind && m_behind->waitFor(0) == State::Failed)
        m_behind.reset();
    if (!HasWriter())
        return false;
    m_behind->post({{Stamp, EmailRecordStore::AfterSendValues(m_emailId, senderName, senderEmail,
                                                              modCommon::FormatSqlDateTime(moment))}});
    return true;
}

SendRunHistory::State SendRunHistory::Saved(int ms)
{
    // No writer means nothing was ever posted, so there is nothing left to wait for.
    if (!m_behind)
        return State::Committed;
    const State state = m_behind->waitFor(ms);
    // Only these two states copy the writer's error; Writing and Committed leave error() as it
    // was.
    if (state == State::Failed || state == State::Locked)
        m_error = m_behind->error();
    return state;
}

void SendRunHistory::Abandon()
{
    if (m_behind)
        m_behind->abandon();
}
