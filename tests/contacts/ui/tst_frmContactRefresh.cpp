// The contact card inside the program: a save refreshes the contact list when the setting asks
// for it, and the list's commands open the card in both modes.
#include "ContactListFixture.h"
#include "QvTest.h"
#include "contacts/ui/frmContact.h"
#include "settings/modQuorvantaSettings.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <optional>

using namespace ContactListTest;

// Each test gets a freshly built main-window fixture. It is held in an optional so that init can
// build it and cleanup can destroy it before the final verify runs.
class TestfrmContactRefresh : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fixture;

private Q_SLOTS:
    void init()
    {
        // emplace rebuilds the whole fixture for every test and every data row, so no list or card
        // state carries over between rows.
        m_fixture.emplace();
        UseShippedColumns();
        FillArchive();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_country (nazione, sigla) VALUES ('Italia', 'I')"));
        // These globals live outside the fixture and would outlast it. They are zeroed here so a
        // value set by an earlier test cannot steer this one.
        gbytTestDoubles = 0;
        glngLastContactSourceID = 0;
        frmContact::lngContactID = 0;
    }

    void cleanup()
    {
        // The unexpected message boxes are read while the fixture still exists. The verify comes
        // last, after reset and the global resets, so a failing check still leaves a clean slate
        // for the next test.
        const QStringList unexpected = m_fixture->boxes.unexpected();
        m_fixture.reset();
        glngLastContactSourceID = 0;
        frmContact::lngContactID = 0;
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void saveRefreshesTheListWhenAsked_data()
    {
        QTest::addColumn<bool>("autoRefresh");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    // The save happens in both rows; only the list's row count depends on the setting. For
    // example, with 5 rows before, "on" expects 6 rows after and "off" expects 5.
    void saveRefreshesTheListWhenAsked()
    {
        QFETCH(bool, autoRefresh);
        gblnContactAutoRefresh = autoRefresh;
        const QList<qint64> before = RowIds();
        // Contact id 0 opens a blank card, so the save below creates a new contact.
        frmContact *card = frmContact::LoadContact(0, false);
        auto *last = card->findChild<QLineEdit *>(QStringLiteral("txtLastName"));
        last->setText(QStringLiteral("Nuovo"));
        card->findChild<QAbstractButton *>(QStringLiteral("cmdUpdate"))->click();
        // Exactly one new row with this last name shows that the save ran in both modes, so the
        // size comparison below tests only the refresh.
        const qint64 created = CountWhere(QStringLiteral("tab_contact"), QStringLiteral("lastName = 'Nuovo'"));
        QCOMPARE(created, 1);
        const QList<qint64> after = RowIds();
        QCOMPARE(after.size(), before.size() + (autoRefresh ? 1 : 0));
    }

    void listOpensTheCardOfTheClickedRow()
    {
        gblnContactAutoRefresh = true;
        ClickRow(0);
        // The row click hands the row's contact to the card.
        const qint64 first = frmContact::lngContactID;
        QVERIFY(first > 0);
        // The title must carry the clicked row's id after the label and its two spaces, which
        // proves the card loaded that contact.
        List()->ModifyContact();
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContact")));
        auto *card = static_cast<frmContact *>(Forms::find(QStringLiteral("frmContact")));
        QCOMPARE(card->windowTitle(), QStringLiteral("Codice contatto:  ") + QString::number(first));

        // Another row clicked while the card is open (as the list's row click does): the card
        // still saves its own contact.
        frmContact::lngContactID = qint32(first == 1 ? 2 : 1);
        // The shared id now points at contact 1 or 2, whichever was not loaded. The save must
        // still write only the contact the card was opened on.
        auto *company = card->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
        company->setText(QStringLiteral("Cambiata"));
        card->findChild<QAbstractButton *>(QStringLiteral("cmdUpdate"))->click();
        // The first count proves the card's own contact changed. The second proves no other row
        // did, so the changed shared id was ignored.
        QCOMPARE(CountWhere(QStringLiteral("tab_contact"), QStringLiteral("company = 'Cambiata' AND contactID = %1").arg(first)), 1);
        QCOMPARE(CountWhere(QStringLiteral("tab_contact"), QStringLiteral("company = 'Cambiata'")), 1);
        // A successful save of an existing contact closes the card.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContact")));
    }
};

QV_TEST(TestfrmContactRefresh)
#include "tst_frmContactRefresh.moc"
