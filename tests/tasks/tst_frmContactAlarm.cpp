// The contact-reminder check against a fixed clock: which reminders are due, one pop-up per
// reminder, what the pop-up shows, the postpone choices with the stored date, and the main
// window's timer driving the check.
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
#include <QTimer>

using namespace ReminderTest;

class TestfrmContactAlarm : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;

    static void AddContact(qint64 id, const QVariant &first, const QVariant &last)
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName) "
                                               "VALUES (?, 1, ?, ?)"),
                                {id, first, last});
    }
    static void AddReminder(qint64 id, qint64 contactId, int on, const QVariant &date,
                            const QVariant &subject = QStringLiteral("Richiamare"))
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, alarmDate, subject) "
                                               "VALUES (?, ?, ?, ?, ?)"),
                                {id, contactId, on, date, subject});
    }
    void RunCheck() { m_fx->main.main->ContactAlarm(); }
    static QList<qint32> PopUps()
    {
        QList<qint32> ids;
        for (frmContactAlarm *popUp : Open<frmContactAlarm>("frmContactAlarm"))
            ids << popUp->ContactAlarmID;
        std::sort(ids.begin(), ids.end());   // the archive's order is no promise
        return ids;
    }
    static QString StoredDate(qint64 id)
    {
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
        AddContact(1, QStringLiteral("Anna"), QStringLiteral("Bianchi"));
        AddContact(2, QStringLiteral("Marco"), QVariant());
        AddContact(3, QVariant(), QStringLiteral("Verdi"));
    }
    void cleanup() { Finish(m_fx); }

    void dueIsOnAndStrictlyBeforeNow_data() { DueRows(); }
    void dueIsOnAndStrictlyBeforeNow()
    {
        QFETCH(int, on);
        QFETCH(QVariant, date);
        QFETCH(bool, due);
        AddReminder(4, 1, on, date);
        RunCheck();
        QCOMPARE(PopUps(), due ? QList<qint32>{4} : QList<qint32>{});
        QCOMPARE(m_fx->sound.calls, due ? QStringList{"play " + m_fx->wavePath()} : QStringList());
    }

    void popUpShowsContactSubjectAndDate_data()
    {
        QTest::addColumn<qint64>("contact");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("subject");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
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
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        AddReminder(9, contact, 1, date, subject);
        RunCheck();
        QCOMPARE(PopUps(), QList<qint32>{9});
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        QCOMPARE(popUp->ContactID, qint32(contact));
        QTEST(Control<QLabel>(popUp, "lblContactName")->text(), "name");
        QTEST(popUp->windowTitle(), "caption");
        QTEST(Control<QLabel>(popUp, "lblMessage")->text(), "message");
        QVERIFY(popUp->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QComboBox *choices = Control<QComboBox>(popUp, "cboAlert");
        QCOMPARE(choices->currentIndex(), -1);
        QStringList texts;
        for (int i = 0; i < choices->count(); ++i) {
            texts << choices->itemText(i);
            QCOMPARE(choices->itemData(i).toInt(), i);
        }
        QCOMPARE(texts, QStringList({"", "5 Minuti", "1 Ora", "1 Giorno", "1 Settimana", "30 Giorni"}));
    }

    void onePopUpPerReminderWhileItIsOpen()
    {
        AddReminder(4, 1, 1, QStringLiteral("2026-03-10 08:00:00"));
        RunCheck();
        RunCheck();
        QCOMPARE(PopUps(), QList<qint32>{4});
        QCOMPARE(m_fx->sound.calls.size(), 1);
        AddReminder(5, 3, 1, QStringLiteral("2026-03-10 08:00:00"));
        RunCheck();
        QCOMPARE(PopUps(), QList<qint32>({4, 5}));
        QCOMPARE(m_fx->sound.calls.size(), 2);
    }

    // Postponing counts from the stored date, not from the click; the reminder stays on.
    void postponeByEachChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dueAgain");
        QTest::newRow("5 Minuti, still past") << 1 << "2026-03-10 09:59:00" << true;
        QTest::newRow("1 Ora") << 2 << "2026-03-10 10:54:00" << false;
        QTest::newRow("1 Giorno") << 3 << "2026-03-11 09:54:00" << false;
        QTest::newRow("1 Settimana") << 4 << "2026-03-17 09:54:00" << false;
        QTest::newRow("30 Giorni") << 5 << "2026-04-09 09:54:00" << false;
        QTest::newRow("empty choice") << 0 << "2026-03-10 09:54:00" << true;
        QTest::newRow("no choice") << -1 << "2026-03-10 09:54:00" << true;
    }
    void postponeByEachChoice()
    {
        QFETCH(int, choice);
        AddReminder(4, 1, 1, QStringLiteral("2026-03-10 09:54:00"));
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(choice);
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdClose"), Qt::LeftButton);
        QVERIFY(PopUps().isEmpty());
        QTEST(StoredDate(4), "stored");
        QCOMPARE(Value(QStringLiteral("SELECT alarmOn FROM tab_contactAlarm WHERE contactAlarmID = 4")).toInt(), 1);
        RunCheck();
        QTEST(!PopUps().isEmpty(), "dueAgain");
    }

    void postponeOfALongDueReminderStaysDue()
    {
        AddReminder(4, 1, 1, QStringLiteral("2026-03-08 09:00:00"));
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(3);
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdClose"), Qt::LeftButton);
        QCOMPARE(StoredDate(4), QStringLiteral("2026-03-09 09:00:00"));
        RunCheck();
        QCOMPARE(PopUps(), QList<qint32>{4});
    }

    void escAndCloseBoxDoNotPostpone()
    {
        AddReminder(4, 1, 1, QStringLiteral("2026-03-10 09:54:00"));
        AddReminder(5, 3, 1, QStringLiteral("2026-03-10 09:54:00"));
        RunCheck();
        const QList<frmContactAlarm *> popUps = Open<frmContactAlarm>("frmContactAlarm");
        for (frmContactAlarm *popUp : popUps)
            Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(2);
        QTest::keyClick(popUps.at(0), Qt::Key_Escape);
        popUps.at(1)->close();
        QVERIFY(PopUps().isEmpty());
        QCOMPARE(StoredDate(4), QStringLiteral("2026-03-10 09:54:00"));
        QCOMPARE(StoredDate(5), QStringLiteral("2026-03-10 09:54:00"));
    }

    // A postponing that cannot be written says so and still closes; a pop-up that cannot read
    // its reminder says so and still opens.
    void archiveFailuresInThePopUp()
    {
        AddReminder(4, 1, 1, QStringLiteral("2026-03-10 09:54:00"));
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        Control<QComboBox>(popUp, "cboAlert")->setCurrentIndex(2);
        Archive::Close();
        m_fx->main.boxes.answer(vbOK);
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdClose"), Qt::LeftButton);
        QVERIFY(PopUps().isEmpty());
        m_fx->main.boxes.answer(vbOK);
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
        QVERIFY(PopUps().isEmpty());
        QCOMPARE(StoredDate(4), QStringLiteral("2026-03-10 09:54:00"));
        QCOMPARE(m_fx->main.boxes.texts().size(), 2);
    }

    void contactButtonShowsTheCardAndKeepsThePopUp()
    {
        AddReminder(4, 3, 1, QStringLiteral("2026-03-10 09:54:00"));
        frmContact::LoadContact(1, true);   // a card of another contact is open
        RunCheck();
        frmContactAlarm *popUp = Open<frmContactAlarm>("frmContactAlarm").first();
        QTest::mouseClick(Control<QPushButton>(popUp, "cmdContact"), Qt::LeftButton);
        QCOMPARE(Open<frmContact>("frmContact").size(), 1);
        QVERIFY(gobjViewFilter->EditingMode);
        QCOMPARE(frmContact::lngContactID, 3);
        QCOMPARE(PopUps(), QList<qint32>{4});
    }

    void noArchiveNoCheck()
    {
        AddReminder(4, 1, 1, QStringLiteral("2026-03-10 08:00:00"));
        modQuorvanta::SetArchivePath(QString());
        RunCheck();
        QVERIFY(PopUps().isEmpty());
        QVERIFY(m_fx->sound.calls.isEmpty());
    }

    // A lasting archive fault shows one "Error in Alarm" box, however many ticks of both reminder
    // timers follow, also while that box is open (the box lets events run); once the check has
    // worked again, a new fault shows its box again.
    void lastingFaultShowsOneBox_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::newRow("table renamed by another program") << false;
        QTest::newRow("archive held by another program") << true;
    }
    void lastingFaultShowsOneBox()
    {
        QFETCH(bool, lock);
        frmMain *main = m_fx->main.main.get();
        const QString path = m_fx->main.dir.archivePath();
        const auto tickBoth = [main] {
            main->TimerContactAlarm_Timer();
            main->TimerTask_Timer();
        };
        int ticksInBox = 0;
        m_fx->main.boxes.onShown([&](const MsgBoxCall &) {
            ++ticksInBox;
            tickBoth();
        });
        std::optional<ArchiveLock> other;
        const auto breakArchive = [&] {
            if (lock) {
                other.emplace(path, ArchiveLock::Exclusive);
                return;
            }
            ArchiveLock change(path, ArchiveLock::Reserved);
            change.exec("ALTER TABLE tab_contactAlarm RENAME TO tab_contactAlarmOld");
            change.exec("COMMIT");
        };
        const auto mendArchive = [&] {
            if (lock) {
                other.reset();
                return;
            }
            ArchiveLock change(path, ArchiveLock::Reserved);
            change.exec("ALTER TABLE tab_contactAlarmOld RENAME TO tab_contactAlarm");
            change.exec("COMMIT");
        };

        // Each failing tick of a held archive waits out the busy time: few ticks, all of them failing.
        breakArchive();
        m_fx->main.boxes.answer(vbOK);
        tickBoth();
        main->TimerContactAlarm_Timer();
        QCOMPARE(m_fx->main.boxes.texts().size(), 1);
        QVERIFY2(m_fx->main.boxes.texts().first().startsWith(QStringLiteral("Error in Alarm: ")),
                 qPrintable(m_fx->main.boxes.texts().first()));
        QCOMPARE(ticksInBox, 1);

        mendArchive();
        AddReminder(4, 1, 1, QStringLiteral("2026-03-10 08:00:00"));
        tickBoth();
        QCOMPARE(PopUps(), QList<qint32>{4});
        QCOMPARE(m_fx->main.boxes.texts().size(), 1);

        breakArchive();
        m_fx->main.boxes.answer(vbOK);
        main->TimerContactAlarm_Timer();
        QCOMPARE(m_fx->main.boxes.texts().size(), 2);
        // The pop-up already open stays.
        QCOMPARE(PopUps(), QList<qint32>{4});
        other.reset();
    }

    void mainWindowTimerRunsTheCheck()
    {
        frmMain *main = m_fx->main.main.get();
        main->MDIForm_Load();
        QCOMPARE(main->TimerContactAlarm()->interval(), 5000);
        QVERIFY(main->TimerContactAlarm()->isActive());
        AddReminder(4, 1, 1, QStringLiteral("2026-03-10 09:00:00"));
        main->TimerContactAlarm()->setInterval(10);
        QTRY_COMPARE(PopUps(), QList<qint32>{4});
        QCOMPARE(m_fx->sound.calls.size(), 1);
    }
};

QV_TEST(TestfrmContactAlarm)
#include "tst_frmContactAlarm.moc"
