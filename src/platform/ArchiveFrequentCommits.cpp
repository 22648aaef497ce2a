#include "platform/ArchiveFrequentCommits.h"

#include "platform/ArchiveQuery.h"

namespace {

// A pragma that answers one value; the empty text when it fails.
QString Pragma(const ArchiveConnection &cn, const QString &sql)
{
    try {
        ArchiveQuery q(cn, sql);
        return q.next() ? q.value(0).toString() : QString();
    } catch (const QvError &) {
        return QString();
    }
}

} // namespace

ArchiveFrequentCommits::ArchiveFrequentCommits(const ArchiveConnection &cn)
    : m_cn(cn)
{
    m_cn.ensureOpen();
    m_sinceDurable.start();
    if (Archive::IsReadOnly())
        return;
    m_synchronous = Pragma(m_cn, QStringLiteral("PRAGMA synchronous"));
    m_writeAhead = Pragma(m_cn, QStringLiteral("PRAGMA journal_mode=WAL")).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    if (m_writeAhead)
        setSynchronous(QStringLiteral("NORMAL"));
}

ArchiveFrequentCommits::~ArchiveFrequentCommits()
{
    if (!m_writeAhead || !m_cn.isOpen())
        return;
    Archive::UseRollbackJournal();
    if (!m_synchronous.isEmpty())
        setSynchronous(m_synchronous);
}

void ArchiveFrequentCommits::beforeCommit()
{
    if (!m_writeAhead)
        return;
    const bool due = m_sinceDurable.elapsed() >= DurableEveryMs;
    if (due == m_waitsForDisk)
        return;
    // FULL makes the next commit wait until the log of commits, its earlier ones included, is
    // on the disk.
    setSynchronous(due ? QStringLiteral("FULL") : QStringLiteral("NORMAL"));
    m_waitsForDisk = due;
    if (due)
        m_sinceDurable.restart();
}

void ArchiveFrequentCommits::setSynchronous(const QString &level)
{
    try {
        ArchiveExec(m_cn, QStringLiteral("PRAGMA synchronous=") + level);
    } catch (const QvError &) {
        // The level only decides how often a commit waits for the disk.
    }
}
