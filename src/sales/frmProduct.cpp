/*
 * Configures the product catalogue as a LookupListWindow: form name, title, column captions,
 * select query, key column, record type, delete-failure text and size in twips, together with the
 * shared static sort column. This class adds only the card to open and the delete.
 */
#include "sales/frmProduct.h"

#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "sales/frmProductEdit.h"
#include "shell/DialogPlacement.h"

frmProduct::frmProduct()
    : LookupListWindow({QStringLiteral("frmProduct"), QStringLiteral("Prodotti"), QStringLiteral("nome"),
                       QStringLiteral("descrizione"), QStringLiteral("SELECT productID, name, description FROM tab_product"),
                       QStringLiteral(" productID"), QStringLiteral("Product"),
                        QStringLiteral("Impossibile cancellare l'elemento "), QSize(7125, 5145)},
                       &s_sortColumn)
{
    // The window is centred on the options window.
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmOptions")));
}

void frmProduct::ShowCard(bool editing, qint64 id)
{
    LookupRecordCard::OpenModal<frmProductEdit>(editing, id);
}

bool frmProduct::DeleteProduct(qint64 id)
{
    // The caller gets Guarded's bool as the result of the delete.
    return Guarded(QStringLiteral("DeleteProduct"), [id] {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_product WHERE productID = ?"), {id});
    });
}
