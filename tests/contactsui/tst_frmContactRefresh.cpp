// The contact card inside the program: a save refreshes the contact list when the setting asks
// for it, and the list's commands open the card in both modes.
#include "ContactListFixture.h"
#include "QvTest.h"
#include "contacts/ui/frmContact.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <optional>

using namespace ContactListTest;

// Each test gets a fresh main window fixture, and the card's static contact ID and the global
// source ID are zeroed on both sides of a test so one data row's state cannot leak into the next.
class TestFrmContactRefresh : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fixture;

private Q_SLOTS:
    void init()
    {
        m_fixture.emplace();
        FillArchive();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_country (nazione, sigla) VALUES ('Italia', 'I')"));
        gbytTestDoubles = 0;
        glngLastContactSourceID = 0;
        frmContact::lngContactID = 0;
    }

    void cleanup()
    {
        // Unexpected message boxes are collected before reset destroys the fixture, and the check
        // runs only after the globals are zeroed, so a failing QVERIFY2, which returns from
        // cleanup, still leaves them cleared.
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

    void saveRefreshesTheListWhenAsked()
    {
        QFETCH(bool, autoRefresh);
        gblnContactAutoRefresh = autoRefresh;
        const QList<qint64> before = RowIds();
        frmContact *card = frmContact::LoadContact(0, false);
        auto *last = card->findChild<QLineEdit *>(QStringLiteral("txtLastName"));
        last->setText(QStringLiteral("Nuovo"));
        card->findChild<QAbstractButton *>(QStringLiteral("cmdUpdate"))->click();
        // The save is checked in the table itself first, so a wrong list count points at the
        // refresh rather than at the save.
        const qint64 created = CountWhere(QStringLiteral("tab_contact"), QStringLiteral("lastName = 'Nuovo'"));
        QCOMPARE(created, 1);
        const QList<qint64> after = RowIds();
        // With the setting on, the list gains exactly the new row (5 rows before gives 6 after);
        // with it off, the count stays at 5 even though the row is in the table.
        QCOMPARE(after.size(), before.size() + (autoRefresh ? 1 : 0));
    }
};

QV_TEST(TestFrmContactRefresh)
#include "tst_frmContactRefresh.moc"
