// The tables and columns an archive must hold, and how a file that lacks some is described.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/ArchiveSchema.h"
#include "platform/ArchiveFile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

namespace {

// Runs statements on an archive file through a connection of another program.
void Change(const QString &path, const QStringList &statements)
{
    // Statements run in order under a Reserved lock, and the explicit COMMIT writes them to the
    // file.
    ArchiveLock change(path, ArchiveLock::Reserved);
    for (const QString &sql : statements)
        change.exec(sql.toUtf8().constData());
    change.exec("COMMIT");
}

} // namespace

// Each test gets its own program folder with a fresh archive, through m_dir.
class TestArchiveSchema : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init() { m_dir.emplace(); }
    void cleanup() { m_dir.reset(); }

    // The very tables and columns SQLite makes from the shipped schema, none left out.
    void tablesAreThoseTheSchemaMakes()
    {
        // Built from the archive file itself: one Table per table, in sqlite_master rowid order,
        // with its columns in cid order.
        QList<ArchiveTables::Table> made;
        const QString name = QStringLiteral("schema_check");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir->archivePath());
            QVERIFY(db.open());
            // ESCAPE makes the underscore in 'sqlite\_%' literal, because in LIKE an underscore
            // matches any character. This leaves out only SQLite's own tables.
            QSqlQuery q(QStringLiteral("SELECT m.name, c.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS c "
                                       "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                       "ORDER BY m.rowid, c.cid"),
                        db);
            while (q.next()) {
                // The ORDER BY keeps each table's rows together, so a new Table starts whenever
                // the name changes. For example, the rows (tab_a,x), (tab_a,y), (tab_b,z) give two
                // tables.
                if (made.isEmpty() || made.constLast().name != q.value(0).toString())
                    made << ArchiveTables::Table{q.value(0).toString(), {}};
                made.last().columns << q.value(1).toString();
            }
        }
        // Called after the block, once db and q are destroyed; Qt warns if a connection is removed
        // while still in use.
        QSqlDatabase::removeDatabase(name);
        // Guards against an empty query making the comparisons below pass trivially.
        QVERIFY(made.size() > 20);
        // The schema's list must match the file's tables in count, order and column lists.
        QCOMPARE(ArchiveSchema::Tables().size(), made.size());
        for (qsizetype i = 0; i < made.size(); ++i) {
            QCOMPARE(ArchiveSchema::Tables().at(i).name, made.at(i).name);
            QCOMPARE(ArchiveSchema::Tables().at(i).columns, made.at(i).columns);
        }
    }

    // Names compare without regard to case, as SQLite compares them; more than the schema asks
    // for is no fault.
    void anArchiveOfTheSchemaIsComplete_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("as made") << QStringList();
        // SQLite renames only to a name that differs in more than case, hence the detour.
        QTest::newRow("names in capitals") << QStringList{"ALTER TABLE tab_note RENAME TO x",
                                                          "ALTER TABLE x RENAME TO TAB_NOTE",
                                                          "ALTER TABLE tab_contactAlarm RENAME COLUMN alarmDate TO x",
                                                          "ALTER TABLE tab_contactAlarm RENAME COLUMN x TO ALARMDATE",
                                                          "ALTER TABLE tab_pop3 RENAME COLUMN \"Message-ID\" TO x",
                                                          "ALTER TABLE tab_pop3 RENAME COLUMN x TO \"MESSAGE-id\""};
        // An extra column is tolerated.
        QTest::newRow("a column more") << QStringList{"ALTER TABLE tab_contactAlarm ADD COLUMN extra TEXT"};
    }
    void anArchiveOfTheSchemaIsComplete()
    {
        QFETCH(QStringList, statements);
        if (!statements.isEmpty())
            Change(m_dir->archivePath(), statements);
        // The preset text shows that IsIncomplete leaves the reason untouched when the file is
        // complete.
        QString why = QStringLiteral("untouched");
        QVERIFY(!ArchiveSchema::IsIncomplete(m_dir->archivePath(), &why));
        QCOMPARE(why, QStringLiteral("untouched"));
    }

    // Whichever table is gone, the file is refused and the message names it.
    void everyTableIsRequired()
    {
        // Each table is dropped in a separate archive file named after it, so exactly one table is
        // missing each time.
        for (const ArchiveTables::Table &required : ArchiveSchema::Tables()) {
            const QString &table = required.name;
            const QString path = m_dir->makeArchive(table + QStringLiteral(".QV"));
            Change(path, {QStringLiteral("DROP TABLE ") + table});
            QString why;
            QVERIFY2(ArchiveSchema::IsIncomplete(path, &why), qPrintable(table));
            QCOMPARE(why, QStringLiteral("Il file non è un archivio di Quorvanta completo: ") + path
                              + QStringLiteral(" (manca la tabella ") + table + QStringLiteral(")."));
        }
    }

    // A missing column is named with its table; several are listed as table.column, and past
    // three only the first are named.
    void messageNamesWhatIsMissing_data()
    {
        QTest::addColumn<QStringList>("statements");   // {"*"}: a file of another program
        QTest::addColumn<QString>("lacks");
        // The message order (tab_contactAlarm, then tab_task) differs from the order of the drops.
        QTest::newRow("two tables") << QStringList{"DROP TABLE tab_task", "DROP TABLE tab_contactAlarm"}
                                    << "mancano le tabelle tab_contactAlarm, tab_task";
        QTest::newRow("another program's file") << QStringList{"*"}
                                                << "mancano %1 tabelle, tra cui tab_option, tab_contactSource, tab_profession";
        QTest::newRow("a reminder's date dropped")
            << QStringList{"DROP INDEX ix_contactAlarm_due", "ALTER TABLE tab_contactAlarm DROP COLUMN alarmDate"}
            << "manca la colonna alarmDate della tabella tab_contactAlarm";
        QTest::newRow("a key renamed") << QStringList{"ALTER TABLE tab_contact RENAME COLUMN contactID TO id"}
                                       << "manca la colonna contactID della tabella tab_contact";
        QTest::newRow("a quoted name") << QStringList{"ALTER TABLE tab_pop3 RENAME COLUMN \"Message-ID\" TO MessageID"}
                                       << "manca la colonna Message-ID della tabella tab_pop3";
        QTest::newRow("columns of two tables")
            << QStringList{"ALTER TABLE tab_task RENAME COLUMN alarmOn TO alarm",
                           "ALTER TABLE tab_contactAlarm RENAME COLUMN result TO outcome"}
            << "mancano le colonne tab_contactAlarm.result, tab_task.alarmOn";
        // Four columns dropped: the message gives the count and names three, in an order other
        // than the order they were dropped.
        QTest::newRow("four columns") << QStringList{"ALTER TABLE tab_label DROP COLUMN margBottom",
                                                     "ALTER TABLE tab_label DROP COLUMN margTop",
                                                     "ALTER TABLE tab_label DROP COLUMN nCols",
                                                     "ALTER TABLE tab_label DROP COLUMN cellMargin"}
                                      << "mancano 4 colonne, tra cui tab_label.nCols, tab_label.cellMargin, tab_label.margTop";
        // A missing table and a missing column are joined with "; ".
        QTest::newRow("a table and a column")
            << QStringList{"DROP TABLE tab_note", "ALTER TABLE tab_email DROP COLUMN lastSend"}
            << "manca la tabella tab_note; manca la colonna lastSend della tabella tab_email";
    }
    void messageNamesWhatIsMissing()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, lacks);
        const QString path = m_dir->file(QStringLiteral("altro.QV"));
        // The "*" row builds a file from a script holding only a table named clienti, in place of
        // a changed archive.
        if (statements == QStringList{"*"}) {
            const QString script = m_dir->file(QStringLiteral("clienti.sql"));
            QFile sql(script);
            QVERIFY(sql.open(QIODevice::WriteOnly));
            sql.write("CREATE TABLE clienti (nome TEXT);\n");
            sql.close();
            ArchiveFile::CreateFromScripts(path, {script});
            lacks = lacks.arg(ArchiveSchema::Tables().size());
        } else {
            m_dir->makeArchive(QStringLiteral("altro.QV"));
            Change(path, statements);
        }
        QString why;
        QVERIFY(ArchiveSchema::IsIncomplete(path, &why));
        QCOMPARE(why, QStringLiteral("Il file non è un archivio di Quorvanta completo: ") + path + QStringLiteral(" (")
                          + lacks + QStringLiteral(")."));
    }

    // What cannot be read is not judged here: opening it says why.
    void unreadableFilesAreLeftToTheOpen_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("Questo non è un archivio.\n");
        // An empty content marks the locked-file case: a real archive held under an exclusive
        // lock.
        QTest::newRow("held by another program") << QByteArray();
    }
    void unreadableFilesAreLeftToTheOpen()
    {
        QFETCH(QByteArray, content);
        QString path = m_dir->file(QStringLiteral("note.QV"));
        std::optional<ArchiveLock> lock;
        if (content.isEmpty()) {
            path = m_dir->makeArchive(QStringLiteral("bloccato.QV"));
            lock.emplace(path, ArchiveLock::Exclusive);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Both files count as not incomplete, leaving the verdict to Open. The reason pointer is
        // left out, which shows it is optional.
        QVERIFY(!ArchiveSchema::IsIncomplete(path));
    }
};

QV_TEST(TestArchiveSchema)
#include "tst_ArchiveSchema.moc"
