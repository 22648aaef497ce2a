/*
 * Reads and writes one tab_sale row through the members of the shared gobjSale record. Load copies
 * row EditingID into the members and looks up its product. Save and Update bind those members,
 * with SaleDateValue turning the date into NULL or a formatted datetime, and Delete removes the
 * listed keys. Every operation catches its own failure, reports it under its name and answers
 * false or kFailed.
 */
#include "sales/cSale.h"

#include "common/DateText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/QvError.h"
#include "common/Money.h"

#include <exception>

// Starts null, and callers dereference it, so it must be created before any sale card or window
// uses it.
cSale *gobjSale = nullptr;

namespace {

constexpr qint32 kFailed = -1;

} // namespace

bool cSale::Load()
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT saleDate, contactID, saleTypeID, productVersionID, sellerID, description, price "
                                      "FROM tab_sale WHERE saleID = ?"),
                       {EditingID});
        if (!q.next())
            return true;
        // Read everything first, so that a failure half-way leaves the members as they were.
        QVariant date = QString();
        // A Null date becomes the empty text and a parsed one a QDateTime; a text DateText cannot
        // read is kept as stored.
        if (!q.isNull(0)) {
            const std::optional<QDateTime> stored = DateText::FromValue(q.value(0));
            date = stored ? QVariant(*stored) : q.value(0);
        }
        const qint64 contact = q.value(1).toLongLong();
        const qint64 saleType = q.value(2).toLongLong();
        const qint64 version = q.value(3).toLongLong();
        const qint64 seller = q.value(4).toLongLong();
        const QString description = q.value(5).toString();
        // A price that Money::FromStored cannot read loads as 0.
        const qint64 price = Money::FromStored(q.value(6)).value_or(0);
        // Version 0 means no version, so no lookup runs. A failed lookup reports itself and still
        // yields 0, while Load returns true.
        const qint64 product = version == 0 ? 0 : GetProductID(version);
        SaleDate = date;
        ContactID = contact;
        SaleTypeID = saleType;
        ProductVersionID = version;
        m_productID = product;
        SellerID = seller;
        Description = description;
        Price = price;
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Load"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

qint64 cSale::GetProductID(qint64 productVersionID)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT productID FROM tab_productVersion WHERE productVersionID = ?"),
                       {productVersionID});
        return q.next() ? q.value(0).toLongLong() : 0;
    } catch (...) {
        ReportError(QStringLiteral("GetProductID"), CurrentErrorDescription(std::current_exception()));
        return 0;
    }
}

QVariant cSale::SaleDateValue() const
{
    // An unset date or a blank text is written as NULL rather than refused.
    if (!SaleDate.isValid() || SaleDate.isNull())
        return QVariant();
    if (SaleDate.typeId() == QMetaType::QString && SaleDate.toString().trimmed().isEmpty())
        return QVariant();
    const std::optional<QDateTime> moment = DateText::FromValue(SaleDate);
    // QvError 13 stops Save and Update before any statement runs, since both call this first.
    if (!moment)
        throw QvError(QStringLiteral("Tipo non corrispondente"), 13);
    return modCommon::FormatSqlDateTime(*moment);
}

qint32 cSale::Save()
{
    try {
        const QVariant date = SaleDateValue();
        ArchiveConnection cn;
        // EditingID takes the new row's key, so a later Update on the same record rewrites that
        // row. EditingMode is not changed.
        EditingID = ArchiveInsert(cn,
                                  QStringLiteral("INSERT INTO tab_sale (productVersionID, contactID, sellerID, saleDate, "
                                                 "description, price, saleTypeID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  {ProductVersionID, ContactID, SellerID, date, Description, Price, SaleTypeID});
        return 0;
    } catch (...) {
        ReportError(QStringLiteral("Save"), CurrentErrorDescription(std::current_exception()));
        return kFailed;
    }
}

qint32 cSale::Update()
{
    try {
        const QVariant date = SaleDateValue();
        ArchiveConnection cn;
        // The values follow the SET order, with EditingID last for the WHERE clause.
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_sale SET productVersionID = ?, contactID = ?, sellerID = ?, saleDate = ?, "
                                   "price = ?, saleTypeID = ?, description = ? WHERE saleID = ?"),
                    {ProductVersionID, ContactID, SellerID, date, Price, SaleTypeID, Description, EditingID});
        return 0;
    } catch (...) {
        ReportError(QStringLiteral("Update"), CurrentErrorDescription(std::current_exception()));
        return kFailed;
    }
}

qint32 cSale::Delete(const QString &strKeys)
{
    try {
        const QList<qint64> ids = ParseIdList(strKeys);
        // An empty list is refused as the statement itself would refuse it.
        if (ids.isEmpty())
            throw QvError(QStringLiteral("Nessuna vendita indicata."));
        ArchiveConnection cn;
        // All keys are bound as one value through IdListValue into the condition that IdListIn
        // returns.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_sale WHERE saleID ") + IdListIn(), {IdListValue(ids)});
        return 0;
    } catch (...) {
        ReportError(QStringLiteral("delete"), CurrentErrorDescription(std::current_exception()));
        return kFailed;
    }
}
