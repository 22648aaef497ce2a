/*
 * Lists the countries that have a code, sorted by name without regard to case, for the contact
 * card. The picker base runs the query and calls AddRow for each record, then AfterFill once the
 * list is filled; on OK it hands the chosen row to WriteChoice. Each row's key is its code
 * followed by " ItemID", which is how AfterFill finds Italy.
 */
#include "contacts/ui/frmCountryList.h"

#include "common/ui/ListViewItems.h"
#include "contacts/ui/frmContact.h"
#include "platform/ArchiveQuery.h"
#include "platform/QvError.h"

#include <QTreeWidget>

frmCountryList::frmCountryList()
    : LookupPicker({QStringLiteral("frmCountryList"), QStringLiteral("Selezione Nazione"), false,
                    {{QStringLiteral("Nazione"), 2500}, {QStringLiteral("Sigla"), 1000}},
                    QStringLiteral("SELECT nazione, sigla FROM tab_country WHERE sigla IS NOT NULL "
                                   "ORDER BY nazione COLLATE NOCASE"),
                    QStringLiteral("MakeLvwContentsErr"),
                    QStringLiteral("Attenzione: impossibile determinare la lista delle nazioni.")})
{
}

void frmCountryList::AddRow(const ArchiveQuery &record)
{
    auto *item = NewRow();
    item->setText(0, record.value(0).toString());
    item->setText(1, record.value(1).toString());
    // The key is the code plus " ItemID", so the row with code "I" gets the key "I ItemID" that
    // AfterFill looks for.
    SetItemKey(item, record.value(1).toString() + QStringLiteral(" ItemID"));
}

// Italy is the usual choice: it comes preselected wherever it lies in the list.
void frmCountryList::AfterFill()
{
    if (lvwItem->topLevelItemCount() == 0)
        return;
    const QString italy = QStringLiteral("I ItemID");
    for (int i = 0; i < lvwItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwItem->topLevelItem(i);
        if (ItemKey(item) == italy) {
            lvwItem->setCurrentItem(item);
            lvwItem->scrollToItem(item);
            return;
        }
    }
    // Reached only when the list has rows but none has the key "I ItemID", that is, no country has
    // the code "I".
    throw QvError(QStringLiteral("Elemento non trovato"), 35601);
}

void frmCountryList::WriteChoice(frmContact *card, const QTreeWidgetItem *row)
{
    // The code from column 1 and the name from column 0, upper-cased, go to the card together,
    // e.g. "I" and "ITALIA".
    card->SetCountry(row->text(1), row->text(0).toUpper());
}

int &frmCountryList::LastSortColumn()
{
    // One value for the whole run, shared by every opening of this picker, so the sort column
    // chosen once is still used the next time.
    static int column = 0;
    return column;
}
