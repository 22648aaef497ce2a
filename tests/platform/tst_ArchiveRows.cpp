/*
 * Compares ArchiveForEachRow with ArchiveQuery on the archive that ProgramDirFixture opens in init
 * for each test. ArchiveForEachRow runs a statement with bound values and calls the visitor once
 * per row with an ArchiveRow until the visitor returns false. The cases check four things: values
 * bind as ArchiveQuery binds them, text, integers and NULL read back apart, a false return ends
 * the read and lets go of the statement, and failures come out as QvError, including the archive
 * closing in the middle of a read.
 */
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveRows.h"

#include <QDateTime>
#include <optional>

class TestArchiveRows : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        // Built anew before each test function and destroyed in cleanup, so the optional holds a
        // fixture only while a test runs.
        m_dir.emplace();
        m_dir->openArchive();
    }
    void cleanup() { m_dir.reset(); }

    // Every value binds as ArchiveQuery binds it: same storage class, same stored text.
    void bindsAsArchiveQuery_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QString(QLatin1String("")));
        QTest::newRow("apostrophe and accents") << QVariant(QStringLiteral("D'Angelo àè €"));
        QTest::newRow("no value") << QVariant();
        QTest::newRow("int") << QVariant(42);
        QTest::newRow("long long") << QVariant(qint64(9000000000));
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("double") << QVariant(2.5);
        QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3));
        QTest::newRow("date") << QVariant(QDate(2024, 3, 1));
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7)));
    }
    void bindsAsArchiveQuery()
    {
        QFETCH(QVariant, value);
        // typeof gives the storage class and quote gives the stored value as SQL text, joined by
        // '|'. Two binders therefore give the same string only if both store the same class and
        // the same value.
        const QString sql = QStringLiteral("SELECT typeof(v) || '|' || ifnull(quote(v), '') FROM (SELECT ? AS v)");
        ArchiveConnection cn;
        ArchiveQuery q(cn, sql, {value});
        QVERIFY(q.next());
        QStringList seen;
        ArchiveForEachRow(cn, sql, {value}, [&seen](const ArchiveRow &row) {
            seen << row.text(0);
            return true;
        });
        // ArchiveForEachRow must visit the single row exactly once and see the same text that
        // ArchiveQuery read.
        QCOMPARE(seen, QStringList{q.value(0).toString()});
    }

    void readsNumbersTextsAndNull()
    {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("CREATE TABLE t (id INTEGER, name TEXT)"));
        ArchiveExec(cn, QStringLiteral("INSERT INTO t VALUES (1, 'Però'), (2, NULL), (3, ''), (4, 'x')"));
        QStringList seen;
        // The bound 4 keeps ids 1 to 3, so the row named 'x' is never visited.
        ArchiveForEachRow(cn, QStringLiteral("SELECT id, name FROM t WHERE id < ? ORDER BY id"), {4}, [&seen](const ArchiveRow &row) {
            const QString name = row.text(1);
            // The last field tells whether text() gave a null QString: the NULL name of id 2 must
            // read as null (1), and the empty name of id 3 as empty but not null (0).
            seen << QString::number(row.integer(0)) + u'|' + (row.isNull(1) ? QStringLiteral("null") : name) + u'|'
                        + QString::number(name.isNull());
            return true;
        });
        QCOMPARE(seen, QStringList({"1|Però|0", "2|null|1", "3||0"}));
    }

    void stopsWhenTheVisitSaysSo()
    {
        ArchiveConnection cn;
        int visits = 0;
        ArchiveForEachRow(cn, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) SELECT i FROM n"),
                          {}, [&visits](const ArchiveRow &row) { return ++visits < 3 && row.integer(0) > 0; });
        QCOMPARE(visits, 3);
        // The statement is gone: the archive takes a write at once.
        ArchiveExec(cn, QStringLiteral("CREATE TABLE after_read (x)"));
    }

    void failuresThrowTheArchiveReason()
    {
        ArchiveConnection cn;
        try {
            ArchiveForEachRow(cn, QStringLiteral("SELECT x FROM t_missing"), {}, [](const ArchiveRow &) { return true; });
            QFAIL("no error");
        } catch (const QvError &e) {
            // The description is matched whole, exactly as ArchiveForEachRow reports it.
            QCOMPARE(e.description(), QStringLiteral("Istruzione non valida per questo archivio (tabella o colonna mancante, "
                                                     "o errore di sintassi)."));
        }
    }

    void archiveClosedDuringTheReadStopsIt()
    {
        ArchiveConnection cn;
        int visits = 0;
        // Closing the archive inside the first visit must end the read with a QvError rather than
        // reach the second row.
        QVERIFY_THROWS_EXCEPTION(QvError, ArchiveForEachRow(cn, QStringLiteral("SELECT 1 UNION ALL SELECT 2"), {},
                                                            [&visits](const ArchiveRow &) {
                                                                ++visits;
                                                                Archive::Close();
                                                                return true;
                                                            }));
        QCOMPARE(visits, 1);
    }
};

QV_TEST(TestArchiveRows)
#include "tst_ArchiveRows.moc"
