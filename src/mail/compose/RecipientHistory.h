// The recipients one stored message was sent to: the send-history rows (tab_eMailContact) of
// its eMailID, one per message that left. Deleting them goes through SendHistory::Delete.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace RecipientHistory {

struct Row {
    qint64 eMailContactID = 0;
    qint64 contactID = 0;
    QString eMailRecipient;
    QVariant dateSend;   // as stored; Null when none
};

// The rows of the message, in the archive's order.
QList<Row> Rows(qint64 eMailID);

} // namespace RecipientHistory
