// The send history of one run, the tab_eMailContact rows that the contact card, the outbox and
// the message's recipient list read. A message's rows are committed the moment the server has
// accepted it, stamped with that moment, and the first delivery also stamps the message's
// last-send date and sender: a run that never reaches its end (Stop, a crash, a power cut, the
// process killed) leaves at most the message in flight unrecorded, and sending again does not
// give anyone a second copy unknowingly.
//
// The rows are committed in another thread (ArchiveWriteBehind) while the run goes on: a
// per-recipient run gives each delivery's rows to SaveLater while the next message is on its way
// and calls Saved() before that message can be delivered (the end of its data), so the
// guarantee above holds; the quick send waits with Saved() for its one delivery's rows. Either
// way the run's windows keep answering while the rows wait.
//
// Another program holding the archive's lock delays the rows, never drops them: Saved() answers
// Locked while they wait for it, and they are committed once it goes.
//
// The run's end stamps the message once more (StampLater) in the same writer, after every row:
// the stamp waits for a lock as the rows do, without holding up the windows.
#pragma once
#include "platform/Archive.h"
#include "platform/ArchiveFrequentCommits.h"
#include "platform/ArchiveWriteBehind.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

class SendRunHistory
{
public:
    // Borrows the working archive for the whole run, so that rows never land in an archive
    // opened meanwhile. Throws QvError when no archive is open.
    SendRunHistory(qint64 emailId, const QString &senderName, const QString &senderEmail);
    ~SendRunHistory();

    // Gives the rows of one delivered message (recipient entries), stamped with its moment, to
    // be committed in one transaction; the first delivery's also stamps the message. False,
    // with the reason in error(), only when they cannot be given (the archive was closed).
    bool SaveLater(const QStringList &entries, const QDateTime &moment);
    // Gives the message's stamp at the end of the run, its last-send date and sender, to be
    // committed after every row given so far; also when the rows could not be written, which
    // the stamp does not wait on. False, with the reason in error(), when it cannot be given.
    bool StampLater(const QString &senderName, const QString &senderEmail, const QDateTime &moment);
    // Waits at most ms for every row given so far to be committed: Writing while their commit
    // is on its way, Locked while they wait for another program's lock, Failed with error()
    // when one delivery's rows could not be written (the rows given after them are not written
    // either; a failed delivery's rows are written not at all).
    using State = ArchiveWriteBehind::State;
    State Saved(int ms);
    QString error() const { return m_error; }
    // The rows still waiting are given up (the program is ending): Saved() answers Failed.
    void Abandon();

private:
    // The writer, made at the first use; false, with the reason in error(), when it cannot be.
    bool HasWriter();

    ArchiveConnection m_cn;
    ArchiveFrequentCommits m_frequent;
    qint64 m_emailId;
    QString m_senderName, m_senderEmail;
    bool m_stamped = false;
    QString m_error;
    // Last: it closes its connection before the archive returns to its rollback journal.
    std::unique_ptr<ArchiveWriteBehind> m_behind;
};
