/*
 * Reads and writes one contact row of tab_contact with its product links in tab_contactProducts.
 * The text columns live in one table of names and member pointers, so the insert, the update and
 * the load all build their column lists and values from it in the same order. Create and Save
 * write the row, then its links, on one connection under one ArchiveTransaction, committing only
 * after both. Load reads the row and then its links, and FindDoubles only queries. Each public
 * method catches any exception, reports it under its own name and answers false.
 */
#include "contacts/store/cContact.h"

#include "common/DateText.h"
#include "common/NumberText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "settings/modQuorvantaSettings.h"

#include <QStringList>
#include <exception>
#include <optional>

namespace {

// Adding a column to kTextColumns changes the INSERT, the UPDATE and the SELECT together, and its
// position fixes where its placeholder and its value go.
struct TextColumn {
    const char *name;
    QString cContact::*property;
};

// The text columns in the order a load reads them.
const TextColumn kTextColumns[] = {
    {"title", &cContact::Title},       {"firstName", &cContact::FirstName}, {"lastName", &cContact::LastName},
    {"company", &cContact::Company},   {"address", &cContact::Address},     {"zipCode", &cContact::ZipCode},
    {"city", &cContact::City},         {"province", &cContact::Province},   {"country", &cContact::Country},
    {"phone", &cContact::Phone},       {"phone2", &cContact::Phone2},       {"fax", &cContact::Fax},
    {"mobile", &cContact::Mobile},     {"mobile2", &cContact::Mobile2},     {"email", &cContact::Email},
    {"webUrl", &cContact::WebUrl},     {"fiscalCode", &cContact::FiscalCode}, {"note", &cContact::Note},
    {"genre", &cContact::Genre},       {"extra1", &cContact::Extra1},       {"extra2", &cContact::Extra2},
    {"extra3", &cContact::Extra3},     {"extra4", &cContact::Extra4},       {"extra5", &cContact::Extra5},
};

// The suffix turns each name into a clause. Empty gives "title, firstName, ..." for INSERT and
// SELECT; " = ?" gives "title = ?, firstName = ?, ..." for the UPDATE.
QStringList TextColumnNames(const QString &suffix = QString())
{
    QStringList names;
    for (const TextColumn &column : kTextColumns)
        names << QLatin1String(column.name) + suffix;
    return names;
}

QString Now()
{
    // The current local time, as the text stored in dateIn and lastModified.
    return modCommon::FormatSqlDateTime(QDateTime::currentDateTime());
}

// The id a caller hands over as a variant (a number or its text), rounded to a whole number.
qint64 ToContactId(const QVariant &value)
{
    if (!value.isValid())
        throw QvError(QStringLiteral("Uso non valido di Null"), 94);
    // A variant holding 12.6 or the text "12.6" becomes 13. Text that NumberText cannot read
    // throws.
    const std::optional<double> number = NumberText::Parse(value.toString());
    if (!number)
        throw QvError(QStringLiteral("Tipo non corrispondente"), 13);
    const double rounded = NumberText::Round(*number);
    // The test is negated so that a NaN also fails and throws. The bounds keep the double inside
    // qint64's range before the cast.
    if (!(rounded > -9.2e18 && rounded < 9.2e18))
        throw QvError(QStringLiteral("Overflow"), 6);
    return qint64(rounded);
}

// Rows written by other programs may hold Null where this record keeps 0.
qint64 IdColumn(const ArchiveQuery &q, const char *column)
{
    return q.isNull(QLatin1String(column)) ? 0 : q.value(QLatin1String(column)).toLongLong();
}

void LoadDate(const ArchiveQuery &q, const char *column, QDateTime &property)
{
    // A Null column leaves the property as it was (ZeroDateTime in a fresh record). An unreadable
    // value throws, so Load reports and answers false with the properties read before it already
    // set.
    if (q.isNull(QLatin1String(column)))
        return;
    const std::optional<QDateTime> moment = DateText::FromValue(q.value(QLatin1String(column)));
    if (!moment)
        throw QvError(QStringLiteral("Tipo non corrispondente"), 13);
    property = *moment;
}

void InsertProductLinks(const ArchiveConnection &cn, qint64 contactID, const QString &products)
{
    // Runs one INSERT per id that ParseIdList gives, in its order, on the caller's connection, so
    // the links join the same transaction as the row.
    for (const qint64 productID : ParseIdList(products))
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactProducts (contactID, productID) VALUES (?, ?)"),
                    {contactID, productID});
}

void Report(const char *procedure)
{
    // std::current_exception gives the exception being handled, which is why this is called only
    // from the catch blocks below.
    ReportError(QLatin1String(procedure), CurrentErrorDescription(std::current_exception()));
}

} // namespace

QDateTime cContact::ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool cContact::Create(cContact &Contact)
{
    // A record used for an earlier contact must not keep that contact's id after a failure.
    Contact.ContactID = 0;
    try {
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        // The values follow the placeholders: contactSourceID, the 24 text columns in table order,
        // privacy and customer as 0 or 1, professionID and dateIn, 29 in all. "?%2" with 24 copies
        // of ", ?" gives 25 placeholders, and the 4 after it make 29.
        QVariantList values{Contact.ContactSourceID};
        for (const TextColumn &column : kTextColumns)
            values << Contact.*column.property;
        values << int(Contact.Privacy) << int(Contact.Customer) << Contact.ProfessionID << Now();
        const QString sql = QStringLiteral("INSERT INTO tab_contact (contactSourceID, %1, privacy, customer, "
                                           "professionID, dateIn) VALUES (?%2, ?, ?, ?, ?)")
                                .arg(TextColumnNames().join(QStringLiteral(", ")),
                                     QStringLiteral(", ?").repeated(int(std::size(kTextColumns))));
        // The new id is needed before the links can be written.
        Contact.ContactID = ArchiveInsert(cn, sql, values);
        InsertProductLinks(cn, Contact.ContactID, Contact.Products);
        // Reached only when the row and every link went in. Any exception jumps to the catch
        // without reaching commit.
        tx.commit();
        return true;
    } catch (...) {
        // A failed Create answers no id, also inside a caller's transaction: the caller rolls
        // back, and an id kept here would make its next save update a row that is not there.
        Contact.ContactID = 0;
        Report("Create");
        return false;
    }
}

bool cContact::Load(const QVariant &ContactID)
{
    try {
        // The parsed id is stored before the query, so it stays in the record also when no row
        // matches or the query throws.
        this->ContactID = ToContactId(ContactID);
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT contactID, contactSourceID, professionID, %1, privacy, customer, "
                                      "lastModified, dateIn FROM tab_contact WHERE contactID = ?")
                           .arg(TextColumnNames().join(QStringLiteral(", "))),
                       {this->ContactID});
        if (!q.next())
            return true;
        this->ContactID = q.value(0).toLongLong();
        ContactSourceID = IdColumn(q, "contactSourceID");
        ProfessionID = IdColumn(q, "professionID");
        for (const TextColumn &column : kTextColumns) {
            const QString text = q.value(QLatin1String(column.name)).toString();
            if (text.isEmpty())
                continue;
            const bool code = qstrcmp(column.name, "province") == 0 || qstrcmp(column.name, "country") == 0;
            this->*column.property = code ? text.toUpper() : text;
        }
        // Any nonzero stored value counts as ticked.
        Privacy = q.value(QStringLiteral("privacy")).toLongLong() != 0;
        Customer = q.value(QStringLiteral("customer")).toLongLong() != 0;
        LoadDate(q, "lastModified", DtLastModified);
        LoadDate(q, "dateIn", DtInsertDate);

        // Links to products deleted since are left out, so the next save drops them.
        ArchiveQuery links(cn,
                           QStringLiteral("SELECT tab_contactProducts.contactID, tab_product.productID, tab_product.name "
                                          "FROM tab_product INNER JOIN tab_contactProducts "
                                          "ON tab_product.productID = tab_contactProducts.productID "
                                          "WHERE tab_contactProducts.contactID = ? ORDER BY tab_contactProducts.rowid"),
                           {this->ContactID});
        // Collects the ids in rowid order and joins them by "," without blanks, e.g. "3,7". No
        // link gives an empty Products.
        QStringList ids;
        while (links.next())
            ids << QString::number(links.value(1).toLongLong());
        Products = ids.join(QLatin1Char(','));
        return true;
    } catch (...) {
        Report("Load");
        return false;
    }
}

bool cContact::Save(const cContact &Contact)
{
    try {
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        QVariantList values{Contact.ContactSourceID};
        for (const TextColumn &column : kTextColumns)
            values << Contact.*column.property;
        // ContactID goes last, for the WHERE placeholder.
        values << int(Contact.Privacy) << int(Contact.Customer) << Contact.ProfessionID << Now() << Contact.ContactID;
        const QString sql = QStringLiteral("UPDATE tab_contact SET contactSourceID = ?, %1, privacy = ?, customer = ?, "
                                           "professionID = ?, lastModified = ? WHERE contactID = ?")
                                .arg(TextColumnNames(QStringLiteral(" = ?")).join(QStringLiteral(", ")));
        // Another window may have deleted the contact meanwhile: nothing to update is a failure,
        // and its product links stay as they are.
        if (ArchiveExec(cn, sql, values) == 0)
            throw QvError(QStringLiteral("il contatto non è più presente in archivio."));
        // The links are replaced as a whole: every old row goes, then one row is written per id
        // now in Products.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactProducts WHERE contactID = ?"), {Contact.ContactID});
        InsertProductLinks(cn, Contact.ContactID, Contact.Products);
        tx.commit();
        return true;
    } catch (...) {
        Report("Save");
        return false;
    }
}

bool cContact::FindDoubles(const QString &str1, const QString &str2, const QString &str3)
{
    try {
        ArchiveConnection cn;
        const bool hasEmail = !str1.isEmpty();
        // A name test needs both names; a last name alone never matches on names.
        const bool hasNames = !str2.isEmpty() && !str3.isEmpty();
        // The columns are NOCASE, so "=" ignores the letter case of the typed values.
        QString sql;
        QVariantList values;
        // Any setting other than 2, 4 and 6, including 0, leaves sql empty and answers false
        // without a query. So does a setting whose needed values were not typed.
        switch (gbytTestDoubles) {
        case 2:
            if (hasEmail) {
                sql = QStringLiteral("SELECT email FROM tab_contact WHERE email <> '' AND email = ?");
                values = {str1};
            }
            break;
        case 4:
            if (hasNames) {
                sql = QStringLiteral("SELECT lastName, firstName FROM tab_contact WHERE lastName = ? AND firstName = ?");
                values = {str2, str3};
            }
            break;
        case 6: {
            QStringList either;
            if (hasEmail) {
                either << QStringLiteral("email = ?");
                values << str1;
            }
            if (hasNames) {
                either << QStringLiteral("(lastName = ? AND firstName = ?)");
                values << str2 << str3;
            }
            // With setting 6 and all three values typed, this gives "WHERE email = ? OR (lastName
            // = ? AND firstName = ?)" with values str1, str2, str3.
            if (!either.isEmpty())
                sql = QStringLiteral("SELECT email, lastName, firstName FROM tab_contact WHERE ") +
                      either.join(QStringLiteral(" OR "));
            break;
        }
        default:
            break;
        }
        if (sql.isEmpty())
            return false;
        // One matching row is enough to answer true.
        ArchiveQuery q(cn, sql + QStringLiteral(" LIMIT 1"), values);
        return q.next();
    } catch (...) {
        // A failed query also answers false, the same as finding no double.
        Report("FindDoubles");
        return false;
    }
}
