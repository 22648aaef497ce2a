/*
 * Builds the sale list's SQL as text plus bound values, appending each "?" together with its value
 * so the two stay in the same order. List starts from the joined select, adds the date range and
 * AppendFilter's conditions, and orders by date and then id. ProductVersionsID reads a product's
 * version ids as comma-separated text.
 */
#include "sales/SaleListQuery.h"

#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"

namespace SaleListQuery {

void AppendFilter(SaleStatement &statement, const SaleFilter &filter)
{
    if (filter.productOn) {
        // A product without versions keeps the condition and matches nothing.
        const QList<qint64> versions = filter.productVersions.isEmpty() ? QList<qint64>{-1} : filter.productVersions;
        statement.sql += QStringLiteral(" AND tab_sale.productVersionID ") + IdListIn();
        statement.values << IdListValue(versions);
        // The version condition is added only inside the product filter; a version chosen while
        // the product filter is off adds nothing.
        if (filter.versionOn) {
            statement.sql += QStringLiteral(" AND tab_sale.productVersionID = ?");
            statement.values << filter.versionId;
        }
    }
    if (filter.saleTypeOn) {
        statement.sql += QStringLiteral(" AND tab_sale.saleTypeID = ?");
        statement.values << filter.saleTypeId;
    }
    if (filter.sellerOn) {
        statement.sql += QStringLiteral(" AND tab_sale.sellerID = ?");
        statement.values << filter.sellerId;
    }
}

SaleStatement List(const SalePeriod::Range &period, const SaleFilter &filter)
{
    SaleStatement statement;
    // "WHERE 1=1" lets every condition begin with AND; the LEFT JOIN keeps sales with no contact,
    // whose name columns then read as null.
    statement.sql = QStringLiteral(
        "SELECT tab_product.name AS productName, tab_productVersion.majorNumber, tab_productVersion.minorNumber, "
        "tab_productVersion.versionCostUSD, tab_sale.saleID, tab_sale.saleDate, tab_sale.price, tab_contact.firstName, "
        "tab_contact.lastName, tab_saleType.typeName "
        "FROM tab_sale "
        "INNER JOIN tab_productVersion ON tab_productVersion.productVersionID = tab_sale.productVersionID "
        "INNER JOIN tab_product ON tab_product.productID = tab_productVersion.productID "
        "INNER JOIN tab_saleType ON tab_saleType.saleTypeID = tab_sale.saleTypeID "
        "LEFT JOIN tab_contact ON tab_contact.contactID = tab_sale.contactID "
        "WHERE 1=1");
    if (period.bounded) {
        // The start is included and the end excluded, so back-to-back periods share no sale.
        statement.sql += QStringLiteral(" AND tab_sale.saleDate >= ? AND tab_sale.saleDate < ?");
        statement.values << modCommon::FormatSqlDateTime(period.from) << modCommon::FormatSqlDateTime(period.to);
    }
    AppendFilter(statement, filter);
    // The key keeps sales of the same moment in the order they were recorded.
    statement.sql += QStringLiteral(" ORDER BY tab_sale.saleDate, tab_sale.saleID");
    return statement;
}

QString ProductVersionsID(qint64 productId)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT productVersionID FROM tab_productVersion WHERE productID = ?"), {productId});
    QString ids;
    while (q.next())
        ids += QStringLiteral(", ") + QString::number(q.value(0).toLongLong());
    if (!ids.isEmpty())
        ids.remove(0, 1);
    return ids;
}

} // namespace SaleListQuery
