/*
 * Lists the resellers of tab_Seller in a lookup list window that remembers its sort column in
 * s_sortColumn. The card opens modally for a new or an existing reseller, and a row is deleted by
 * its SellerID.
 */
#include "sales/frmSeller.h"

#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "sales/frmSellerEdit.h"
#include "shell/DialogPlacement.h"

frmSeller::frmSeller()
    : LookupListWindow({QStringLiteral("frmSeller"), QStringLiteral("Rivenditori"), QStringLiteral("Azienda"),
                       QStringLiteral("Note"), QStringLiteral("SELECT SellerID, company, notes FROM tab_Seller"),
                       QStringLiteral(" SellerID"), QStringLiteral("Seller"),
                        QStringLiteral("Impossibile cancellare l'elemento "), QSize(7125, 5145)},
                       &s_sortColumn)
{
    // If Forms::find returns no options window, CentreOn centres the list on the screen instead.
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmOptions")));
}

void frmSeller::ShowCard(bool editing, qint64 id)
{
    LookupRecordCard::OpenModal<frmSellerEdit>(editing, id);
}

bool frmSeller::DeleteSeller(qint64 id)
{
    // Guarded turns a failing DELETE into false, so the list can keep the row.
    return Guarded(QStringLiteral("DeleteSeller"), [id] {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_Seller WHERE SellerID = ?"), {id});
    });
}
