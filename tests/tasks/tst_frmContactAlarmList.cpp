// The contact-reminder list opened from the main window's "Contatti" menu on a fixed day: its
// columns and their texts (names, dates, days left), sorting by date, and opening a contact with
// a double click or Enter.
#include "QvTest.h"
#include "TaskListFixture.h"
#include "common/DateText.h"
#include "contacts/ui/frmContact.h"
#include "tasks/frmContactAlarmList.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using namespace TaskListTest;

class TestfrmContactAlarmList : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    static QTreeWidget *Alarms() { return Forms::get<frmContactAlarmList>()->List(); }

    // Rows are keyed by reminder ID, for example "11 ItemID". A null return means no row has that
    // key, which is how reminder 17 is shown to be left out.
    static QTreeWidgetItem *AlarmRow(qint64 alarmId)
    {
        for (int i = 0; i < Alarms()->topLevelItemCount(); ++i) {
            if (ItemKey(Alarms()->topLevelItem(i)) == QString::number(alarmId) + QStringLiteral(" ItemID"))
                return Alarms()->topLevelItem(i);
        }
        return nullptr;
    }

    static QStringList Cells(const QTreeWidgetItem *row)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << row->text(c);
        return cells;
    }

    static void DoubleClick(const QTreeWidgetItem *row)
    {
        QWidget *viewport = Alarms()->viewport();
        // With no row, the click aims 5 pixels in from the viewport's left and bottom edges, below
        // the six rows, into the empty area.
        const QPoint at = row ? Alarms()->visualItemRect(row).center() : QPoint(5, viewport->height() - 5);
        // A plain click comes first, so a press and release over the list precede the double
        // click.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        // Contact 2 has no last name and contact 3 no first name. Below, reminder 11 falls just
        // after midnight tomorrow, 12 and 13 at the two ends of today, and 14 one minute before
        // today. Reminder 15 is switched off, 16 has no date, and 17 points to contact 99, which
        // does not exist.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName) VALUES "
            "(1, 1, 'Rossi', 'Mario'), (2, 1, NULL, 'Anna'), (3, 1, 'Bianchi', NULL), (4, 1, 'Verdi', 'Luca'),"
            "(5, 1, 'Neri', 'Ugo'), (6, 1, 'Gialli', 'Eva')"));
        // The clock stands on 10 March 2026.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_contactAlarm (contactAlarmID, contactID, subject, alarmOn, alarmDate) VALUES "
            "(11, 1, 'Richiamare', 1, '2026-03-11 00:05:00'), (12, 2, NULL, 1, '2026-03-10 23:59:00'),"
            "(13, 3, 'Offerta', 1, '2026-03-10 00:00:00'), (14, 4, 'Scaduto ieri', 1, '2026-03-09 23:59:00'),"
            "(15, 5, 'Spento', 0, '2026-12-01 10:00:00'), (16, 6, 'Senza data', 1, NULL),"
            "(17, 99, 'Contatto sparito', 1, '2026-03-12 10:00:00')"));
        m_fx->click("mnuContact", "miContactAlarmList");
    }

    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        Finish(m_fx);
    }

    void listsEveryReminderWithItsDaysLeft()
    {
        auto *window = Forms::get<frmContactAlarmList>();
        QVERIFY(window->isVisible());
        // The list opens as a top-level window, outside any MDI sub-window.
        QVERIFY(!window->mdiSubWindow());
        QCOMPARE(window->windowTitle(), QStringLiteral("Promemoria: elenco contatti"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblFolderName"))->text(), QStringLiteral("  Elenco contatti con promemoria"));

        QTreeWidgetItem *header = Alarms()->headerItem();
        QStringList texts, tags;
        for (int c = 0; c < 4; ++c) {
            texts << header->text(c);
            tags << header->data(c, SortTagRole).toString();
        }
        QCOMPARE(texts, QStringList({"Contatto", "Oggetto", "Data", "Scadenza"}));
        // Only "Data" is tagged DATE; the header clicks below show that this column sorts by date
        // value.
        QCOMPARE(tags, QStringList({"STRING", "STRING", "DATE", "STRING"}));
        // The subject column gets 49% of the tree width, truncated: a width of 801 gives 392.
        QCOMPARE(Alarms()->columnWidth(1), Alarms()->width() * 49 / 100);

        // Only reminders whose contact exists.
        QCOMPARE(Alarms()->topLevelItemCount(), 6);
        QVERIFY(!AlarmRow(17));
        // Expected dates use the default locale's short format, so the test holds under any
        // regional setting.
        auto day = [](int m, int d) { return QLocale().toString(QDate(2026, m, d), DateText::ShortDateFormat()); };
        // Days left count calendar days. 00:05 tomorrow reads "1 gg." though under a day away,
        // 23:59 and 00:00 today both read "Oggi", and 23:59 yesterday reads "Scaduto". A
        // switched-off reminder shows a single space whatever its date, and no date leaves both
        // cells empty.
        QCOMPARE(Cells(AlarmRow(11)), QStringList({"Rossi Mario", "Richiamare", day(3, 11), "1 gg."}));
        QCOMPARE(Cells(AlarmRow(12)), QStringList({" Anna", "", day(3, 10), "Oggi"}));
        QCOMPARE(Cells(AlarmRow(13)), QStringList({"Bianchi", "Offerta", day(3, 10), "Oggi"}));
        QCOMPARE(Cells(AlarmRow(14)), QStringList({"Verdi Luca", "Scaduto ieri", day(3, 9), "Scaduto"}));
        QCOMPARE(Cells(AlarmRow(15)), QStringList({"Neri Ugo", "Spento", day(12, 1), " "}));
        QCOMPARE(Cells(AlarmRow(16)), QStringList({"Gialli Eva", "Senza data", "", ""}));
        // The tag holds the contact's ID (reminder 14 belongs to contact 4), while the key holds
        // the reminder's ID.
        QCOMPARE(ItemTag(AlarmRow(14)).toString(), QStringLiteral("4 ItemID"));

        // A click on "Data" orders by date, not by the text of the date; the next one turns the
        // order round. The rows without a date count as the earliest.
        auto clickDate = [] {
            QHeaderView *header = Alarms()->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
            QList<qint64> order;
            for (int i = 0; i < Alarms()->topLevelItemCount(); ++i)
                order << ItemKeyId(Alarms()->topLevelItem(i));
            return order;
        };
        QList<qint64> order = clickDate();
        // The first click puts the latest date first: 15 (December), then 11, then 14, with 16 (no
        // date) last. Positions 2 and 3 hold 12 and 13, both on 10 March; they are cut out, so
        // their mutual order is not checked.
        QCOMPARE(order.mid(0, 2) + order.mid(4), QList<qint64>({15, 11, 14, 16}));
        order = clickDate();
        QCOMPARE(order.mid(0, 2) + order.mid(4), QList<qint64>({16, 14, 11, 15}));

        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        // The close button unloads the form rather than hiding it.
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmContactAlarmList")));
    }

    void opensTheContactOfARow()
    {
        // Enter before any mouse release over the list opens nothing, the selection moved or not.
        Alarms()->setFocus();
        Alarms()->setCurrentItem(AlarmRow(13));
        // The current row moves down from 13, yet the Return after it opens no card.
        QTest::keyClick(Alarms(), Qt::Key_Down);
        QTest::keyClick(Alarms(), Qt::Key_Return);
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmContact")));

        // A double click on the empty area opens nothing.
        DoubleClick(nullptr);
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmContact")));

        // Row 14 opens contact 4's card, with the list still loaded behind it.
        DoubleClick(AlarmRow(14));
        QVERIFY(modCommon::IsFormLoaded(QStringLiteral("frmContact")));
        QCOMPARE(frmContact::lngContactID, 4);
        QVERIFY(Forms::find(QStringLiteral("frmContact"))->windowTitle().endsWith(QStringLiteral(" 4")));
        QVERIFY(modCommon::IsFormLoaded(QStringLiteral("frmContactAlarmList")));

        // Enter opens the chosen row's contact, the card showing another one is replaced.
        Alarms()->setCurrentItem(AlarmRow(11));
        // Enter now works, and loads contact 1 into the card that was showing contact 4.
        QTest::keyClick(Alarms(), Qt::Key_Return);
        QCOMPARE(frmContact::lngContactID, 1);
        QVERIFY(Forms::find(QStringLiteral("frmContact"))->windowTitle().endsWith(QStringLiteral(" 1")));

        // Esc closes the list; the card stays.
        QTest::keyClick(Alarms(), Qt::Key_Escape);
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmContactAlarmList")));
        QVERIFY(modCommon::IsFormLoaded(QStringLiteral("frmContact")));
    }

    void aFailingReadIsTold()
    {
        // The list is unloaded before its table is dropped, so the menu builds it again and
        // MakeLvwContents fails during that build.
        Forms::get<frmContactAlarmList>()->Unload();
        MainWindowFixture::exec(QStringLiteral("DROP TABLE tab_contactAlarm"));
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuContact", "miContactAlarmList");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in MakeLvwContents: ")));
        // One critical box appears, and the form still opens with an empty list.
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        QCOMPARE(Alarms()->topLevelItemCount(), 0);
    }
};

QV_TEST(TestfrmContactAlarmList)

#include "tst_frmContactAlarmList.moc"
