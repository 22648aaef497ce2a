// The filter window's criteria as a user applies them: "Filtra" and Enter store every criterion
// in the global filter and set the condition every window selects contacts by; the window shows
// the stored criteria again at the next opening; "Azzera" applies the empty filter; leaving the
// window otherwise stores nothing.
#include "FilterWindowFixture.h"
#include "QvTest.h"
#include "contacts/store/cViewFilter.h"
#include "settings/modQuorvantaArchive.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace FilterWindow;

// Registers QList<qint64> as a metatype so it can serve as a column type for QTest::addColumn and
// be read back by QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(QList<qint64>)

class TestfrmFilterCriteria : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;

    // Clicks cmdOK, the "Filtra" button; the tests then treat a closed window as the sign that the
    // filter was applied.
    static void filtra(QWidget *form) { control<QPushButton>(form, QStringLiteral("cmdOK"))->click(); }
    static QCheckBox *check(QWidget *form, const QString &name) { return control<QCheckBox>(form, name); }
    static QLineEdit *box(QWidget *form, const QString &name) { return control<QLineEdit>(form, name); }

private Q_SLOTS:
    // Qt Test calls init before every test function and every data row, so each one starts from a
    // newly built fixture in m_fixture, which cleanup resets.
    void init() { m_fixture.emplace(); }

    void cleanup()
    {
        // The unexpected message boxes are read before the reset, since the list belongs to the
        // fixture being destroyed.
        const QStringList unexpected = m_fixture->boxes.unexpected();
        // The reset comes before the check because QVERIFY2 returns from cleanup on failure, and
        // the fixture has to be torn down either way.
        m_fixture.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    // Each row lists steps for act() and the contact ids the filtered view must hold afterwards; a
    // step is a control name alone or joined to a value by '=', '#', '@' or ':'.
    void filtraSelectsTheContacts_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qint64>>("ids");
        using Ids = QList<qint64>;
        // With no steps every contact passes, {1, 2, 3, 4}, the same set the reset test expects
        // from the base condition alone.
        QTest::newRow("nothing") << QStringList{} << Ids{1, 2, 3, 4};
        // Two sources share one name: item 3, the second of them, selects only contact 2 while
        // item 1 selects {1, 4}, so the source is told apart by id and not by text.
        QTest::newRow("second of two sources of one name") << QStringList{"cboContactSource#3"} << Ids{2};
        QTest::newRow("first of them") << QStringList{"cboContactSource#1"} << Ids{1, 4};
        // A ticked NO box inverts its criterion: source item 1 alone gives {1, 4}, and with
        // chkContactSourceNot it gives the other two, {2, 3}.
        QTest::newRow("source NO") << QStringList{"cboContactSource#1", "chkContactSourceNot"} << Ids{2, 3};
        QTest::newRow("code range") << QStringList{"txtCodeFrom=2", "txtCodeTo=3"} << Ids{2, 3};
        QTest::newRow("profession") << QStringList{"cboProfession#2"} << Ids{2, 4};
        QTest::newRow("profession NO") << QStringList{"cboProfession#2", "chkProfessionNot"} << Ids{1, 3};
        QTest::newRow("company start") << QStringList{"txtCompany=ac"} << Ids{1};
        // The typed "d'a" still matches contact 2 despite its apostrophe.
        QTest::newRow("last name with apostrophe") << QStringList{"txtLastName=d'a"} << Ids{2};
        // Last names accept bracketed sets and ranges: [bv] gives {3, 4}, and [a-r] with its NO
        // box leaves only 4.
        QTest::newRow("last name set") << QStringList{"txtLastName=[bv]"} << Ids{3, 4};
        QTest::newRow("last name range NO") << QStringList{"txtLastName=[a-r]", "chkLastNameNot"} << Ids{4};
        QTest::newRow("first name") << QStringList{"txtFirstName=ANN"} << Ids{2};
        QTest::newRow("zip code") << QStringList{"txtZipCode=20121"} << Ids{1, 4};
        QTest::newRow("zip code NO") << QStringList{"txtZipCode=20121", "chkZipCodeNot"} << Ids{2, 3};
        // City matching ignores case: "milano" gives {1, 4}.
        QTest::newRow("city in any case") << QStringList{"txtCity=milano"} << Ids{1, 4};
        // Provinces form a comma-separated list matched regardless of case and of the spaces
        // around the commas: "mi , to" gives {1, 2, 4}, while excluding "MI" leaves {2, 3}.
        QTest::newRow("provinces as typed") << QStringList{"txtProvince=mi , to"} << Ids{1, 2, 4};
        QTest::newRow("provinces NO") << QStringList{"txtProvince=MI", "chkProvinceNot"} << Ids{2, 3};
        QTest::newRow("note anywhere") << QStringList{"txtNote=storico"} << Ids{2, 4};
        QTest::newRow("with an address") << QStringList{"chkEmail"} << Ids{1, 3, 4};
        // An address text matches at the start by default, so "acme" finds no contact; ticking
        // chkEmailFilterPosition matches it anywhere and finds {1, 4}.
        QTest::newRow("address start") << QStringList{"txtEmailAddress=acme"} << Ids{};
        QTest::newRow("address anywhere") << QStringList{"txtEmailAddress=acme", "chkEmailFilterPosition"} << Ids{1, 4};
        // chkPhone selects contacts with a phone or a mobile number, {1, 2}, just as chkEmail
        // selects those with any address, {1, 3, 4}.
        QTest::newRow("phone or mobile") << QStringList{"chkPhone"} << Ids{1, 2};
        QTest::newRow("privacy") << QStringList{"chkPrivacy"} << Ids{1, 4};
        QTest::newRow("customers") << QStringList{"chkCustomer"} << Ids{1, 3};
        // optCustomerNo turns chkCustomer from customers, {1, 3}, to non-customers, {2, 4}.
        QTest::newRow("non-customers") << QStringList{"chkCustomer", "optCustomerNo"} << Ids{2, 4};
        // Date and time pickers join into one moment; the from and up-to rows use moments one
        // second apart on the same day, 10:00:00 and 09:59:59.
        QTest::newRow("modified from") << QStringList{"chkDateFrom", "dtpDateFrom=2024-03-01", "dtpTimeFrom=10:00:00"}
                                       << Ids{1, 2};
        QTest::newRow("modified up to") << QStringList{"chkDateTo", "dtpDateTo=2024-03-01", "dtpTimeTo=09:59:59"} << Ids{4};
        QTest::newRow("extra field") << QStringList{"txtExtra1=edil"} << Ids{1, 4};
        QTest::newRow("extra field NO") << QStringList{"txtExtra5=nord", "chkExtra5Not"} << Ids{2, 4};
        // Extra field 3 has no name here, so its text adds no criterion and all four contacts
        // stay.
        QTest::newRow("extra field without a name") << QStringList{"txtExtra3=x"} << Ids{1, 2, 3, 4};
        QTest::newRow("products of interest") << QStringList{"SSTab1", "lvwProducts:1", "lvwProducts:2"} << Ids{1, 2, 4};
        // Ticked tasks select contacts linked to any of them, {1, 2, 3}; optTasks(1) narrows this
        // to done tasks, {1}, and optTasks(2) to tasks not done, {2, 3}.
        QTest::newRow("tasks, any link") << QStringList{"lvwTask:1", "lvwTask:2"} << Ids{1, 2, 3};
        QTest::newRow("tasks done") << QStringList{"lvwTask:1", "lvwTask:2", "optTasks(1)"} << Ids{1};
        QTest::newRow("tasks not done") << QStringList{"lvwTask:1", "lvwTask:2", "optTasks(2)"} << Ids{2, 3};
        // A sale row picks a product and optionally a version: Zeta 2-0 gives {1, 4}, Zeta in
        // every version {1, 3, 4}, and NO on Zeta leaves {2}.
        QTest::newRow("sale of a version") << QStringList{"chkSale(1)", "cboProduct(1)@Zeta", "cboProductVersion(1)@2-0"}
                                           << Ids{1, 4};
        QTest::newRow("sale of every version") << QStringList{"chkSale(2)", "cboProduct(2)@Zeta"} << Ids{1, 3, 4};
        QTest::newRow("sale NO") << QStringList{"chkSale(3)", "cboProduct(3)@Zeta", "chkSaleNot(3)"} << Ids{2};
        // These rows add nothing: a product without versions, a ticked row with no product, and a
        // row that names chkSale(1) twice, leaving it unticked; all four contacts stay.
        QTest::newRow("product without versions") << QStringList{"chkSale(1)", "cboProduct(1)@Alfa"} << Ids{1, 2, 3, 4};
        QTest::newRow("sale row without a product") << QStringList{"chkSale(1)"} << Ids{1, 2, 3, 4};
        QTest::newRow("sale row off") << QStringList{"chkSale(1)", "cboProduct(1)@Beta", "chkSale(1)"} << Ids{1, 2, 3, 4};
        // Five rows act together: rows 1 and 4 want any Zeta sale, row 2 Zeta 2-0, row 3 excludes
        // Beta and row 5 excludes Zeta 1-5, and only contacts 1 and 4 pass every row.
        QTest::newRow("five sale rows") << QStringList{"chkSale(1)", "cboProduct(1)@Zeta", "chkSale(2)", "cboProduct(2)@Zeta",
                                                       "cboProductVersion(2)@2-0", "chkSale(3)", "cboProduct(3)@Beta",
                                                       "chkSaleNot(3)", "chkSale(4)", "cboProduct(4)@Zeta", "chkSale(5)",
                                                       "cboProduct(5)@Zeta", "cboProductVersion(5)@1-5", "chkSaleNot(5)"}
                                        << Ids{1, 4};
        // Criteria of different kinds must all hold: source item 1, city and privacy each give {1,
        // 4}, and the note narrows this to {4}.
        QTest::newRow("combined") << QStringList{"cboContactSource#1", "txtCity=MILANO", "chkPrivacy", "txtNote=stor"}
                                  << Ids{4};
    }
    void filtraSelectsTheContacts()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<qint64>, ids);
        frmFilter *form = Fixture::open();
        for (const QString &step : steps) {
            // SSTab1 never reaches act(), so a row may name it while only its other steps act on
            // the window.
            if (step != QLatin1String("SSTab1"))
                act(form, step);
        }
        filtra(form);
        QVERIFY(!IsOpen());
        QCOMPARE(FilteredIds(), ids);
        // Whatever the criteria, the applied condition begins with cViewFilter::BaseCondition.
        QVERIFY(gobjViewFilter->SQLcontactFilter.text.startsWith(cViewFilter::BaseCondition));
    }

    void emptyWindowAppliesTheBaseCondition()
    {
        filtra(Fixture::open());
        const cViewFilter &f = *gobjViewFilter;
        // With no criterion the condition is exactly BaseCondition with no bound values; 0 marks
        // no source and -1 no profession or customer choice, yet FilterOn is still set.
        QCOMPARE(f.SQLcontactFilter.text, cViewFilter::BaseCondition);
        QVERIFY(f.SQLcontactFilter.values.isEmpty());
        QCOMPARE(f.ContactSourceFilter, 0);
        QCOMPARE(f.ProfessionFilter, -1);
        QCOMPARE(f.CustomerFilter, qint16(-1));
        QVERIFY(f.ProductsFilter.isEmpty() && f.TasksFilter.isEmpty() && f.SalesFilterProduct1.isEmpty());
        QVERIFY(f.FilterOn);
    }

    // What "Filtra" stores comes back into the controls at the next opening.
    void appliedCriteriaShowAgain()
    {
        frmFilter *form = Fixture::open();
        // The steps touch every kind of control and include edge values: a code range from 0 to a
        // number beyond 32-bit int, an apostrophe, a trailing comma in the provinces, and a leap
        // day.
        for (const char *step : {"cboContactSource#3", "chkContactSourceNot", "txtCodeFrom=0", "txtCodeTo=99999999999",
                                 "cboProfession#1", "txtCompany=Ac'me", "chkCompanyNot", "txtLastName=[a-d]",
                                 "txtFirstName=Lu", "chkFirstNameNot", "txtZipCode=20121", "txtCity=Milano", "chkCityNot",
                                 "txtProvince=mi , to,", "txtNote=sto", "chkNoteNot", "chkEmail", "txtEmailAddress=acme",
                                 "chkEmailFilterPosition", "chkPhone", "chkPrivacy", "chkCustomer", "optCustomerNo",
                                 "chkDateFrom", "dtpDateFrom=2024-02-29", "dtpTimeFrom=07:05:09", "txtExtra1=edil",
                                 "chkExtra1Not", "txtExtra5=nord", "lvwProducts:2", "lvwTask:1", "lvwTask:2", "optTasks(2)",
                                 "chkSale(2)", "cboProduct(2)@Zeta", "cboProductVersion(2)@1-5", "chkSaleNot(2)", "chkSale(4)",
                                 "cboProduct(4)@Beta"})
            act(form, QString::fromLatin1(step));
        filtra(form);
        QVERIFY(!IsOpen());
        // Runs the pending deferred deletions so the closed window is gone and the next
        // Fixture::open builds a new one that loads its controls from gobjViewFilter.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const cViewFilter &f = *gobjViewFilter;
        QCOMPARE(f.ContactSourceFilter, 3);
        QCOMPARE(f.CodeFromFilter, 0);
        // 99999999999 does not fit in an int and is stored as 2147483647, the largest 32-bit
        // value, while a From of 0 stays 0.
        QCOMPARE(f.CodeToFilter, 2147483647);
        QCOMPARE(f.CompanyFilter, QStringLiteral("Ac'me"));
        QCOMPARE(f.ProvinceFilter, QStringLiteral("mi , to,"));
        // Products and tasks are stored as id lists with a leading space and ", " between ids:
        // product 2 gives " 2", and tasks 1 and 2 give " 1, 2".
        QCOMPARE(f.ProductsFilter, QStringLiteral(" 2"));
        QCOMPARE(f.TasksFilter, QStringLiteral(" 1, 2"));
        QCOMPARE(f.TasksDoneFilter, qint16(2));
        QCOMPARE(f.SalesFilterProduct2, QStringLiteral("1"));
        // Sale rows store product and version ids as text: Zeta with version 1-5 is "1" and "11",
        // and Beta with every version is "2" and "0".
        QCOMPARE(f.SalesFilterVersion2, QStringLiteral("11"));
        QCOMPARE(f.SalesFilterProduct4, QStringLiteral("2"));
        QCOMPARE(f.SalesFilterVersion4, QStringLiteral("0"));
        // optCustomerNo is stored as 0, where optCustomerYes corresponds to 1.
        QCOMPARE(f.CustomerFilter, qint16(0));
        QCOMPARE(f.DtLastModifiedFromValue(), QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9)));

        form = Fixture::open();
        QCOMPARE(control<QComboBox>(form, "cboContactSource")->currentIndex(), 3);   // the second "Fiera"
        QVERIFY(check(form, "chkContactSourceNot")->isChecked());
        // A code From of 0 shows as an empty box, while the clamped To shows its stored number.
        QCOMPARE(box(form, "txtCodeFrom")->text(), QString());
        QCOMPARE(box(form, "txtCodeTo")->text(), QStringLiteral("2147483647"));
        QCOMPARE(control<QComboBox>(form, "cboProfession")->currentText(), QStringLiteral("Medico"));
        QVERIFY(!check(form, "chkProfessionNot")->isChecked());
        // Each tuple names a text box, its NO box, the expected text and whether NO is ticked;
        // every NO box is enabled, since each of these texts is non-empty.
        const QList<std::tuple<const char *, const char *, const char *, bool>> texts = {
            {"txtCompany", "chkCompanyNot", "Ac'me", true},   {"txtLastName", "chkLastNameNot", "[a-d]", false},
            {"txtFirstName", "chkFirstNameNot", "Lu", true},  {"txtZipCode", "chkZipCodeNot", "20121", false},
            {"txtCity", "chkCityNot", "Milano", true},        {"txtProvince", "chkProvinceNot", "mi , to,", false},
            {"txtNote", "chkNoteNot", "sto", true},           {"txtExtra1", "chkExtra1Not", "edil", true},
            {"txtExtra5", "chkExtra5Not", "nord", false},
        };
        for (const auto &[text, no, value, ticked] : texts) {
            QCOMPARE(box(form, text)->text(), QString::fromUtf8(value));
            QVERIFY2(check(form, no)->isEnabled(), no);
            QCOMPARE(check(form, no)->isChecked(), ticked);
        }
        QVERIFY(check(form, "chkEmail")->isChecked());
        QCOMPARE(box(form, "txtEmailAddress")->text(), QStringLiteral("acme"));
        QVERIFY(!check(form, "chkEmailFilterPosition")->isChecked());   // not kept between openings
        QVERIFY(check(form, "chkPhone")->isChecked() && check(form, "chkPrivacy")->isChecked());
        QVERIFY(check(form, "chkCustomer")->isChecked());
        // optCustomerNo is restored from the stored 0 and stays enabled, since chkCustomer is
        // ticked.
        QVERIFY(control<QRadioButton>(form, "optCustomerNo")->isChecked());
        QVERIFY(control<QRadioButton>(form, "optCustomerNo")->isEnabled());
        QVERIFY(check(form, "chkDateFrom")->isChecked() && !check(form, "chkDateTo")->isChecked());
        QCOMPARE(control<QDateEdit>(form, "dtpDateFrom")->date(), QDate(2024, 2, 29));
        QCOMPARE(control<QTimeEdit>(form, "dtpTimeFrom")->time(), QTime(7, 5, 9));
        // Only the ticked From date gets enabled pickers; the unticked To date keeps them
        // disabled.
        QVERIFY(control<QDateEdit>(form, "dtpDateFrom")->isEnabled() && !control<QDateEdit>(form, "dtpDateTo")->isEnabled());

        // The stored products and tasks are ticked and green wherever they are listed.
        QTreeWidget *products = control<QTreeWidget>(form, "lvwProducts");
        QCOMPARE(itemWithKeyId(products, 2)->checkState(0), Qt::Checked);
        QCOMPARE(itemWithKeyId(products, 2)->foreground(0).color(), QColor(0, 128, 0));
        QCOMPARE(itemWithKeyId(products, 1)->checkState(0), Qt::Unchecked);
        QTreeWidget *tasks = control<QTreeWidget>(form, "lvwTask");
        QCOMPARE(itemWithKeyId(tasks, 2)->checkState(0), Qt::Checked);
        QCOMPARE(itemWithKeyId(tasks, 3)->checkState(0), Qt::Unchecked);
        QVERIFY(control<QRadioButton>(form, "optTasks(2)")->isChecked());
        QTreeWidget *tree = control<QTreeWidget>(form, "tvwTask");
        // Choosing another folder in tvwTask relists lvwTask with that folder's tasks, here the
        // single task 2.
        tree->setCurrentItem(tree->topLevelItem(0)->child(1)->child(1));   // Vendite / Roma
        QCOMPARE(tasks->topLevelItemCount(), 1);
        QCOMPARE(itemWithKeyId(tasks, 2)->checkState(0), Qt::Checked);
        QCOMPARE(itemWithKeyId(tasks, 2)->foreground(0).color(), QColor(0, 128, 0));

        QVERIFY(!check(form, "chkSale(1)")->isChecked());
        // An unticked sale row keeps its product combo disabled.
        QVERIFY(!control<QComboBox>(form, "cboProduct(1)")->isEnabled());
        QVERIFY(check(form, "chkSale(2)")->isChecked() && check(form, "chkSaleNot(2)")->isChecked());
        QCOMPARE(control<QComboBox>(form, "cboProduct(2)")->currentText(), QStringLiteral("Zeta"));
        QCOMPARE(control<QComboBox>(form, "cboProductVersion(2)")->currentText(), QStringLiteral("1-5"));
        QVERIFY(control<QComboBox>(form, "cboProductVersion(2)")->isEnabled());
        QVERIFY(check(form, "chkSale(4)")->isChecked() && !check(form, "chkSaleNot(4)")->isChecked());
        // The stored version 0 shows as "Tutte", meaning every version.
        QCOMPARE(control<QComboBox>(form, "cboProductVersion(4)")->currentText(), QStringLiteral("Tutte"));

        // Applied again: only the tasks of the folder on screen count.
        filtra(form);
        QCOMPARE(gobjViewFilter->TasksFilter, QStringLiteral(" 2"));
        // The source stored by id stays 3 after a second apply from the reloaded combo.
        QCOMPARE(gobjViewFilter->ContactSourceFilter, 3);
    }

    // Two sources are both named Fiera, so the combo is set from the stored id: id 1 is item 2 and
    // id 3 is item 3; no source (0) and an id no longer listed (7) both select nothing, index -1.
    void storedSourceSelectedById_data()
    {
        QTest::addColumn<int>("sourceId");
        QTest::addColumn<int>("index");
        QTest::newRow("first Fiera") << 1 << 2;
        QTest::newRow("second Fiera") << 3 << 3;
        QTest::newRow("no source") << 0 << -1;
        QTest::newRow("source gone") << 7 << -1;
    }
    void storedSourceSelectedById()
    {
        QFETCH(int, sourceId);
        QFETCH(int, index);
        gobjViewFilter->ContactSourceFilter = sourceId;
        gobjViewFilter->ContactSourceFilterNot = true;
        frmFilter *form = Fixture::open();
        QCOMPARE(control<QComboBox>(form, "cboContactSource")->currentIndex(), index);
        // A "NO" box is ticked only while its criterion has a value.
        QCOMPARE(check(form, "chkContactSourceNot")->isChecked(), index > 0);
        // Enabling follows the same rule, even though ContactSourceFilterNot was stored true for
        // every row.
        QCOMPARE(check(form, "chkContactSourceNot")->isEnabled(), index > 0);
    }

    void storedSaleRowsOfRecordsGone()
    {
        // Product 1 is Zeta, as the combo shows below; row 2 refers to a product id with no
        // record.
        gobjViewFilter->SalesFilterProduct1 = QStringLiteral("1");
        gobjViewFilter->SalesFilterVersion1 = QStringLiteral("99");   // version deleted since
        gobjViewFilter->SalesFilterProduct2 = QStringLiteral("42");   // product deleted since
        gobjViewFilter->SalesFilterVersion2 = QStringLiteral("10");
        frmFilter *form = Fixture::open();
        QCOMPARE(control<QComboBox>(form, "cboProduct(1)")->currentText(), QStringLiteral("Zeta"));
        // The missing version falls back to "Tutte", and the next Filtra stores it as "0".
        QCOMPARE(control<QComboBox>(form, "cboProductVersion(1)")->currentText(), QStringLiteral("Tutte"));
        QVERIFY(check(form, "chkSale(2)")->isChecked());
        // The unknown product leaves row 2 ticked but with no product selected and an empty
        // version list.
        QCOMPARE(control<QComboBox>(form, "cboProduct(2)")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(form, "cboProductVersion(2)")->count(), 0);
        filtra(form);
        // Row 2 has no product: it adds nothing and keeps its stored values.
        QCOMPARE(gobjViewFilter->SalesFilterProduct2, QStringLiteral("42"));
        QCOMPARE(gobjViewFilter->SalesFilterVersion1, QStringLiteral("0"));
        // With row 1 meaning any Zeta sale, the result equals the "sale of every version" row, {1,
        // 3, 4}.
        QCOMPARE(FilteredIds(), QList<qint64>({1, 3, 4}));
    }

    void disabledNoBoxStaysUnticked()
    {
        // An excluded last name applied earlier, then a filter without it: the flag stays stored.
        gobjViewFilter->LastNameFilterNot = true;
        frmFilter *form = Fixture::open();
        // The NO box opens unticked because the last name it belongs to is empty.
        QVERIFY(!check(form, "chkLastNameNot")->isChecked());
        act(form, QStringLiteral("txtLastName=Rossi"));
        filtra(form);
        // Rossi selects contact 1 alone, so the stored flag is not applied as an exclusion while
        // the box stays unticked.
        QCOMPARE(FilteredIds(), QList<qint64>{1});
    }

    void resetAppliesTheEmptyFilter()
    {
        frmFilter *form = Fixture::open();
        // Applies a filter with many criteria first, so the reset has stored values to clear.
        for (const char *step : {"cboContactSource#1", "txtCodeFrom=2", "cboProfession#2", "txtLastName=Ro", "txtProvince=MI",
                                 "chkEmail", "txtEmailAddress=x", "chkCustomer", "chkDateFrom", "chkDateTo",
                                 "txtExtra1=a", "lvwProducts:1", "lvwTask:1", "optTasks(1)", "chkSale(1)",
                                 "cboProduct(1)@Zeta"})
            act(form, QString::fromLatin1(step));
        filtra(form);
        // The test takes a condition longer than 39 characters as one holding criteria beyond the
        // base.
        QVERIFY(gobjViewFilter->SQLcontactFilter.text.size() > 39);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        form = Fixture::open();
        // cmdReset closes the window and applies the empty filter at once, with no Filtra.
        control<QPushButton>(form, "cmdReset")->click();
        QVERIFY(!IsOpen());
        const cViewFilter &f = *gobjViewFilter;
        QCOMPARE(f.SQLcontactFilter.text, cViewFilter::BaseCondition);
        QCOMPARE(FilteredIds(), QList<qint64>({1, 2, 3, 4}));
        QCOMPARE(f.ContactSourceFilter, 0);
        QCOMPARE(f.ProfessionFilter, -1);
        QCOMPARE(f.CodeFromFilter, 0);
        QVERIFY(f.LastNameFilter.isEmpty() && f.ProvinceFilter.isEmpty() && f.EmailAddressFilter.isEmpty());
        QVERIFY(!f.EmailFilter && !f.DtLastModifiedFromFilter && !f.DtLastModifiedToFilter);
        QCOMPARE(f.CustomerFilter, qint16(-1));
        QVERIFY(f.ProductsFilter.isEmpty() && f.TasksFilter.isEmpty() && f.SalesFilterProduct1.isEmpty());
        QVERIFY(f.Extra1Filter.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        form = Fixture::open();
        QVERIFY(control<QRadioButton>(form, "optTasks(1)")->isChecked());   // kept: no task was ticked
        QCOMPARE(control<QComboBox>(form, "cboContactSource")->currentText(), QString());
        QVERIFY(!check(form, "chkSale(1)")->isChecked());
    }

    // Return in a criterion text box applies the filter and closes the window, except in the extra
    // fields, where the window stays open and keeps the typed text.
    void enterApplies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("applies");
        QTest::newRow("company") << "txtCompany" << "a" << true;
        QTest::newRow("last name") << "txtLastName" << "r" << true;
        QTest::newRow("first name") << "txtFirstName" << "m" << true;
        QTest::newRow("zip code") << "txtZipCode" << "20121" << true;
        QTest::newRow("city") << "txtCity" << "Milano" << true;
        QTest::newRow("province") << "txtProvince" << "MI" << true;
        QTest::newRow("note") << "txtNote" << "s" << true;
        QTest::newRow("e-mail") << "txtEmailAddress" << "m" << true;
        QTest::newRow("code from") << "txtCodeFrom" << "2" << true;
        QTest::newRow("code to") << "txtCodeTo" << "3" << true;
        QTest::newRow("extra field") << "txtExtra1" << "edil" << false;
        QTest::newRow("extra field 5") << "txtExtra5" << "nord" << false;
    }
    void enterApplies()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, applies);
        frmFilter *form = Fixture::open();
        QLineEdit *target = box(form, name);
        type(target, text);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(IsOpen(), !applies);
        // As in the reset test, a condition longer than 39 characters marks an applied filter with
        // criteria.
        QCOMPARE(gobjViewFilter->SQLcontactFilter.text.size() > 39, applies);
        if (!applies) {
            QCOMPARE(target->text(), text);
            // Key_Enter, the keypad key, does not apply from an extra field either.
            QTest::keyClick(target, Qt::Key_Enter);
            QVERIFY(IsOpen());
        }
    }

    // Each row leaves the window a different way after criteria have been changed: the Chiudi
    // button, Esc in a text box, or closing the window itself.
    void leavingStoresNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Chiudi") << "cmdClose";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close";
    }
    void leavingStoresNothing()
    {
        QFETCH(QString, how);
        frmFilter *form = Fixture::open();
        for (const char *step : {"txtLastName=Ro", "cboContactSource#1", "lvwProducts:1", "chkPhone"})
            act(form, QString::fromLatin1(step));
        if (how == QLatin1String("Esc"))
            QTest::keyClick(box(form, "txtLastName"), Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            form->close();
        else
            control<QPushButton>(form, how)->click();
        QVERIFY(!IsOpen());
        // A default-constructed cViewFilter supplies the values the global filter must still hold,
        // and the condition must remain empty.
        const cViewFilter fresh;
        QVERIFY(gobjViewFilter->SQLcontactFilter.isEmpty());
        QCOMPARE(gobjViewFilter->LastNameFilter, fresh.LastNameFilter);
        QCOMPARE(gobjViewFilter->ContactSourceFilter, fresh.ContactSourceFilter);
        QCOMPARE(gobjViewFilter->ProductsFilter, fresh.ProductsFilter);
        QCOMPARE(gobjViewFilter->PhoneFilter, false);
    }

    void customerChoiceStoredAtOnce()
    {
        gobjViewFilter->CustomerFilter = 1;
        frmFilter *form = Fixture::open();
        QCheckBox *customer = check(form, "chkCustomer");
        QVERIFY(customer->isChecked());
        QVERIFY(control<QRadioButton>(form, "optCustomerYes")->isChecked());
        // The customer choice reaches gobjViewFilter as soon as it changes, without Filtra:
        // optCustomerNo stores 0, then unticking chkCustomer stores -1 and disables the options.
        act(form, QStringLiteral("optCustomerNo"));
        QCOMPARE(gobjViewFilter->CustomerFilter, qint16(0));
        customer->click();
        QCOMPARE(gobjViewFilter->CustomerFilter, qint16(-1));
        QVERIFY(!control<QRadioButton>(form, "optCustomerNo")->isEnabled());
        control<QPushButton>(form, "cmdClose")->click();
        QVERIFY(gobjViewFilter->SQLcontactFilter.isEmpty());   // the condition stays as it was
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        form = Fixture::open();
        QVERIFY(!check(form, "chkCustomer")->isChecked());
        QVERIFY(!control<QRadioButton>(form, "optCustomerYes")->isEnabled());
        // Ticked again, the options keep their state until one is chosen.
        check(form, "chkCustomer")->click();
        QCOMPARE(gobjViewFilter->CustomerFilter, qint16(-1));
        filtra(form);
        // Filtra then stores 1, the value that matched optCustomerYes at the first opening,
        // although ticking the box alone stored nothing.
        QCOMPARE(gobjViewFilter->CustomerFilter, qint16(1));
    }

    // names is the text stored under contactExtraFieldNames, each name followed by '|'; an empty
    // name keeps the default "Campo n" caption and disables its field, and text that does not give
    // five names, as in "wrong count", shows every default caption yet enables all five fields.
    void extraFieldCaptions_data()
    {
        QTest::addColumn<QString>("names");   // "-" for no row
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("enabled");   // one 1/0 per row
        QTest::newRow("no names") << "-" << QStringList{"Campo 1", "Campo 2", "Campo 3", "Campo 4", "Campo 5"} << "00000";
        QTest::newRow("empty text") << "" << QStringList{"Campo 1", "Campo 2", "Campo 3", "Campo 4", "Campo 5"} << "00000";
        QTest::newRow("some names") << "Settore|Taglia|||Zona|" << QStringList{"Settore", "Taglia", "Campo 3", "Campo 4", "Zona"}
                                    << "11001";
        QTest::newRow("all names") << "a|b|c|d|e|" << QStringList{"a", "b", "c", "d", "e"} << "11111";
        QTest::newRow("wrong count") << "a|b|c" << QStringList{"Campo 1", "Campo 2", "Campo 3", "Campo 4", "Campo 5"} << "11111";
    }
    void extraFieldCaptions()
    {
        QFETCH(QString, names);
        QFETCH(QStringList, captions);
        QFETCH(QString, enabled);
        // Clears tab_option so that only the row inserted below is read; "-" inserts no row and ""
        // inserts an empty text, and both leave all five fields disabled.
        exec(QStringLiteral("DELETE FROM tab_option"));
        if (names != QLatin1String("-"))
            exec(QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('contactExtraFieldNames', ?)"), {names});
        frmFilter *form = Fixture::open();
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(control<QLabel>(form, QStringLiteral("lblExtra%1").arg(n))->text(), captions.at(n - 1));
            const bool on = enabled.at(n - 1) == u'1';
            QCOMPARE(box(form, QStringLiteral("txtExtra%1").arg(n))->isEnabled(), on);
            QCOMPARE(control<QLabel>(form, QStringLiteral("lblExtra%1").arg(n))->isEnabled(), on);
        }
    }

    void extraFieldNamesUnreadable()
    {
        // Dropping tab_option makes reading the names fail: the window reports this in one message
        // box, answered vbOK, and still opens with default captions and disabled fields.
        exec(QStringLiteral("DROP TABLE tab_option"));
        m_fixture->boxes.answer(vbOK);
        frmFilter *form = Fixture::open();
        QCOMPARE(m_fixture->boxes.texts().size(), 1);
        QVERIFY(m_fixture->boxes.texts().first().startsWith(QStringLiteral("Error in ReadExtraFields: ")));
        QCOMPARE(control<QLabel>(form, "lblExtra2")->text(), QStringLiteral("Campo 2"));
        QVERIFY(!box(form, "txtExtra2")->isEnabled());
        QVERIFY(IsOpen());
    }
};

QV_TEST(TestfrmFilterCriteria)
#include "tst_frmFilterCriteria.moc"
