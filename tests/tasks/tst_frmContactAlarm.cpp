// The contact-reminder pop-up, opened by the main window's check against a fixed clock: what it
// shows, the postpone choices with the stored date, closing without postponing, archive faults,
// and its button to the contact card.
#include "QvTest.h"
#include "ReminderFixture.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "platform/Archive.h"
#include "tasks/frmContactAlarm.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QPushButton>

using namespace ReminderTest;

// Each test gets a new Fixture from init and hands it to Finish in cleanup. Holding it in
// std::optional lets emplace rebuild it from scratch, so no reminder, pop-up or queued box answer
// carries over into the next test.
class TestfrmContactAlarm : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;

    // Runs the main window's reminder check. ContactReminderPopUps then lists the reminder IDs of
    // the pop-ups left open, and a second call after a postpone shows whether the stored date is
    // still due.
    void RunCheck() { m_fx->main.main->ContactAlarm(); }
    static QString StoredDate(qint64 id)
    {
        // Reads the date back as stored text, so expected values use the same "yyyy-MM-dd
        // hh:mm:ss" form the reminders are added with.
        return Value(QStringLiteral("SELECT alarmDate FROM tab_contactAlarm WHERE contactAlarmID = ?"), {id}).toString();
    }
    template <class W>
    static W *Control(frmContactAlarm *popUp, const char *name)
    {
        return popUp->findChild<W *>(QLatin1String(name));
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->setWave(true);
        // These three contacts give a name with both parts, one with no last name and one with no
        // first name, for the name-label rows below.
        AddContact(1, QStringLiteral("Anna"), QStringLiteral("Bianchi"));
        AddContact(2, QStringLiteral("Marco"), QVariant());
        AddContact(3, QVariant(), QStringLiteral("Verdi"));
    }
    void cleanup() { Finish(m_fx); }

    void popUpShowsContactSubjectAndDate_data()
    {
        QTest::addColumn<qint64>("contact");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("subject");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        // The label shows the last name, a space, then the first name. A missing last name
        // therefore leaves a leading space (" Marco"), while a missing first name leaves nothing
        // after "Verdi". A time of exactly midnight drops out of the caption (09/03/2026), a
        // missing subject shows "Promemoria", and markup in a subject reaches the label unchanged.
        QTest::newRow("both names") << qint64(1) << QVariant("2026-03-10 09:05:00") << QVariant("Offerta <b>")
                                    << "Bianchi Anna" << "Promemoria contatto scaduto il 10/03/2026 09:05:00" << "Offerta <b>";
        QTest::newRow("no last name") << qint64(2) << QVariant("2026-03-09 00:00:00") << QVariant("x")
                                      << " Marco" << "Promemoria contatto scaduto il 09/03/2026" << "x";
        QTest::newRow("no first name, no subject") << qint64(3) << QVariant("2026-03-10 08:00:00") << QVariant()
                                                   << "Verdi" << "Promemoria contatto scaduto il 10/03/2026 08:00:00"
                                                   << "Promemoria";
    }
    void popUpShowsContactSubjectAndDate()
    {
        QFETCH(qint64, contact);
        QFETCH(QVariant, date);
        QFETCH(QVariant, subject);
        // The date as the user's regional settings write it.
        const QLocale before;
        // The Italian default fixes the dd/MM/yyyy caption. The scope guard restores the previous
        // default when the function returns, including the early return of a failed QCOMPARE.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        AddContactReminder(9, contact, 1, date, subject);
        RunCheck();
        QCOMPARE(ContactReminderPopUps(), QList<qint32>{9});
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        QCOMPARE(popUp->ContactID, qint32(contact));
        QTEST(Control<QLabel>(popUp, "lblContactName")->text(), "name");
        QTEST(popUp->windowTitle(), "caption");
        QTEST(Control<QLabel>(popUp, "lblMessage")->text(), "message");
        QVERIFY(popUp->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QComboBox *choices = Control<QComboBox>(popUp, "cboAlert");
        // Nothing is preselected, so closing straight away postpones nothing (see the "no choice"
        // row below).
        QCOMPARE(choices->currentIndex(), -1);
        QStringList texts;
        for (int i = 0; i < choices->count(); ++i) {
            texts << choices->itemText(i);
            // Each item's data equals its position, with an empty item at 0. The postpone rows
            // pick by these indexes, from 1 (five minutes) to 5 (thirty days).
            QCOMPARE(choices->itemData(i).toInt(), i);
        }
        QCOMPARE(texts, QStringList({"", "5 Minuti", "1 Ora", "1 Giorno", "1 Settimana", "30 Giorni"}));
    }

    // Postponing counts from the stored date, not from the click; the reminder stays on.
    void postponeByEachChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dueAgain");
        // Each expected date is 09:54:00 plus the offset. Five minutes gives 09:59:00, one week
        // gives the 17th, and thirty days gives 21 days to 31 March plus 9, which is 2026-04-09.
        // Only the five-minute row is due again, so the fixed clock lies at or after 09:59 and
        // before 10:54 on 10 March.
        QTest::newRow("5 Minuti, still past") << 1 << "2026-03-10 09:59:00" << true;
        QTest::newRow("1 Ora") << 2 << "2026-03-10 10:54:00" << false;
        QTest::newRow("1 Giorno") << 3 << "2026-03-11 09:54:00" << false;
        QTest::newRow("1 Settimana") << 4 << "2026-03-17 09:54:00" << false;
        QTest::newRow("30 Giorni") << 5 << "2026-04-09 09:54:00" << false;
        // Index 0 is the empty item and -1 clears the selection. Both leave the date and the
        // reminder due.
        QTest::newRow("empty choice") << 0 << "2026-03-10 09:54:00" << true;
        QTest::newRow("no choice") << -1 << "2026-03-10 09:54:00" << true;
    }
    void postponeByEachChoice()
    {
        QFETCH(int, choice);
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-10 09:54:00"));
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(choice);
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdClose"), Qt::LeftButton);
        QVERIFY(ContactReminderPopUps().isEmpty());
        QTEST(StoredDate(4), "stored");
        // Postponing changes only the date: alarmOn stays 1.
        QCOMPARE(Value(QStringLiteral("SELECT alarmOn FROM tab_contactAlarm WHERE contactAlarmID = 4")).toInt(), 1);
        RunCheck();
        QTEST(!ContactReminderPopUps().isEmpty(), "dueAgain");
    }

    void postponeOfALongDueReminderStaysDue()
    {
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-08 09:00:00"));
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(3);
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdClose"), Qt::LeftButton);
        // The offset is added to the stored date, not to the time of the click. 08 March 09:00
        // plus one day is 09 March 09:00, still before the clock's 10 March, so the next check
        // shows it again.
        QCOMPARE(StoredDate(4), QStringLiteral("2026-03-09 09:00:00"));
        RunCheck();
        QCOMPARE(ContactReminderPopUps(), QList<qint32>{4});
    }

    // Two reminders give two pop-ups, so Esc and the window's close box can each be tried on one
    // of them. Neither postpones, even with "1 Ora" chosen.
    void escAndCloseBoxDoNotPostpone()
    {
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-10 09:54:00"));
        AddContactReminder(5, 3, 1, QStringLiteral("2026-03-10 09:54:00"));
        RunCheck();
        const QList<frmContactAlarm *> popUps = Open<frmContactAlarm>("frmContactAlarm");
        for (frmContactAlarm *popUp : popUps)
            Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(2);
        QTest::keyClick(popUps.at(0), Qt::Key_Escape);
        popUps.at(1)->close();
        QVERIFY(ContactReminderPopUps().isEmpty());
        QCOMPARE(StoredDate(4), QStringLiteral("2026-03-10 09:54:00"));
        QCOMPARE(StoredDate(5), QStringLiteral("2026-03-10 09:54:00"));
    }

    // A postponing that cannot be written says so and still closes; a pop-up that cannot read
    // its reminder says so and still opens.
    void archiveFailuresInThePopUp()
    {
        AddContactReminder(4, 1, 1, QStringLiteral("2026-03-10 09:54:00"));
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(2);
        // With the archive closed, the postponing write fails. One vbOK answer is queued for each
        // error box expected: this one and the failed read's at 160.
        Archive::Close();
        m_fx->main.boxes.answer(vbOK);
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdClose"), Qt::LeftButton);
        QVERIFY(ContactReminderPopUps().isEmpty());
        m_fx->main.boxes.answer(vbOK);
        // Opened directly while the archive is still closed, for reminder 4 and its contact. The
        // read fails, yet the pop-up shows, with a caption that has no date.
        frmContactAlarm *unread = frmContactAlarm::Open(4, 1);
        QVERIFY(unread->isVisible());
        QCOMPARE(unread->windowTitle(), QStringLiteral("Promemoria contatto"));
        QCOMPARE(m_fx->main.boxes.texts().size(), 2);
        QVERIFY(m_fx->main.boxes.texts().at(0).startsWith(QStringLiteral("Error in AlertOffset: ")));
        QVERIFY(m_fx->main.boxes.texts().at(1).startsWith(QStringLiteral("Error in ShowAlarm: ")));
        m_fx->main.dir.openArchive();
        QCOMPARE(StoredDate(4), QStringLiteral("2026-03-10 09:54:00"));
        // Without the date it read there is nothing to count from: postponing leaves the stored
        // date alone rather than blanking it (a blank date would never fall due again).
        Control<QComboBox>(unread, "cboAlert")->setCurrentIndex(2);
        QTest::mouseClick(Control<QPushButton>(unread, "cmdClose"), Qt::LeftButton);
        QVERIFY(ContactReminderPopUps().isEmpty());
        QCOMPARE(StoredDate(4), QStringLiteral("2026-03-10 09:54:00"));
        // Still two boxes: the skipped postponing raises no error of its own.
        QCOMPARE(m_fx->main.boxes.texts().size(), 2);
    }

    void contactButtonShowsTheCardAndKeepsThePopUp()
    {
        AddContactReminder(4, 3, 1, QStringLiteral("2026-03-10 09:54:00"));
        frmContact::LoadContact(1, true);   // a card of another contact is open
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        // The button loads contact 3 into the card already open for contact 1. One card remains,
        // in editing mode, and the pop-up stays open.
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdContact"), Qt::LeftButton);
        QCOMPARE(Open<frmContact>("frmContact").size(), 1);
        QVERIFY(gobjViewFilter->EditingMode);
        QCOMPARE(frmContact::lngContactID, 3);
        QCOMPARE(ContactReminderPopUps(), QList<qint32>{4});
    }
};

QV_TEST(TestfrmContactAlarm)
#include "tst_frmContactAlarm.moc"
