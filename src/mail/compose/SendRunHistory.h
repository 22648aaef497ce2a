// The send history of one run, the tab_eMailContact rows that the contact card, the outbox and
// the message's recipient list read. A message's rows are committed the moment the server has
// accepted it, stamped with that moment, and the first delivery also stamps the message's
// last-send date and sender: a run that never reaches its end (Stop, a crash, a power cut, the
// process killed) leaves at most the message in flight unrecorded, and sending again does not
// give anyone a second copy unknowingly.
//
// A per-recipient run saves with SaveLater: after the first delivery the rows are committed in
// another thread while the next message is on its way, and the run calls Saved() before that
// message can be delivered (the end of its data), so the guarantee above holds.
//
// Another program holding the archive's lock delays the rows, never drops them: a write that
// meets the lock writes nothing and says so (locked(), or Saved() answering Locked), and the
// run tries again, or waits, until the lock goes.
#pragma once
#include "platform/Archive.h"
#include "platform/ArchiveFrequentCommits.h"
#include "platform/ArchiveWriteBehind.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

class SendRunHistory
{
public:
    // Borrows the working archive for the whole run, so that rows never land in an archive
    // opened meanwhile. Throws QvError when no archive is open.
    SendRunHistory(qint64 emailId, const QString &senderName, const QString &senderEmail);
    ~SendRunHistory();

    // Commits one row per entry (recipient entries) of one delivered message, in one
    // transaction. On an archive error writes nothing, answers false and keeps the description
    // in error(): the run stops and shows it as "Error in SaveList: ". locked() tells whether
    // the error was another program's lock, after which the same call may be made again.
    bool SaveList(const QStringList &entries, const QDateTime &moment = QDateTime::currentDateTime());
    QString error() const { return m_error; }
    bool locked() const { return m_locked; }
    // As SaveList, but after the first delivery (saved at once, with the message's stamp) the
    // rows are committed in another thread and the answer is true unless the archive was closed.
    bool SaveLater(const QStringList &entries, const QDateTime &moment);
    // Waits at most ms for every row given to SaveLater to be committed: Writing while their
    // commit is on its way, Locked while they wait for another program's lock, Failed with
    // error() when one could not be written (the rows given after it are not written either).
    using State = ArchiveWriteBehind::State;
    State Saved(int ms);
    // The rows still waiting are given up (the program is ending): Saved() answers Failed.
    void Abandon();

private:
    void Write(const QStringList &entries, const QDateTime &moment);

    ArchiveConnection m_cn;
    ArchiveFrequentCommits m_frequent;
    QSqlQuery m_insert;   // after the connection: it goes first
    qint64 m_emailId;
    QString m_senderName, m_senderEmail;
    bool m_stamped = false;
    QString m_error;
    bool m_locked = false;
    // Last: it closes its connection before the archive returns to its rollback journal.
    std::unique_ptr<ArchiveWriteBehind> m_behind;
};
