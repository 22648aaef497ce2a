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
    // in error(): the run stops and shows it as "Error in SaveList: ".
    bool SaveList(const QStringList &entries, const QDateTime &moment = QDateTime::currentDateTime());
    QString error() const { return m_error; }
    // As SaveList, but after the first delivery (saved at once, with the message's stamp) the
    // rows are committed in another thread and the answer is true unless the archive was closed.
    bool SaveLater(const QStringList &entries, const QDateTime &moment);
    // Waits until every row given to SaveLater is committed; false with error() when one could
    // not be written (the rows given after it are not written either).
    bool Saved();

private:
    void Write(const QStringList &entries, const QDateTime &moment);

    ArchiveConnection m_cn;
    ArchiveFrequentCommits m_frequent;
    QSqlQuery m_insert;   // after the connection: it goes first
    qint64 m_emailId;
    QString m_senderName, m_senderEmail;
    bool m_stamped = false;
    QString m_error;
    // Last: it closes its connection before the archive returns to its rollback journal.
    std::unique_ptr<ArchiveWriteBehind> m_behind;
};
