/*
 * Checks how ContactQuery turns a cViewFilter into a statement for its three scopes (current
 * filter, chosen ids, all contacts), how the global row limit orders and cuts them, how
 * ContactList follows FilterOn, and how the toolbar's source choice rewrites the condition.
 * Filters are built through ContactFilterBuilder from a province list, and every statement runs
 * against the fixture archive. init rebuilds and refills that archive before each test.
 */
#include "ContactFilterFixture.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "settings/modQuorvantaSettings.h"
#include "contacts/store/ContactFilterBuilder.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "settings/modQuorvantaSettings.h"

#include <optional>

using namespace ContactFilterFixture;

namespace {

IdList Run(const SqlCondition &statement) { return Ids(statement.text, statement.values); }

// Builds a filter whose only criterion is the province text, through the same path the filter
// window uses.
cViewFilter ProvinceFilter(const char *provinces)
{
    FilterCriteria criteria;
    criteria.province = QString::fromLatin1(provinces);
    cViewFilter filter;
    ContactFilterBuilder::ApplyFilter(criteria, filter);
    return filter;
}

} // namespace

// The three scopes, the row limit and the toolbar's source filter on the fixture archive.
class TestContactQuery : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        Fill();
    }
    void cleanup() { m_dir.reset(); }

    void statementTexts()
    {
        cViewFilter f;
        const QString select = f.SQLcontactString();
        // With no condition set, the current filter is the bare select text.
        QCOMPARE(ContactQuery::CurrentFilter(f).text, select);
        f.SQLcontactFilter = {cViewFilter::BaseCondition, {}};
        QCOMPARE(ContactQuery::CurrentFilter(f, ContactQuery::ListOrder).text,
                 select + " WHERE ( tab_contact.contactID <> 0 ) " + " ORDER BY tab_contact.contactID DESC ");

        gblnMaxContactResultsOn = true;
        glngMaxContactResults = 500;
        const SqlCondition limited = ContactQuery::CurrentFilter(f);
        // The limit forces ListOrder before "LIMIT ?", and the row count is bound as a value
        // rather than written into the text.
        QCOMPARE(limited.text, select + cViewFilter::BaseCondition + ContactQuery::ListOrder + " LIMIT ?");
        QCOMPARE(limited.values, QVariantList{500});
        // A caller's own order replaces ListOrder, and the limit is appended after it.
        QCOMPARE(ContactQuery::All(f, " ORDER BY tab_contact.lastName ").text,
                 select + " ORDER BY tab_contact.lastName " + " LIMIT ?");
    }

    void scopes()
    {
        cViewFilter f = ProvinceFilter("mi, rm");
        // "mi, rm" matches MI, mi, RM and rm: contacts 1, 3, 4 and 5.
        QCOMPARE(Sorted(Run(ContactQuery::CurrentFilter(f))), (IdList{1, 3, 4, 5}));
        // The selected contacts and all contacts ignore the condition; a contact without a
        // source is never selected.
        QCOMPARE(Sorted(Run(ContactQuery::Selected(f, {1, 11, 12}))), (IdList{1, 12}));
        QCOMPARE(Run(ContactQuery::Selected(f, {})), IdList());
        QCOMPARE(Sorted(Run(ContactQuery::All(f))), All);
        // Before any filter is set the current filter is every contact.
        QCOMPARE(Sorted(Run(ContactQuery::CurrentFilter(cViewFilter()))), All);
    }

    // The limit keeps the newest contacts of each scope, whatever the order the archive reads.
    void rowLimit()
    {
        gblnMaxContactResultsOn = true;
        glngMaxContactResults = 3;
        const cViewFilter f = ProvinceFilter("mi, rm");
        QCOMPARE(Run(ContactQuery::CurrentFilter(f)), (IdList{5, 4, 3}));
        QCOMPARE(Run(ContactQuery::CurrentFilter(cViewFilter())), (IdList{12, 10, 9}));
        QCOMPARE(Run(ContactQuery::All(f)), (IdList{12, 10, 9}));
        // Ordered by id descending and cut to 3, the chosen ids 1 to 4 give 4, 3, 2.
        QCOMPARE(Run(ContactQuery::Selected(f, {1, 2, 3, 4})), (IdList{4, 3, 2}));
        // An ascending order keeps the lowest three filtered ids instead.
        QCOMPARE(Run(ContactQuery::CurrentFilter(f, " ORDER BY tab_contact.contactID ")), (IdList{1, 3, 4}));
        gblnMaxContactResultsOn = false;
        QCOMPARE(Sorted(Run(ContactQuery::All(f))), All);
    }

    void contactListFollowsFilterOn()
    {
        cViewFilter f = ProvinceFilter("mi, rm");
        // With FilterOn the list is the filtered ids, newest first.
        QCOMPARE(Run(ContactQuery::ContactList(f)), (IdList{5, 4, 3, 1}));
        f.FilterOn = false;
        // With FilterOn false the list is every contact in descending order, and 11 is still
        // absent.
        QCOMPARE(Run(ContactQuery::ContactList(f)), (IdList{12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    }

    void sourceChoice()
    {
        cViewFilter f = ProvinceFilter("mi, rm");
        f.ContactSourceFilterNot = true;
        // The source choice replaces the whole condition with the base plus one source test and
        // clears the NO flag. The province text stays in the filter but no longer appears in the
        // condition.
        ContactQuery::ApplySourceChoice(f, 2);
        QCOMPARE(f.SQLcontactFilter.text,
                 QStringLiteral(" WHERE ( tab_contact.contactID <> 0 )   AND ( tab_contact.contactSourceID = ? )"));
        QCOMPARE(f.SQLcontactFilter.values, QVariantList{2});
        QCOMPARE(f.ContactSourceFilter, 2);
        QVERIFY(!f.ContactSourceFilterNot);
        QCOMPARE(f.ProvinceFilter, QStringLiteral("mi, rm"));   // the other criteria stay
        // Every source-2 contact is returned, whatever its province.
        QCOMPARE(Sorted(Run(ContactQuery::CurrentFilter(f))), (IdList{2, 5, 8, 12}));

        // -1 drops the source test, resets the source to 0 and returns to the base condition.
        ContactQuery::ApplySourceChoice(f, -1);
        QCOMPARE(f.SQLcontactFilter.text, cViewFilter::BaseCondition);
        QCOMPARE(f.ContactSourceFilter, 0);
        QCOMPARE(Sorted(Run(ContactQuery::CurrentFilter(f))), All);
    }
};

QV_TEST(TestContactQuery)
#include "tst_ContactQuery.moc"
