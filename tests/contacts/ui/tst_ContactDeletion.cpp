// Deleting contacts on a fresh archive: each goes with its reminders, personal fields, product
// interests, task links and list memberships, in one transaction; sent mail and sales stay.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "contacts/ui/ContactDeletion.h"
#include "platform/ArchiveQuery.h"
#include "platform/QvError.h"

#include <optional>

namespace {

const char *const kSatellites[] = {"tab_contactAlarm", "tab_contactPersonalField", "tab_contactProducts",
                                   "tab_contactTask", "tab_contactMailingList"};

// An id past 32 bits whose low half is that of contact 2, which stays.
constexpr qint64 kWide = (qint64(1) << 32) + 2;

void Exec(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveExec(cn, sql, values);
}

qint64 Rows(const char *table, qint64 contactId)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + QStringLiteral(" WHERE contactID = ?"),
                   {contactId});
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The contact with one row in every table that names it, and two reminders.
void AddContact(qint64 id)
{
    Exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID) VALUES (?, 1)"), {id});
    Exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactID, alarmOn, subject) VALUES (?, 1, 'a'), (?, 0, 'b')"), {id, id});
    Exec(QStringLiteral("INSERT INTO tab_contactPersonalField (contactID, name) VALUES (?, 'x')"), {id});
    Exec(QStringLiteral("INSERT INTO tab_contactProducts (contactID, productID) VALUES (?, 1)"), {id});
    Exec(QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID) VALUES (?, 1)"), {id});
    Exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) VALUES (1, ?)"), {id});
    Exec(QStringLiteral("INSERT INTO tab_eMailContact (eMailID, contactID) VALUES (1, ?)"), {id});
    Exec(QStringLiteral("INSERT INTO tab_sale (contactID) VALUES (?)"), {id});
}

} // namespace

class TestContactDeletion : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        for (qint64 id : {qint64(1), qint64(2), kWide})
            AddContact(id);
    }
    void cleanup() { m_dir.reset(); }

    void contactsGoWithTheirRows()
    {
        QCOMPARE(ContactDeletion::DeleteContacts({1, kWide}), qint64(2));
        for (qint64 id : {qint64(1), kWide}) {
            QCOMPARE(Rows("tab_contact", id), 0);
            for (const char *table : kSatellites)
                QVERIFY2(Rows(table, id) == 0, table);
            // What happened stays on record.
            QCOMPARE(Rows("tab_eMailContact", id), 1);
            QCOMPARE(Rows("tab_sale", id), 1);
        }
        QCOMPARE(Rows("tab_contact", 2), 1);
        QCOMPARE(Rows("tab_contactAlarm", 2), 2);
        for (const char *table : kSatellites)
            QVERIFY2(Rows(table, 2) > 0, table);
    }

    // The reminders go last: when the archive refuses them, the contact and its other rows stay.
    void aRefusedReminderDeletionDeletesNothing()
    {
        Exec(QStringLiteral("CREATE TRIGGER keep_reminders BEFORE DELETE ON tab_contactAlarm "
                            "BEGIN SELECT RAISE(ABORT, 'promemoria protetti'); END"));
        QVERIFY_THROWS_EXCEPTION(QvError, ContactDeletion::DeleteContacts({kWide}));
        QCOMPARE(Rows("tab_contact", kWide), 1);
        QCOMPARE(Rows("tab_contactAlarm", kWide), 2);
        for (const char *table : kSatellites)
            QVERIFY2(Rows(table, kWide) > 0, table);
    }
};

QV_TEST(TestContactDeletion)
#include "tst_ContactDeletion.moc"
