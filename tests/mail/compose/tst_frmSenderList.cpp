// The sender picker: the stored accounts it lists, what OK and a double click write into the
// composer, the text without accounts, its sorting, and the composer disabled while it is open.
#include "QvTest.h"
#include "SendWindowsFixture.h"
#include "common/ui/ListViewItems.h"
#include "mail/compose/frmSenderList.h"

#include <QHeaderView>

using namespace SendWindowsTest;

namespace {
// Object name through which Find, List, Rows and Click reach the picker.
const char *const kPicker = "frmSenderList";
// Exact text of the message shown when no account can be listed. It is compared whole, so a change
// in wording must be made here too.
const QString kNoAccounts = QStringLiteral(
    "Attenzione: non è stata definita una lista di mittenti; utilizzare a tale scopo il menù Strumenti -> Opzioni.");
} // namespace

class TestfrmSenderList : public SendWindowsTestCase
{
    Q_OBJECT

protected:
    // Composer opened by openPicker. Tests read its sender fields and its enabled state through
    // it.
    Composer *m_composer = nullptr;

    // Inserts five accounts. Account 3 has no address and account 5 no name, so three rows are
    // listed, and account 4 is listed with an empty name. The descriptions 'a', 'B' and 'D' list
    // Anna, Bruno and the empty name in that order, though 'B' comes before 'a' by character code,
    // so the ordering ignores case.
    void addAccounts()
    {
        // Listed by description; a Null name or address leaves an account out, an empty one does not.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_eMailAccount (accountID, description, emailName, emailAddress) VALUES "
            "(1, 'B', 'Bruno', 'b@x.it'), (2, 'a', 'Anna', 'z@x.it'), (3, 'C', 'Senza', NULL),"
            "(4, 'D', '', 'vuoto@x.it'), (5, 'E', NULL, 'nome@x.it')"));
    }

    // Fills the composer's sender with known values first, so each test can tell whether the
    // picker wrote over them.
    void openPicker()
    {
        m_composer = openComposer();
        m_composer->field("txtFromName")->setText(QStringLiteral("Prima"));
        m_composer->field("txtFrom")->setText(QStringLiteral("prima@x.it"));
        frmSenderList::Open();
    }

private slots:
    void listsTheAccountsAndOkWritesTheFirst()
    {
        addAccounts();
        openPicker();
        Form *picker = Find(kPicker);
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->windowTitle(), QStringLiteral("Selezione mittente"));
        QVERIFY(picker->windowFlags() & Qt::WindowStaysOnTopHint);
        // The composer stays disabled for as long as the picker is open.
        QVERIFY(!m_composer->isEnabled());
        QCOMPARE(List(kPicker)->headerItem()->text(0), QStringLiteral("Nome"));
        // Each row gives its two columns joined by '|'. The empty name still yields a row.
        QCOMPARE(Rows(kPicker, 2), QStringList({"Anna|z@x.it", "Bruno|b@x.it", "|vuoto@x.it"}));
        // The first row's key carries Anna's accountID, 2.
        QCOMPARE(ItemKey(List(kPicker)->topLevelItem(0)), QStringLiteral("2 ID"));
        // The first row is selected on opening, which is why OK alone writes Anna.
        QVERIFY(List(kPicker)->topLevelItem(0)->isSelected());
        Click(kPicker, "cmdOK");
        QCOMPARE(m_composer->field("txtFromName")->text(), QStringLiteral("Anna"));
        QCOMPARE(m_composer->field("txtFrom")->text(), QStringLiteral("z@x.it"));
        QVERIFY(!Find(kPicker));
        QVERIFY(m_composer->isEnabled());
    }

    // Lists four ways to leave without a choice. The last one clears the selection and then
    // presses OK.
    void closingWithoutOkWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Annulla") << "cmdReset";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close box") << "close";
        QTest::newRow("OK without a selection") << "cmdOK";
    }
    void closingWithoutOkWritesNothing()
    {
        QFETCH(QString, how);
        addAccounts();
        openPicker();
        Form *picker = Find(kPicker);
        // Esc goes to the picker itself, and close() acts as the window's close box.
        if (how == "esc")
            QTest::keyClick(picker, Qt::Key_Escape);
        else if (how == "close")
            picker->close();
        else {
            if (how == "cmdOK")
                List(kPicker)->clearSelection();
            // Button names are passed straight to Click as object names.
            Click(kPicker, qPrintable(how));
        }
        QCOMPARE(m_composer->field("txtFromName")->text(), QStringLiteral("Prima"));
        QCOMPARE(m_composer->field("txtFrom")->text(), QStringLiteral("prima@x.it"));
        // OK without a row keeps the picker open (and the composer disabled).
        const bool staysOpen = how == "cmdOK";
        QCOMPARE(Find(kPicker) != nullptr, staysOpen);
        QCOMPARE(m_composer->isEnabled(), !staysOpen);
    }

    void doubleClickTakesTheRowUnderThePointer()
    {
        addAccounts();
        openPicker();
        // Index -1 is a double click on no row: nothing is written and the picker stays open.
        DoubleClick(kPicker, -1);
        QVERIFY(Find(kPicker));
        QCOMPARE(m_composer->field("txtFrom")->text(), QStringLiteral("prima@x.it"));
        DoubleClick(kPicker, 2);
        // The empty name of account 4 is written over "Prima" rather than skipped.
        QCOMPARE(m_composer->field("txtFromName")->text(), QString());
        QCOMPARE(m_composer->field("txtFrom")->text(), QStringLiteral("vuoto@x.it"));
        QVERIFY(!Find(kPicker));
        QVERIFY(m_composer->isEnabled());
    }

    void withoutAccountsItSaysSoAndRefusesOk()
    {
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_eMailAccount (accountID, description, emailName, emailAddress) VALUES (1, 'A', 'Anna', NULL)"));
        // The reply is queued first because the information box appears while the picker opens.
        m_fx->boxes.answer(vbOK);
        openPicker();
        // The one account has a Null address, so no row is listed and the message shows.
        QCOMPARE(m_fx->boxes.texts(), QStringList{kNoAccounts});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        QVERIFY(Find(kPicker)->isVisible());
        QCOMPARE(List(kPicker)->topLevelItemCount(), 0);
        // With no rows, OK is disabled. cmdReset is then the only way out, and it changes nothing.
        QVERIFY(!Control<QAbstractButton>(kPicker, "cmdOK")->isEnabled());
        Click(kPicker, "cmdReset");
        QVERIFY(!Find(kPicker));
        QVERIFY(m_composer->isEnabled());
        QCOMPARE(m_composer->field("txtFrom")->text(), QStringLiteral("prima@x.it"));
    }

    void headerClicksSortByTheColumn_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("names");
        // The picker opens in the order Anna, Bruno, empty name. A first click on Nome sorts names
        // descending. A first click on Email sorts addresses ascending (b@, vuoto@, z@, giving
        // Bruno, empty, Anna). A second click on the same column reverses the order.
        QTest::newRow("Nome once: descending") << QList<int>{0} << QStringList{"Bruno", "Anna", ""};
        QTest::newRow("Nome twice: ascending") << QList<int>{0, 0} << QStringList{"", "Anna", "Bruno"};
        QTest::newRow("Email once: ascending") << QList<int>{1} << QStringList{"Bruno", "", "Anna"};
        QTest::newRow("Email twice: descending") << QList<int>{1, 1} << QStringList{"Anna", "", "Bruno"};
    }
    void headerClicksSortByTheColumn()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, names);
        addAccounts();
        openPicker();
        // Emits the header's sectionClicked signal directly, so whatever is connected to it runs
        // as it would on a real click.
        for (int column : clicks)
            List(kPicker)->header()->sectionClicked(column);
        QStringList shown;
        for (const QString &row : Rows(kPicker, 2))
            shown << row.section(u'|', 0, 0);
        QCOMPARE(shown, names);
    }
};

QV_TEST(TestfrmSenderList)
#include "tst_frmSenderList.moc"
