// The statements of the sales window and its statistics: the four filters as conditions on the
// sale's own columns, the list of a period, and the product's version ids. Values are bound.
#pragma once
#include "sales/SalePeriod.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct SaleFilter {
    // Each filter applies only when on (an entry after the first of its list is selected).
    bool productOn = false;
    QList<qint64> productVersions;   // the product's versions; none matches no sale
    bool versionOn = false;
    qint64 versionId = 0;
    bool saleTypeOn = false;
    qint64 saleTypeId = 0;
    bool sellerOn = false;
    qint64 sellerId = 0;
};

struct SaleStatement {
    QString sql;
    QVariantList values;
};

namespace SaleListQuery {

// Columns of the list statement, in order.
enum Column { ProductName, MajorNumber, MinorNumber, VersionCostUSD, SaleID, SaleDate, Price, FirstName, LastName, TypeName };

// Appends the filters' conditions ("AND ...") and their values.
void AppendFilter(SaleStatement &statement, const SaleFilter &filter);

// The sales of a period with their version, product and type (contact optional), by date.
SaleStatement List(const SalePeriod::Range &period, const SaleFilter &filter);

// The version ids of a product as " 3, 5" (the empty text when it has none). Throws on failure.
QString ProductVersionsID(qint64 productId);

} // namespace SaleListQuery
