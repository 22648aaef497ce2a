// The reminder and note tests (tasks, notes, and app for the main window's reminder timers): a
// main window on a fresh archive, the clock fixed on 10 March 2026 10:00:00 and every sound
// recorded instead of played.
#pragma once
#include "MainWindowFixture.h"
#include "platform/Clock.h"
#include "platform/ui/Sound.h"
#include "tasks/frmAlarm.h"
#include "tasks/frmContactAlarm.h"

#include <QDateTime>
#include <QFile>
#include <QtTest/QTest>
#include <algorithm>
#include <optional>

namespace ReminderTest {

inline QDateTime At(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct Fixture
{
    MainWindowFixture main;
    Sound::Recorder sound;

    Fixture()
    {
        Clock::SetNow(At("2026-03-10 10:00:00"));
        Sound::SetRecorder(&sound);
    }
    ~Fixture()
    {
        Forms::unloadAll();
        Sound::SetRecorder(nullptr);
        Clock::SetNow(QDateTime());
    }

    // "alert.wav" beside the program, or none.
    void setWave(bool present) const
    {
        const QString path = main.dir.file(QStringLiteral("alert.wav"));
        if (!present) {
            QFile::remove(path);
            return;
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    QString wavePath() const { return main.dir.file(QStringLiteral("alert.wav")); }
};

// Ends a case: the fixture goes, and no box came up that the case did not script.
inline void Finish(std::optional<Fixture> &fx)
{
    const QStringList unexpected = fx->main.boxes.unexpected();
    fx.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
}

// Reminders against the fixed clock (10:00:00): on, stored date, due.
inline void DueRows()
{
    QTest::addColumn<int>("on");
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<bool>("due");
    QTest::newRow("a second ago") << 1 << QVariant("2026-03-10 09:59:59") << true;
    QTest::newRow("this very second") << 1 << QVariant("2026-03-10 10:00:00") << false;
    QTest::newRow("a second ahead") << 1 << QVariant("2026-03-10 10:00:01") << false;
    QTest::newRow("9:05 before 10:00") << 1 << QVariant("2026-03-10 09:05:00") << true;
    QTest::newRow("stored with a T") << 1 << QVariant("2026-03-10T09:05:00") << true;
    QTest::newRow("last year") << 1 << QVariant("2025-12-31 23:00:00") << true;
    QTest::newRow("switched off") << 0 << QVariant("2026-03-09 09:00:00") << false;
    QTest::newRow("no date") << 1 << QVariant() << false;
    QTest::newRow("empty date") << 1 << QVariant("") << false;
}

// The open windows of a name, in load order.
template <class W>
QList<W *> Open(const char *name)
{
    QList<W *> found;
    for (Form *form : Forms::list()) {
        if (form->name() == QLatin1String(name) && !form->isUnloading())
            found << static_cast<W *>(form);
    }
    return found;
}

inline QVariant Value(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// Rows as the contact card and the task card store them.
inline void AddContact(qint64 id, const QVariant &first, const QVariant &last)
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName) "
                                           "VALUES (?, 1, ?, ?)"),
                            {id, first, last});
}
inline void AddContactReminder(qint64 id, qint64 contactId, int on, const QVariant &date,
                               const QVariant &subject = QStringLiteral("Richiamare"))
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, alarmDate, subject) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {id, contactId, on, date, subject});
}
inline void AddTask(qint64 id, const QString &name, int on, const QVariant &date)
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, alarmOn, alarmDate, taskFolderID) "
                                           "VALUES (?, ?, ?, ?, 0)"),
                            {id, name, on, date});
}

// The reminders whose pop-ups are open, by id.
inline QList<qint32> ContactReminderPopUps()
{
    QList<qint32> ids;
    for (frmContactAlarm *popUp : Open<frmContactAlarm>("frmContactAlarm"))
        ids << popUp->ContactAlarmID;
    std::sort(ids.begin(), ids.end());   // the archive's order is no promise
    return ids;
}
inline QList<qint32> TaskPopUps()
{
    QList<qint32> ids;
    for (frmAlarm *popUp : Open<frmAlarm>("frmAlarm"))
        ids << popUp->TaskID;
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace ReminderTest
