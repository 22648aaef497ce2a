/*
 * Inserts contacts into tab_contact through one statement prepared at construction, binding the
 * source, the text columns in the order of kTextColumnNames, the two flags, the profession and an
 * insertion time. Product links go through a second statement, prepared only when a row first
 * carries products and then reused for every later link. The insertion time text is cached per
 * second in m_second and m_now. Create reports any exception itself and answers false.
 */
#include "contacts/store/cContactBatch.h"

#include "common/modCommon.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"

#include <QStringList>

namespace {

// Must follow the order of the TextColumn enum: TextColumnOf returns an index into this table, and
// Create binds row.text by that same index.
const char *const kTextColumnNames[cContactBatch::TextColumnCount] = {
    "title", "firstName", "lastName", "company", "address", "zipCode", "city", "province",
    "country", "phone", "phone2", "fax", "mobile", "mobile2", "email", "webUrl",
    "fiscalCode", "note", "genre", "extra1", "extra2", "extra3", "extra4", "extra5",
};

QString InsertStatement()
{
    QStringList names;
    for (const char *name : kTextColumnNames)
        names << QLatin1String(name);
    // %2 adds one ", ?" per text column after the first ?, which is for contactSourceID, so the
    // placeholders are one for the source, one per name, then four for privacy, customer,
    // professionID and dateIn.
    return QStringLiteral("INSERT INTO tab_contact (contactSourceID, %1, privacy, customer, professionID, dateIn) "
                          "VALUES (?%2, ?, ?, ?, ?)")
        .arg(names.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(cContactBatch::TextColumnCount));
}

} // namespace

// The comparison is case-sensitive: "lastName" gives 2, but "LastName" gives -1.
int cContactBatch::TextColumnOf(QStringView name)
{
    for (int i = 0; i < TextColumnCount; ++i)
        if (name == QLatin1String(kTextColumnNames[i]))
            return i;
    return -1;
}

cContactBatch::cContactBatch(const ArchiveConnection &cn)
    : m_cn(cn), m_statement(cn, InsertStatement())
{
}

bool cContactBatch::Create(const Row &row)
{
    try {
        // The clock read without the time zone, which costs a look at the zone's file every
        // time; the local time is worked out once per second.
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        if (second != m_second) {
            m_second = second;
            m_now = modCommon::FormatSqlDateTime(QDateTime::fromSecsSinceEpoch(second)).toUtf8();
        }
        // Positions start at 1 and must follow the column list of InsertStatement exactly.
        int position = 1;
        m_statement.bindInt(position++, row.ContactSourceID);
        for (const QByteArrayView text : row.text)
            m_statement.bindText(position++, text);
        m_statement.bindInt(position++, row.Privacy ? 1 : 0);
        m_statement.bindInt(position++, row.Customer ? 1 : 0);
        m_statement.bindInt(position++, row.ProfessionID);
        m_statement.bindText(position++, m_now);
        m_statement.execute();
        if (row.Products.empty())
            return true;
        if (!m_link)
            m_link.emplace(m_cn, QStringLiteral("INSERT INTO tab_contactProducts (contactID, productID) VALUES (?, ?)"));
        // Read from the contact statement right after its execute, so every link of this row gets
        // the new contact's id.
        const qint64 contactID = m_statement.lastInsertId();
        for (const qint64 productID : row.Products) {
            m_link->bindInt(1, contactID);
            m_link->bindInt(2, productID);
            m_link->execute();
        }
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Create"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}
