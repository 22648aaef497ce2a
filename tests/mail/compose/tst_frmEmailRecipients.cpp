// The recipients picker: the tokens it appends to the composer's To field, the mailing lists it
// offers, and the addresses it refuses.
#include "QvTest.h"
#include "SendWindowsFixture.h"
#include "mail/compose/RecipientPicking.h"
#include "mail/compose/frmEmailRecipients.h"

#include <QComboBox>

using namespace SendWindowsTest;

namespace {
// Object name of the picker window, used to find it and its controls.
const char *const kPicker = "frmEmailRecipients";

// The expected warning for an address with no contact. The typed text is inserted as given,
// between CRLF-separated lines.
QString NotArchived(const QString &typed)
{
    return QStringLiteral("L'indirizzo email specificato:  \r\n") + typed
           + QStringLiteral("\r\nnon è registrato nell'archivio. \r\nE' possibile utilizzare per l'invio solo email presenti in archivio");
}
} // namespace

class TestfrmEmailRecipients : public SendWindowsTestCase
{
    Q_OBJECT

protected:
    // Two contacts, one with apostrophes, and three lists whose id order (5, 3, 9) differs from
    // their name order.
    void fill() override
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName, email) VALUES "
            "(1, 1, 'Rossi', 'mario@rossi.it'), (2, 1, 'D''Angelo', 'luca.d''angelo@x.it')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name) VALUES "
                                               "(5, 'clienti'), (3, 'Amici'), (9, 'Bologna')"));
    }

    // Opens a composer, presets its To field, then opens the picker. The composer's To field is
    // returned so that tests read what the picker wrote.
    QLineEdit *openPicker(const QString &to = QString())
    {
        Composer *composer = openComposer();
        composer->field("txtTo")->setText(to);
        frmEmailRecipients::Open();
        return composer->field("txtTo");
    }

private slots:
    void appendsTokensToTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("result");
        QTest::newRow("filter into empty") << "" << "FiltroContatti" << "FiltroContatti";
        QTest::newRow("filter keeps blanks") << "  " << "FiltroContatti" << "  FiltroContatti";
        QTest::newRow("list replaces blanks") << "  " << "Amici" << "Amici";
        QTest::newRow("after an address") << "mario@rossi.it" << "Amici" << "mario@rossi.it; Amici";
        QTest::newRow("filter twice") << "FiltroContatti" << "FiltroContatti" << "FiltroContatti; FiltroContatti";
        QTest::newRow("address with blanks") << "Amici" << " mario@rossi.it " << "Amici;  mario@rossi.it ";
    }
    void appendsTokensToTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, token);
        QFETCH(QString, result);
        QCOMPARE(RecipientPicking::Append(field, token), result);
    }

    void buttonsWriteTheComposersToField()
    {
        QLineEdit *to = openPicker();
        Form *picker = Find(kPicker);
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->windowTitle(), QStringLiteral("Selezione destinatari"));
        QVERIFY(picker->windowFlags() & Qt::WindowStaysOnTopHint);
        auto *lists = Control<QComboBox>(kPicker, "cboMailingList");
        // The combo lists the names alphabetically, Amici, Bologna, clienti, and keeps each list's
        // id as item data, so item 2 carries id 5.
        QCOMPARE(lists->count(), 3);
        QCOMPARE(lists->itemText(0), QStringLiteral("Amici"));
        QCOMPARE(lists->itemText(2), QStringLiteral("clienti"));
        QCOMPARE(lists->itemData(2).toLongLong(), 5);
        // No list chosen yet: its button does nothing.
        Click(kPicker, "cmdInsertMailingList");
        QCOMPARE(to->text(), QString());

        Click(kPicker, "cmdInsertFilter");
        QCOMPARE(to->text(), QStringLiteral("FiltroContatti"));
        lists->setCurrentIndex(1);
        Click(kPicker, "cmdInsertMailingList");
        QCOMPARE(to->text(), QStringLiteral("FiltroContatti; Bologna"));
        // The address is accepted with different case and surrounding blanks and appended
        // untouched. The typed field is not cleared and no box appears.
        QTest::keyClicks(Control<QLineEdit>(kPicker, "txtEmail"), QStringLiteral(" MARIO@rossi.it "));
        Click(kPicker, "cmdInsertEmail");
        QCOMPARE(to->text(), QStringLiteral("FiltroContatti; Bologna;  MARIO@rossi.it "));
        QCOMPARE(Control<QLineEdit>(kPicker, "txtEmail")->text(), QStringLiteral(" MARIO@rossi.it "));
        QVERIFY(m_fx->boxes.boxes().isEmpty());

        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(!Find(kPicker));
    }

    // A list of a long name shows its start in the pop-up list; its button appends the whole name.
    void longListNameIsShownInPartAndInsertedWhole()
    {
        // A 5000-character list name. The combo item starts with the name but is kept under 2000
        // characters, while the button appends all 5000.
        const QString name(5000, QLatin1Char('x'));
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_mailingList SET name = ? WHERE mailingListID = 3"), {name});
        QLineEdit *to = openPicker();
        auto *lists = Control<QComboBox>(kPicker, "cboMailingList");
        const int at = lists->findText(name.left(900), Qt::MatchStartsWith);
        QVERIFY(at >= 0);
        QVERIFY2(lists->itemText(at).size() < 2000, qPrintable(QString::number(lists->itemText(at).size())));
        lists->setCurrentIndex(at);
        Click(kPicker, "cmdInsertMailingList");
        QCOMPARE(to->text().size(), name.size());
        QCOMPARE(to->text(), name);
    }

    void insertEmailRefusesAddressesOfNoContact_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("result");
        QTest::newRow("archived") << "mario@rossi.it" << QString() << "Amici; mario@rossi.it";
        // An apostrophe is part of the address, not of the statement.
        QTest::newRow("archived with apostrophe") << "luca.d'angelo@x.it" << QString() << "Amici; luca.d'angelo@x.it";
        QTest::newRow("not archived") << "nessuno@x.it" << NotArchived("nessuno@x.it") << "Amici";
        QTest::newRow("apostrophe, not archived") << "o'brien@x.it" << NotArchived("o'brien@x.it") << "Amici";
        // An address of blanks only appends nothing and shows no box.
        QTest::newRow("blanks only") << "   " << QString() << "Amici";
    }
    void insertEmailRefusesAddressesOfNoContact()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, result);
        QLineEdit *to = openPicker(QStringLiteral("Amici"));
        if (!box.isEmpty())
            m_fx->boxes.answer(vbOK);
        Control<QLineEdit>(kPicker, "txtEmail")->setText(typed);
        Click(kPicker, "cmdInsertEmail");
        QCOMPARE(to->text(), result);
        QCOMPARE(m_fx->boxes.texts(), box.isEmpty() ? QStringList() : QStringList{box});
        if (!box.isEmpty())
            QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        // The typed text stays in the field whether or not the address was accepted.
        QCOMPARE(Control<QLineEdit>(kPicker, "txtEmail")->text(), typed);
    }

    // With no mailing lists the combo is empty and its button leaves the field alone. The close
    // button then removes the picker.
    void withoutMailingListsTheListButtonDoesNothing()
    {
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_mailingList"));
        QLineEdit *to = openPicker(QStringLiteral("mario@rossi.it"));
        QCOMPARE(Control<QComboBox>(kPicker, "cboMailingList")->count(), 0);
        Click(kPicker, "cmdInsertMailingList");
        QCOMPARE(to->text(), QStringLiteral("mario@rossi.it"));
        Click(kPicker, "cmdClose");
        QVERIFY(!Find(kPicker));
    }
};

QV_TEST(TestfrmEmailRecipients)
#include "tst_frmEmailRecipients.moc"
