/*
 * Lists every row of tab_ITProvince, sorted by name without regard to case, for the contact card.
 * Each row is keyed by its code plus " ItemID".
 */
#include "contacts/ui/frmProvinceList.h"

#include "common/ui/ListViewItems.h"
#include "contacts/ui/frmContact.h"
#include "platform/ArchiveQuery.h"

#include <QLineEdit>
#include <QTreeWidget>

frmProvinceList::frmProvinceList()
    : LookupPicker({QStringLiteral("frmProvinceList"), QStringLiteral("Selezione Provincia"), false,
                    {{QStringLiteral("Provincia"), 2500}, {QStringLiteral("Sigla"), 1000}},
                    QStringLiteral("SELECT provincia, Sigla FROM tab_ITProvince ORDER BY provincia COLLATE NOCASE"),
                    QStringLiteral("MakeLvwContents"),
                    QStringLiteral("Attenzione: impossibile determinare la lista delle province.")})
{
}

void frmProvinceList::AddRow(const ArchiveQuery &record)
{
    auto *item = NewRow();
    item->setText(0, record.value(0).toString());
    item->setText(1, record.value(1).toString());
    SetItemKey(item, record.value(1).toString() + QStringLiteral(" ItemID"));
}

void frmProvinceList::WriteChoice(frmContact *card, const QTreeWidgetItem *row)
{
    // Only the code from column 1 reaches the card; the province name is not written.
    card->txtProvince->setText(row->text(1));
}

int &frmProvinceList::LastSortColumn()
{
    // Kept for the whole run and separate from the country picker's, so each picker remembers its
    // own last sort column.
    static int column = 0;
    return column;
}
