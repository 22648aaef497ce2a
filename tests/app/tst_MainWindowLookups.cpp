/*
 * Tests the main window's two e-mail lookups against a small archive: GetContactEmailCount counts
 * tab_eMailContact rows whose recipient matches, and GetContactEmail returns a contact's address
 * from tab_contact. The rows include a case variant, an address with a quote, a NULL and an empty
 * string. The data rows therefore pin case-insensitive matching, a quote taken as part of the
 * address, no trimming, and an empty result for missing or blank values. With no archive open,
 * each lookup shows its own error box and returns an empty value.
 */
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "platform/Archive.h"
#include "settings/modQuorvantaSettings.h"

#include <QApplication>
#include <optional>

class TestMainWindowLookups : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        // Rows 1 and 2 differ only in case, row 3 holds a quote that the SQL literal doubles, and
        // row 4 has no recipient.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient) VALUES "
                                               "(1, 1, 'mario@esempio.it'), (2, 1, 'MARIO@esempio.it'), "
                                               "(3, 2, 'o''neil@esempio.it'), (4, 3, NULL)"));
        // Contact 3 has a NULL email and contact 4 an empty one, and both must read back as an
        // empty string.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, email) VALUES "
                                               "(1, 1, 'mario@esempio.it'), (2, 1, 'o''neil@esempio.it'), (3, 1, NULL), "
                                               "(4, 1, '')"));
    }
    void cleanup() { m_fx.reset(); }

    void emailCount_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("count");
        QTest::newRow("two, either case") << "Mario@Esempio.it" << 2;
        QTest::newRow("quote") << "o'neil@esempio.it" << 1;
        // Input that would close a literal early and match every row must match none.
        QTest::newRow("quote closing early") << "x' OR '1'='1" << 0;
        QTest::newRow("never sent") << "anna@esempio.it" << 0;
        // A leading space is not stripped, so this address matches nothing.
        QTest::newRow("not trimmed") << " mario@esempio.it" << 0;
    }
    void emailCount()
    {
        QFETCH(QString, address);
        QFETCH(int, count);
        QCOMPARE(m_fx->main->GetContactEmailCount(address), count);
        // A lookup that succeeds shows no box at all.
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    // Blanks never reach the archive: with none open there is still no error.
    void blankAddressCountsNothing()
    {
        Archive::Close();
        QCOMPARE(m_fx->main->GetContactEmailCount(QString()), 0);
        QCOMPARE(m_fx->main->GetContactEmailCount(QStringLiteral("   ")), 0);
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    void contactEmail_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("email");
        QTest::newRow("address") << qint64(1) << "mario@esempio.it";
        QTest::newRow("quote") << qint64(2) << "o'neil@esempio.it";
        QTest::newRow("Null") << qint64(3) << "";
        QTest::newRow("empty") << qint64(4) << "";
        // A missing contact gives an empty string and shows no error box.
        QTest::newRow("no contact") << qint64(99) << "";
    }
    void contactEmail()
    {
        QFETCH(qint64, id);
        QFETCH(QString, email);
        QCOMPARE(m_fx->main->GetContactEmail(id), email);
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    void failuresAreShown()
    {
        Archive::Close();
        // One OK answers each lookup's error box, in call order.
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        QCOMPARE(m_fx->main->GetContactEmailCount(QStringLiteral("mario@esempio.it")), 0);
        QCOMPARE(m_fx->main->GetContactEmail(1), QString());
        const QString reason = QStringLiteral("Nessun archivio aperto: usare il comando 'Apri archivio' del menu 'File'.");
        QCOMPARE(m_fx->boxes.texts(), QStringList({QStringLiteral("Error in GetContactEmailCount: ") + reason,
                                                   QStringLiteral("Error in GetContactEmail: ") + reason}));
        // The failure is shown as a critical error.
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbCritical));
    }
};

QV_TEST(TestMainWindowLookups)
#include "tst_MainWindowLookups.moc"
