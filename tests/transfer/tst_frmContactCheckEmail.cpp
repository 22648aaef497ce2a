// The e-mail check driven as a user drives it: which addresses each of the two tests refuses and
// which the window lists, its two end messages, the holders of a listed address, a selection
// changed between runs, and stopping a run.
#include "CleaningFixture.h"
#include "QvTest.h"
#include "common/modCommon.h"
#include "contacts/ui/frmContact.h"
#include "mail/transport/EmailAddressCheck.h"
#include "transfer/frmContactCheckEmail.h"

#include <QRegularExpression>

using namespace CleaningTest;

namespace {

// The email is a QVariant, so an empty QVariant stores SQL NULL. Every contact uses source 1,
// which init inserts.
void Insert(qint64 id, const QVariant &email, const QString &lastName = QStringLiteral("Rossi"))
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, email) VALUES (?, 1, ?, ?)"),
                            {id, lastName, email});
}

} // namespace

class TestfrmContactCheckEmail : public QObject
{
    Q_OBJECT

    using Fixture = CleaningFixture<frmContactCheckEmail>;
    // Emplaced in init and reset in cleanup, so each test function gets a fixture of its own.
    std::optional<Fixture> m_fx;

private Q_SLOTS:
    void init()
    {
        // The fixture is built first, then the columns, then source 1 that Insert refers to, and
        // the window is shown last.
        m_fx.emplace();
        ContactListTest::UseShippedColumns();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        m_fx->window()->Show();
    }
    void cleanup()
    {
        // The list of unexpected boxes belongs to the fixture, so it is read before the reset.
        // Checking it after the reset means a failed check still leaves the fixture torn down.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void opensFromTheMainWindow()
    {
        m_fx->click("mnuContact", "miContactCheckEmail");
        frmContactCheckEmail *w = m_fx->window();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Test email non corrette"));
        QCOMPARE(m_fx->title(), QStringLiteral(" Ricerca email non corrette"));
        QCOMPARE(m_fx->template control<QLabel>("lblContactDoubles")->text(), QStringLiteral("Elenco contatti "));
        // Unlike the duplicate finder, this window has no results label.
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("lblResults")));
        // The first scope option is checked when the window opens.
        QVERIFY(m_fx->template control<QRadioButton>("optSelection(1)")->isChecked());
        QVERIFY(m_fx->startEnabled());
        QVERIFY(!m_fx->stopEnabled());
    }

    // The two tests are independent, and an address is listed when either one refuses it. "label
    // found nowhere" passes the rules but fails the client check, while "five characters" does the
    // reverse. Blank-only addresses are the exception.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("rulesPass");    // modCommon::TestEmailAddress
        QTest::addColumn<bool>("clientPasses"); // clsSendMail::IsValidEmailAddress
        QTest::addColumn<bool>("listed");

        QTest::newRow("plain") << "mario.rossi@example.it" << true << true << false;
        QTest::newRow("upper case") << "MARIO.ROSSI@EXAMPLE.COM" << true << true << false;
        QTest::newRow("underscore before the at sign") << "mario_rossi@example.it" << true << true << false;
        // The program's rules want more than five characters.
        QTest::newRow("six characters") << "a@b.it" << true << true << false;
        QTest::newRow("five characters") << "a@b.c" << false << true << true;
        QTest::newRow("leading blank") << " mario@example.it" << false << true << true;
        QTest::newRow("trailing blank") << "mario@example.it " << false << true << true;
        QTest::newRow("two at signs") << "mario@rossi@example.it" << false << false << true;
        QTest::newRow("five letters after the last dot") << "mario@example.itali" << false << false << true;
        QTest::newRow("underscore after the at sign") << "mario@ex_ample.it" << false << true << true;
        QTest::newRow("no dot") << "mario@example" << false << false << true;
        QTest::newRow("accent") << "mariò@example.it" << false << true << true;
        QTest::newRow("apostrophe") << "o'neil@example.it" << false << true << true;
        QTest::newRow("label found nowhere") << "mario@example.qqq" << true << false << true;
        QTest::newRow("label a piece of a code") << "mario@example.o" << true << true << false;
        // The first part 239 passes the client check and 240 fails it, so only the second address
        // is listed.
        QTest::newRow("IPv4, first part 239") << "mario@239.255.0.255" << true << true << false;
        QTest::newRow("IPv4, first part 240") << "mario@240.1.1.1" << true << false << true;
        // Both tests refuse it, yet it is not listed, because a blank-only address is skipped.
        QTest::newRow("only blanks: skipped") << "     " << false << false << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, rulesPass);
        QFETCH(bool, clientPasses);
        QFETCH(bool, listed);

        // Both predicates are checked directly before the window runs over the same address.
        QCOMPARE(modCommon::TestEmailAddress(address), rulesPass);
        QCOMPARE(IsValidEmailAddress(address), clientPasses);

        // Contact 1 holds the address under test and contact 2 a good one. Contacts 3 (empty) and
        // 4 (NULL) must not show up in the list.
        Insert(1, address);
        Insert(2, QStringLiteral("fine@example.it"));
        Insert(3, QString());   // empty: never examined
        Insert(4, QVariant());  // Null
        // Two answers are queued because a run that finds nothing shows two boxes. A run that
        // lists something shows only one.
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        // Scope 3 runs without any selection, unlike scope 1 in the tests that use SelectInList.
        m_fx->run(3);
        QCOMPARE(m_fx->entries(), listed ? QStringList{address} : QStringList{});
        if (listed) {
            // The count in the text is the number of listed entries, shown with an exclamation
            // icon.
            QCOMPARE(m_fx->boxes.texts(), QStringList{"Individuate 1 email non corrette. \r\n"});
            QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        } else {
            QCOMPARE(m_fx->boxes.texts().size(), 2);
        }
        // After the run the window is back to idle: title restored, Start enabled, Stop disabled.
        QCOMPARE(m_fx->title(), QStringLiteral(" Ricerca email non corrette"));
        QVERIFY(m_fx->startEnabled());
        QVERIFY(!m_fx->stopEnabled());
    }

    void allCorrectShowsTwoBoxes()
    {
        Insert(1, QStringLiteral("uno@example.it"));
        Insert(2, QStringLiteral("due@example.com"));
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        m_fx->run(3);
        const QList<MsgBoxCall> &boxes = m_fx->boxes.boxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).text, QStringLiteral("Tutte le email selezionate sono corrette\r\n"));
        // The first box carries no icon.
        QCOMPARE(boxes.at(0).icon, 0);
        // The time is written with a comma and one decimal digit, for example "Tempo impiegato:
        // 0,3 secondi.".
        QVERIFY2(QRegularExpression(QStringLiteral("^Test email completato!\r\nTempo impiegato: \\d+,\\d secondi\\.$"))
                     .match(boxes.at(1).text)
                     .hasMatch(),
                 qPrintable(boxes.at(1).text));
        QCOMPARE(boxes.at(1).icon, int(vbInformation));
        QCOMPARE(boxes.at(1).title, QStringLiteral("Quorvanta"));
    }

    void sharedMalformedAddressAndItsHolders()
    {
        // Two contacts share one malformed address, so it is listed twice, once for each holder.
        Insert(1, QStringLiteral("o'neil@x.it"), QStringLiteral("Uno"));
        Insert(2, QStringLiteral("o'neil@x.it"), QStringLiteral("Due"));
        Insert(3, QStringLiteral("giusto@x.it"), QStringLiteral("Tre"));
        m_fx->boxes.answer(vbOK);
        m_fx->run(3);
        QCOMPARE(m_fx->entries(), QStringList({"o'neil@x.it", "o'neil@x.it"}));
        QCOMPARE(m_fx->boxes.texts(), QStringList{"Individuate 2 email non corrette. \r\n"});
        // Clicking an address fills the holder list. holderRows renders each holder as
        // "id:lastName".
        m_fx->clickAddress(QStringLiteral("o'neil@x.it"));
        QCOMPARE(m_fx->holderRows(), QStringList({"1:Uno", "2:Due"}));
        // Holders are drawn in pure red.
        QCOMPARE(m_fx->holders()->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
        QCOMPARE(m_fx->template control<QLabel>("lblContactDoubles")->text(),
                 QStringLiteral("Elenco contatti associati all'email: o'neil@x.it"));

        // Enter and Delete do nothing here; a double click opens the row.
        m_fx->selectHolders({1});
        // Neither key opens a card or removes a row.
        QTest::keyClick(m_fx->holders(), Qt::Key_Delete);
        QTest::keyClick(m_fx->holders(), Qt::Key_Return);
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContact")));
        QCOMPARE(m_fx->holders()->topLevelItemCount(), 2);
        QTreeWidget *list = m_fx->holders();
        // A double click on the second holder opens contact 2's card.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->topLevelItem(1)).center());
        auto *card = qobject_cast<frmContact *>(Forms::find(QStringLiteral("frmContact")));
        QVERIFY(card);
        QCOMPARE(card->ContactId(), 2);
    }

    void eachRunChecksTheRowsSelectedAtItsStart()
    {
        // Contact 1's address has two at signs and contact 2's has no dot, so both are refused.
        // Contact 3's passes.
        Insert(1, QStringLiteral("uno@@x.it"));
        Insert(2, QStringLiteral("due@x"));
        Insert(3, QStringLiteral("tre@x.it"));
        const QList<QPair<QList<qint64>, QStringList>> runs = {
            {{1, 2}, {"due@x", "uno@@x.it"}},
            {{3}, {}},
            {{1}, {"uno@@x.it"}},
        };
        for (const auto &[selected, listed] : runs) {
            SelectInList(selected);
            // The box log is cleared on each pass, so box counts are per run.
            m_fx->boxes.clear();
            m_fx->boxes.answer(vbOK);
            m_fx->boxes.answer(vbOK);
            // Scope 1 checks only the contacts selected when the run starts.
            m_fx->run(1);
            QStringList entries = m_fx->entries();   // in the database's order
            entries.sort();
            QCOMPARE(entries, listed);
            // A run that lists something shows one box; a run that lists nothing shows two.
            QCOMPARE(m_fx->boxes.boxes().size(), listed.isEmpty() ? 2 : 1);
        }
    }

    void noSelectionIsRefused()
    {
        Insert(1, QStringLiteral("uno@@x.it"));
        // An empty selection with scope 1 is refused before any row is read.
        SelectInList({});
        m_fx->boxes.answer(vbOK);
        m_fx->run(1);
        QCOMPARE(m_fx->boxes.texts(), QStringList{"Nessun contatto selezionato!"});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        QVERIFY(m_fx->entries().isEmpty());
        QCOMPARE(m_fx->holders()->topLevelItemCount(), 0);
        QCOMPARE(m_fx->title(), QStringLiteral(" Ricerca email non corrette"));
        QVERIFY(m_fx->startEnabled());
        QVERIFY(!m_fx->stopEnabled());
    }

    void stopMidway()
    {
        // All five addresses lack a dot, so every row examined is listed.
        for (int id = 1; id <= 5; ++id)
            Insert(id, QStringLiteral("errata%1@x").arg(id));
        Fixture &fx = *m_fx;
        QStringList titles;
        // The hook runs for each row. It records the title and presses Stop while row 2 is
        // processed.
        ProgressPump::SetEveryRowForTests([&](int row) {
            titles << fx.title();
            if (row == 2)
                fx.template control<QPushButton>("cmdStop")->click();
        });
        fx.boxes.answer(vbOK);
        fx.run(3);
        // A stopped run shows only the interruption box, not the count box.
        QCOMPARE(fx.boxes.texts(), QStringList{"Ricerca email non corrette interrotta dall'utente!"});
        QCOMPARE(fx.boxes.boxes().first().icon, int(vbExclamation));
        // Only two titles are recorded, so rows 3 to 5 were never reached. Rows 1 and 2 were both
        // listed before the stop took effect.
        QCOMPARE(titles, QStringList({"Test email in corso... 1", "Test email in corso... 2"}));
        QCOMPARE(fx.entries().size(), 2);
        QCOMPARE(fx.title(), QStringLiteral(" Ricerca email non corrette"));
        QVERIFY(fx.startEnabled());
        QVERIFY(!fx.stopEnabled());
    }
};

QV_TEST(TestfrmContactCheckEmail)
#include "tst_frmContactCheckEmail.moc"
