/*
 * Runs every criterion of the filter window against a fixture archive and checks which contacts
 * the resulting statement selects. selects_data pairs a setup function with the sorted contact ids
 * it must select and with whether a clause beyond the base condition is expected. selects applies
 * the criteria through ContactFilterBuilder::ApplyFilter, builds the statement with
 * ContactQuery::CurrentFilter and reads the ids back. The archive is created and filled once in
 * initTestCase and released in cleanupTestCase, so every row sees the same data. A second class
 * checks the filter object itself and the text helpers, with no archive.
 */
#include "ContactFilterFixture.h"
#include "QvTest.h"
#include "TestProgramDir.h"
#include "contacts/store/ContactFilterBuilder.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "settings/modQuorvantaSettings.h"

#include <functional>
#include <optional>

using namespace ContactFilterFixture;
using Setup = std::function<void(FilterCriteria &)>;
// Registering the std::function type lets a setup lambda travel through a QTest data column.
Q_DECLARE_METATYPE(Setup)

namespace {

// clause defaults to true; pass false for criteria that must leave the condition at its base text.
void Row(const char *name, const Setup &setup, const IdList &ids, bool clause = true)
{
    QTest::newRow(name) << setup << ids << clause;
}

// ticked and versionChosen are both set so the row takes part. versionId 0 means any version,
// chosen from versionsOfProduct, which uses the " id, id" form. With no versions listed, the row
// is stored but adds no clause, as "sale of a product without versions" expects.
FilterCriteria::SaleRow Sale(qint64 productId, qint64 versionId, bool saleNot = false, const char *versions = "")
{
    FilterCriteria::SaleRow row;
    row.ticked = true;
    row.versionChosen = true;
    row.productId = productId;
    row.versionId = versionId;
    row.saleNot = saleNot;
    row.versionsOfProduct = QString::fromLatin1(versions);
    return row;
}

} // namespace

// Each criterion of the filter window, alone and combined, run against the fixture archive.
class TestContactFilterCondition : public QObject
{
    Q_OBJECT

    std::optional<TestProgramDir> m_dir;

private Q_SLOTS:
    // The optional is filled here rather than in a constructor so the directory exists only while
    // the test case runs. Fill must follow openArchive because it writes into the open archive.
    void initTestCase()
    {
        m_dir.emplace();
        m_dir->openArchive();
        Fill();
    }
    // Resetting the optional destroys the directory after the last row.
    void cleanupTestCase() { m_dir.reset(); }

    void selects_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<IdList>("ids");
        QTest::addColumn<bool>("clause");
        // Named so that several date rows can capture the same day.
        const QDate march5(2024, 3, 5);

        // No criterion selects every contact and adds nothing past the base condition.
        Row("no criterion", [](FilterCriteria &) {}, All, false);
        Row("source", [](FilterCriteria &c) { c.contactSourceText = "Fiera"; c.contactSourceId = 1; }, {1, 3, 7, 10});
        Row("source NO", [](FilterCriteria &c) { c.contactSourceText = "Fiera"; c.contactSourceId = 1; c.contactSourceNot = true; },
            {2, 4, 5, 6, 8, 9, 12});
        // An id without its text adds no clause: the text decides whether the source criterion is
        // on.
        Row("source without text", [](FilterCriteria &c) { c.contactSourceId = 2; }, All, false);
        Row("code from", [](FilterCriteria &c) { c.codeFrom = "5"; }, {5, 6, 7, 8, 9, 10, 12});
        Row("code to", [](FilterCriteria &c) { c.codeTo = "3"; }, {1, 2, 3});
        Row("code range", [](FilterCriteria &c) { c.codeFrom = "3"; c.codeTo = "5"; }, {3, 4, 5});
        // A lower code of 0 still adds a clause, but every contact passes it.
        Row("code 0", [](FilterCriteria &c) { c.codeFrom = "0"; }, All);
        // Both codes clamp to 2147483647, so "to" keeps every contact and "from" keeps none.
        Row("code to above the largest", [](FilterCriteria &c) { c.codeTo = "99999999999"; }, All);
        Row("code from above the largest", [](FilterCriteria &c) { c.codeFrom = "99999999999"; }, {});
        Row("profession", [](FilterCriteria &c) { c.professionText = "Avvocato"; c.professionId = 1; }, {1, 6, 12});
        Row("profession NO", [](FilterCriteria &c) { c.professionText = "Avvocato"; c.professionId = 1; c.professionNot = true; },
            {2, 3, 4, 5, 7, 8, 9, 10});
        Row("company start", [](FilterCriteria &c) { c.company = "rossi"; }, {1});
        Row("company letter", [](FilterCriteria &c) { c.company = "b"; }, {5, 6});
        // With NO, contacts whose company is NULL are not selected either, so the result is
        // smaller than all contacts minus {5, 6}.
        Row("company NO leaves NULL out", [](FilterCriteria &c) { c.company = "b"; c.companyNot = true; }, {1, 2, 4, 7, 8, 10});
        Row("company apostrophe", [](FilterCriteria &c) { c.company = "l'off"; }, {2});
        // The typed text is bound as a value, so its quotes and keywords are only characters to
        // match.
        Row("company quotes are text", [](FilterCriteria &c) { c.company = "x') OR 1=1 --"; }, {});
        // These rows cover the underscore, a bracket set and an unclosed bracket in typed text,
        // each against one fixture name.
        Row("company underscore", [](FilterCriteria &c) { c.company = "Rossi_&"; }, {1});
        Row("company underscore in a set", [](FilterCriteria &c) { c.company = "verdi[_]"; }, {7});
        Row("company bracket without close", [](FilterCriteria &c) { c.company = "studio [n"; }, {8});
        Row("last name set", [](FilterCriteria &c) { c.lastName = "[bd]"; }, {2, 5, 6});
        // The range gives {5, 6} in small letters and in capitals alike, so the range match
        // ignores case.
        Row("last name range", [](FilterCriteria &c) { c.lastName = "[a-c]"; }, {5, 6});
        Row("last name range in capitals", [](FilterCriteria &c) { c.lastName = "[A-C]"; }, {5, 6});
        // Accented letters match across case, since "È" and "èr" both find 3, while a plain "e"
        // finds 4 and not 3.
        Row("last name accented capital", [](FilterCriteria &c) { c.lastName = "È"; }, {3});
        Row("last name accented small", [](FilterCriteria &c) { c.lastName = "èr"; }, {3});
        Row("last name plain e", [](FilterCriteria &c) { c.lastName = "e"; }, {4});
        Row("last name kelvin sign", [](FilterCriteria &c) { c.lastName = "ko"; }, {9, 10});
        Row("last name apostrophe", [](FilterCriteria &c) { c.lastName = "d'a"; }, {2});
        // NO inverts the start match; contacts with no last name still appear in the result.
        Row("last name NO", [](FilterCriteria &c) { c.lastName = "bianc"; c.lastNameNot = true; }, {1, 2, 3, 4, 7, 8, 9, 10, 12});
        Row("first name", [](FilterCriteria &c) { c.firstName = "giu"; }, {5, 7});
        Row("first name long s", [](FilterCriteria &c) { c.firstName = "s"; }, {4, 9, 10});
        Row("zip code", [](FilterCriteria &c) { c.zipCode = "20100"; }, {1});
        Row("zip code NO", [](FilterCriteria &c) { c.zipCode = "20100"; c.zipCodeNot = true; }, {2, 3, 4, 5, 6, 7, 8, 10});
        Row("city any case", [](FilterCriteria &c) { c.city = "milano"; }, {1, 5});
        Row("city capitals", [](FilterCriteria &c) { c.city = "ROMA"; }, {3, 4});
        // The city is compared as a whole text with case ignored, so "milano" and "ROMA" match but
        // "Mil" matches nothing.
        Row("city whole text", [](FilterCriteria &c) { c.city = "Mil"; }, {});
        Row("city NO leaves NULL out", [](FilterCriteria &c) { c.city = "roma"; c.cityNot = true; }, {1, 2, 5, 6, 7, 8, 9, 10});
        // Province codes typed in small letters still match. A trailing comma gives the same
        // result as "MI" alone, and NO on a list excludes every code in it.
        Row("provinces typed small", [](FilterCriteria &c) { c.province = "mi , to"; }, {1, 2, 5});
        Row("province", [](FilterCriteria &c) { c.province = "rm"; }, {3, 4});
        Row("province with trailing comma", [](FilterCriteria &c) { c.province = "MI,"; }, {1, 5});
        Row("provinces NO", [](FilterCriteria &c) { c.province = "mi,rm"; c.provinceNot = true; }, {2, 6, 7, 8, 9, 10});
        Row("note contains", [](FilterCriteria &c) { c.note = "cliente"; }, {1, 5});
        // A typed "%" acts as a wildcard, while "[%]" matches a literal percent sign.
        Row("note typed percent is a wildcard", [](FilterCriteria &c) { c.note = "chi%uff"; }, {2});
        Row("note percent in a set", [](FilterCriteria &c) { c.note = "100[%]"; }, {7});
        Row("note apostrophe", [](FilterCriteria &c) { c.note = "l'u"; }, {2});
        Row("note bracket without close", [](FilterCriteria &c) { c.note = "[nota"; }, {8});
        // NO leaves out contacts without a note as well, so the result is smaller than all minus
        // {1, 5}.
        Row("note NO", [](FilterCriteria &c) { c.note = "cliente"; c.noteNot = true; }, {2, 4, 7, 8});
        Row("e-mail present", [](FilterCriteria &c) { c.email = true; }, {1, 2, 5, 6, 7, 8, 10});
        // The address matches from its start with case ignored. emailAnyPosition lets it match
        // anywhere, which is why "rossi" finds 1 only with that flag.
        Row("e-mail address start", [](FilterCriteria &c) { c.emailAddress = "MARIO"; }, {1});
        Row("e-mail address not in the middle", [](FilterCriteria &c) { c.emailAddress = "rossi"; }, {});
        Row("e-mail address anywhere", [](FilterCriteria &c) { c.emailAddress = "rossi"; c.emailAnyPosition = true; }, {1});
        Row("e-mail address with dot", [](FilterCriteria &c) { c.emailAddress = "giulia.b"; }, {5});
        Row("phone or mobile", [](FilterCriteria &c) { c.phone = true; }, {1, 2, 6, 7});
        Row("privacy", [](FilterCriteria &c) { c.privacy = true; }, {1, 5, 7});
        Row("customers", [](FilterCriteria &c) { c.customer = true; }, {1, 4, 5});
        Row("non-customers", [](FilterCriteria &c) { c.customer = true; c.customerYes = false; }, {2, 3, 6, 7, 8, 9, 10, 12});
        // A bound of 10:00 keeps contacts modified at or after it.
        Row("modified from", [march5](FilterCriteria &c) { c.dateFrom = true; c.dateFromDate = march5; c.dateFromTime = QTime(10, 0); },
            {1, 5, 12});
        // Contacts never modified have no date, so an upper bound leaves them out.
        Row("modified to, never modified out", [march5](FilterCriteria &c) {
            c.dateTo = true; c.dateToDate = march5; c.dateToTime = QTime(9, 59, 59);
        }, {2, 6, 7});
        Row("modified between", [](FilterCriteria &c) {
            c.dateFrom = true; c.dateFromDate = QDate(2024, 1, 1); c.dateFromTime = QTime(0, 0);
            c.dateTo = true; c.dateToDate = QDate(2024, 6, 30); c.dateToTime = QTime(23, 59, 59);
        }, {1, 2, 5, 7});
        Row("extra 1", [](FilterCriteria &c) { c.extra[0] = "vip"; }, {1});
        Row("extra 2 with percent", [](FilterCriteria &c) { c.extra[1] = "10%"; }, {2});
        // NO leaves out NULL values, and in the fixture that leaves no contact at all.
        Row("extra 2 NO leaves NULL out", [](FilterCriteria &c) { c.extra[1] = "sconto"; c.extraNot[1] = true; }, {});
        Row("extra 5", [](FilterCriteria &c) { c.extra[4] = "x"; }, {});
        Row("product", [](FilterCriteria &c) { c.products = {1}; }, {5});
        Row("product shared", [](FilterCriteria &c) { c.products = {2}; }, {5, 6});
        Row("products", [](FilterCriteria &c) { c.products = {3, 1}; }, {1, 5});
        // tasksDone 0 means any state, 1 done and 2 not done. Task 1 gives {5, 6}, then {5} done
        // and {6} not done.
        Row("task, any", [](FilterCriteria &c) { c.tasks = {1}; }, {5, 6});
        Row("task done", [](FilterCriteria &c) { c.tasks = {1}; c.tasksDone = 1; }, {5});
        Row("task not done", [](FilterCriteria &c) { c.tasks = {1}; c.tasksDone = 2; }, {6});
        Row("other task done", [](FilterCriteria &c) { c.tasks = {2}; c.tasksDone = 1; }, {6});
        Row("tasks not done", [](FilterCriteria &c) { c.tasks = {1, 2}; c.tasksDone = 2; }, {6, 7});
        Row("sale of a version", [](FilterCriteria &c) { c.sales[0] = Sale(1, 1); }, {1, 6});
        // Version 1 alone finds {1, 6}; versions 1 and 2 find {1, 6, 7}, so contact 7 bought
        // version 2 only.
        Row("sale of any version", [](FilterCriteria &c) { c.sales[0] = Sale(1, 0, false, " 1, 2"); }, {1, 6, 7});
        // NO selects every contact that did not buy the version, built with AllBut.
        Row("sale NO", [](FilterCriteria &c) { c.sales[0] = Sale(1, 1, true); }, AllBut({1, 6}));
        Row("sale of any version NO", [](FilterCriteria &c) { c.sales[0] = Sale(1, 0, true, " 1, 2"); }, AllBut({1, 6, 7}));
        Row("sale of a product without versions", [](FilterCriteria &c) { c.sales[0] = Sale(3, 0); }, All, false);
        // A ticked row without a product, or an unticked row with one, adds no clause.
        Row("sale without product", [](FilterCriteria &c) { c.sales[0].ticked = true; }, All, false);
        Row("sale row unticked", [](FilterCriteria &c) { c.sales[0] = Sale(1, 1); c.sales[0].ticked = false; }, All, false);
        // Rows combine with AND: row 1 gives {1, 6, 7}, and row 2, NO on version 2, removes 7,
        // leaving {1, 6}.
        Row("sale rows joined", [](FilterCriteria &c) {
            c.sales[0] = Sale(1, 0, false, " 1, 2");
            c.sales[1] = Sale(1, 2, true);
        }, {1, 6});
        // The fifth row is reached through index 4.
        Row("sale row 5", [](FilterCriteria &c) { c.sales[4] = Sale(2, 3); }, {12});
        // Combined criteria join with AND, so only contacts meeting all of them remain.
        Row("combined", [](FilterCriteria &c) { c.province = "mi"; c.customer = true; c.lastName = "b"; }, {5});
        Row("combined with NO", [](FilterCriteria &c) { c.city = "milano"; c.cityNot = true; c.email = true; c.privacy = true; },
            {7});
    }
    void selects()
    {
        QFETCH(Setup, setup);
        QFETCH(IdList, ids);
        QFETCH(bool, clause);
        FilterCriteria criteria;
        setup(criteria);
        cViewFilter filter;
        ContactFilterBuilder::ApplyFilter(criteria, filter);

        // The statement comes from the stored filter, so this also checks what ApplyFilter wrote
        // into the object.
        const SqlCondition statement = ContactQuery::CurrentFilter(filter);
        // Ids come back in query order; sorting makes the comparison independent of it.
        QCOMPARE(Sorted(Ids(statement.text, statement.values)), ids);
        // Every value is bound: the text holds exactly one "?" per value.
        QCOMPARE(filter.SQLcontactFilter.text.count(QLatin1Char('?')), filter.SQLcontactFilter.values.size());
        // The contact list tells a filter by its length.
        QVERIFY(filter.SQLcontactFilter.text.startsWith(cViewFilter::BaseCondition));
        // The base condition alone stays within 39 characters, so only an added clause pushes the
        // length past that mark.
        QCOMPARE(filter.SQLcontactFilter.text.size() > 39, clause);
    }

    void emptyCriteriaGiveTheBaseCondition()
    {
        cViewFilter filter;
        ContactFilterBuilder::ApplyFilter(FilterCriteria(), filter);
        QCOMPARE(filter.SQLcontactFilter.text, QStringLiteral(" WHERE ( tab_contact.contactID <> 0 ) "));
        QVERIFY(filter.SQLcontactFilter.values.isEmpty());
        // BuildCondition, called directly, must give the same text and values that ApplyFilter
        // stores.
        QCOMPARE(ContactFilterBuilder::BuildCondition(FilterCriteria()), filter.SQLcontactFilter);
    }
};

// What the filter command stores in the filter object, and the object itself.
class TestViewFilter : public QObject
{
    Q_OBJECT

    // Every property away from its starting value, so that a store shows.
    static void SetEverything(cViewFilter &f)
    {
        // Every value differs both from its start value and from the value empty criteria store,
        // so each comparison shows whether the field was overwritten or kept.
        f.ContactSourceFilter = 3; f.ContactSourceFilterNot = true;
        f.CodeFromFilter = 4; f.CodeToFilter = 9;
        f.ProfessionFilter = 2; f.ProfessionFilterNot = true;
        f.CompanyFilter = "c"; f.CompanyFilterNot = true; f.LastNameFilter = "l"; f.LastNameFilterNot = true;
        f.FirstNameFilter = "f"; f.FirstNameFilterNot = true; f.ZipCodeFilter = "z"; f.ZipCodeFilterNot = true;
        f.CityFilter = "ci"; f.CityFilterNot = true; f.ProvinceFilter = "p"; f.ProvinceFilterNot = true;
        f.NoteFilter = "n"; f.NoteFilterNot = true;
        f.EmailFilter = true; f.EmailAddressFilter = "e"; f.PhoneFilter = true; f.PrivacyFilter = true;
        // 1 differs from both the starting -1 and the 0 stored for "not a customer".
        f.CustomerFilter = 1;
        f.DtLastModifiedFromFilter = true; f.DtLastModifiedToFilter = true;
        f.SetDtLastModifiedFrom("2020-01-02 03:04:05"); f.SetDtLastModifiedTo("2020-06-07 08:09:10");
        // The numbered accessors are assignable, so one loop sets all five extra fields and all
        // five sale rows.
        for (int n = 1; n <= 5; ++n) {
            f.ExtraFilter(n) = "x"; f.ExtraFilterNot(n) = true;
            f.SalesFilterProduct(n) = "7"; f.SalesFilterVersion(n) = "8"; f.SalesFilterProductNot(n) = true;
        }
        f.ProductsFilter = " 1"; f.TasksFilter = " 2"; f.TasksDoneFilter = 2;
        // Starts true; false here lets criteriaOffStoreTheirNoneValue prove ApplyFilter leaves it
        // alone.
        f.FilterOn = false;
    }

private Q_SLOTS:
    void startingValues()
    {
        // The bounds are kept to whole seconds, so the lower mark is one second early to absorb
        // the dropped fraction.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const cViewFilter f;
        QCOMPARE(f.FilterOn, true);
        // -1 is what ApplyFilter stores for customer and profession when their boxes are off.
        QCOMPARE(f.CustomerFilter, qint16(-1));
        QCOMPARE(f.ProfessionFilter, -1);
        QCOMPARE(f.ContactSourceFilter, 0);
        QCOMPARE(f.CodeFromFilter, 0);
        QCOMPARE(f.TasksDoneFilter, qint16(0));
        QCOMPARE(f.EditingTaskID, 0);
        for (const QString *text : {&f.CompanyFilter, &f.LastNameFilter, &f.FirstNameFilter, &f.ZipCodeFilter, &f.CityFilter,
                                    &f.ProvinceFilter, &f.NoteFilter, &f.EmailAddressFilter, &f.ProductsFilter, &f.TasksFilter})
            QVERIFY(text->isEmpty());
        for (const bool flag : {f.ContactSourceFilterNot, f.ProfessionFilterNot, f.CompanyFilterNot, f.LastNameFilterNot,
                                f.FirstNameFilterNot, f.ZipCodeFilterNot, f.CityFilterNot, f.ProvinceFilterNot, f.NoteFilterNot,
                                f.EmailFilter, f.PhoneFilter, f.PrivacyFilter, f.DtLastModifiedFromFilter,
                                f.DtLastModifiedToFilter, f.EditingMode, f.EditingModeEmail, f.EditingModeTask})
            QVERIFY(!flag);
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(f.ExtraFilter(n).isEmpty() && !f.ExtraFilterNot(n));
            QVERIFY(f.SalesFilterProduct(n).isEmpty() && f.SalesFilterVersion(n).isEmpty() && !f.SalesFilterProductNot(n));
        }
        // Empty until ApplyFilter runs; afterwards it starts with BaseCondition.
        QVERIFY(f.SQLcontactFilter.isEmpty());
        QVERIFY(f.DtLastModifiedFromValue() >= before && f.DtLastModifiedFromValue() <= QDateTime::currentDateTime());
        QCOMPARE(f.DtLastModifiedToValue(), f.DtLastModifiedFromValue());
    }

    // The row limit is never part of the select text; it goes at the end of the statement.
    void selectText()
    {
        const QString expected = QStringLiteral(
            "SELECT tab_contact.*, tab_contactSource.name as contactSource "
            " FROM tab_contactSource INNER JOIN tab_contact ON tab_contactSource.contactSourceID = tab_contact.contactSourceID ");
        // The reset on both sides keeps the row limit below out of every other test.
        ResetProgramState();
        cViewFilter f;
        QCOMPARE(f.SQLcontactString(), expected);
        // A limit of 500 rows must not change the select text.
        gblnMaxContactResultsOn = true;
        glngMaxContactResults = 500;
        QCOMPARE(f.SQLcontactString(), expected);
        ResetProgramState();
    }

    void lastModifiedBoundsAreTextOverADateTime()
    {
        cViewFilter f;
        f.SetDtLastModifiedFrom(QStringLiteral("2024-03-05 14:30:07"));
        QCOMPARE(f.DtLastModifiedFromValue(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7)));
        // What reading gives reads back as the same moment.
        f.SetDtLastModifiedTo(f.DtLastModifiedFrom());
        QCOMPARE(f.DtLastModifiedToValue(), f.DtLastModifiedFromValue());
        // Unparseable text keeps the bound set before it.
        f.SetDtLastModifiedFrom(QStringLiteral("not a date"));
        QCOMPARE(f.DtLastModifiedFromValue(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7)));
    }

    void criteriaOffStoreTheirNoneValue()
    {
        cViewFilter f;
        // Filling every field first makes each "none" value below a visible overwrite.
        SetEverything(f);
        ContactFilterBuilder::ApplyFilter(FilterCriteria(), f);
        QCOMPARE(f.ContactSourceFilter, 0);
        QCOMPARE(f.ProfessionFilter, -1);
        QCOMPARE(f.CodeFromFilter, 0);
        QCOMPARE(f.CodeToFilter, 0);
        for (const QString *text : {&f.CompanyFilter, &f.LastNameFilter, &f.FirstNameFilter, &f.ZipCodeFilter, &f.CityFilter,
                                    &f.ProvinceFilter, &f.NoteFilter, &f.EmailAddressFilter, &f.ProductsFilter, &f.TasksFilter})
            QVERIFY(text->isEmpty());
        QVERIFY(!f.EmailFilter && !f.PhoneFilter && !f.PrivacyFilter);
        QCOMPARE(f.CustomerFilter, qint16(-1));
        QVERIFY(!f.DtLastModifiedFromFilter && !f.DtLastModifiedToFilter);
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(f.ExtraFilter(n).isEmpty());
            QVERIFY(f.SalesFilterProduct(n).isEmpty());
        }
        // Empty criteria leave only the base condition, with no bound values.
        QCOMPARE(f.SQLcontactFilter.text, cViewFilter::BaseCondition);

        // Kept as they were: the "NO" flags, the task option, the dates, the sale rows' versions
        // and flags, and FilterOn, which only the main window switches.
        QVERIFY(f.ContactSourceFilterNot && f.ProfessionFilterNot && f.CompanyFilterNot && f.LastNameFilterNot
                && f.FirstNameFilterNot && f.ZipCodeFilterNot && f.CityFilterNot && f.ProvinceFilterNot && f.NoteFilterNot);
        QCOMPARE(f.TasksDoneFilter, qint16(2));
        QCOMPARE(f.DtLastModifiedFromValue(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(f.DtLastModifiedToValue(), QDateTime(QDate(2020, 6, 7), QTime(8, 9, 10)));
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(f.ExtraFilterNot(n));
            QCOMPARE(f.SalesFilterVersion(n), QStringLiteral("8"));
            QVERIFY(f.SalesFilterProductNot(n));
        }
        QVERIFY(!f.FilterOn);
    }

    void criteriaOnStoreWhatWasTyped()
    {
        FilterCriteria c;
        c.contactSourceText = "Web"; c.contactSourceId = 2;
        // "99999999999" is past the int range and is stored as 2147483647.
        c.codeFrom = "12"; c.codeTo = "99999999999";
        c.professionText = "Medico"; c.professionId = 2; c.professionNot = true;
        c.company = "L'Officina"; c.lastName = "D'Angelo"; c.lastNameNot = true; c.firstName = "Anna";
        c.zipCode = "10100"; c.city = "Torino"; c.province = " to , mi"; c.provinceNot = true; c.note = "l'ufficio";
        c.email = true; c.emailAddress = "anna@"; c.emailAnyPosition = true; c.phone = true; c.privacy = true;
        // customerYes false stores 0, distinct from the -1 of the box being off.
        c.customer = true; c.customerYes = false;
        c.dateFrom = true; c.dateFromDate = QDate(2024, 3, 5); c.dateFromTime = QTime(9, 5, 1);
        c.extra[2] = "x'y"; c.extraNot[2] = true;
        c.products = {3, 7}; c.tasks = {5}; c.tasksDone = 1;
        // Version 0 with listed versions stores "1" and "0" and keeps the NO flag.
        c.sales[0] = Sale(1, 0, true, " 1, 2");
        c.sales[2] = Sale(3, 0, true);   // no versions: stored, but no clause and no flag
        cViewFilter f;
        ContactFilterBuilder::ApplyFilter(c, f);

        QCOMPARE(f.ContactSourceFilter, 2);
        QVERIFY(!f.ContactSourceFilterNot);
        QCOMPARE(f.CodeFromFilter, 12);
        QCOMPARE(f.CodeToFilter, 2147483647);
        QCOMPARE(f.ProfessionFilter, 2);
        QVERIFY(f.ProfessionFilterNot);
        QCOMPARE(f.CompanyFilter, QStringLiteral("L'Officina"));
        QCOMPARE(f.LastNameFilter, QStringLiteral("D'Angelo"));
        QVERIFY(f.LastNameFilterNot && !f.CompanyFilterNot);
        QCOMPARE(f.ProvinceFilter, QStringLiteral(" to , mi"));
        QVERIFY(f.ProvinceFilterNot);
        QCOMPARE(f.NoteFilter, QStringLiteral("l'ufficio"));
        QVERIFY(f.EmailFilter && f.PhoneFilter && f.PrivacyFilter);
        QCOMPARE(f.EmailAddressFilter, QStringLiteral("anna@"));
        QCOMPARE(f.CustomerFilter, qint16(0));
        QVERIFY(f.DtLastModifiedFromFilter && !f.DtLastModifiedToFilter);
        QCOMPARE(f.DtLastModifiedFromValue(), QDateTime(QDate(2024, 3, 5), QTime(9, 5, 1)));
        QCOMPARE(f.Extra3Filter, QStringLiteral("x'y"));
        QVERIFY(f.Extra3FilterNot);
        QCOMPARE(f.ProductsFilter, QStringLiteral(" 3, 7"));
        QCOMPARE(f.TasksFilter, QStringLiteral(" 5"));
        QCOMPARE(f.TasksDoneFilter, qint16(1));
        QCOMPARE(f.SalesFilterProduct1, QStringLiteral("1"));
        QCOMPARE(f.SalesFilterVersion1, QStringLiteral("0"));
        QVERIFY(f.SalesFilterProduct1Not);
        QCOMPARE(f.SalesFilterProduct3, QStringLiteral("3"));
        QCOMPARE(f.SalesFilterVersion3, QStringLiteral("0"));
        QVERIFY(!f.SalesFilterProduct3Not);
        // Typed texts travel as values only.
        for (const char *typed : {"Officina", "Angelo", "ufficio", "x'y", "anna@", "Torino", "10100", "2024"})
            QVERIFY2(!f.SQLcontactFilter.text.contains(QLatin1String(typed)), typed);
        // The company value carries a trailing "%" for a start match, apostrophe and all.
        QVERIFY(f.SQLcontactFilter.values.contains(QStringLiteral("L'Officina%")));
        QVERIFY(f.SQLcontactFilter.values.contains(QStringLiteral("2024-03-05 09:05:01")));
    }

    void saleRowWithoutProductKeepsItsValues()
    {
        cViewFilter f;
        // Preset so the test sees a ticked row with no product leave product, version and flag
        // untouched.
        f.SalesFilterProduct2 = "4"; f.SalesFilterVersion2 = "9"; f.SalesFilterProduct2Not = true;
        FilterCriteria c;
        c.sales[1].ticked = true;
        ContactFilterBuilder::ApplyFilter(c, f);
        QCOMPARE(f.SalesFilterProduct2, QStringLiteral("4"));
        QCOMPARE(f.SalesFilterVersion2, QStringLiteral("9"));
        QVERIFY(f.SalesFilterProduct2Not);
    }

    // Leading blanks are skipped and reading stops at the first non-digit. No digit gives 0, and
    // anything past 2147483647 clamps to it.
    void codeValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "42" << 42;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("one above") << "2147483648" << 2147483647;
        QTest::newRow("many digits") << "123456789012345678901234567890" << 2147483647;
        QTest::newRow("blanks before") << "  15" << 15;
        QTest::newRow("digits then text") << "12ab" << 12;
        QTest::newRow("no digits") << "ab" << 0;
    }
    void codeValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ContactFilterBuilder::CodeValue(text), value);
    }

    // Codes are split on commas and trimmed but keep their case. A trailing comma yields an empty
    // last code, and empty text an empty list.
    void provinceCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("two") << "MI, TO" << QStringList{"MI", "TO"};
        QTest::newRow("case kept") << "mi , to" << QStringList{"mi", "to"};
        QTest::newRow("region added") << " MI, BG, BS" << QStringList{"MI", "BG", "BS"};
        QTest::newRow("trailing comma") << "MI," << QStringList{"MI", ""};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void provinceCodes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        QCOMPARE(ContactFilterBuilder::FormatProvinceQueryString(text), codes);
    }

    // Each id gets a leading blank and the ids are joined by commas; no ids give a null string.
    void idListText()
    {
        QCOMPARE(ContactFilterBuilder::IdListText({3, 7}), QStringLiteral(" 3, 7"));
        QCOMPARE(ContactFilterBuilder::IdListText({12}), QStringLiteral(" 12"));
        QCOMPARE(ContactFilterBuilder::IdListText({}), QString());
    }
};

QV_TEST(TestContactFilterCondition)
QV_TEST(TestViewFilter)
#include "tst_ContactFilter.moc"
