// The archives and the settings file that ship with the program: their tables and columns, the
// fixed rows every archive carries, and the rules the demo data must obey.
#include "QvTest.h"
#include "TestPaths.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Both archives come from the generated folder and the settings file from the data folder; every
// test here only reads them.
QString SampleArchive() { return TestPaths::GeneratedDir() + QStringLiteral("/quorvanta.QV"); }
QString EmptyArchive() { return TestPaths::GeneratedDir() + QStringLiteral("/vuoto.QV"); }
QString ShippedIni() { return TestPaths::DataDir() + QStringLiteral("/Quorvanta.ini"); }

// Opens an archive through its own named SQLite connection in read-only URI mode, so writes
// through it fail. The connection name includes the path, so two archives can be open at once. The
// destructor drops that connection.
class ReadOnlyArchive
{
public:
    explicit ReadOnlyArchive(const QString &path)
        : m_name(QStringLiteral("check-") + path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(QStringLiteral("file:") + path + QStringLiteral("?mode=ro"));
        // ok() is true only when the file exists and the connection opened; each test checks it
        // before running any query.
        m_ok = QFile::exists(path) && db.open();
    }
    ~ReadOnlyArchive() { QSqlDatabase::removeDatabase(m_name); }
    bool ok() const { return m_ok; }

    // Runs the statement and returns the first column of every row, in order. A failing statement
    // is logged and yields an empty list, so the caller's comparison fails instead of reading
    // garbage.
    QVariantList column(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(sql))
            qWarning() << sql << q.lastError().text();
        QVariantList values;
        while (q.next())
            values.append(q.value(0));
        return values;
    }
    // value takes the first row's first column, or an invalid QVariant when there is no row; count
    // turns that into a number, which is 0 for an invalid value.
    QVariant value(const QString &sql) const { return column(sql).value(0); }
    qint64 count(const QString &sql) const { return value(sql).toLongLong(); }

private:
    QString m_name;
    bool m_ok = false;
};

// Reads the expected table.column names from the source tree, one per line, skipping blank lines
// and lines starting with #. The # test runs on the untrimmed text, so only a # in the very first
// position marks a comment. Order matters, because the test compares whole lists.
QStringList expectedColumns()
{
    QFile file(TestPaths::Source(QStringLiteral("tests/data/archive_columns.txt")));
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList columns;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            columns.append(QString::fromUtf8(line.trimmed()));
    }
    return columns;
}

// Every date the program stores is zero-padded ISO text.
const QStringList kDateColumns = {
    QStringLiteral("tab_contact.dateIn"), QStringLiteral("tab_contact.lastModified"),
    QStringLiteral("tab_contactAlarm.alarmDate"), QStringLiteral("tab_contactMailingList.dateIn"),
    QStringLiteral("tab_email.creationDate"), QStringLiteral("tab_email.lastModified"),
    QStringLiteral("tab_eMailContact.dateSend"), QStringLiteral("tab_task.startDate"),
    QStringLiteral("tab_task.endDate"), QStringLiteral("tab_task.alarmDate"),
    QStringLiteral("tab_note.noteDate"), QStringLiteral("tab_productVersion.versionDate"),
    QStringLiteral("tab_sale.saleDate"),
};

} // namespace

class TestArchives : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each shape check runs once on the sample archive and once on the empty one; fixedRows reuses
    // the same data rows.
    void tablesAndColumns_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("sample") << SampleArchive();
        QTest::newRow("empty") << EmptyArchive();
    }
    void tablesAndColumns()
    {
        QFETCH(QString, path);
        ReadOnlyArchive db(path);
        QVERIFY2(db.ok(), qPrintable(path));
        // integrity_check returns the single row ok on a sound file; otherwise its first row
        // describes a problem and the comparison fails.
        QCOMPARE(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QStringList actual;
        // Lists each column of each table whose name starts with tab as table.column, ordered by
        // table name and then by column position. SQLite's LIKE ignores ASCII case, so a table
        // starting with TAB is listed too. Because the whole list is compared, an added, dropped
        // or reordered column fails.
        for (const QVariant &v : db.column(QStringLiteral(
                 "SELECT m.name || '.' || p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                 "WHERE m.type = 'table' AND m.name LIKE 'tab%' ORDER BY m.name, p.cid")))
            actual.append(v.toString());
        QCOMPARE(actual, expectedColumns());
    }

    void fixedRows_data() { tablesAndColumns_data(); }
    void fixedRows()
    {
        QFETCH(QString, path);
        ReadOnlyArchive db(path);
        QVERIFY(db.ok());
        // These fixed rows must be identical in both archives: exact counts for the lookup tables,
        // every province pointing at an existing region, and two provinces tied to specific region
        // codes.
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_ITProvince")), 107);
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_ITRegion")), 21);
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_ITProvince p WHERE NOT EXISTS "
                                         "(SELECT 1 FROM tab_ITRegion r WHERE r.IstatRegione = p.IstatRegione)")), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT IstatRegione FROM tab_ITProvince WHERE Sigla = 'BZ'")).toString(),
                 QStringLiteral("041"));
        QCOMPARE(db.value(QStringLiteral("SELECT IstatRegione FROM tab_ITProvince WHERE Sigla = 'TN'")).toString(),
                 QStringLiteral("042"));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM tab_country WHERE sigla = 'i'")).toInt(), 1);
        QVERIFY(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_country")) > 100);
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_taskStatus")), 5);
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_taskPriority")), 3);
        QVERIFY(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_saleType")) > 0);
        // The option is stored as text and converted, so a stored 10 passes as the number 10.
        QCOMPARE(db.value(QStringLiteral("SELECT option FROM tab_option WHERE code = 'MAXPERSONALFIELDS'")).toInt(), 10);
        const QString extra = db.value(QStringLiteral(
            "SELECT option FROM tab_option WHERE code = 'contactExtraFieldNames'")).toString();
        // The names are pipe-separated and end with a pipe, so six parts means the last part is
        // empty, as in a|b|c|d|e| giving a, b, c, d, e and an empty string.
        QCOMPARE(extra.split(QLatin1Char('|')).size(), 6);
        QVERIFY(extra.endsWith(QLatin1Char('|')));
    }

    // The empty archive still carries the fixed rows, but none of these tables may hold a single
    // row; the failure message names the table.
    void emptyArchiveHoldsNoBusinessData()
    {
        ReadOnlyArchive db(EmptyArchive());
        QVERIFY(db.ok());
        const QStringList tables = {
            QStringLiteral("tab_contact"), QStringLiteral("tab_contactSource"), QStringLiteral("tab_email"),
            QStringLiteral("tab_eMailContact"), QStringLiteral("tab_task"), QStringLiteral("tab_sale"),
            QStringLiteral("tab_mailingList"), QStringLiteral("tab_note"), QStringLiteral("tab_pop3")};
        for (const QString &table : tables)
            QVERIFY2(db.count(QStringLiteral("SELECT COUNT(*) FROM ") + table) == 0, qPrintable(table));
    }

    void demoDataObeysTheRules()
    {
        ReadOnlyArchive db(SampleArchive());
        QVERIFY(db.ok());
        // At least 50 contacts, so the rule checks below run over real data instead of passing on
        // empty tables.
        QVERIFY(db.count(QStringLiteral("SELECT COUNT(*) FROM tab_contact")) >= 50);
        // Each query counts the rows that break one rule, and each must return 0; a failure prints
        // the whole query. The alarm rules compare dates as text, which orders correctly only
        // because the dates are zero-padded ISO strings, as checked next.
        const QStringList zeroRows = {
            // every contact has an existing source
            QStringLiteral("SELECT COUNT(*) FROM tab_contact c WHERE NOT EXISTS "
                           "(SELECT 1 FROM tab_contactSource s WHERE s.contactSourceID = c.contactSourceID)"),
            QStringLiteral("SELECT COUNT(*) FROM tab_contact WHERE lastModified < dateIn"),
            // history rows name their contact's own address
            QStringLiteral("SELECT COUNT(*) FROM tab_eMailContact h JOIN tab_contact c ON c.contactID = h.contactID "
                           "WHERE h.eMailRecipient <> c.email"),
            QStringLiteral("SELECT COUNT(*) FROM tab_task WHERE status NOT IN (SELECT status FROM tab_taskStatus) "
                           "OR priority NOT IN (SELECT priority FROM tab_taskPriority)"),
            QStringLiteral("SELECT COUNT(*) FROM tab_task WHERE endDate < startDate"),
            // a reminder that is on lies in the future, or it would pop up at every start
            QStringLiteral("SELECT COUNT(*) FROM tab_contactAlarm WHERE alarmOn <> 0 AND alarmDate < '2027-01-01'"),
            QStringLiteral("SELECT COUNT(*) FROM tab_task WHERE alarmOn <> 0 AND alarmDate < '2027-01-01'"),
            QStringLiteral("SELECT COUNT(*) FROM tab_contactMailingList m WHERE NOT EXISTS "
                           "(SELECT 1 FROM tab_contact c WHERE c.contactID = m.contactID)"),
        };
        for (const QString &sql : zeroRows)
            QVERIFY2(db.count(sql) == 0, qPrintable(sql));

        // Every non-null value in each listed column must be exactly YYYY-MM-DD HH:MM:SS; a date
        // without a time, or a one-digit month, fails.
        const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        for (const QString &qualified : kDateColumns) {
            const QStringList parts = qualified.split(QLatin1Char('.'));
            // The qualified name is split at the dot into table and column to build SELECT column
            // FROM table WHERE column IS NOT NULL, so null dates are allowed.
            const QVariantList values = db.column(QStringLiteral("SELECT ") + parts[1] + QStringLiteral(" FROM ")
                                                  + parts[0] + QStringLiteral(" WHERE ") + parts[1]
                                                  + QStringLiteral(" IS NOT NULL"));
            for (const QVariant &v : values)
                QVERIFY2(iso.match(v.toString()).hasMatch(), qPrintable(qualified + QLatin1Char(' ') + v.toString()));
        }
    }

    // Every key=value line of the shipped settings file must fit the reader's limit. The listed
    // keys, matched without case, get the long limit and all other keys the short one. Section
    // headers have no =, so they are skipped along with lines starting with ;.
    void settingsFileFitsTheReadLimits()
    {
        QFile file(ShippedIni());
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList longKeys = {
            QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("firstPageNumber"),
            QStringLiteral("contactColumnsFieldNames"), QStringLiteral("contactColumnsFieldDescriptions"),
            QStringLiteral("contactColumnsLenght"), QStringLiteral("contactColumnsFieldAllNames"),
            QStringLiteral("contactColumnsFieldAllDescriptions")};
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0 || line.startsWith(QLatin1Char(';')))
                continue;
            const QString key = line.left(eq).trimmed();
            const int limit = longKeys.contains(key, Qt::CaseInsensitive) ? IniFile::MaxLongChars : IniFile::MaxChars;
            // The value is measured after trimming, so spaces around = do not count toward the
            // limit.
            QVERIFY2(line.mid(eq + 1).trimmed().size() <= limit, qPrintable(key));
        }
        // Reads one value back through IniFile itself, with the section and key the tests expect.
        QCOMPARE(IniFile::Read(ShippedIni(), QStringLiteral("setup"), QStringLiteral("dbfullpath")), QStringLiteral("quorvanta.QV"));
    }

    void contactColumnListsAgree()
    {
        // Reads a preferences key with the long limit and splits it at pipes. An empty value gives
        // one empty part, which the check on the first visible name catches.
        auto list = [](const char *key) {
            return IniFile::Read(ShippedIni(), QStringLiteral("preferences"), QString::fromLatin1(key), IniFile::MaxLongChars)
                .split(QLatin1Char('|'));
        };
        const QStringList all = list("contactColumnsFieldAllNames");
        const QStringList visible = list("contactColumnsFieldNames");
        // The three full lists must line up one to one (names, descriptions and widths), and so
        // must the visible names and their descriptions; every visible name must also appear in
        // the full list.
        QCOMPARE(list("contactColumnsFieldAllDescriptions").size(), all.size());
        QCOMPARE(list("contactColumnsLenght").size(), all.size());
        QCOMPARE(list("contactColumnsFieldDescriptions").size(), visible.size());
        QVERIFY(!visible.isEmpty() && !visible.first().isEmpty());
        for (const QString &name : visible)
            QVERIFY2(all.contains(name), qPrintable(name));
        for (const QString &width : list("contactColumnsLenght")) {
            bool ok = false;
            // ok makes a non-numeric width fail, and the > 0 test makes a zero or negative width
            // fail.
            QVERIFY2(width.toInt(&ok) > 0 && ok, qPrintable(width));
        }
        // Every selectable column is a column of the contact table or the source name the list joins.
        ReadOnlyArchive db(SampleArchive());
        QVERIFY(db.ok());
        QStringList contactColumns;
        for (const QVariant &v : db.column(QStringLiteral("SELECT name FROM pragma_table_info('tab_contact')")))
            contactColumns.append(v.toString());
        // Names are matched without case against tab_contact's columns; contactSource is the only
        // other name allowed.
        for (const QString &name : all)
            QVERIFY2(contactColumns.contains(name, Qt::CaseInsensitive) || name == QLatin1String("contactSource"),
                     qPrintable(name));
    }
};

QV_TEST(TestArchives)
#include "tst_Archives.moc"
