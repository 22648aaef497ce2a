// The contact card on a real desktop, clicked as a user clicks it.
#include "ContactCardFixture.h"
#include "HeaderClick.h"
#include "QvTest.h"

#include <QHeaderView>
#include <QTabWidget>
#include <optional>

using namespace ContactCard;

// Each test gets a fresh Fixture: init emplaces it and cleanup resets it, so its destructor runs
// between tests.
class TestContactCardOnScreen : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;

private slots:
    void init() { m_fixture.emplace(); }
    void cleanup()
    {
        // Fails the test if any message box appeared that the script did not expect, naming them
        // joined by '|'.
        QVERIFY2(m_fixture->boxes.unexpected().isEmpty(), qPrintable(m_fixture->boxes.unexpected().join(u'|')));
        m_fixture.reset();
    }

    // A click on "Data invio" sorts the history by date, the next click reverses it.
    void emailHistorySortsOnHeaderClicks()
    {
        // Contact 1 receives e-mail 1 twice (sends 10 and 11) and e-mail 2 once (send 12), so the
        // subject texts alone cannot show the order.
        for (const char *sql : {
                 "INSERT INTO tab_emailFolder (eMailFolderID, name) VALUES (1, 'Newsletter')",
                 "INSERT INTO tab_email (emailID, eMailFolderID, subject) VALUES (1, 1, 'Offerta'), (2, 1, 'Saluti')",
                 "INSERT INTO tab_eMailContact (eMailContactID, eMailID, contactID, dateSend) VALUES "
                 "(10, 1, 1, '2024-05-02 10:00:00'), (11, 1, 1, '2023-12-15 09:00:00'), (12, 2, 1, '2024-01-20 08:30:00')",
             })
            exec(QString::fromLatin1(sql));
        frmContact *card = Fixture::openContact(1);
        auto *tabs = control<QTabWidget>(card, QStringLiteral("SSTab1"));
        QTreeWidget *history = list(card, QStringLiteral("lvwEmail"));
        // The history's tab page is made current before showing, because the header is visible and
        // sized only on a shown page.
        tabs->setCurrentWidget(tabs->widget(tabs->indexOf(history->parentWidget())));
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        // Waits until layout gives the date column a width, since a click on a zero-width section
        // would hit nothing.
        QTRY_VERIFY(history->header()->isVisible() && history->header()->sectionSize(2) > 0);

        // The first click puts the newest send first: 10 (2024-05-02), 12 (2024-01-20), 11
        // (2023-12-15), which reads Offerta, Saluti, Offerta.
        ClickHeaderSection(history->header(), 2);
        QCOMPARE(columnTexts(history, 0), QStringList({"Offerta", "Saluti", "Offerta"}));
        QCOMPARE(ItemKeyId(history->topLevelItem(0)), 10);
        // The second click reverses the order to 11, 12, 10. The subject texts read the same as
        // before, so only the ids show the change.
        ClickHeaderSection(history->header(), 2);
        QCOMPARE(ItemKeyId(history->topLevelItem(0)), 11);
        QCOMPARE(ItemKeyId(history->topLevelItem(2)), 10);
    }
};

QV_SCREEN_TEST(TestContactCardOnScreen)

#include "tst_ContactCardOnScreen.moc"
