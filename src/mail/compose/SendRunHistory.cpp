#include "mail/compose/SendRunHistory.h"

#include "common/modCommon.h"
#include "mail/compose/EmailRecord.h"
#include "mail/compose/RecipientEntry.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveReason.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"

namespace {

const QString kInsert = QStringLiteral(" INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) "
                                       " VALUES ( ?, ?, ?, ? ) ");

} // namespace

SendRunHistory::SendRunHistory(qint64 emailId, const QString &senderName, const QString &senderEmail)
    : m_frequent(m_cn), m_insert(m_cn.db()), m_emailId(emailId), m_senderName(senderName), m_senderEmail(senderEmail)
{
    if (!m_insert.prepare(kInsert))
        throw ArchiveError(m_insert.lastError());
}

SendRunHistory::~SendRunHistory() = default;

bool SendRunHistory::SaveList(const QStringList &entries, const QDateTime &moment)
{
    m_locked = false;
    try {
        Write(entries, moment);
        m_error.clear();
        return true;
    } catch (const QvError &e) {
        m_error = e.description();
        m_locked = ArchiveLockedOut(e.number());
        return false;
    } catch (...) {
        m_error = CurrentErrorDescription(std::current_exception());
        return false;
    }
}

void SendRunHistory::Write(const QStringList &entries, const QDateTime &moment)
{
    if (entries.isEmpty())
        return;
    m_cn.ensureOpen();
    const QString dateSend = modCommon::FormatSqlDateTime(moment);
    m_frequent.beforeCommit();
    ArchiveTransaction tx(m_cn);
    for (const QString &entry : entries) {
        m_insert.bindValue(0, m_emailId);
        m_insert.bindValue(1, RecipientEntry::ContactId(entry));
        m_insert.bindValue(2, RecipientEntry::Address(entry));
        m_insert.bindValue(3, dateSend);
        if (!m_insert.exec())
            throw ArchiveError(m_insert.lastError());
    }
    m_insert.finish();
    if (!m_stamped)
        EmailRecordStore::UpdateAfterSend(m_cn, m_emailId, m_senderName, m_senderEmail, dateSend);
    tx.commit();
    m_stamped = true;
}

bool SendRunHistory::SaveLater(const QStringList &entries, const QDateTime &moment)
{
    if (!m_stamped || entries.isEmpty())
        return SaveList(entries, moment);
    m_locked = false;
    try {
        m_cn.ensureOpen();
        if (!m_behind)
            m_behind = std::make_unique<ArchiveWriteBehind>(m_cn, kInsert);
    } catch (...) {
        m_error = CurrentErrorDescription(std::current_exception());
        return false;
    }
    const QString dateSend = modCommon::FormatSqlDateTime(moment);
    QList<QVariantList> rows;
    for (const QString &entry : entries)
        rows.append({m_emailId, RecipientEntry::ContactId(entry), RecipientEntry::Address(entry), dateSend});
    m_behind->post(rows);
    return true;
}

SendRunHistory::State SendRunHistory::Saved(int ms)
{
    if (!m_behind)
        return State::Committed;
    const State state = m_behind->waitFor(ms);
    if (state == State::Failed || state == State::Locked)
        m_error = m_behind->error();
    return state;
}

void SendRunHistory::Abandon()
{
    if (m_behind)
        m_behind->abandon();
}
