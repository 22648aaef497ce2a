// One stored outgoing message, a row of tab_email, read and written with bound values. The
// composer fills it from its fields; tests drive it without a window.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

struct EmailRecord
{
    qint64 emailID = 0;
    qint64 eMailFolderID = 0;
    QString subject;
    QString body;
    bool isHTML = false;
    QString senderName;
    QString senderEmail;
    QString attach;
    QVariant creationDate;   // as stored (ISO text), Null when never set
    QVariant lastModified;
    QVariant lastSend;
};

namespace EmailRecordStore {

// The row, or nothing when no message has that id. Null texts read as empty.
std::optional<EmailRecord> Load(qint64 emailId);
// Inserts the row with creationDate = now; answers the new id.
qint64 Insert(const EmailRecord &record);
// The full save: subject, type, body, sender, attachments and lastModified = now. Answers the
// number of rows changed.
qint64 UpdateFull(const EmailRecord &record);
// The stamp after a send run: lastSend = now and the sender; nothing else.
qint64 UpdateAfterSend(qint64 emailId, const QString &senderName, const QString &senderEmail);
// The same stamp with a given lastSend, for a writer of the caller's: the statement and its values.
QString AfterSendSql();
QVariantList AfterSendValues(qint64 emailId, const QString &senderName, const QString &senderEmail,
                             const QString &lastSend);

// The current local time as a stored date-time.
QString Now();

} // namespace EmailRecordStore
