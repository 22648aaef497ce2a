// The tables an archive must hold, and how a file that lacks some is described.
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
    ArchiveLock change(path, ArchiveLock::Reserved);
    for (const QString &sql : statements)
        change.exec(sql.toUtf8().constData());
    change.exec("COMMIT");
}

} // namespace

class TestArchiveSchema : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    void init() { m_dir.emplace(); }
    void cleanup() { m_dir.reset(); }

    // The very tables SQLite makes from the shipped schema, none left out.
    void tablesAreThoseTheSchemaMakes()
    {
        QStringList made;
        const QString name = QStringLiteral("schema_check");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir->archivePath());
            QVERIFY(db.open());
            QSqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                        db);
            while (q.next())
                made << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(name);
        QVERIFY(made.size() > 20);
        QCOMPARE(ArchiveSchema::Tables(), made);
    }

    void anArchiveOfTheSchemaIsComplete()
    {
        QString why = QStringLiteral("untouched");
        QVERIFY(!ArchiveSchema::IsIncomplete(m_dir->archivePath(), &why));
        QCOMPARE(why, QStringLiteral("untouched"));
    }

    // Whichever table is gone, the file is refused and the message names it.
    void everyTableIsRequired()
    {
        for (const QString &table : ArchiveSchema::Tables()) {
            const QString path = m_dir->makeArchive(table + QStringLiteral(".QV"));
            Change(path, {QStringLiteral("DROP TABLE ") + table});
            QString why;
            QVERIFY2(ArchiveSchema::IsIncomplete(path, &why), qPrintable(table));
            QCOMPARE(why, QStringLiteral("Il file non è un archivio di Quorvanta completo: ") + path
                              + QStringLiteral(" (manca la tabella ") + table + QStringLiteral(")."));
        }
    }

    void messageNamesTheFirstFewAndCountsTheRest_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("lacks");
        QTest::newRow("two") << QStringList{"tab_task", "tab_contactAlarm"}
                             << "mancano le tabelle tab_contactAlarm, tab_task";
        QTest::newRow("another program's file") << QStringList{"*"}
                                                << "mancano %1 tabelle, tra cui tab_option, tab_contactSource, tab_profession";
    }
    void messageNamesTheFirstFewAndCountsTheRest()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, lacks);
        const QString path = m_dir->file(QStringLiteral("altro.QV"));
        if (dropped == QStringList{"*"}) {
            const QString script = m_dir->file(QStringLiteral("clienti.sql"));
            QFile sql(script);
            QVERIFY(sql.open(QIODevice::WriteOnly));
            sql.write("CREATE TABLE clienti (nome TEXT);\n");
            sql.close();
            ArchiveFile::CreateFromScripts(path, {script});
            lacks = lacks.arg(ArchiveSchema::Tables().size());
        } else {
            m_dir->makeArchive(QStringLiteral("altro.QV"));
            QStringList drops;
            for (const QString &table : dropped)
                drops << QStringLiteral("DROP TABLE ") + table;
            Change(path, drops);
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
        QVERIFY(!ArchiveSchema::IsIncomplete(path));
    }
};

QV_TEST(TestArchiveSchema)
#include "tst_ArchiveSchema.moc"
