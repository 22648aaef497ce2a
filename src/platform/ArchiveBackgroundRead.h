// A long read of the working archive (a sort of a whole list) that must not freeze the window:
// it runs on a read-only connection of its own in another thread while the calling thread keeps
// painting and running its timers. Clicks and keys wait until the read is over.
//
//     const QList<qint64> ids = ArchiveBackgroundRead::Ids(sql, values);
//
// The statement sees what the archive holds on disk: rows written by a transaction that is still
// open on the working connection are not in it.
#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

namespace ArchiveBackgroundRead {

// The first column of every row, as whole numbers. Throws QvError with the database's own
// description when the archive cannot be read or no archive is open.
QList<qint64> Ids(const QString &sql, const QVariantList &values = {});

} // namespace ArchiveBackgroundRead
