// One-column report lists of records (products, tasks) whose items carry the record's id:
// key "<id> ID", tag the id, text the name. Items named in a stored filter are marked: ticked
// where the list has check boxes, and drawn green in every case.
#pragma once
#include <QColor>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace IdCheckList {

// The colour of the items a stored filter names.
inline const QColor kMarkedColour(0, 128, 0);

// Empties the list and gives it one column with this caption over nearly its whole width.
void Prepare(QTreeWidget *list, const QString &caption);

// Adds a record's item at the end of the list.
QTreeWidgetItem *AddItem(QTreeWidget *list, qint64 id, const QString &name, bool marked, bool checkBoxes);

// The ids of the ticked items, in list order.
QList<qint64> TickedIds(const QTreeWidget *list);

// Unticks every item; colours stay as they are.
void UntickAll(QTreeWidget *list);

} // namespace IdCheckList
