/*
 * Offers the options' contact titles through LookupPicker, sorted without regard to case. AddRow
 * puts each title in the only column with its id as the key, and WriteChoice copies the chosen
 * row's text into the card's title box.
 */
#include "contacts/ui/frmContactTitleHelper.h"

#include "common/ui/ListViewItems.h"
#include "contacts/ui/frmContact.h"
#include "platform/ArchiveQuery.h"

#include <QLineEdit>
#include <QTreeWidget>

frmContactTitleHelper::frmContactTitleHelper()
    : LookupPicker({QStringLiteral("frmContactTitleHelper"), QStringLiteral("Titolo contatto"), true,
                    {{QStringLiteral("Titolo"), 2800}},
                    QStringLiteral("SELECT contactTitleID, title FROM tab_contactTitle ORDER BY title COLLATE NOCASE"),
                    QStringLiteral("MakeLvwContents"),
                    QStringLiteral("Attenzione: nessun titolo definito")})
{
}

void frmContactTitleHelper::AddRow(const ArchiveQuery &record)
{
    auto *item = NewRow();
    item->setText(0, record.value(1).toString());
    SetItemKey(item, record.value(0).toString() + QStringLiteral(" ID"));
}

void frmContactTitleHelper::WriteChoice(frmContact *card, const QTreeWidgetItem *row)
{
    card->txtTitle->setText(row->text(0));
}

int &frmContactTitleHelper::LastSortColumn()
{
    // A function-level static, so the sort column is shared by every picker of this kind and kept
    // between openings.
    static int column = 0;
    return column;
}
