// The send history of one address: the rows of tab_eMailContact that the bulk send wrote for it,
// with their messages (a row whose message is gone is not listed; one whose folder is gone is).
#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace SendHistory {

struct Row {
    qint64 eMailContactID = 0;
    qint64 eMailID = 0;
    QString subject;
    QString folderName;      // empty when the folder is gone
    QVariant creationDate;   // as stored; Null when none
    QVariant lastModified;
    QVariant dateSend;
};

// The rows whose recipient is the address, letter case aside, in the archive's order.
QList<Row> Rows(const QString &address);
// Deletes these history rows in one statement; an empty list deletes nothing.
void Delete(const QList<qint64> &eMailContactIds);

} // namespace SendHistory
