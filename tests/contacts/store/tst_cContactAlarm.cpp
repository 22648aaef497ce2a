// The contact reminder's record on a fresh archive, without a window: what the card's read and
// save, the due check, the pop-up's read and postponing, and the list's read find and leave in
// tab_contactAlarm, Null kept apart from the empty text, and an archive fault reaching the caller.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "contacts/store/cContactAlarm.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"

#include <QSqlRecord>
#include <optional>

namespace {

// The exact text that every cContactAlarm operation must report once tab_contactAlarm has been
// dropped.
const QString kMissingTable =
    QStringLiteral("Istruzione non valida per questo archivio (tabella o colonna mancante, o errore di sintassi).");

// Parses only the "yyyy-MM-dd HH:mm:ss" form, and any other text gives an invalid QDateTime. It
// builds both the expected moments and the `now` passed to Save, Due and Postpone.
QDateTime At(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Runs one statement on a connection that lives only for this call.
void Exec(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveExec(cn, sql, values);
}

// Every row the statement answers, each as the list of its columns.
QList<QVariantList> Rows(const QString &sql, const QVariantList &values = {})
{
    // A Null column becomes an invalid QVariant, so the rows compare equal to the Null values the
    // tests write in as QVariant().
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < q.query().record().count(); ++c)
            row << (q.isNull(c) ? QVariant() : q.value(c));
        rows << row;
    }
    return rows;
}

// Source id 1 is always stored, and either name may be Null or empty as given.
void AddContact(qint64 id, const QVariant &first, const QVariant &last)
{
    Exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName) VALUES (?, 1, ?, ?)"),
         {id, first, last});
}

// stored: on, date, subject, result.
void AddReminder(qint64 id, qint64 contactId, const QVariantList &stored)
{
    // The four stored values follow the reminder id and the contact id, in the column order of the
    // statement.
    Exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, alarmDate, subject, result) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         QVariantList{id, contactId} + stored);
}

// Null and the empty text are told apart.
QString Shown(const QVariant &value)
{
    // Used both for the expected texts in the data rows and for the values read back, so "<Null>"
    // on both sides means Null.
    return value.isNull() ? QStringLiteral("<Null>") : value.toString();
}

} // namespace

// Each test gets a new program directory and archive, holding four contacts with different
// combinations of names.
class TestcContactAlarm : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        // Contact 1 has both names, 2 lacks a last name, 3 lacks a first name and 4 has both
        // empty. ContactName must give "Bianchi Anna", " Marco", "Verdi" and " " for them.
        m_dir.emplace();
        m_dir->openArchive();
        AddContact(1, QStringLiteral("Anna"), QStringLiteral("Bianchi"));
        AddContact(2, QStringLiteral("Marco"), QVariant());
        AddContact(3, QVariant(), QStringLiteral("Verdi"));
        AddContact(4, QString(), QString());
    }
    void cleanup() { m_dir.reset(); }

    // The card's read: the last row of the contact, texts and date as stored.
    void forContactReadsTheLastRow_data()
    {
        // Each inner list holds one reminder row of contact 1, in the order on, date, subject,
        // result.
        QTest::addColumn<QList<QVariantList>>("stored");   // rows of contact 1: on, date, subject, result
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QDateTime>("moment");     // invalid: none
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("result");
        const QVariant null;
        // With no reminder row, the read gives no record at all.
        QTest::newRow("no row") << QList<QVariantList>() << false << false << QDateTime() << "" << "";
        QTest::newRow("on") << QList<QVariantList>{{1, "2025-03-05 09:05:00", "l'ordine", "esito"}} << true << true
                            << At("2025-03-05 09:05:00") << "l'ordine" << "esito";
        // A Null date gives no moment, and Null texts stay Null rather than empty.
        QTest::newRow("Null date and texts") << QList<QVariantList>{{0, null, null, null}} << true << false
                                             << QDateTime() << "<Null>" << "<Null>";
        // An empty date also gives no moment, but empty texts stay empty, not Null.
        QTest::newRow("empty date and texts") << QList<QVariantList>{{1, "", "", ""}} << true << true << QDateTime()
                                              << "" << "";
        // A date stored with a "T" between date and time must still give the same moment.
        QTest::newRow("stored with a T") << QList<QVariantList>{{1, "2026-03-10T09:05:00", "x", null}} << true << true
                                         << At("2026-03-10 09:05:00") << "x" << "<Null>";
        // Rows are inserted with ids 11 and then 12, and the read must return the later one,
        // including its flag off and its Null result.
        QTest::newRow("the last row wins")
            << QList<QVariantList>{{1, "2024-01-02 03:04:00", "primo", "a"}, {0, "2025-06-07 08:09:00", "ultimo", null}}
            << true << false << At("2025-06-07 08:09:00") << "ultimo" << "<Null>";
    }
    void forContactReadsTheLastRow()
    {
        QFETCH(QList<QVariantList>, stored);
        QFETCH(bool, found);
        // Reminder ids start at 11. Contact 2's reminder 99 has a later date, so the read must be
        // filtered by contact and not just take the newest row overall.
        qint64 id = 10;
        for (const QVariantList &row : stored)
            AddReminder(++id, 1, row);
        AddReminder(99, 2, {1, QStringLiteral("2027-01-01 00:00:00"), QStringLiteral("altro"), QStringLiteral("altro")});

        ArchiveConnection cn;
        const std::optional<cContactAlarm> alarm = cContactAlarm::ForContact(cn, 1);
        QCOMPARE(alarm.has_value(), found);
        if (!found)
            return;
        QCOMPARE(alarm->ContactID, qint64(1));
        QTEST(alarm->AlarmOn, "on");
        // value_or turns "no moment" into an invalid QDateTime so it can be compared with the data
        // column.
        QTEST(alarm->AlarmMoment().value_or(QDateTime()), "moment");
        QTEST(Shown(alarm->Subject), "subject");
        QTEST(Shown(alarm->Result), "result");
    }

    // The card's save: a row exactly while the reminder is on or holds a text; every row of the
    // contact updated; texts stored as text, also when the record holds none.
    void saveKeepsOneRuleForTheRows_data()
    {
        // The expected rows follow from the data: a row exists when the reminder is on or when
        // subject or result holds something beyond spaces. "\n" counts, but "   " does not. The
        // date written is the reminder's date when on, `now` for a new row that is off, and the
        // old date when an existing row is switched off.
        QTest::addColumn<int>("storedRows");   // of contact 1 before: on, 2024-01-02 03:04:05, "vecchio"
        QTest::addColumn<bool>("on");
        QTest::addColumn<QVariant>("subject");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("date");    // stored after; the save's `now` is 2026-03-10 10:00:00
        const QVariant none;
        QTest::newRow("first, on") << 0 << true << QVariant("Richiamare") << QVariant("") << 1 << "2025-03-05 09:05:00";
        QTest::newRow("first, on without texts") << 0 << true << none << none << 1 << "2025-03-05 09:05:00";
        QTest::newRow("first, off with a subject") << 0 << false << QVariant("Offerta") << none << 1 << "2026-03-10 10:00:00";
        QTest::newRow("first, off with a line break") << 0 << false << QVariant("\n") << QVariant(" ") << 1
                                                       << "2026-03-10 10:00:00";
        QTest::newRow("none, off and blank") << 0 << false << QVariant("   ") << QVariant(" ") << 0 << "";
        QTest::newRow("update, on") << 2 << true << QVariant("l'ordine") << QVariant("dell'anno") << 2 << "2025-03-05 09:05:00";
        QTest::newRow("update, switched off keeps the date") << 2 << false << QVariant("a") << none << 2
                                                             << "2024-01-02 03:04:05";
        QTest::newRow("update, off and blank deletes all") << 2 << false << QVariant("") << none << 0 << "";
    }
    void saveKeepsOneRuleForTheRows()
    {
        QFETCH(int, storedRows);
        QFETCH(bool, on);
        QFETCH(QVariant, subject);
        QFETCH(QVariant, result);
        QFETCH(int, rows);
        QFETCH(QString, date);
        // Each of contact 1's existing rows must receive the same values. Contact 2's row 99 must
        // stay exactly as stored.
        for (int i = 0; i < storedRows; ++i)
            AddReminder(11 + i, 1, {1, QStringLiteral("2024-01-02 03:04:05"), QStringLiteral("vecchio"), QStringLiteral("x")});
        AddReminder(99, 2, {1, QStringLiteral("2024-01-02 03:04:05"), QStringLiteral("altro"), QVariant()});

        cContactAlarm alarm;
        alarm.ContactID = 1;
        alarm.AlarmOn = on;
        alarm.AlarmDate = At("2025-03-05 09:05:00");
        alarm.Subject = subject;
        alarm.Result = result;
        ArchiveConnection cn;
        // `now` is fixed so the date written for a new row that is off can be predicted.
        alarm.Save(cn, At("2026-03-10 10:00:00"));

        // typeof reports SQLite's storage class, and both texts must be stored as text. A subject
        // or result with no value is expected as the empty text, which is what toString gives for
        // an invalid QVariant.
        const QList<QVariantList> stored =
            Rows(QStringLiteral("SELECT alarmOn, alarmDate, typeof(subject), subject, typeof(result), result "
                                "FROM tab_contactAlarm WHERE contactID = 1"));
        QCOMPARE(stored.size(), rows);
        for (const QVariantList &row : stored)
            QCOMPARE(row, QVariantList({on ? 1 : 0, date, "text", subject.toString(), "text", result.toString()}));
        // The other contact's row keeps its Null result, so the save touched only contact 1.
        QCOMPARE(Rows(QStringLiteral("SELECT subject, result FROM tab_contactAlarm WHERE contactID = 2")),
                 QList<QVariantList>{QVariantList({"altro", QVariant()})});
    }

    // The due check on a fixed `now`: on, and a moment strictly before it, however the date is
    // stored; Null and the empty date are never due.
    void dueIsOnAndStrictlyBeforeNow_data()
    {
        // A reminder one second before `now` is due, but one at the same second is not.
        QTest::addColumn<int>("on");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<bool>("due");
        QTest::newRow("a second ago") << 1 << QVariant("2026-03-10 09:59:59") << true;
        QTest::newRow("this very second") << 1 << QVariant("2026-03-10 10:00:00") << false;
        QTest::newRow("stored with a T") << 1 << QVariant("2026-03-10T09:05:00") << true;
        QTest::newRow("last year") << 1 << QVariant("2025-12-31 23:00:00") << true;
        QTest::newRow("off") << 0 << QVariant("2026-03-09 09:00:00") << false;
        QTest::newRow("no date") << 1 << QVariant() << false;
        QTest::newRow("empty date") << 1 << QVariant("") << false;
    }
    void dueIsOnAndStrictlyBeforeNow()
    {
        QFETCH(int, on);
        QFETCH(QVariant, date);
        QFETCH(bool, due);
        // Reminder 8 is on but falls after `now`, so it is never due. The result is therefore
        // either (7, 3) alone or nothing.
        AddReminder(7, 3, {on, date, QStringLiteral("Richiamare"), QVariant()});
        AddReminder(8, 2, {1, QStringLiteral("2026-03-11 00:00:00"), QVariant(), QVariant()});
        ArchiveConnection cn;
        using Ids = QList<std::pair<qint64, qint64>>;   // reminder, contact
        Ids found;
        // Every returned record must have its flag on.
        for (const cContactAlarm &alarm : cContactAlarm::Due(cn, At("2026-03-10 10:00:00"))) {
            QVERIFY(alarm.AlarmOn);
            found << std::pair(alarm.ContactAlarmID, alarm.ContactID);
        }
        const Ids expected = due ? Ids{{7, 3}} : Ids{};
        QCOMPARE(found, expected);
    }

    // The pop-up's read of one reminder with its contact's names.
    void loadJoinsTheContact_data()
    {
        QTest::addColumn<qint64>("contact");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("subject");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("shownSubject");
        QTest::newRow("both names") << qint64(1) << QVariant("2026-03-10 09:05:00") << QVariant("Offerta") << true
                                    << "Bianchi Anna" << At("2026-03-10 09:05:00") << "Offerta";
        // A Null last name gives a name starting with a space, and a Null date gives no moment.
        QTest::newRow("no last name, Null subject") << qint64(2) << QVariant() << QVariant() << true << " Marco"
                                                    << QDateTime() << "<Null>";
        QTest::newRow("no first name, empty subject") << qint64(3) << QVariant("") << QVariant("") << true << "Verdi"
                                                      << QDateTime() << "";
        QTest::newRow("empty names") << qint64(4) << QVariant("2026-03-09 00:00:00") << QVariant("x") << true << " "
                                     << At("2026-03-09 00:00:00") << "x";
        // Reminder 9 points at contact 50, which does not exist, so the load must find nothing.
        QTest::newRow("contact gone") << qint64(50) << QVariant("2026-03-09 00:00:00") << QVariant("x") << false << ""
                                      << QDateTime() << "";
    }
    void loadJoinsTheContact()
    {
        QFETCH(qint64, contact);
        QFETCH(QVariant, date);
        QFETCH(QVariant, subject);
        QFETCH(bool, found);
        AddReminder(9, contact, {0, date, subject, QStringLiteral("esito")});
        ArchiveConnection cn;
        // There is no reminder with id 10, so its load gives no record in every case.
        QVERIFY(!cContactAlarm::Load(cn, 10));
        const std::optional<cContactAlarm> alarm = cContactAlarm::Load(cn, 9);
        QCOMPARE(alarm.has_value(), found);
        if (!found)
            return;
        QCOMPARE(alarm->ContactAlarmID, qint64(9));
        QCOMPARE(alarm->ContactID, contact);
        QVERIFY(!alarm->AlarmOn);
        QTEST(alarm->ContactName(), "name");
        QTEST(alarm->AlarmMoment().value_or(QDateTime()), "moment");
        QTEST(Shown(alarm->Subject), "shownSubject");
    }

    // Postponing rewrites the date of every row of the contact, and nothing else.
    void postponeMovesOnlyTheDate()
    {
        // Row 12 is off with a Null date and row 13 belongs to contact 2. After postponing contact
        // 1, rows 11 and 12 get the new date, while the flags, the texts and row 13 stay as they
        // were.
        AddReminder(11, 1, {1, QStringLiteral("2026-03-10 09:54:00"), QStringLiteral("a"), QVariant()});
        AddReminder(12, 1, {0, QVariant(), QVariant(), QStringLiteral("b")});
        AddReminder(13, 2, {1, QStringLiteral("2026-03-10 09:54:00"), QStringLiteral("c"), QVariant()});
        ArchiveConnection cn;
        cContactAlarm::Postpone(cn, 1, At("2026-03-10 10:54:00"));
        QCOMPARE(Rows(QStringLiteral("SELECT contactAlarmID, alarmOn, alarmDate, subject, result FROM tab_contactAlarm "
                                     "ORDER BY contactAlarmID")),
                 QList<QVariantList>({{11, 1, "2026-03-10 10:54:00", "a", QVariant()},
                                      {12, 0, "2026-03-10 10:54:00", QVariant(), "b"},
                                      {13, 1, "2026-03-10 09:54:00", "c", QVariant()}}));
    }

    // The list's read: every reminder whose contact exists, on or off, date as stored.
    void readAllListsTheRemindersOfExistingContacts()
    {
        // Reminder 14 points at contact 77, which does not exist, so it must not be listed. Row
        // 13's empty texts must be listed as empty, not Null.
        AddReminder(11, 1, {1, QStringLiteral("2026-03-11 00:05:00"), QStringLiteral("Richiamare"), QStringLiteral("esito")});
        AddReminder(12, 2, {0, QVariant(), QVariant(), QVariant()});
        AddReminder(13, 3, {1, QString(""), QString(""), QVariant()});
        AddReminder(14, 77, {1, QStringLiteral("2026-03-12 10:00:00"), QStringLiteral("Contatto sparito"), QVariant()});
        QStringList rows;
        ArchiveConnection cn;
        // The callback runs once per listed reminder. Each call adds one line that joins the
        // fields with "|", with the date shown exactly as stored.
        cContactAlarm::ReadAll(cn, [&rows](const cContactAlarm &alarm) {
            rows << QStringList{QString::number(alarm.ContactAlarmID), QString::number(alarm.ContactID), alarm.ContactName(),
                                QString::number(alarm.AlarmOn), Shown(alarm.AlarmDate), Shown(alarm.Subject),
                                Shown(alarm.Result)}
                        .join(u'|');
        });
        rows.sort();   // the archive's order is no promise
        QCOMPARE(rows, QStringList({"11|1|Bianchi Anna|1|2026-03-11 00:05:00|Richiamare|<Null>",
                                    "12|2| Marco|0|<Null>|<Null>|<Null>", "13|3|Verdi|1|||<Null>"}));
    }

    // A statement the archive refuses reaches the caller as the archive's reason.
    void aMissingTableReachesTheCaller_data()
    {
        QTest::addColumn<QString>("operation");
        // "Save" runs with the reminder on, and "Save empty" runs off with no texts, so both a
        // save that writes a row and one that keeps none must report the fault.
        for (const char *operation : {"ForContact", "Save", "Save empty", "Due", "Load", "Postpone", "ReadAll"})
            QTest::newRow(operation) << QString::fromLatin1(operation);
    }
    void aMissingTableReachesTheCaller()
    {
        QFETCH(QString, operation);
        Exec(QStringLiteral("DROP TABLE tab_contactAlarm"));
        ArchiveConnection cn;
        int rows = 0;
        // The text of the error the operation raises must be exactly the missing-table message,
        // and ReadAll must not call back even once.
        const QString error = QvErrorText([&] {
            cContactAlarm alarm;
            alarm.ContactID = 1;
            // Only "Save" turns the reminder on, and "Save empty" keeps it off.
            alarm.AlarmOn = operation == QLatin1String("Save");
            if (operation == QLatin1String("ForContact"))
                cContactAlarm::ForContact(cn, 1);
            else if (operation.startsWith(QLatin1String("Save")))
                alarm.Save(cn);
            else if (operation == QLatin1String("Due"))
                cContactAlarm::Due(cn, At("2026-03-10 10:00:00"));
            else if (operation == QLatin1String("Load"))
                cContactAlarm::Load(cn, 1);
            else if (operation == QLatin1String("Postpone"))
                cContactAlarm::Postpone(cn, 1, At("2026-03-10 10:00:00"));
            else
                cContactAlarm::ReadAll(cn, [&rows](const cContactAlarm &) { ++rows; });
        });
        QCOMPARE(error, kMissingTable);
        QCOMPARE(rows, 0);
    }
};

QV_TEST(TestcContactAlarm)
#include "tst_cContactAlarm.moc"
