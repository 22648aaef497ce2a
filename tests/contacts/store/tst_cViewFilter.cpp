/*
 * Checks the cViewFilter object on its own and what ContactFilterBuilder::ApplyFilter writes into
 * it from a FilterCriteria. It also checks the helpers that turn typed text into stored values.
 * The object-level tests never open an archive: they build a cViewFilter, optionally fill it
 * through SetEverything, apply criteria and read the fields back. The tests that read program-wide
 * settings reset them before and after, so no other test sees their changes.
 */
#include "ContactFilterFixture.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "contacts/store/ContactFilterBuilder.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "settings/modQuorvantaSettings.h"

#include <optional>

using namespace ContactFilterFixture;

// What the filter command stores in the filter object, and the object itself.
class TestcViewFilter : public QObject
{
    Q_OBJECT

    // Every property away from its starting value, so that a store shows.
    static void SetEverything(cViewFilter &f)
    {
        // Each value differs from both the starting value and the value an empty criteria set
        // stores, so a later comparison shows whether ApplyFilter overwrote the field or left it
        // alone.
        f.ContactSourceFilter = 3; f.ContactSourceFilterNot = true;
        f.CodeFromFilter = 4; f.CodeToFilter = 9;
        f.ProfessionFilter = 2; f.ProfessionFilterNot = true;
        f.CompanyFilter = "c"; f.CompanyFilterNot = true; f.LastNameFilter = "l"; f.LastNameFilterNot = true;
        f.FirstNameFilter = "f"; f.FirstNameFilterNot = true; f.ZipCodeFilter = "z"; f.ZipCodeFilterNot = true;
        f.CityFilter = "ci"; f.CityFilterNot = true; f.ProvinceFilter = "p"; f.ProvinceFilterNot = true;
        f.NoteFilter = "n"; f.NoteFilterNot = true;
        f.EmailFilter = true; f.EmailAddressFilter = "e"; f.PhoneFilter = true; f.PrivacyFilter = true;
        // 1 is neither the starting -1 nor the 0 that "customer, not yes" stores, so either kind
        // of overwrite would show.
        f.CustomerFilter = 1;
        f.DtLastModifiedFromFilter = true; f.DtLastModifiedToFilter = true;
        // The bounds go in as "yyyy-MM-dd HH:mm:ss" text, the same form the setters accept in
        // lastModifiedBoundsAreTextOverADateTime.
        f.SetDtLastModifiedFrom("2020-01-02 03:04:05"); f.SetDtLastModifiedTo("2020-06-07 08:09:10");
        // The numbered accessors return assignable references, so one loop reaches all five extra
        // fields and all five sale rows.
        for (int n = 1; n <= 5; ++n) {
            f.ExtraFilter(n) = "x"; f.ExtraFilterNot(n) = true;
            f.SalesFilterProduct(n) = "7"; f.SalesFilterVersion(n) = "8"; f.SalesFilterProductNot(n) = true;
        }
        // The id lists use the " id, id" form that IdListText produces; TasksDoneFilter 2 moves
        // the task option off its starting 0.
        f.ProductsFilter = " 1"; f.TasksFilter = " 2"; f.TasksDoneFilter = 2;
        // FilterOn starts true, so false here proves later that ApplyFilter never switches it.
        f.FilterOn = false;
    }

private Q_SLOTS:
    void startingValues()
    {
        // The bounds start at the current moment but are kept only to the second, so the lower
        // mark sits one second early to absorb the lost fraction.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const cViewFilter f;
        QCOMPARE(f.FilterOn, true);
        // -1 is the "no criterion" value for customer and profession: it is what ApplyFilter
        // stores when those boxes are off.
        QCOMPARE(f.CustomerFilter, qint16(-1));
        QCOMPARE(f.ProfessionFilter, -1);
        QCOMPARE(f.ContactSourceFilter, 0);
        QCOMPARE(f.CodeFromFilter, 0);
        QCOMPARE(f.TasksDoneFilter, qint16(0));
        QCOMPARE(f.EditingTaskID, 0);
        // Pointers let one loop check every text field without naming each comparison.
        for (const QString *text : {&f.CompanyFilter, &f.LastNameFilter, &f.FirstNameFilter, &f.ZipCodeFilter, &f.CityFilter,
                                    &f.ProvinceFilter, &f.NoteFilter, &f.EmailAddressFilter, &f.ProductsFilter, &f.TasksFilter})
            QVERIFY(text->isEmpty());
        // The flags are copied into the list, so this reads their values at construction time.
        for (const bool flag : {f.ContactSourceFilterNot, f.ProfessionFilterNot, f.CompanyFilterNot, f.LastNameFilterNot,
                                f.FirstNameFilterNot, f.ZipCodeFilterNot, f.CityFilterNot, f.ProvinceFilterNot, f.NoteFilterNot,
                                f.EmailFilter, f.PhoneFilter, f.PrivacyFilter, f.DtLastModifiedFromFilter,
                                f.DtLastModifiedToFilter, f.EditingMode, f.EditingModeEmail, f.EditingModeTask})
            QVERIFY(!flag);
        // The numbered rows run from 1 to 5; each one must start empty and without its NO flag.
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(f.ExtraFilter(n).isEmpty() && !f.ExtraFilterNot(n));
            QVERIFY(f.SalesFilterProduct(n).isEmpty() && f.SalesFilterVersion(n).isEmpty() && !f.SalesFilterProductNot(n));
        }
        // The condition stays empty until ApplyFilter runs; after that it holds at least
        // BaseCondition.
        QVERIFY(f.SQLcontactFilter.isEmpty());
        QVERIFY(f.DtLastModifiedFromValue() >= before && f.DtLastModifiedFromValue() <= QDateTime::currentDateTime());
        // Both bounds come from the same starting moment.
        QCOMPARE(f.DtLastModifiedToValue(), f.DtLastModifiedFromValue());
    }

    // The row limit is never part of the select text; it goes at the end of the statement.
    void selectText()
    {
        const QString expected = QStringLiteral(
            "SELECT tab_contact.*, tab_contactSource.name as contactSource "
            " FROM tab_contactSource INNER JOIN tab_contact ON tab_contactSource.contactSourceID = tab_contact.contactSourceID ");
        // Resetting before and after keeps the row limit set below from leaking into other tests.
        ResetProgramState();
        cViewFilter f;
        QCOMPARE(f.SQLcontactString(), expected);
        // Switching the limit on with 500 rows must leave the select text exactly as it was.
        gblnMaxContactResultsOn = true;
        glngMaxContactResults = 500;
        QCOMPARE(f.SQLcontactString(), expected);
        ResetProgramState();
    }

    void lastModifiedBoundsAreTextOverADateTime()
    {
        cViewFilter f;
        f.SetDtLastModifiedFrom(QStringLiteral("2024-03-05 14:30:07"));
        // The text parses to local date and time fields, with no change of zone.
        QCOMPARE(f.DtLastModifiedFromValue(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7)));
        // What reading gives reads back as the same moment.
        f.SetDtLastModifiedTo(f.DtLastModifiedFrom());
        QCOMPARE(f.DtLastModifiedToValue(), f.DtLastModifiedFromValue());
        // Text that does not parse leaves the previous bound in place, as the next comparison
        // shows.
        f.SetDtLastModifiedFrom(QStringLiteral("not a date"));
        QCOMPARE(f.DtLastModifiedFromValue(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7)));
    }

    void criteriaOffStoreTheirNoneValue()
    {
        cViewFilter f;
        // Start from a fully set object so that each "none" value below is seen as a real
        // overwrite.
        SetEverything(f);
        // A default FilterCriteria has every box off and every text empty.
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
        // With nothing switched on, the condition is exactly the base condition, with no extra
        // clause and no bound value.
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
        // Eleven nines exceed the int range; CodeValue clamps them to 2147483647, as the
        // comparison below expects.
        c.codeFrom = "12"; c.codeTo = "99999999999";
        c.professionText = "Medico"; c.professionId = 2; c.professionNot = true;
        c.company = "L'Officina"; c.lastName = "D'Angelo"; c.lastNameNot = true; c.firstName = "Anna";
        // The province is stored exactly as typed, with blanks and small letters; only the
        // condition uses the split codes.
        c.zipCode = "10100"; c.city = "Torino"; c.province = " to , mi"; c.provinceNot = true; c.note = "l'ufficio";
        c.email = true; c.emailAddress = "anna@"; c.emailAnyPosition = true; c.phone = true; c.privacy = true;
        // Customer on with customerYes false stores 0, as opposed to the -1 stored when the box is
        // off.
        c.customer = true; c.customerYes = false;
        c.dateFrom = true; c.dateFromDate = QDate(2024, 3, 5); c.dateFromTime = QTime(9, 5, 1);
        c.extra[2] = "x'y"; c.extraNot[2] = true;
        c.products = {3, 7}; c.tasks = {5}; c.tasksDone = 1;
        // Version 0 with a list of versions stores product "1" and version "0", and the NO flag is
        // kept.
        c.sales[0] = Sale(1, 0, true, " 1, 2");
        c.sales[2] = Sale(3, 0, true);   // no versions: stored, but no clause and no flag
        cViewFilter f;
        ContactFilterBuilder::ApplyFilter(c, f);

        // The source id is stored because its text is not empty.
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
        // The company value is bound with a trailing "%", so it matches names that start with what
        // was typed, apostrophe included.
        QVERIFY(f.SQLcontactFilter.values.contains(QStringLiteral("L'Officina%")));
        // Date bounds are bound as "yyyy-MM-dd HH:mm:ss" text.
        QVERIFY(f.SQLcontactFilter.values.contains(QStringLiteral("2024-03-05 09:05:01")));
    }

    void saleRowWithoutProductKeepsItsValues()
    {
        cViewFilter f;
        // Row 2 is preset so the test can see that a ticked row without a product leaves all three
        // fields alone.
        f.SalesFilterProduct2 = "4"; f.SalesFilterVersion2 = "9"; f.SalesFilterProduct2Not = true;
        FilterCriteria c;
        c.sales[1].ticked = true;
        ContactFilterBuilder::ApplyFilter(c, f);
        QCOMPARE(f.SalesFilterProduct2, QStringLiteral("4"));
        QCOMPARE(f.SalesFilterVersion2, QStringLiteral("9"));
        QVERIFY(f.SalesFilterProduct2Not);
    }

    // CodeValue skips leading blanks, stops at the first non-digit and gives 0 when there is no
    // digit. Any value past the int range clamps to 2147483647, so "2147483648" gives 2147483647.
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

    // FormatProvinceQueryString splits on commas and trims blanks around each code but keeps its
    // case. A trailing comma leaves an empty last code, and empty text gives an empty list.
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

    // Each id is preceded by a blank and the ids are joined by commas, so {3, 7} gives " 3, 7"; an
    // empty list gives a null string.
    void idListText()
    {
        QCOMPARE(ContactFilterBuilder::IdListText({3, 7}), QStringLiteral(" 3, 7"));
        QCOMPARE(ContactFilterBuilder::IdListText({12}), QStringLiteral(" 12"));
        QCOMPARE(ContactFilterBuilder::IdListText({}), QString());
    }
};

QV_TEST(TestcViewFilter)
#include "tst_cViewFilter.moc"
