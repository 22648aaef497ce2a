/*
 * Exercises the archive's query helpers on a fresh archive whose two tables, t_item with an
 * autoincrement key and t_link referencing it, are made in init. Bound values must come back
 * verbatim, ArchiveInsert returns the new id and ArchiveExec the rows affected. A failing
 * statement throws a QvError whose text is an Italian reason chosen by result code. Transactions
 * are checked for commit, rollback when destroyed uncommitted, a second handle joining without
 * owning, a wait on another program's lock, and a commit after Archive::Close.
 */
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"

#include <optional>

namespace {

// Reads the names in id order through a new ArchiveConnection; the tests compare this list with
// what should remain once each transaction has ended.
QStringList Names()
{
    ArchiveConnection cn;
    QStringList names;
    ArchiveQuery q(cn, QStringLiteral("SELECT name FROM t_item ORDER BY id"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void AddItem(const ArchiveConnection &cn, const QString &name)
{
    ArchiveInsert(cn, QStringLiteral("INSERT INTO t_item (name) VALUES (?)"), {name});
}

} // namespace

class TestArchiveQuery : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        ArchiveConnection cn;
        // AUTOINCREMENT stops SQLite from reusing any key, even the largest one deleted, which
        // rowsAffectedAndNewIds relies on when it expects id 5.
        ArchiveExec(cn, QStringLiteral("CREATE TABLE t_item (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, note TEXT)"));
        // The REFERENCES clause gives the foreign-key failures in errorsGiveTheReason and
        // transactionRollsBackWithoutCommit; those tests expect the insert to be refused, so
        // foreign keys must be enforced on the archive's connections.
        ArchiveExec(cn, QStringLiteral("CREATE TABLE t_link (itemID INTEGER NOT NULL REFERENCES t_item (id))"));
    }
    void cleanup() { m_dir.reset(); }

    void boundValuesStoredVerbatim_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "D'Angelo";
        // If this text were spliced into the SQL it would close the literal and drop the table.
        // Bound through ?, it must be stored as plain text.
        QTest::newRow("injection") << "x'); DROP TABLE t_item; --";
        QTest::newRow("semicolons and quotes") << "a;b;\"c\";'d'";
        QTest::newRow("wildcards") << "50% _x_ *";
        // The question marks inside the value must not be taken as further placeholders.
        QTest::newRow("question mark") << "perché? ?";
        QTest::newRow("accents and euro") << "àèéìòù ÀÈ €";
        QTest::newRow("line breaks") << "uno\r\ndue\rtre";
    }
    void boundValuesStoredVerbatim()
    {
        QFETCH(QString, value);
        ArchiveConnection cn;
        const qint64 id = ArchiveInsert(cn, QStringLiteral("INSERT INTO t_item (name, note) VALUES (?, ?)"), {value, value});
        // init makes a fresh table for each test, so the first insert gets id 1.
        QCOMPARE(id, 1);
        ArchiveQuery q(cn, QStringLiteral("SELECT id, note FROM t_item WHERE name = ?"), {value});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), id);
        // Reading the column by name must give the same text as binding it did.
        QCOMPARE(q.value(QStringLiteral("note")).toString(), value);
        QVERIFY(!q.next());
    }

    void nullOnlyFromAnInvalidValue()
    {
        ArchiveConnection cn;
        // The name column is NOT NULL, yet a null QString is accepted: it is stored as empty text,
        // and only an invalid QVariant becomes SQL NULL.
        ArchiveInsert(cn, QStringLiteral("INSERT INTO t_item (name, note) VALUES (?, ?)"), {QString(), QVariant()});
        ArchiveQuery q(cn, QStringLiteral("SELECT name, note FROM t_item"));
        QVERIFY(q.next());
        QVERIFY(!q.isNull(0));
        QCOMPARE(q.value(0).toString(), QString());
        QVERIFY(q.isNull(QStringLiteral("note")));
    }

    void rowsAffectedAndNewIds()
    {
        ArchiveConnection cn;
        for (const char *name : {"a", "b", "c"})
            AddItem(cn, QString::fromLatin1(name));
        // The loop used ids 1 to 3, so the literal insert returns 4.
        QCOMPARE(ArchiveInsert(cn, QStringLiteral("INSERT INTO t_item (name) VALUES ('d')")), 4);
        // The condition id > 1 matches ids 2, 3 and 4, so 3 rows are affected.
        QCOMPARE(ArchiveExec(cn, QStringLiteral("UPDATE t_item SET note = ? WHERE id > ?"), {QStringLiteral("n"), 1}), 3);
        // Matching no row returns 0 and does not throw.
        QCOMPARE(ArchiveExec(cn, QStringLiteral("DELETE FROM t_item WHERE name = ?"), {QStringLiteral("zzz")}), 0);
        // Counters never reuse an id, not even the last one deleted.
        ArchiveExec(cn, QStringLiteral("DELETE FROM t_item WHERE id = 4"));
        QCOMPARE(ArchiveInsert(cn, QStringLiteral("INSERT INTO t_item (name) VALUES ('e')")), 5);
    }

    // The reason in Italian, by SQLite's result code; its English text stays out.
    void errorsGiveTheReason_data()
    {
        const QString invalid = QStringLiteral(
            "Istruzione non valida per questo archivio (tabella o colonna mancante, o errore di sintassi).");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("syntax") << "SELEC name FROM t_item" << invalid;
        QTest::newRow("missing table") << "SELECT * FROM tab_nothing" << invalid;
        QTest::newRow("missing column") << "SELECT colour FROM t_item" << invalid;
        // Two statements in one call are refused with the generic internal reason; the Names check
        // in the test shows the DELETE never ran.
        QTest::newRow("two statements") << "SELECT 1; DELETE FROM t_item" << "Errore interno nell'uso dell'archivio.";
        QTest::newRow("not null") << "INSERT INTO t_item (note) VALUES ('x')" << "Manca un valore obbligatorio.";
        QTest::newRow("foreign key")
            << "INSERT INTO t_link (itemID) VALUES (42)"
            << "Il collegamento con un altro elemento dell'archivio non è valido: l'elemento collegato manca o è ancora in uso.";
    }
    void errorsGiveTheReason()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // One row is committed first, so the Names check afterwards proves that the failing
        // statement changed nothing.
        AddItem(ArchiveConnection(), QStringLiteral("kept"));
        const QString error = QvErrorText([&] { ArchiveExec(ArchiveConnection(), sql); });
        QCOMPARE(error, expected);
        QCOMPARE(Names(), QStringList{QStringLiteral("kept")});
    }

    void transactionCommits()
    {
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        QVERIFY(tx.owns());
        AddItem(cn, QStringLiteral("a"));
        AddItem(cn, QStringLiteral("b"));
        tx.commit();
        tx.commit();   // a second commit does nothing
        QCOMPARE(Names(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    }

    void transactionRollsBackWithoutCommit()
    {
        ArchiveConnection cn;
        AddItem(cn, QStringLiteral("before"));
        try {
            ArchiveTransaction tx(cn);
            AddItem(cn, QStringLiteral("a"));
            // The thrown QvError leaves the try block and destroys tx without a commit, which
            // rolls back "a".
            ArchiveExec(cn, QStringLiteral("INSERT INTO t_link (itemID) VALUES (99)"));   // fails
            tx.commit();
        } catch (const QvError &) {
        }
        QCOMPARE(Names(), QStringList{QStringLiteral("before")});
        // The connection is out of the transaction: a new one begins and commits.
        ArchiveTransaction again(cn);
        QVERIFY(again.owns());
        AddItem(cn, QStringLiteral("after"));
        again.commit();
        QCOMPARE(Names(), QStringList({QStringLiteral("before"), QStringLiteral("after")}));
    }

    void joinedTransactionIsTheOwnersToEnd_data()
    {
        QTest::addColumn<bool>("ownerCommits");
        QTest::newRow("owner commits") << true;
        QTest::newRow("owner abandons") << false;
    }
    void joinedTransactionIsTheOwnersToEnd()
    {
        QFETCH(bool, ownerCommits);
        ArchiveConnection window;
        {
            ArchiveTransaction save(window);
            AddItem(window, QStringLiteral("contact"));
            {
                // A record class saving inside the window's transaction, on its own handle.
                ArchiveConnection record;
                ArchiveTransaction joined(record);
                // The record handle finds the window's transaction already open, so it does not
                // own it. Its commit leaves the ending to the owner: when the owner abandons, even
                // "link" is gone.
                QVERIFY(!joined.owns());
                AddItem(record, QStringLiteral("link"));
                joined.commit();
            }
            {
                // The rows of this abandoned inner transaction are not rolled back on their own;
                // "extra" survives whenever save commits.
                ArchiveTransaction abandoned(window);   // ends without commit: the owner decides
                AddItem(window, QStringLiteral("extra"));
            }
            if (ownerCommits)
                save.commit();
        }
        const QStringList expected = ownerCommits
            ? QStringList({QStringLiteral("contact"), QStringLiteral("link"), QStringLiteral("extra")})
            : QStringList();
        QCOMPARE(Names(), expected);
    }

    void transactionWaitsForAnotherWriter()
    {
        // ArchiveLock holds a reserved lock on the file from outside. The transaction gives up
        // with the "in use" reason instead of blocking forever.
        ArchiveLock lock(m_dir->archivePath(), ArchiveLock::Reserved);
        const QString error = QvErrorText([] { ArchiveTransaction tx{ArchiveConnection()}; });
        QVERIFY2(error.startsWith(QStringLiteral("L'archivio è in uso da un altro programma")), qPrintable(error));
        // Once the lock is released, the same kind of transaction begins and owns.
        lock.release();
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        QVERIFY(tx.owns());
    }

    void transactionOfAClosedArchive()
    {
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        AddItem(cn, QStringLiteral("lost"));
        // Closing while tx is open makes the later commit throw a "closed" reason, and reopening
        // shows that "lost" was never saved.
        Archive::Close();
        QVERIFY(QvErrorText([&] { tx.commit(); }).startsWith(QStringLiteral("L'archivio è stato chiuso")));
        m_dir->openArchive();
        QCOMPARE(Names(), QStringList());
    }
};

QV_TEST(TestArchiveQuery)
#include "tst_ArchiveQuery.moc"
