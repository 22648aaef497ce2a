/*
 * Runs each criterion of the filter window through ContactFilterBuilder::ApplyFilter into a
 * cViewFilter, wraps the condition with ContactQuery::CurrentFilter and compares the selected
 * contact ids with each data row's list. A data row carries a Setup that fills a blank
 * FilterCriteria, the ids it expects and whether a clause should appear at all. The archive is
 * opened and filled once in initTestCase, and every row reads the same rows. Each run also checks
 * that the condition text starts with the base condition and binds one value per "?".
 */
#include "ContactFilterFixture.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "contacts/store/ContactFilterBuilder.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"

#include <functional>
#include <optional>

using namespace ContactFilterFixture;
using Setup = std::function<void(FilterCriteria &)>;
Q_DECLARE_METATYPE(Setup)

namespace {

// Adds one data row. The clause column defaults to true, so only rows whose criteria should add
// nothing to the base condition pass false.
void Row(const char *name, const Setup &setup, const IdList &ids, bool clause = true)
{
    QTest::newRow(name) << setup << ids << clause;
}

} // namespace

// Each criterion of the filter window, alone and combined, run against the fixture archive.
class TestContactFilterBuilder : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        // The archive is built once for the whole class because no row writes to it, so every row
        // sees the same twelve contacts.
        m_dir.emplace();
        m_dir->openArchive();
        Fill();
    }
    void cleanupTestCase() { m_dir.reset(); }

    void selects_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<IdList>("ids");
        QTest::addColumn<bool>("clause");
        const QDate march5(2024, 3, 5);

        // With no criterion the condition stays at the base text, and contact 11 is still missing
        // because its source does not exist.
        Row("no criterion", [](FilterCriteria &) {}, All, false);
        // Source 1 ('Fiera') holds contacts 1, 3, 7, 10 and 11, but 11 never shows.
        Row("source", [](FilterCriteria &c) { c.contactSourceText = "Fiera"; c.contactSourceId = 1; }, {1, 3, 7, 10});
        // "NO" is the complement within All: {2, 4, 5, 6, 8, 9, 12} is All minus {1, 3, 7, 10}.
        Row("source NO", [](FilterCriteria &c) { c.contactSourceText = "Fiera"; c.contactSourceId = 1; c.contactSourceNot = true; },
            {2, 4, 5, 6, 8, 9, 12});
        // An id with no source text adds no clause, so the text decides whether the source
        // criterion applies.
        Row("source without text", [](FilterCriteria &c) { c.contactSourceId = 2; }, All, false);
        // Codes compare as numbers on the contact id: from "5" gives 5 through 10 and 12, and 11
        // is still absent.
        Row("code from", [](FilterCriteria &c) { c.codeFrom = "5"; }, {5, 6, 7, 8, 9, 10, 12});
        Row("code to", [](FilterCriteria &c) { c.codeTo = "3"; }, {1, 2, 3});
        Row("code range", [](FilterCriteria &c) { c.codeFrom = "3"; c.codeTo = "5"; }, {3, 4, 5});
        Row("code 0", [](FilterCriteria &c) { c.codeFrom = "0"; }, All);
        Row("code to above the largest", [](FilterCriteria &c) { c.codeTo = "99999999999"; }, All);
        // A bound larger than any id selects nothing, and the row still expects a clause.
        Row("code from above the largest", [](FilterCriteria &c) { c.codeFrom = "99999999999"; }, {});
        Row("profession", [](FilterCriteria &c) { c.professionText = "Avvocato"; c.professionId = 1; }, {1, 6, 12});
        Row("profession NO", [](FilterCriteria &c) { c.professionText = "Avvocato"; c.professionId = 1; c.professionNot = true; },
            {2, 3, 4, 5, 7, 8, 9, 10});
        Row("company start", [](FilterCriteria &c) { c.company = "rossi"; }, {1});
        Row("company letter", [](FilterCriteria &c) { c.company = "b"; }, {5, 6});
        // "b" matches companies 5 and 6. The NO form drops them and also drops the NULL companies
        // of contacts 3, 9 and 12, leaving {1, 2, 4, 7, 8, 10}.
        Row("company NO leaves NULL out", [](FilterCriteria &c) { c.company = "b"; c.companyNot = true; }, {1, 2, 4, 7, 8, 10});
        Row("company apostrophe", [](FilterCriteria &c) { c.company = "l'off"; }, {2});
        // The typed text is bound as a value, so quote characters and SQL words only have to match
        // literally, and here nothing matches.
        Row("company quotes are text", [](FilterCriteria &c) { c.company = "x') OR 1=1 --"; }, {});
        Row("company underscore", [](FilterCriteria &c) { c.company = "Rossi_&"; }, {1});
        // "[_]" matches a literal underscore, as in 'Verdi_Musica'. Row 183 shows that a bare "_"
        // still matches any single character, such as the space in 'Rossi & Figli'.
        Row("company underscore in a set", [](FilterCriteria &c) { c.company = "verdi[_]"; }, {7});
        // An unclosed "[" is taken as a plain character, so 'Studio [Neri' is found.
        Row("company bracket without close", [](FilterCriteria &c) { c.company = "studio [n"; }, {8});
        Row("last name set", [](FilterCriteria &c) { c.lastName = "[bd]"; }, {2, 5, 6});
        Row("last name range", [](FilterCriteria &c) { c.lastName = "[a-c]"; }, {5, 6});
        // Ranges ignore case: "[A-C]" finds 'Bianchi' and 'bianco' just as "[a-c]" does.
        Row("last name range in capitals", [](FilterCriteria &c) { c.lastName = "[A-C]"; }, {5, 6});
        // Accented letters match in either case but do not fold to the plain letter: "È" finds
        // only 'Èrcoli', and row 191's "e" finds only 'ercolani'.
        Row("last name accented capital", [](FilterCriteria &c) { c.lastName = "È"; }, {3});
        Row("last name accented small", [](FilterCriteria &c) { c.lastName = "èr"; }, {3});
        Row("last name plain e", [](FilterCriteria &c) { c.lastName = "e"; }, {4});
        // "ko" finds contact 9, whose last name starts with the Kelvin sign, as well as 'Koch'.
        // The Kelvin sign folds to k in the comparison.
        Row("last name kelvin sign", [](FilterCriteria &c) { c.lastName = "ko"; }, {9, 10});
        Row("last name apostrophe", [](FilterCriteria &c) { c.lastName = "d'a"; }, {2});
        Row("last name NO", [](FilterCriteria &c) { c.lastName = "bianc"; c.lastNameNot = true; }, {1, 2, 3, 4, 7, 8, 9, 10, 12});
        Row("first name", [](FilterCriteria &c) { c.firstName = "giu"; }, {5, 7});
        // "s" finds 'Sara', 'Stefan' and contact 9, whose first name starts with the long s.
        Row("first name long s", [](FilterCriteria &c) { c.firstName = "s"; }, {4, 9, 10});
        Row("zip code", [](FilterCriteria &c) { c.zipCode = "20100"; }, {1});
        Row("zip code NO", [](FilterCriteria &c) { c.zipCode = "20100"; c.zipCodeNot = true; }, {2, 3, 4, 5, 6, 7, 8, 10});
        Row("city any case", [](FilterCriteria &c) { c.city = "milano"; }, {1, 5});
        Row("city capitals", [](FilterCriteria &c) { c.city = "ROMA"; }, {3, 4});
        // City is compared as the whole text, case aside, so the prefix "Mil" matches nothing.
        Row("city whole text", [](FilterCriteria &c) { c.city = "Mil"; }, {});
        Row("city NO leaves NULL out", [](FilterCriteria &c) { c.city = "roma"; c.cityNot = true; }, {1, 2, 5, 6, 7, 8, 9, 10});
        // Provinces form a comma-separated list. Spaces around items and letter case are ignored,
        // so "mi , to" matches MI, mi and TO.
        Row("provinces typed small", [](FilterCriteria &c) { c.province = "mi , to"; }, {1, 2, 5});
        Row("province", [](FilterCriteria &c) { c.province = "rm"; }, {3, 4});
        // A trailing comma leaves an empty item, and that item adds no match.
        Row("province with trailing comma", [](FilterCriteria &c) { c.province = "MI,"; }, {1, 5});
        // The NO form drops MI, mi, RM and rm and also contact 12, whose province is NULL.
        Row("provinces NO", [](FilterCriteria &c) { c.province = "mi,rm"; c.provinceNot = true; }, {2, 6, 7, 8, 9, 10});
        Row("note contains", [](FilterCriteria &c) { c.note = "cliente"; }, {1, 5});
        // A typed "%" acts as a wildcard: "chi%uff" spans 'chiamare l'ufficio'.
        Row("note typed percent is a wildcard", [](FilterCriteria &c) { c.note = "chi%uff"; }, {2});
        Row("note percent in a set", [](FilterCriteria &c) { c.note = "100[%]"; }, {7});
        Row("note apostrophe", [](FilterCriteria &c) { c.note = "l'u"; }, {2});
        Row("note bracket without close", [](FilterCriteria &c) { c.note = "[nota"; }, {8});
        // The notes of 1 and 5 contain "cliente". NO keeps only non-NULL notes: 2, 4, 7 and 8.
        Row("note NO", [](FilterCriteria &c) { c.note = "cliente"; c.noteNot = true; }, {2, 4, 7, 8});
        // An empty-string e-mail, as on contact 4, counts as absent.
        Row("e-mail present", [](FilterCriteria &c) { c.email = true; }, {1, 2, 5, 6, 7, 8, 10});
        Row("e-mail address start", [](FilterCriteria &c) { c.emailAddress = "MARIO"; }, {1});
        Row("e-mail address not in the middle", [](FilterCriteria &c) { c.emailAddress = "rossi"; }, {});
        Row("e-mail address anywhere", [](FilterCriteria &c) { c.emailAddress = "rossi"; c.emailAnyPosition = true; }, {1});
        Row("e-mail address with dot", [](FilterCriteria &c) { c.emailAddress = "giulia.b"; }, {5});
        // Phone and mobile are tested together. Contact 2 passes only by its mobile '333 1', and
        // contacts 3, 4 and 5 have only NULL or empty numbers.
        Row("phone or mobile", [](FilterCriteria &c) { c.phone = true; }, {1, 2, 6, 7});
        Row("privacy", [](FilterCriteria &c) { c.privacy = true; }, {1, 5, 7});
        Row("customers", [](FilterCriteria &c) { c.customer = true; }, {1, 4, 5});
        // customerYes false turns the same tick into "not a customer".
        Row("non-customers", [](FilterCriteria &c) { c.customer = true; c.customerYes = false; }, {2, 3, 6, 7, 8, 9, 10, 12});
        Row("modified from", [march5](FilterCriteria &c) { c.dateFrom = true; c.dateFromDate = march5; c.dateFromTime = QTime(10, 0); },
            {1, 5, 12});
        Row("modified to, never modified out", [march5](FilterCriteria &c) {
            c.dateTo = true; c.dateToDate = march5; c.dateToTime = QTime(9, 59, 59);
        }, {2, 6, 7});
        Row("modified between", [](FilterCriteria &c) {
            c.dateFrom = true; c.dateFromDate = QDate(2024, 1, 1); c.dateFromTime = QTime(0, 0);
            c.dateTo = true; c.dateToDate = QDate(2024, 6, 30); c.dateToTime = QTime(23, 59, 59);
        }, {1, 2, 5, 7});
        Row("extra 1", [](FilterCriteria &c) { c.extra[0] = "vip"; }, {1});
        Row("extra 2 with percent", [](FilterCriteria &c) { c.extra[1] = "10%"; }, {2});
        // Only contacts 2 and 11 have extra 2 text, and both contain "sconto". NO removes them and
        // the NULLs stay out, so nothing is left.
        Row("extra 2 NO leaves NULL out", [](FilterCriteria &c) { c.extra[1] = "sconto"; c.extraNot[1] = true; }, {});
        Row("extra 5", [](FilterCriteria &c) { c.extra[4] = "x"; }, {});
        Row("product", [](FilterCriteria &c) { c.products = {1}; }, {5});
        Row("product shared", [](FilterCriteria &c) { c.products = {2}; }, {5, 6});
        // Several products select a contact linked to any of them: product 3 gives 1 and product 1
        // gives 5.
        Row("products", [](FilterCriteria &c) { c.products = {3, 1}; }, {1, 5});
        Row("task, any", [](FilterCriteria &c) { c.tasks = {1}; }, {5, 6});
        // tasksDone 0 accepts any state, 1 only done tasks and 2 only open ones, as rows 238 to
        // 242 show on contacts 5, 6 and 7.
        Row("task done", [](FilterCriteria &c) { c.tasks = {1}; c.tasksDone = 1; }, {5});
        Row("task not done", [](FilterCriteria &c) { c.tasks = {1}; c.tasksDone = 2; }, {6});
        Row("other task done", [](FilterCriteria &c) { c.tasks = {2}; c.tasksDone = 1; }, {6});
        Row("tasks not done", [](FilterCriteria &c) { c.tasks = {1, 2}; c.tasksDone = 2; }, {6, 7});
        Row("sale of a version", [](FilterCriteria &c) { c.sales[0] = Sale(1, 1); }, {1, 6});
        // With no version chosen, the versions text lists the product's versions (" 1, 2"), and
        // sales of any of them count: 1 and 6 for version 1, 7 for version 2.
        Row("sale of any version", [](FilterCriteria &c) { c.sales[0] = Sale(1, 0, false, " 1, 2"); }, {1, 6, 7});
        // NO is the complement within All. The sale with a NULL contact removes no other contact.
        Row("sale NO", [](FilterCriteria &c) { c.sales[0] = Sale(1, 1, true); }, AllBut({1, 6}));
        Row("sale of any version NO", [](FilterCriteria &c) { c.sales[0] = Sale(1, 0, true, " 1, 2"); }, AllBut({1, 6, 7}));
        Row("sale of a product without versions", [](FilterCriteria &c) { c.sales[0] = Sale(3, 0); }, All, false);
        // A ticked row without a product adds no clause.
        Row("sale without product", [](FilterCriteria &c) { c.sales[0].ticked = true; }, All, false);
        Row("sale row unticked", [](FilterCriteria &c) { c.sales[0] = Sale(1, 1); c.sales[0].ticked = false; }, All, false);
        Row("sale rows joined", [](FilterCriteria &c) {
            c.sales[0] = Sale(1, 0, false, " 1, 2");
            c.sales[1] = Sale(1, 2, true);
        }, {1, 6});
        // The fifth sale row is read like the first. Version 3 was sold only to contact 12.
        Row("sale row 5", [](FilterCriteria &c) { c.sales[4] = Sale(2, 3); }, {12});
        Row("combined", [](FilterCriteria &c) { c.province = "mi"; c.customer = true; c.lastName = "b"; }, {5});
        // Milano is excluded. Of the rest, 7 is the only contact with both an e-mail and privacy.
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

        const SqlCondition statement = ContactQuery::CurrentFilter(filter);
        // Ids are sorted because this test checks which contacts are selected, not their order.
        QCOMPARE(Sorted(Ids(statement.text, statement.values)), ids);
        // Every value is bound: the text holds exactly one "?" per value.
        QCOMPARE(filter.SQLcontactFilter.text.count(QLatin1Char('?')), filter.SQLcontactFilter.values.size());
        // The contact list tells a filter by its length.
        QVERIFY(filter.SQLcontactFilter.text.startsWith(cViewFilter::BaseCondition));
        // clause is true exactly when the condition text is longer than 39 characters, so false
        // rows expect nothing to be appended to the base condition.
        QCOMPARE(filter.SQLcontactFilter.text.size() > 39, clause);
    }

    void emptyCriteriaGiveTheBaseCondition()
    {
        cViewFilter filter;
        ContactFilterBuilder::ApplyFilter(FilterCriteria(), filter);
        // Blank criteria produce exactly this base condition with no bound values.
        QCOMPARE(filter.SQLcontactFilter.text, QStringLiteral(" WHERE ( tab_contact.contactID <> 0 ) "));
        QVERIFY(filter.SQLcontactFilter.values.isEmpty());
        // BuildCondition returns the same condition that ApplyFilter stores in the filter.
        QCOMPARE(ContactFilterBuilder::BuildCondition(FilterCriteria()), filter.SQLcontactFilter);
    }
};

QV_TEST(TestContactFilterBuilder)
#include "tst_ContactFilterBuilder.moc"
