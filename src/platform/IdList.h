// Id lists of any length as one bound value, and the program's id-list texts.
//
//     ArchiveQuery q(cn, "SELECT ... WHERE contactID " + IdListIn(), {IdListValue(ids)});
//
// An empty list matches no row (and NOT IN matches every row); callers that must refuse an
// empty selection test for it before the statement.
#pragma once
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

// The condition that follows a column: "IN (SELECT value FROM json_each(?))".
QString IdListIn();
// The one value to bind for IdListIn(): the ids as a JSON array.
QVariant IdListValue(const QList<qint64> &ids);

// Reads an id list as the program writes it ("12,5,7" or " 12, 5, 7"): splits at ",", takes the
// number that begins each piece (blanks before it ignored) and skips pieces that do not begin
// with one. The order and any repeats are kept.
QList<qint64> ParseIdList(QStringView text);
