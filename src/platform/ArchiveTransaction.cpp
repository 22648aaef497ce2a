#include "platform/ArchiveTransaction.h"

#include "platform/ArchiveQuery.h"

#include <QSqlQuery>

ArchiveTransaction::ArchiveTransaction(const ArchiveConnection &cn)
    : m_cn(cn)
{
    m_cn.ensureOpen();
    if (m_cn.inTransaction())
        return;
    // IMMEDIATE takes the write lock now, waiting out another writer within the busy timeout,
    // instead of failing half-way through the save.
    ArchiveExec(m_cn, QStringLiteral("BEGIN IMMEDIATE"));
    m_owner = true;
    m_cn.setInTransaction(true);
}

ArchiveTransaction::~ArchiveTransaction()
{
    rollback();
}

void ArchiveTransaction::commit()
{
    if (!m_owner || m_done)
        return;
    ArchiveExec(m_cn, QStringLiteral("COMMIT"));
    m_done = true;
    m_cn.setInTransaction(false);
}

void ArchiveTransaction::rollback()
{
    if (!m_owner || m_done)
        return;
    m_done = true;
    m_cn.setInTransaction(false);
    if (m_cn.isOpen()) {
        QSqlQuery q(m_cn.db());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}
