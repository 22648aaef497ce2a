#include "sales/frmSeller.h"

#include "contacts/store/cViewFilter.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "sales/frmSellerEdit.h"
#include "shell/DialogPlacement.h"

frmSeller::frmSeller()
    : SalesLookupList({QStringLiteral("frmSeller"), QStringLiteral("Rivenditori"), QStringLiteral("Azienda"),
                       QStringLiteral("Note"), QStringLiteral("SELECT SellerID, company, notes FROM tab_Seller"),
                       QStringLiteral(" SellerID"), QStringLiteral("Seller")},
                      s_sortColumn)
{
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmOptions")));
}

void frmSeller::ShowCard(bool editing)
{
    gobjViewFilter->EditingMode = editing;
    Forms::get<frmSellerEdit>()->ShowModal();
}

bool frmSeller::DeleteSeller(qint64 id)
{
    return Guarded(QStringLiteral("DeleteSeller"), [id] {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_Seller WHERE SellerID = ?"), {id});
    });
}
