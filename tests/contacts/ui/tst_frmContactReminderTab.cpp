// The card's reminder tab driven as a user drives it: what a save leaves in tab_contactAlarm for
// each state of the tab, what the tab shows of a stored reminder, "Cancella", the reminder of a
// new contact and of the next blank card, and a failed reminder write undoing the whole save.
#include "ContactCardFixture.h"
#include "QvTest.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <optional>

using namespace ContactCard;

namespace {

// One tab_contactAlarm row as read back: on is alarmOn, and date is the stored text, which is
// empty for a NULL date.
struct AlarmRow
{
    qint64 on;
    QString date;
    QString subject;
    QString result;
};

// Returns a contact's reminder rows in contactAlarmID order, which is insertion order. The
// multi-row cases and the "last row wins" case depend on that order.
QList<AlarmRow> rowsOf(qint64 contactId)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT alarmOn, alarmDate, subject, result FROM tab_contactAlarm "
                                  "WHERE contactID = ? ORDER BY contactAlarmID"),
                   {contactId});
    QList<AlarmRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

// Writes a reminder row straight into the archive, bypassing the card, to set up the state a test
// starts from.
void storeRow(qint64 contactId, int on, const QString &date, const QString &subject, const QString &result)
{
    exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactID, alarmOn, alarmDate, subject, result) "
                         "VALUES (?, ?, ?, ?, ?)"),
         {contactId, on, date, subject, result});
}

// The helpers below look up the reminder tab's controls on the card by object name.
QCheckBox *check(QWidget *card) { return control<QCheckBox>(card, QStringLiteral("chkAlarm")); }
QDateEdit *day(QWidget *card) { return control<QDateEdit>(card, QStringLiteral("dtpAlarmDay")); }
QTimeEdit *hour(QWidget *card) { return control<QTimeEdit>(card, QStringLiteral("dtpAlarmHour")); }
QPlainTextEdit *text(QWidget *card, const char *name) { return control<QPlainTextEdit>(card, QLatin1String(name)); }

// Types into the tab as a user would: the box is clicked only when it has to change.
void fillTab(QWidget *card, bool ticked, const QString &subject, const QString &result, const QDateTime &due)
{
    // The box is clicked only when its state must change, so the card's click handler runs exactly
    // as it would for a user. The pickers are set only when ticked, because in the unticked cases
    // the expected date comes from the stored row or the save time, never from the pickers.
    if (check(card)->isChecked() != ticked)
        check(card)->click();
    if (ticked) {
        day(card)->setDate(due.date());
        hour(card)->setTime(due.time());
    }
    text(card, "txtAlarmSubject")->setPlainText(subject);
    text(card, "txtAlarmResult")->setPlainText(result);
}

} // namespace

// Drives the card's reminder tab through a card fixture that is rebuilt for each test. Message
// boxes are scripted and recorded by the fixture's MsgBoxScript.
class TestfrmContactReminderTab : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;
    // The fixture's scripted message-box recorder: answers are queued on it before a click, and
    // the boxes shown are read back from it afterwards.
    MsgBoxScript &boxes() { return m_fixture->boxes; }

private Q_SLOTS:
    void init()
    {
        m_fixture.emplace();
        gbytTestDoubles = 0;
    }

    void cleanup()
    {
        // Same order as elsewhere: read the unexpected boxes, drop the fixture, then verify, so a
        // failure still tears the fixture down.
        const QStringList unexpected = boxes().unexpected();
        m_fixture.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    // Each row states the expected reminder rows of contact 1 after the save. Example "update,
    // switched off": one stored row, unticked, subject "a". The row is kept with on 0, and its old
    // date 2024-01-02 03:04:05 is left unchanged.
    void savePerRules_data()
    {
        QTest::addColumn<int>("storedRows");   // rows of contact 1 before: on, due 2024-01-02 03:04:05
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("on");
        QTest::addColumn<QString>("date");   // "now": the save's own time

        // The box ticked means a due time of 2025-03-05 9.05.
        QTest::newRow("first, ticked") << 0 << true << "Richiamare" << "" << 1 << 1 << "2025-03-05 09:05:00";
        QTest::newRow("first, ticked without texts") << 0 << true << "" << "" << 1 << 1 << "2025-03-05 09:05:00";
        QTest::newRow("first, unticked with a subject") << 0 << false << "Offerta" << "" << 1 << 0 << "now";
        QTest::newRow("first, unticked with only an outcome") << 0 << false << "" << "fatto" << 1 << 0 << "now";
        // Texts made only of spaces count as blank: an unticked tab with such texts writes no row.
        QTest::newRow("none, unticked and blank") << 0 << false << "   " << " " << 0 << 0 << "";
        QTest::newRow("update, ticked") << 1 << true << "l'ordine" << "dell'anno" << 1 << 1 << "2025-03-05 09:05:00";
        QTest::newRow("update, switched off") << 1 << false << "a" << "esito" << 1 << 0 << "2024-01-02 03:04:05";
        QTest::newRow("update, unticked and blank") << 1 << false << "  " << "" << 0 << 0 << "";
        // With two stored rows, a save rewrites both with the same values rather than adding a
        // third.
        QTest::newRow("every row of the contact") << 2 << true << "due" << "" << 2 << 1 << "2025-03-05 09:05:00";
        QTest::newRow("every row switched off") << 2 << false << "due" << "" << 2 << 0 << "2024-01-02 03:04:05";
        // Unticked with both texts empty deletes every reminder row of the contact.
        QTest::newRow("all rows deleted") << 2 << false << "" << "" << 0 << 0 << "";
    }

    void savePerRules()
    {
        QFETCH(int, storedRows);
        QFETCH(bool, ticked);
        QFETCH(QString, subject);
        QFETCH(QString, result);
        QFETCH(int, rows);
        QFETCH(int, on);
        QFETCH(QString, date);
        // Contact 1 gets storedRows reminder rows. Contact 2 always gets one row, which must come
        // through every case untouched.
        for (int i = 0; i < storedRows; ++i)
            storeRow(1, 1, QStringLiteral("2024-01-02 03:04:05"), QStringLiteral("vecchio"), QStringLiteral("x"));
        storeRow(2, 1, QStringLiteral("2024-01-02 03:04:05"), QStringLiteral("altro contatto"), QString());

        frmContact *card = Fixture::openContact(1);
        fillTab(card, ticked, subject, result, QDateTime(QDate(2025, 3, 5), QTime(9, 5)));
        // The stored time has whole-second precision, so the window is widened by a second on each
        // side. A "now" date written during the click then always falls inside it.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        click(card, QStringLiteral("cmdUpdate"));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        // None of these saves may show a message box.
        QCOMPARE(boxes().texts(), QStringList());

        const QList<AlarmRow> stored = rowsOf(1);
        QCOMPARE(stored.size(), rows);
        // Every row is compared with the same values, so the two-row cases prove that all rows
        // were rewritten, not just one.
        for (const AlarmRow &row : stored) {
            QCOMPARE(row.on, on);
            QCOMPARE(row.subject, subject);
            QCOMPARE(row.result, result);
            if (date == QLatin1String("now")) {
                const QDateTime saved = QDateTime::fromString(row.date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                QVERIFY2(saved >= before && saved <= after, qPrintable(row.date));
            } else {
                QCOMPARE(row.date, date);
            }
        }
        // Another contact's reminder is never touched.
        QCOMPARE(rowsOf(2).size(), 1);
        QCOMPARE(rowsOf(2).first().subject, QStringLiteral("altro contatto"));
    }

    void loadShowsTheStoredReminder_data()
    {
        QTest::addColumn<QStringList>("stored");   // on|date|subject|result per row
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("result");

        // Today at midnight is what the pickers show when no row exists or the stored date is
        // NULL.
        const QDate today = QDate::currentDate();
        QTest::newRow("no row") << QStringList() << false << today << QTime(0, 0) << "" << "";
        QTest::newRow("on") << QStringList{"1|2025-03-05 09:05:00|l'ordine|dell'anno"} << true << QDate(2025, 3, 5)
                            << QTime(9, 5) << "l'ordine" << "dell'anno";
        QTest::newRow("off keeps its date") << QStringList{"0|2024-01-02 23:59:00|idea|"} << false << QDate(2024, 1, 2)
                                            << QTime(23, 59) << "idea" << "";
        QTest::newRow("no date") << QStringList{"1||senza data|"} << true << today << QTime(0, 0) << "senza data" << "";
        // Both rows are stored in order. The card must show the second one: ticked, 2025-06-07
        // 8.09, "ultimo".
        QTest::newRow("the last row wins") << QStringList{"0|2024-01-02 03:04:00|primo|", "1|2025-06-07 08:09:00|ultimo|e"}
                                           << true << QDate(2025, 6, 7) << QTime(8, 9) << "ultimo" << "e";
    }

    void loadShowsTheStoredReminder()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, ticked);
        QFETCH(QDate, day);
        QFETCH(QTime, time);
        QFETCH(QString, subject);
        QFETCH(QString, result);
        // An empty date field becomes a NULL QVariant, so the "no date" case stores a real SQL
        // NULL rather than an empty string.
        for (const QString &row : stored) {
            const QStringList f = row.split(QLatin1Char('|'));
            exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactID, alarmOn, alarmDate, subject, result) "
                                 "VALUES (1, ?, ?, ?, ?)"),
                 {f[0].toInt(), f[1].isEmpty() ? QVariant() : QVariant(f[1]), f[2], f[3]});
        }
        frmContact *card = Fixture::openContact(1);
        QCOMPARE(check(card)->isChecked(), ticked);
        // The leading :: reaches the file's day() helper, because the QFETCH local named day hides
        // it inside this function.
        QCOMPARE(::day(card)->isEnabled(), ticked);
        QCOMPARE(hour(card)->isEnabled(), ticked);
        QCOMPARE(::day(card)->date(), day);
        QCOMPARE(hour(card)->time(), time);
        // The hour picker must use the H.mm format, with no leading zero on the hour.
        QCOMPARE(hour(card)->displayFormat(), QStringLiteral("H.mm"));
        QCOMPARE(text(card, "txtAlarmSubject")->toPlainText(), subject);
        QCOMPARE(text(card, "txtAlarmResult")->toPlainText(), result);

        // The pickers follow the box.
        check(card)->click();
        // One click flips the box, and both pickers must flip their enabled state with it.
        QCOMPARE(::day(card)->isEnabled(), !ticked);
        QCOMPARE(hour(card)->isEnabled(), !ticked);
    }

    // The answer to the clear question, and whether the card is then saved or closed without
    // saving, decide whether the single stored row survives.
    void clearAsksThenTheSaveDeletes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("rows");
        QTest::newRow("yes, saved") << int(vbYes) << true << 0;
        QTest::newRow("yes, closed unsaved") << int(vbYes) << false << 1;
        QTest::newRow("no, saved") << int(vbNo) << true << 1;
    }

    // "Cancella" only asks and blanks the tab in memory; the row is deleted only by a save. For
    // example, Yes followed by closing without saving leaves the row, and the count stays 1.
    void clearAsksThenTheSaveDeletes()
    {
        QFETCH(int, answer);
        QFETCH(bool, save);
        QFETCH(int, rows);
        storeRow(1, 1, QStringLiteral("2025-03-05 09:05:00"), QStringLiteral("Richiamare"), QStringLiteral("esito"));
        frmContact *card = Fixture::openContact(1);
        // The answer is queued before the click so that the scripted box returns it.
        boxes().answer(answer);
        click(card, QStringLiteral("cmdAlarmClear"));
        QCOMPARE(boxes().boxes().size(), 1);
        const MsgBoxCall asked = boxes().boxes().first();
        QCOMPARE(asked.text, QStringLiteral("Confermi cancellazione promemoria? "));
        QCOMPARE(asked.title, QStringLiteral("Cancellazione promemoria"));
        QCOMPARE(asked.buttons, int(vbYesNo));
        QCOMPARE(asked.icon, int(vbQuestion));
        // The expected default button is 1.
        QCOMPARE(asked.defaultButton, 1);
        // A Yes must untick the box, disable the day picker and empty both texts; a No must leave
        // all of them as loaded.
        const bool cleared = answer == vbYes;
        QCOMPARE(check(card)->isChecked(), !cleared);
        QCOMPARE(::day(card)->isEnabled(), !cleared);
        QCOMPARE(text(card, "txtAlarmSubject")->toPlainText().isEmpty(), cleared);
        QCOMPARE(text(card, "txtAlarmResult")->toPlainText().isEmpty(), cleared);
        // Nothing is written before the save.
        QCOMPARE(rowsOf(1).size(), 1);
        // Only a save after Yes removes the row. A No followed by a save rewrites it and keeps one
        // row.
        if (save)
            click(card, QStringLiteral("cmdUpdate"));
        else
            card->Unload();
        QCOMPARE(rowsOf(1).size(), rows);
    }

    // The reminder is written under the id the new contact receives. The blank card that follows
    // must not carry the reminder on.
    void newContactGetsItsReminderAndTheNextCardStartsBlank()
    {
        frmContact *card = Fixture::openNew();
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Neri"));
        fillTab(card, true, QStringLiteral("Richiamare"), QString(), QDateTime(QDate(2025, 3, 5), QTime(9, 5)));
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts(), QStringList());
        const qint64 id = scalar(QStringLiteral("SELECT contactID FROM tab_contact WHERE lastName = 'Neri'")).toLongLong();
        // The new id must be greater than 1, so the reminder cannot have landed on the fixture's
        // contact 1.
        QVERIFY(id > 1);
        QCOMPARE(rowsOf(id).size(), 1);
        QCOMPARE(rowsOf(id).first().date, QStringLiteral("2025-03-05 09:05:00"));

        // The card blanked for the next contact, the reminder tab with it.
        QVERIFY(IsOpen());
        QVERIFY(!check(card)->isChecked());
        QVERIFY(!::day(card)->isEnabled());
        QVERIFY(!hour(card)->isEnabled());
        QCOMPARE(hour(card)->time(), QTime(0, 0));
        QCOMPARE(::day(card)->date(), QDate::currentDate());
        QVERIFY(text(card, "txtAlarmSubject")->toPlainText().isEmpty());
        QVERIFY(text(card, "txtAlarmResult")->toPlainText().isEmpty());
        QVERIFY(control(card, QStringLiteral("cmdAlarmClear"))->isEnabled());

        // A second contact saved from the same card gets no reminder row, and the first contact
        // still has exactly one.
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Bianchi"));
        click(card, QStringLiteral("cmdUpdate"));
        const qint64 next = scalar(QStringLiteral("SELECT contactID FROM tab_contact WHERE lastName = 'Bianchi'")).toLongLong();
        QVERIFY(next > id);
        QCOMPARE(rowsOf(next).size(), 0);
        QCOMPARE(rowsOf(id).size(), 1);
    }

    void failedReminderUndoesTheSave_data()
    {
        QTest::addColumn<bool>("newContact");
        QTest::newRow("new contact") << true;
        QTest::newRow("existing contact") << false;
    }

    // The trigger aborts every insert into tab_contactAlarm, so the reminder write fails after the
    // contact and its personal field have been written. The counts below show that those writes
    // were undone too.
    void failedReminderUndoesTheSave()
    {
        QFETCH(bool, newContact);
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_contactAlarm "
                            "BEGIN SELECT RAISE(ABORT, 'promemoria rifiutato'); END"));
        // The count is taken first, so a new contact that was inserted and then rolled back shows
        // up as an unchanged total.
        const qint64 contacts = scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contact")).toLongLong();
        frmContact *card = newContact ? Fixture::openNew() : Fixture::openContact(1);
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Neri"));
        // A personal field is typed so the rollback of the tab_contactPersonalField write is
        // checked as well.
        type(box(card, QStringLiteral("txtPersonalName(0)")), QStringLiteral("Colore"));
        fillTab(card, true, QStringLiteral("Richiamare"), QString(), QDateTime(QDate(2025, 3, 5), QTime(9, 5)));
        // The error box gets OK queued, so the failed save does not meet an unanswered box.
        boxes().answer(vbOK);
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts().size(), 1);
        // The error text must start with the SaveAlarm prefix and carry the trigger's own message.
        QVERIFY2(boxes().texts().first().startsWith(QStringLiteral("Error in SaveAlarm: "))
                     && boxes().texts().first().contains(QStringLiteral("promemoria rifiutato")),
                 qPrintable(boxes().texts().first()));
        QVERIFY(IsOpen());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contact")).toLongLong(), contacts);
        // For an existing contact this also proves the last-name change on contact 1 was undone.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contact WHERE lastName = 'Neri'")).toLongLong(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contactPersonalField")).toLongLong(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contactAlarm")).toLongLong(), 0);
        // The card keeps what was typed, so the same card can retry the save.
        QCOMPARE(text(card, "txtAlarmSubject")->toPlainText(), QStringLiteral("Richiamare"));

        // Once the archive takes it, the same card saves everything once.
        exec(QStringLiteral("DROP TRIGGER refuse"));
        // The error box from the failed attempt is cleared, so the retry can be checked for
        // showing no box at all.
        boxes().clear();
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts(), QStringList());
        // Exactly one reminder row proves the failed attempt left nothing behind to be duplicated.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contact")).toLongLong(), contacts + (newContact ? 1 : 0));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contactAlarm")).toLongLong(), 1);
    }
};

QV_TEST(TestfrmContactReminderTab)
#include "tst_frmContactReminderTab.moc"
