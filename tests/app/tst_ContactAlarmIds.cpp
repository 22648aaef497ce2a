// Reminder and contact ids past 32 bits, as SQLite's counters give them: the main window's due
// check hands the whole ids to the pop-up, which reads and postpones its own reminder, and a
// reminder already shown is not shown again.
#include "QvTest.h"
#include "MainWindowFixture.h"
#include "platform/Clock.h"
#include "platform/ui/Sound.h"
#include "tasks/frmContactAlarm.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace {

// Ids whose low 32 bits are those of the contact and reminder beside them (2 and 1).
constexpr qint64 kWideContact = (qint64(1) << 32) + 2;
// Its low 32 bits are 1, the id of the other contact's reminder. A due check that cut the id to 32
// bits would read reminder 1, which is switched off and belongs to contact 2, instead of this one.
constexpr qint64 kWideReminder = (qint64(1) << 32) + 1;

// Collects the open reminder pop-ups by form name. Forms being unloaded are skipped, so a pop-up
// already on its way out is not counted as shown.
QList<frmContactAlarm *> PopUps()
{
    QList<frmContactAlarm *> found;
    for (Form *form : Forms::list()) {
        if (form->name() == QLatin1String("frmContactAlarm") && !form->isUnloading())
            found << static_cast<frmContactAlarm *>(form);
    }
    return found;
}

// The id is bound as a parameter, so all 64 bits reach SQLite. Answers an empty string when no
// reminder has that id.
QString StoredDate(qint64 reminder)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT alarmDate FROM tab_contactAlarm WHERE contactAlarmID = ?"), {reminder});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

class TestContactAlarmIds : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    // Each play call is recorded here. The count of calls tells how many pop-ups were opened,
    // since each new pop-up plays its sound once.
    Sound::Recorder m_sound;

private Q_SLOTS:
    void init()
    {
        // At 10:00 on 10 March the wide reminder, due at 09:30, is due. Reminder 1 is switched
        // off, so only one pop-up can open.
        Clock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        // Cleared before it is hooked in, so calls from an earlier test never count.
        m_sound = {};
        Sound::SetRecorder(&m_sound);
        m_fx.emplace();
        QFile wave(m_fx->dir.file(QStringLiteral("alert.wav")));   // the sound each new pop-up plays
        // Init fails here if the fixture's directory cannot take the file.
        QVERIFY(wave.open(QIODevice::WriteOnly));
        wave.write("RIFF");
        wave.close();
        const QString contact = QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName) "
                                               "VALUES (?, 1, ?, ?)");
        const QString reminder = QStringLiteral("INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, "
                                                "alarmDate, subject) VALUES (?, ?, ?, ?, ?)");
        MainWindowFixture::exec(contact, {2, QStringLiteral("Marco"), QStringLiteral("Verdi")});
        MainWindowFixture::exec(contact, {kWideContact, QStringLiteral("Anna"), QStringLiteral("Bianchi")});
        // Reminder 1, for contact 2, has alarmOn 0 and a past date: a pop-up showing it would mean
        // the id was read cut down to its low bits.
        MainWindowFixture::exec(reminder, {1, 2, 0, QStringLiteral("2026-03-01 09:00:00"), QStringLiteral("Altro")});
        MainWindowFixture::exec(reminder,
                                {kWideReminder, kWideContact, 1, QStringLiteral("2026-03-10 09:30:00"), QStringLiteral("Richiamare")});
    }
    void cleanup()
    {
        // Read before the fixture is destroyed, because the boxes belong to it. The verification
        // comes last, so the recorder and the clock are restored even when it fails.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        Sound::SetRecorder(nullptr);
        Clock::SetNow(QDateTime());
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    void popUpShowsItsOwnReminderOnce()
    {
        m_fx->main->ContactAlarm();
        // A second due check on the same reminder must find it already shown and open nothing.
        m_fx->main->ContactAlarm();
        QCOMPARE(PopUps().size(), 1);
        QCOMPARE(m_sound.calls.size(), 1);
        frmContactAlarm *popUp = PopUps().constFirst();
        // Both ids are compared whole, not just their low 32 bits.
        QCOMPARE(popUp->ContactAlarmID, kWideReminder);
        QCOMPARE(popUp->ContactID, kWideContact);
        // The pop-up shows last name, then first name, of the wide contact: "Bianchi Anna" rather
        // than contact 2's "Verdi Marco".
        QCOMPARE(popUp->findChild<QLabel *>(QStringLiteral("lblContactName"))->text(), QStringLiteral("Bianchi Anna"));
        QCOMPARE(popUp->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(), QStringLiteral("Richiamare"));
    }

    // "1 Ora" moves this reminder only; the other contact's keeps its date.
    void postponeMovesItsOwnReminder()
    {
        m_fx->main->ContactAlarm();
        QCOMPARE(PopUps().size(), 1);
        frmContactAlarm *popUp = PopUps().constFirst();
        // Index 2 of the alert box is the one-hour postponement. The close button applies it.
        popUp->findChild<QComboBox *>(QStringLiteral("cboAlert"))->setCurrentIndex(2);
        QTest::mouseClick(popUp->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        // The hour is added to the stored 09:30, giving 10:30, not to the clock's 10:00, which
        // would give 11:00.
        QCOMPARE(StoredDate(kWideReminder), QStringLiteral("2026-03-10 10:30:00"));
        // Reminder 1, whose low bits match the wide id, must keep its date.
        QCOMPARE(StoredDate(1), QStringLiteral("2026-03-01 09:00:00"));
    }
};

QV_TEST(TestContactAlarmIds)
#include "tst_ContactAlarmIds.moc"
