// What the outbox reads and writes in the archive, kept apart from its window: the messages of
// a folder, one message for the preview, its attachment paths, and the deletion of messages
// (the folders, the summary counts and the move are those of FolderItemStore). Every call
// throws QvError on failure; the window reports it.
#pragma once
#include "platform/Archive.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace OutboxStore {

// One message as the list shows it: its cells as stored (Null stays an invalid QVariant).
struct MessageRow {
    qint64 id = 0;
    QVariant subject;
    QVariant creationDate;
    QVariant lastSend;
    QVariant attach;
};

// The messages of a folder, oldest first, each handed to `row` as it is read.
void FolderMessages(qint64 folderId, const std::function<void(const MessageRow &)> &row);

struct StoredMessage {
    bool found = false;
    QString subject;
    QString body;
    bool isHTML = false;
    QVariant attach;   // Null: an invalid QVariant

    friend bool operator==(const StoredMessage &, const StoredMessage &) = default;
};

StoredMessage ReadMessage(qint64 emailId);

// The attachment box's text after its heading: "Allegati non presenti" without a row or
// attachment (Null or the empty text), else each path on a line of its own.
QString AttachList(qint64 emailId);

// The attachment column's cell: the number of ";"-separated paths, "0" for the empty text,
// the empty text for Null.
QString AttachmentCount(const QVariant &attach);

// A stored date as the list shows it: the date in the user's short format with a four-digit
// year, followed by the time unless it is midnight; the empty text for Null or a text that is
// no date.
QString GeneralDate(const QVariant &stored);

// Deletes the messages (their send history in tab_eMailContact stays); answers how many went.
qint64 DeleteMessages(const QList<qint64> &emailIds);

} // namespace OutboxStore
