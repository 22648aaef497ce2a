/*
 * Fills combo boxes with the archive's products, sale types and resellers, one entry per row
 * showing its text through ShownStart and keeping its id as item data. Each public function only
 * picks the statement and its sort order, and AddRows runs it under Guarded with the caller's
 * procedure name.
 */
#include "sales/SaleLookups.h"

#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/ShownStart.h"

#include <QComboBox>

namespace {

// Each row of an (id, text) statement as one entry.
void AddRows(QComboBox *combo, const QString &procedure, const QString &sql)
{
    Guarded(procedure, [combo, &sql] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, sql);
        while (q.next())
            combo->addItem(ShownStart(q.value(1).toString()), q.value(0).toLongLong());
    });
    // addItem on an empty combo selects its first entry, so this clears any selection and the list
    // starts with none chosen.
    combo->setCurrentIndex(-1);
}

} // namespace

void SaleLookups::AddProducts(QComboBox *combo, const QString &procedure)
{
    AddRows(combo, procedure, QStringLiteral("SELECT productID, name FROM tab_product ORDER BY name COLLATE NOCASE, productID"));
}

void SaleLookups::AddSaleTypes(QComboBox *combo, const QString &procedure)
{
    AddRows(combo, procedure, QStringLiteral("SELECT saleTypeID, typeName FROM tab_saleType ORDER BY saleTypeID"));
}

void SaleLookups::AddSellers(QComboBox *combo, const QString &procedure)
{
    AddRows(combo, procedure,
            QStringLiteral("SELECT SellerID, company FROM tab_Seller ORDER BY company COLLATE NOCASE, SellerID"));
}
