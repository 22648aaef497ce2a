// The received messages kept in the archive (tab_pop3), each filed in a local folder
// (tab_pop3Folder; 0 is the root "Posta locale"). Every function throws QvError on an archive
// failure and binds every value.
//
//     const qint64 id = Pop3LocalStore::Store(folderId, message);
//     for (const Pop3LocalRow &row : Pop3LocalStore::Rows(folderId)) ...
#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

class CMessage;

// What the local list shows of a stored message; the bodies are never read for it.
struct Pop3LocalRow {
    qint64 pop3ID = 0;
    QString from;
    QString subject;
    QString date;
    int attachments = 0;   // pieces of the attachment list; 0 when it is empty or Null
};

namespace Pop3LocalStore {

// Stores the message as the parser holds it (texts exactly, a missing header as the empty text)
// in the folder; answers the new pop3ID.
qint64 Store(qint64 folderId, const CMessage &message);

// The messages of one folder, in the order they were stored.
QList<Pop3LocalRow> Rows(qint64 folderId);

// Deletes the rows of the ids; their attachment files stay on disk. Answers how many went.
qint64 Delete(const QList<qint64> &ids);

// Files the rows of the ids in another folder; answers how many moved.
qint64 Move(const QList<qint64> &ids, qint64 folderId);

// The number of pieces of an attachment list cut at every "|"; 0 for the empty text.
int AttachmentCount(const QString &attachmentList);

} // namespace Pop3LocalStore
