// The reminder and note tests: a main window on a fresh archive, the clock fixed on
// 10 March 2026 10:00:00 and every sound recorded instead of played.
#pragma once
#include "../app/MainWindowFixture.h"
#include "platform/Clock.h"
#include "platform/Sound.h"

#include <QDateTime>
#include <QFile>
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

} // namespace ReminderTest
