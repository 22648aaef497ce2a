/*
 * Holds the global filter pointer and the code behind cViewFilter's computed members. The
 * last-modified bounds are kept as QDateTime: they are read back as text through the locale's
 * short date, and set through DateText::Read. The numbered sale and extra-field accessors map 1 to
 * 5 onto the five separate members through Numbered. The const accessors call the non-const ones,
 * so both share one mapping.
 */
#include "contacts/store/cViewFilter.h"

#include "common/DateText.h"
#include "platform/QvError.h"

#include <QLocale>

cViewFilter *gobjViewFilter = nullptr;

const QString cViewFilter::BaseCondition = QStringLiteral(" WHERE ( tab_contact.contactID <> 0 ) ");

namespace {

// The user's short date with a four-digit year, so that the text reads back as the same day.
QString DateTimeText(const QDateTime &moment)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Example: a short format "dd/MM/yy" becomes "dd/MM/yyyy", so 5 March 2024 at 14:30:00 reads
    // "05/03/2024 14:30:00". A format that already holds yyyy is left as it is.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(moment.date(), format) + QLatin1Char(' ') + moment.time().toString(QStringLiteral("H:mm:ss"));
}

void AssignDateTime(QDateTime &stored, const QString &text)
{
    // Text that DateText::Read rejects leaves the stored moment untouched, so a half-typed value
    // never clears a bound.
    if (const std::optional<QDateTime> moment = DateText::Read(text))
        stored = *moment;
}

template <typename T>
T &Numbered(int n, T &v1, T &v2, T &v3, T &v4, T &v5)
{
    // Each caller passes the five members in their numbered order, so n picks the member with that
    // number; any other n, 0 included, throws instead of giving a reference.
    switch (n) {
    case 1: return v1;
    case 2: return v2;
    case 3: return v3;
    case 4: return v4;
    case 5: return v5;
    default: throw QvError(QStringLiteral("Indice non compreso nell'intervallo"), 9);
    }
}

} // namespace

cViewFilter::cViewFilter()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Whole seconds: the pickers and the SQL text carry no fractions.
    m_dtLastModifiedFrom = now.addMSecs(-now.time().msec());
    // Both bounds start at the same moment.
    m_dtLastModifiedTo = m_dtLastModifiedFrom;
}

QString cViewFilter::DtLastModifiedFrom() const { return DateTimeText(m_dtLastModifiedFrom); }
void cViewFilter::SetDtLastModifiedFrom(const QString &text) { AssignDateTime(m_dtLastModifiedFrom, text); }
QString cViewFilter::DtLastModifiedTo() const { return DateTimeText(m_dtLastModifiedTo); }
void cViewFilter::SetDtLastModifiedTo(const QString &text) { AssignDateTime(m_dtLastModifiedTo, text); }

QString cViewFilter::SQLcontactString() const
{
    // The row limit is not part of the text: SQLite puts it at the end of the statement.
    return QStringLiteral("SELECT tab_contact.*, tab_contactSource.name as contactSource "
                          " FROM tab_contactSource INNER JOIN tab_contact ON tab_contactSource.contactSourceID = "
                          "tab_contact.contactSourceID ");
}

QString &cViewFilter::SalesFilterProduct(int row)
{
    return Numbered(row, SalesFilterProduct1, SalesFilterProduct2, SalesFilterProduct3, SalesFilterProduct4,
                    SalesFilterProduct5);
}
QString &cViewFilter::SalesFilterVersion(int row)
{
    return Numbered(row, SalesFilterVersion1, SalesFilterVersion2, SalesFilterVersion3, SalesFilterVersion4,
                    SalesFilterVersion5);
}
bool &cViewFilter::SalesFilterProductNot(int row)
{
    return Numbered(row, SalesFilterProduct1Not, SalesFilterProduct2Not, SalesFilterProduct3Not,
                    SalesFilterProduct4Not, SalesFilterProduct5Not);
}
QString &cViewFilter::ExtraFilter(int n)
{
    return Numbered(n, Extra1Filter, Extra2Filter, Extra3Filter, Extra4Filter, Extra5Filter);
}
bool &cViewFilter::ExtraFilterNot(int n)
{
    return Numbered(n, Extra1FilterNot, Extra2FilterNot, Extra3FilterNot, Extra4FilterNot, Extra5FilterNot);
}

// The non-const accessors only pick a member and write nothing, so the const versions reach the
// same mapping through them; an out-of-range number throws here too.
const QString &cViewFilter::SalesFilterProduct(int row) const { return const_cast<cViewFilter *>(this)->SalesFilterProduct(row); }
const QString &cViewFilter::SalesFilterVersion(int row) const { return const_cast<cViewFilter *>(this)->SalesFilterVersion(row); }
bool cViewFilter::SalesFilterProductNot(int row) const { return const_cast<cViewFilter *>(this)->SalesFilterProductNot(row); }
const QString &cViewFilter::ExtraFilter(int n) const { return const_cast<cViewFilter *>(this)->ExtraFilter(n); }
bool cViewFilter::ExtraFilterNot(int n) const { return const_cast<cViewFilter *>(this)->ExtraFilterNot(n); }
