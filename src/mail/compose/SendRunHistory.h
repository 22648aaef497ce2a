// The send history of one run, the tab_eMailContact rows that the contact card, the outbox and
// the message's recipient list read. A message's rows are committed the moment the server has
// accepted it, stamped with that moment, and the first delivery also stamps the message's
// last-send date and sender: a run that never reaches its end (Stop, a crash, a power cut, the
// process killed) leaves at most the message in flight unrecorded, and sending again does not
// give anyone a second copy unknowingly.
#pragma once
#include "platform/Archive.h"
#include "platform/ArchiveFrequentCommits.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

class SendRunHistory
{
public:
    // Borrows the working archive for the whole run, so that rows never land in an archive
    // opened meanwhile. Throws QvError when no archive is open.
    SendRunHistory(qint64 emailId, const QString &senderName, const QString &senderEmail);

    // Commits one row per entry (recipient entries) of one delivered message, in one
    // transaction. On an archive error writes nothing, answers false and keeps the description
    // in error(): the run stops and shows it as "Error in SaveList: ".
    bool SaveList(const QStringList &entries, const QDateTime &moment = QDateTime::currentDateTime());
    QString error() const { return m_error; }

private:
    void Write(const QStringList &entries, const QDateTime &moment);

    ArchiveConnection m_cn;
    ArchiveFrequentCommits m_frequent;
    QSqlQuery m_insert;   // after the connection: it goes first
    qint64 m_emailId;
    QString m_senderName, m_senderEmail;
    bool m_stamped = false;
    QString m_error;
};
