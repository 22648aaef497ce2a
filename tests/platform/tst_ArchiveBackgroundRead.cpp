// A long read on a connection of its own: the calling thread keeps running its events (so
// windows keep painting), the statement sees the archive's committed rows with its bound values
// and the filter's pattern function, and a failure comes back as the usual error.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/ArchiveBackgroundRead.h"
#include "platform/ArchiveQuery.h"
#include "platform/SqlPattern.h"

#include <QTimer>

#include <optional>

using IdList = QList<qint64>;

class TestArchiveBackgroundRead : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        ArchiveExec(ArchiveConnection(), QStringLiteral(
            "INSERT INTO tab_contact (contactID, contactSourceID, lastName) VALUES "
            "(1, 1, 'Rossi'), (2, 1, 'Bianchi'), (3, 1, 'rosa'), (4, 1, NULL), (5, 1, 'Ròssi')"));
    }

    void cleanup() { m_dir.reset(); }

    void eventsRunWhileTheReadLasts()
    {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(0);
        const IdList ids = ArchiveBackgroundRead::Ids(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) SELECT max(i) FROM n"));
        QCOMPARE(ids, IdList{3000000});
        QVERIFY(ticks > 0);
    }

    void boundValuesAndThePatternFunction()
    {
        const QString sql = QStringLiteral("SELECT contactID FROM tab_contact WHERE ") + QLatin1String(SqlPattern::FunctionName)
                            + QStringLiteral("(?, lastName) AND contactID <> ? ORDER BY contactID DESC");
        QCOMPARE(ArchiveBackgroundRead::Ids(sql, {QStringLiteral("ro%"), 1}), (IdList{3}));
        // An empty text binds as text, never as NULL.
        QCOMPARE(ArchiveBackgroundRead::Ids(QStringLiteral("SELECT count(*) FROM tab_contact WHERE ? IS NULL"), {QString()}),
                 IdList{0});
    }

    void failuresAreErrors()
    {
        QCOMPARE(QvErrorText([] { ArchiveBackgroundRead::Ids(QStringLiteral("SELECT nothing FROM tab_contact")); }),
                 QStringLiteral("Istruzione non valida per questo archivio (tabella o colonna mancante, o errore di sintassi)."));
        Archive::Close();
        QVERIFY(QvErrorText([] { ArchiveBackgroundRead::Ids(QStringLiteral("SELECT 1")); })
                    .startsWith(QLatin1String("Nessun archivio aperto")));
    }
};

QV_TEST(TestArchiveBackgroundRead)
#include "tst_ArchiveBackgroundRead.moc"
