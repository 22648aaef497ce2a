#include "contacts/store/ContactFilterBuilder.h"

#include "common/modCommon.h"
#include "contacts/store/cViewFilter.h"
#include "platform/IdList.h"
#include "platform/SqlPattern.h"

#include <limits>

namespace {

// "  AND ( test )", or "  AND NOT ( test )" when the criterion excludes its matches.
void AddTest(SqlCondition &condition, bool exclude, const QString &test, const QVariantList &values)
{
    condition.append((exclude ? QStringLiteral("  AND NOT ( ") : QStringLiteral("  AND ( ")) + test
                         + QStringLiteral(" )"),
                     values);
}

// A pattern criterion. A NULL column makes the test NULL either way, so NOT leaves that
// contact out too: an empty field matches neither a pattern nor its negation.
void AddPattern(SqlCondition &condition, bool exclude, const QString &column, const QString &pattern)
{
    QVariantList values;
    const QString test = SqlPattern::Condition(column, pattern, values);
    AddTest(condition, exclude, test, values);
}

// " tab_contact.contactID IN ( SELECT contactID FROM table WHERE column IN (ids)" without the
// closing part, which differs between the criteria. NOT IN over a list holding a NULL is never
// true, so one row without a contact would exclude every contact: those rows are left out.
QString SubSelect(bool notIn, const QString &table, const QString &column)
{
    return (notIn ? QStringLiteral("  AND  tab_contact.contactID NOT IN ") : QStringLiteral("  AND  tab_contact.contactID IN "))
           + QStringLiteral("( SELECT contactID FROM ") + table + QStringLiteral(" WHERE ")
           + (notIn ? QStringLiteral("contactID IS NOT NULL AND ") : QString()) + column + QLatin1Char(' ') + IdListIn();
}

QString SqlDateTime(const QDate &date, const QTime &time)
{
    return modCommon::FormatSqlDate(date) + QLatin1Char(' ') + modCommon::FormatSqlTime(time);
}

// The sale rows' ids: the chosen version, or every version of the product for "Tutte".
QList<qint64> SaleRowIds(const FilterCriteria::SaleRow &row)
{
    return row.versionId == 0 ? ParseIdList(row.versionsOfProduct) : QList<qint64>{row.versionId};
}

// Each part below stores its criteria in f and appends their clauses to w, in the window's order.

// Source, codes and profession.
void AddLookupsAndCodes(const FilterCriteria &c, cViewFilter &f, SqlCondition &w)
{
    if (!c.contactSourceText.isEmpty()) {
        f.ContactSourceFilter = qint32(c.contactSourceId);
        f.ContactSourceFilterNot = c.contactSourceNot;
        AddTest(w, c.contactSourceNot, QStringLiteral("tab_contact.contactSourceID = ?"), {c.contactSourceId});
    } else {
        f.ContactSourceFilter = 0;
    }

    f.CodeFromFilter = 0;
    if (!c.codeFrom.isEmpty()) {
        f.CodeFromFilter = ContactFilterBuilder::CodeValue(c.codeFrom);
        AddTest(w, false, QStringLiteral("tab_contact.contactID >= ?"), {f.CodeFromFilter});
    }
    f.CodeToFilter = 0;
    if (!c.codeTo.isEmpty()) {
        f.CodeToFilter = ContactFilterBuilder::CodeValue(c.codeTo);
        AddTest(w, false, QStringLiteral("tab_contact.contactID <= ?"), {f.CodeToFilter});
    }

    if (!c.professionText.isEmpty()) {
        f.ProfessionFilter = qint32(c.professionId);
        f.ProfessionFilterNot = c.professionNot;
        AddTest(w, c.professionNot, QStringLiteral("tab_contact.professionID = ?"), {c.professionId});
    } else {
        f.ProfessionFilter = -1;
    }
}

// The text boxes of the first tab.
void AddTexts(const FilterCriteria &c, cViewFilter &f, SqlCondition &w)
{
    // Company, last name and first name begin with the text.
    const struct {
        const QString &text;
        bool exclude;
        QString &stored;
        bool &storedNot;
        const char *column;
    } starts[] = {
        {c.company, c.companyNot, f.CompanyFilter, f.CompanyFilterNot, "tab_contact.company"},
        {c.lastName, c.lastNameNot, f.LastNameFilter, f.LastNameFilterNot, "tab_contact.lastName"},
        {c.firstName, c.firstNameNot, f.FirstNameFilter, f.FirstNameFilterNot, "tab_contact.firstName"},
    };
    for (const auto &s : starts) {
        s.stored = s.text;
        if (s.text.isEmpty())
            continue;
        s.storedNot = s.exclude;
        AddPattern(w, s.exclude, QString::fromLatin1(s.column), s.text + QLatin1Char('%'));
    }

    // Zip code and city equal the text, in any letter case.
    f.ZipCodeFilter = c.zipCode;
    if (!c.zipCode.isEmpty()) {
        f.ZipCodeFilterNot = c.zipCodeNot;
        AddTest(w, c.zipCodeNot, QStringLiteral("tab_contact.zipCode = ? COLLATE NOCASE"), {c.zipCode});
    }
    f.CityFilter = c.city;
    if (!c.city.isEmpty()) {
        f.CityFilterNot = c.cityNot;
        AddTest(w, c.cityNot, QStringLiteral("tab_contact.city = ? COLLATE NOCASE"), {c.city});
    }

    f.ProvinceFilter = c.province;
    if (!c.province.isEmpty()) {
        f.ProvinceFilterNot = c.provinceNot;
        const QStringList codes = ContactFilterBuilder::FormatProvinceQueryString(c.province);
        QStringList marks;
        QVariantList values;
        for (const QString &code : codes) {
            marks << QStringLiteral("?");
            values << code;
        }
        AddTest(w, c.provinceNot,
                QStringLiteral("tab_contact.province COLLATE NOCASE IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                values);
    }

    f.NoteFilter = c.note;
    if (!c.note.isEmpty()) {
        f.NoteFilterNot = c.noteNot;
        AddPattern(w, c.noteNot, QStringLiteral("tab_contact.note"), QLatin1Char('%') + c.note + QLatin1Char('%'));
    }
}

// E-mail, phone, privacy, customer and the last-modified bounds.
void AddFlagsAndDates(const FilterCriteria &c, cViewFilter &f, SqlCondition &w)
{
    f.EmailFilter = c.email;
    if (c.email)
        w.append(QStringLiteral("  And (tab_contact.email <> '' )"));
    f.EmailAddressFilter = c.emailAddress;
    if (!c.emailAddress.isEmpty()) {
        const QString pattern = (c.emailAnyPosition ? QStringLiteral("%") : QString()) + c.emailAddress + QLatin1Char('%');
        QVariantList values;
        const QString test = SqlPattern::Condition(QStringLiteral("tab_contact.email"), pattern, values);
        w.append(QStringLiteral("  And ( ") + test + QStringLiteral(" )"), values);
    }
    f.PhoneFilter = c.phone;
    if (c.phone)
        w.append(QStringLiteral("  And (tab_contact.phone <> '' or tab_contact.mobile <> '' )"));
    f.PrivacyFilter = c.privacy;
    if (c.privacy)
        w.append(QStringLiteral("  And (tab_contact.privacy <> 0 )"));
    f.CustomerFilter = c.customer ? (c.customerYes ? 1 : 0) : -1;
    if (c.customer)
        w.append(c.customerYes ? QStringLiteral("  And (tab_contact.customer <> 0 )")
                               : QStringLiteral("  And (tab_contact.customer = 0 )"));

    f.DtLastModifiedFromFilter = c.dateFrom;
    if (c.dateFrom) {
        const QString from = SqlDateTime(c.dateFromDate, c.dateFromTime);
        f.SetDtLastModifiedFrom(from);
        w.append(QStringLiteral("  And (tab_contact.lastModified >= ? )"), {from});
    }
    f.DtLastModifiedToFilter = c.dateTo;
    if (c.dateTo) {
        const QString to = SqlDateTime(c.dateToDate, c.dateToTime);
        f.SetDtLastModifiedTo(to);
        // An empty text is a contact never modified: it passes no bound.
        w.append(QStringLiteral("  And (tab_contact.lastModified > '' AND tab_contact.lastModified <= ? )"), {to});
    }
}

// The extra fields, the products of interest, the tasks and the sale rows.
void AddExtrasAndLinks(const FilterCriteria &c, cViewFilter &f, SqlCondition &w)
{
    for (int n = 1; n <= 5; ++n) {
        const QString &text = c.extra[size_t(n - 1)];
        f.ExtraFilter(n) = text;
        if (text.isEmpty())
            continue;
        const bool exclude = c.extraNot[size_t(n - 1)];
        f.ExtraFilterNot(n) = exclude;
        AddPattern(w, exclude, QStringLiteral("tab_contact.extra%1").arg(n), QLatin1Char('%') + text + QLatin1Char('%'));
    }

    f.ProductsFilter = ContactFilterBuilder::IdListText(c.products);
    if (!c.products.isEmpty())
        w.append(SubSelect(false, QStringLiteral("tab_contactProducts"), QStringLiteral("productID")) + QStringLiteral(" ) "),
                 {IdListValue(c.products)});

    f.TasksFilter = ContactFilterBuilder::IdListText(c.tasks);
    if (!c.tasks.isEmpty()) {
        f.TasksDoneFilter = qint16(c.tasksDone);
        const QString done = c.tasksDone == 1   ? QStringLiteral(" AND tab_contactTask.done <> 0 ) ")
                             : c.tasksDone == 2 ? QStringLiteral(" AND tab_contactTask.done = 0 ) ")
                                                : QStringLiteral(" ) ");
        w.append(SubSelect(false, QStringLiteral("tab_contactTask"), QStringLiteral("TaskID")) + done, {IdListValue(c.tasks)});
    }

    for (int n = 1; n <= 5; ++n) {
        const FilterCriteria::SaleRow &row = c.sales[size_t(n - 1)];
        if (!row.ticked) {
            f.SalesFilterProduct(n).clear();
            continue;
        }
        if (!row.versionChosen)
            continue;   // no product chosen: the row's stored values stay
        f.SalesFilterProduct(n) = QString::number(row.productId);
        f.SalesFilterVersion(n) = QString::number(row.versionId);
        const QList<qint64> ids = SaleRowIds(row);
        if (ids.isEmpty())
            continue;
        f.SalesFilterProductNot(n) = row.saleNot;
        w.append(SubSelect(row.saleNot, QStringLiteral("tab_sale"), QStringLiteral("productVersionID")) + QStringLiteral(" ) "),
                 {IdListValue(ids)});
    }
}

SqlCondition Build(const FilterCriteria &c, cViewFilter &f)
{
    SqlCondition w{cViewFilter::BaseCondition, {}};
    AddLookupsAndCodes(c, f, w);
    AddTexts(c, f, w);
    AddFlagsAndDates(c, f, w);
    AddExtrasAndLinks(c, f, w);
    return w;
}

} // namespace

void ContactFilterBuilder::ApplyFilter(const FilterCriteria &criteria, cViewFilter &filter)
{
    filter.SQLcontactFilter = Build(criteria, filter);
}

SqlCondition ContactFilterBuilder::BuildCondition(const FilterCriteria &criteria)
{
    cViewFilter scratch;
    return Build(criteria, scratch);
}

QStringList ContactFilterBuilder::FormatProvinceQueryString(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList codes = text.split(QLatin1Char(','));
    for (QString &code : codes)
        code = code.trimmed();
    return codes;
}

qint32 ContactFilterBuilder::CodeValue(const QString &text)
{
    // Any number of digits may be typed; past the largest code every bound means the same.
    constexpr qint64 largest = std::numeric_limits<qint32>::max();
    qint64 value = 0;
    for (const QChar ch : QStringView(text).trimmed()) {
        if (ch < u'0' || ch > u'9')
            break;
        value = std::min(largest, value * 10 + (ch.unicode() - u'0'));
    }
    return qint32(value);
}

QString ContactFilterBuilder::IdListText(const QList<qint64> &ids)
{
    QString text;
    for (const qint64 id : ids)
        text += QStringLiteral(", ") + QString::number(id);
    return text.mid(1);
}
