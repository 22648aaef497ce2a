/*
 * Deletes the selected rows of a record list. It gathers the ids of the selected top-level rows in
 * list order and asks for confirmation, and only on Yes hands the ids to deleteRows. A true answer
 * refills the list; a false one adds a critical box after deleteRows' own message. Rows below the
 * top level are not read.
 */
#include "common/ui/ListDeletion.h"

#include "common/ui/ListViewItems.h"
#include "platform/ui/MsgBox.h"

#include <QTreeWidget>

QList<qint64> ListDeletion::SelectedIds(const QTreeWidget *list)
{
    QList<qint64> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            ids.append(ItemKeyId(list->topLevelItem(i)));
    }
    return ids;
}

bool ListDeletion::DeleteSelected(QTreeWidget *list, const std::function<bool(const QList<qint64> &)> &deleteRows,
                                  const std::function<void()> &refill)
{
    const QList<qint64> ids = SelectedIds(list);
    // Nothing selected: nothing to ask about.
    if (ids.isEmpty())
        return false;
    if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "), vbYesNo | vbQuestion | vbDefaultButton2,
               QStringLiteral("Conferma eliminazione "))
        != vbYes)
        return false;
    if (!deleteRows(ids)) {
        MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical);
        return false;
    }
    refill();
    return true;
}
