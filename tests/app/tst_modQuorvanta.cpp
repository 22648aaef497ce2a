/*
 * Tests the start-up module through the global state it fills. Each test gets a new program
 * directory from ProgramDirFixture and writes an ini file there, sometimes also altering the
 * archive. It then calls ReadSettings, Main or one of the archive readers. It checks the resulting
 * globals, Archive's path and open state, the files on disk, and the message boxes captured by
 * MsgBoxScript. Data-driven rows pair one ini line or one setup section with the expected global
 * value, or with the exact text the box must show. The fixture is built in init and destroyed in
 * cleanup, so every test function and every data row starts from a new one.
 */
#include "CommonDialogScript.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/frmMain.h"
#include "app/modQuorvanta.h"
#include "platform/AppExit.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaArchive.h"
#include "settings/modQuorvantaSettings.h"

#include <QDir>
#include <algorithm>
#include <sys/stat.h>
#include <optional>

namespace {

// Closing sentence of every "archive unusable" box; Missing, archiveThatIsNoArchive and
// archiveWithoutTheTables all expect it right after a "\r\n".
const QString kChooseArchive = QStringLiteral(
    "Usare il comando 'Apri archivio' del menu 'File' per selezionare un archivio di Quorvanta valido.");

// Builds the exact box text for a configured archive that does not exist. The data rows pass paths
// still holding %DIR%, which archivePath replaces in the fetched box text, e.g.
// Missing("%DIR%/perso.QV").
QString Missing(const QString &path)
{
    return QStringLiteral("ATTENZIONE: Il file archivio specificato: ") + path + QStringLiteral(" non esiste.\r\n")
         + kChooseArchive;
}

// The settings that ReadSettings sets, by key, as comparable text.
QString Setting(const QString &key)
{
    // Rebuilt on each call, so it reflects the globals at the moment of comparison. Booleans
    // become "on"/"off", and MaxContactResults joins the number with its flag, so "500 on" checks
    // both globals in one comparison.
    const QMap<QString, QString> all{
        {"xplook", gblnXPLook ? "on" : "off"},
        {"contactAutoRefresh", gblnContactAutoRefresh ? "on" : "off"},
        {"TestDoubles", QString::number(gbytTestDoubles)},
        {"emailname", gstrSenderName},
        {"smtp", gstrSmtpServer},
        {"MaxContactResults", QString::number(glngMaxContactResults) + (gblnMaxContactResultsOn ? " on" : " off")},
        {"ComModemPort", gstrComModemPort},
        {"ComModemPrefix", gstrComModemPrefix},
        {"orientation", gstrPrintOrientation},
        {"MarginLeft", gstrPrintMarginLeft},
        {"marginBottom", gstrPrintMarginBottom},
        {"header", gstrPrintHeader},
        {"firstPageNumber", gstrPrintFirstPageNumber},
    };
    // No data row expects "<unknown key>", so a mistyped key in a row fails instead of matching by
    // accident.
    return all.value(key, QStringLiteral("<unknown key>"));
}

// Emits the sections in the fixed order [preferences], [setup], [printer]; non-empty arguments
// must already end in "\n". Tests using the default setup expect m_dir->archivePath() to be the
// archive opened.
QString Ini(const QString &preferences, const QString &setup = QStringLiteral("dbfullpath=quorvanta.QV\n"),
            const QString &printer = QString())
{
    return QStringLiteral("[preferences]\n") + preferences + QStringLiteral("[setup]\n") + setup
         + QStringLiteral("[printer]\n") + printer;
}

} // namespace

class TestmodQuorvanta : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

    // Opens the archive itself and closes it again after the insert, so the following ReadSettings
    // starts with no archive open. The value travels as a bound parameter, which is how the Null
    // row of maxPersonalFields reaches the table.
    void putOption(const QString &code, const QVariant &value) const
    {
        Archive::Open(m_dir->archivePath());
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_option (code, option) VALUES (?, ?)"), {code, value});
        Archive::Close();
    }

private Q_SLOTS:
    // QtTest runs init and cleanup around every test function and every data row, so each row gets
    // its own directory.
    void init() { m_dir.emplace(); }
    void cleanup() { m_dir.reset(); }

    // Each row writes one line into one section. When expected starts with "Errore n° " it is the
    // exact box text of a failed ReadSettings; otherwise it is the global as rendered by Setting.
    // The rows expect key names to match regardless of letter case (EMAILNAME, marginLeft).
    void settingsValues_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");       // the key's line; empty: no such key
        QTest::addColumn<QString>("expected");   // the global, or the box text when ReadSettings fails

        // A 200-character smtp value; the row expects only its first 128 characters back.
        const QString v200(200, QLatin1Char('x'));
        // Any non-zero number counts as on (xplook=2), while an empty or absent line counts as off
        // and a word is a type error.
        QTest::newRow("xplook 1") << "preferences" << "xplook" << "xplook=1" << "on";
        QTest::newRow("xplook 2") << "preferences" << "xplook" << "xplook=2" << "on";
        QTest::newRow("xplook 0") << "preferences" << "xplook" << "xplook=0" << "off";
        QTest::newRow("xplook empty") << "preferences" << "xplook" << "xplook=" << "off";
        QTest::newRow("xplook missing") << "preferences" << "xplook" << "" << "off";
        QTest::newRow("xplook word")
            << "preferences" << "xplook" << "xplook=si"
            << "Errore n° 13 Tipo non corrispondente: [preferences] xplook=si\rIn ReadSettings";
        QTest::newRow("auto refresh") << "preferences" << "contactAutoRefresh" << "contactAutoRefresh=1" << "on";
        QTest::newRow("doubles") << "preferences" << "TestDoubles" << "TestDoubles=6" << "6";
        // TestDoubles holds a byte, so 256 overflows; mainEndsOnBadSetting shows -1 overflowing
        // the same way.
        QTest::newRow("doubles beyond a byte")
            << "preferences" << "TestDoubles" << "TestDoubles=256"
            << "Errore n° 6 Overflow: [preferences] TestDoubles=256\rIn ReadSettings";
        // Zero, empty or absent all give "0 off"; 2.5 rounds to 3 and turns the flag on; eleven
        // digits overflow.
        QTest::newRow("row limit") << "preferences" << "MaxContactResults" << "MaxContactResults=500" << "500 on";
        QTest::newRow("row limit missing") << "preferences" << "MaxContactResults" << "" << "0 off";
        QTest::newRow("row limit empty") << "preferences" << "MaxContactResults" << "MaxContactResults=" << "0 off";
        QTest::newRow("row limit zero") << "preferences" << "MaxContactResults" << "MaxContactResults=0" << "0 off";
        QTest::newRow("row limit decimal") << "preferences" << "MaxContactResults" << "MaxContactResults=2.5" << "3 on";
        QTest::newRow("row limit huge")
            << "preferences" << "MaxContactResults" << "MaxContactResults=99999999999"
            << "Errore n° 6 Overflow: [preferences] MaxContactResults=99999999999\rIn ReadSettings";
        QTest::newRow("row limit word")
            << "preferences" << "MaxContactResults" << "MaxContactResults=tutti"
            << "Errore n° 13 Tipo non corrispondente: [preferences] MaxContactResults=tutti\rIn ReadSettings";
        // ComModemPort falls back to "2" both when the key is absent and when its value is empty.
        QTest::newRow("modem port missing") << "preferences" << "ComModemPort" << "" << "2";
        QTest::newRow("modem port empty") << "preferences" << "ComModemPort" << "ComModemPort=" << "2";
        QTest::newRow("modem port") << "preferences" << "ComModemPort" << "ComModemPort=4" << "4";
        QTest::newRow("modem prefix") << "preferences" << "ComModemPrefix" << "ComModemPrefix=0," << "0,";
        QTest::newRow("sender name") << "preferences" << "emailname" << "EMAILNAME=Ufficio" << "Ufficio";
        QTest::newRow("200 characters read as 128") << "preferences" << "smtp" << "smtp=" + v200 << v200.left(128);
        // Printer defaults when absent: orientation and margins "0", firstPageNumber "1"; margins
        // keep the text as written, e.g. "1.5".
        QTest::newRow("orientation missing") << "printer" << "orientation" << "" << "0";
        QTest::newRow("margin as written") << "printer" << "MarginLeft" << "marginLeft=1.5" << "1.5";
        QTest::newRow("margin missing") << "printer" << "marginBottom" << "" << "0";
        QTest::newRow("first page missing") << "printer" << "firstPageNumber" << "" << "1";
        QTest::newRow("first page") << "printer" << "firstPageNumber" << "firstPageNumber=3" << "3";
        // Long values are cut, here a 1100-character header to its first 1023 characters.
        QTest::newRow("header of 1100 read as 1023")
            << "printer" << "header" << "header=" + QString(1100, QLatin1Char('h')) << QString(1023, QLatin1Char('h'));
    }

    void settingsValues()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // An empty line column means no line at all, not "key=", which separates the "missing"
        // rows from the "empty" ones.
        const QString entry = line.isEmpty() ? QString() : line + QLatin1Char('\n');
        // Printer rows keep the default setup, so an archive is still configured; all other rows
        // go into [preferences].
        m_dir->writeIni(section == QLatin1String("printer") ? Ini(QString(), QStringLiteral("dbfullpath=quorvanta.QV\n"), entry)
                                                           : Ini(entry));
        MsgBoxScript script;
        const bool ok = modQuorvanta::ReadSettings();
        // On failure ReadSettings returns false after one OK-only box with icon 0, and does not
        // itself mark the application as ending; Main does that.
        if (expected.startsWith(QStringLiteral("Errore n° "))) {
            QVERIFY(!ok);
            QCOMPARE(script.texts(), QStringList{expected});
            QCOMPARE(script.boxes().first().icon, 0);
            QCOMPARE(script.boxes().first().buttons, int(vbOKOnly));
            QVERIFY(!IsApplicationEnding());
            return;
        }
        QVERIFY(ok);
        QCOMPARE(script.texts(), QStringList());
        QCOMPARE(Setting(key), expected);
        // gstrIniFile must name the fixture's ini file whatever the row.
        QCOMPARE(gstrIniFile, m_dir->iniPath());
    }

    // archive is relative to the program directory; empty means nothing is opened and every path
    // global stays empty. Backslashes count as separators. A drive-letter path is joined onto the
    // program directory ("%DIR%/C:/dati/altro.QV") and so is missing. A directory counts as a
    // missing file. An empty value and a missing section both report "%DIR%/".
    void archivePath_data()
    {
        QTest::addColumn<QString>("setup");      // the [setup] section's lines; "<none>": no section
        QTest::addColumn<QString>("archive");    // the archive found, relative to the program's directory
        QTest::addColumn<QString>("box");        // %DIR% stands for the program's directory

        QTest::newRow("bare name") << "dbfullpath=quorvanta.QV" << "quorvanta.QV" << "";
        QTest::newRow("relative with backslash") << "dbfullpath=dati\\altro.QV" << "dati/altro.QV" << "";
        QTest::newRow("relative with slash") << "dbfullpath=dati/altro.QV" << "dati/altro.QV" << "";
        QTest::newRow("absolute") << "dbfullpath=%DIR%/dati/altro.QV" << "dati/altro.QV" << "";
        QTest::newRow("Windows drive names no file") << "dbfullpath=C:\\dati\\altro.QV" << ""
                                                     << Missing("%DIR%/C:/dati/altro.QV");
        QTest::newRow("missing file") << "dbfullpath=perso.QV" << "" << Missing("%DIR%/perso.QV");
        QTest::newRow("empty value") << "dbfullpath=" << "" << Missing("%DIR%/");
        QTest::newRow("no setup section") << "<none>" << "" << Missing("%DIR%/");
        QTest::newRow("a directory") << "dbfullpath=dati" << "" << Missing("%DIR%/dati");
    }

    void archivePath()
    {
        QFETCH(QString, setup);
        QFETCH(QString, archive);
        QFETCH(QString, box);
        // dati/altro.QV exists in every row, so the relative and absolute rows can find it.
        m_dir->makeArchive(QStringLiteral("dati/altro.QV"));
        const QString dir = m_dir->path();
        // Substituted in both setup (for the absolute row) and box, so both carry the real
        // temporary directory.
        setup.replace(QStringLiteral("%DIR%"), dir);
        box.replace(QStringLiteral("%DIR%"), dir);
        // Both branches write firstPageNumber=2, so the final check shows that printer settings
        // are read even when the archive fails.
        m_dir->writeIni(setup == QLatin1String("<none>")
                            ? QStringLiteral("[preferences]\n[printer]\nfirstPageNumber=2\n")
                            : Ini(QString(), setup + QLatin1Char('\n'), QStringLiteral("firstPageNumber=2\n")));
        MsgBoxScript script;
        // A missing or unusable archive is only a warning: ReadSettings still returns true.
        QVERIFY(modQuorvanta::ReadSettings());

        // The expected path always uses forward slashes, also for the backslash row.
        const QString expectedPath = archive.isEmpty() ? QString() : dir + QLatin1Char('/') + archive;
        QCOMPARE(gstrDbPath, expectedPath);
        QCOMPARE(gstrConnectionString, expectedPath);
        QCOMPARE(Archive::Path(), expectedPath);
        // 10 when an archive opens without a maxPersonalFields option, 0 when none opens.
        QCOMPARE(glngMaxPersonalFields, archive.isEmpty() ? 0 : 10);
        QCOMPARE(script.texts(), box.isEmpty() ? QStringList() : QStringList{box});
        if (!box.isEmpty())
            QCOMPARE(script.boxes().first().icon, int(vbCritical));
        QCOMPARE(gstrPrintFirstPageNumber, QStringLiteral("2"));   // read with or without an archive
    }

    // A read-only archive still opens (it can be consulted), with one warning in Italian.
    void readOnlyArchiveWarnsOnce()
    {
        m_dir->writeIni(Ini(QString()));
        // Makes Archive open read-only. The archive stays open as gstrDbPath, with exactly one
        // exclamation box.
        Archive::SetOpenReadOnlyForTests(true);
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(script.boxes().size(), 1);
        const MsgBoxCall box = script.boxes().first();
        QCOMPARE(box.icon, int(vbExclamation));
        QCOMPARE(box.text, QStringLiteral("ATTENZIONE: l'archivio ") + m_dir->archivePath()
                               + QStringLiteral(" è in sola lettura (il file o la sua cartella sono protetti da scrittura).\r\n"
                                                "Si può consultare, ma nessuna modifica potrà essere salvata."));
        QCOMPARE(gstrDbPath, m_dir->archivePath());
        QVERIFY(Archive::IsReadOnly());
    }

    // The start takes away what killed save-as runs and compactions left beside the archive (and
    // nothing else), and keeps an archive holding a POP3 password readable by its owner only.
    void startTidiesTheArchiveFile_data()
    {
        // A non-empty POP3 password must leave the archive at mode 0600; an empty one leaves the
        // 0644 set below.
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::newRow("password in a row") << "segreta" << 0600;
        QTest::newRow("no password") << "" << 0644;
    }
    void startTidiesTheArchiveFile()
    {
        QFETCH(QString, password);
        QFETCH(int, expected);
        // The inner scope ends the connection before Archive::Close, and the archive is closed
        // again before ReadSettings runs.
        Archive::Open(m_dir->archivePath());
        {
            ArchiveConnection cn;
            ArchiveExec(cn, QStringLiteral("INSERT INTO tab_eMailAccount (description, pop3Server, pop3Account, pop3Password) "
                                           "VALUES ('Ufficio', 'pop.example.it', 'anna', ?)"),
                        {password});
        }
        Archive::Close();
        const QByteArray archive = QFile::encodeName(m_dir->archivePath());
        // Set to 0644 first, so a 0600 result can only come from start-up narrowing the mode.
        QCOMPARE(::chmod(archive.constData(), 0644), 0);
        // Hidden ".name.compact" and ".name.copy-suffix" files and their "-journal" companions
        // must go. The lookalikes in others must stay: a ".compact.txt" suffix and a copy name
        // without the leading dot, beside the ini and the archive.
        const QStringList leftovers{QStringLiteral(".quorvanta.QV.compact"), QStringLiteral(".quorvanta.QV.compact-journal"),
                                    QStringLiteral(".nuova.QV.copy-1x2y3z"), QStringLiteral(".nuova.QV.copy-1x2y3z-journal")};
        const QStringList others{QStringLiteral(".quorvanta.QV.compact.txt"), QStringLiteral("nuova.QV.copy-1x2y3z"),
                                 QStringLiteral("Quorvanta.ini"), QStringLiteral("quorvanta.QV")};
        // Creates the four leftovers and the first two lookalikes; the archive already exists and
        // the ini is written below.
        for (const QString &name : leftovers + others.mid(0, 2)) {
            QFile file(m_dir->file(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("SQLite format 3");
        }
        m_dir->writeIni(Ini(QString()));
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(script.texts(), QStringList());
        QStringList expectedFiles = others;
        expectedFiles.sort();
        // Hidden entries are included and sorted by name, so exactly the four survivors, and
        // nothing else, may remain.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expectedFiles);
        struct stat st {};
        QCOMPARE(::stat(archive.constData(), &st), 0);
        // Only the permission bits are compared.
        QCOMPARE(int(st.st_mode & 0777), expected);
    }

    // A plain text file named .QV gives a critical box naming the file. The archive stays closed
    // with empty path globals, and ReadSettings still succeeds.
    void archiveThatIsNoArchive()
    {
        QFile text(m_dir->file(QStringLiteral("note.QV")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Questo non è un archivio.\n");
        text.close();
        m_dir->writeIni(Ini(QString(), QStringLiteral("dbfullpath=note.QV\n")));
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(script.boxes().size(), 1);
        const MsgBoxCall box = script.boxes().first();
        QCOMPARE(box.icon, int(vbCritical));
        QVERIFY2(box.text.startsWith(QStringLiteral("ATTENZIONE: ")) && box.text.contains(text.fileName())
                     && box.text.endsWith(QStringLiteral("\r\n") + kChooseArchive),
                 qPrintable(box.text));
        QVERIFY(gstrDbPath.isEmpty());
        QVERIFY(gstrConnectionString.isEmpty());
        QVERIFY(!Archive::IsOpen());
        QCOMPARE(glngMaxPersonalFields, 0);
    }

    // A file without one of the archive's tables or columns: start without an archive, as for
    // a damaged one, and say what it lacks.
    void archiveWithoutTheTables_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("lacks");
        // Each row removes a table, or a column, and gives the phrase the box must show in
        // parentheses.
        QTest::newRow("a table") << QStringList{"DROP TABLE tab_task"} << "manca la tabella tab_task";
        // The index goes first because SQLite refuses to drop a column that an index uses.
        QTest::newRow("a column") << QStringList{"DROP INDEX ix_contactAlarm_due",
                                                 "ALTER TABLE tab_contactAlarm DROP COLUMN alarmDate"}
                                  << "manca la colonna alarmDate della tabella tab_contactAlarm";
    }
    void archiveWithoutTheTables()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, lacks);
        {
            ArchiveLock change(m_dir->archivePath(), ArchiveLock::Reserved);
            for (const QString &sql : statements)
                change.exec(sql.toUtf8().constData());
            // The changes are committed before the lock's scope ends, so ReadSettings sees the
            // altered file.
            change.exec("COMMIT");
        }
        m_dir->writeIni(Ini(QString()));
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(script.texts(), QStringList{QStringLiteral("ATTENZIONE: Il file non è un archivio di Quorvanta completo: ")
                                             + m_dir->archivePath() + QStringLiteral(" (") + lacks + QStringLiteral(").\r\n")
                                             + kChooseArchive});
        QCOMPARE(script.boxes().first().icon, int(vbCritical));
        QVERIFY(gstrDbPath.isEmpty());
        QVERIFY(gstrConnectionString.isEmpty());
        QVERIFY(!Archive::IsOpen());
    }

    void maxPersonalFields_data()
    {
        // read is what GetMaxPersonalFields returns, and rows is glngMaxPersonalFields after
        // start-up. "5" reads 5 but rows becomes 10, while "25" stays 25. "12.5" rounds to 13, and
        // "30 campi" uses its leading 30. A non-number or Null reads 0 and a missing row reads -1,
        // both giving 10. A missing table gives 0 because the archive is refused.
        QTest::addColumn<QVariant>("option");   // "<no row>": no row; "<no table>": the read fails
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("rows");

        QTest::newRow("5") << QVariant(QStringLiteral("5")) << 5 << 10;
        QTest::newRow("25") << QVariant(QStringLiteral("25")) << 25 << 25;
        QTest::newRow("12.5 rounds up") << QVariant(QStringLiteral("12.5")) << 13 << 13;
        QTest::newRow("leading number") << QVariant(QStringLiteral("30 campi")) << 30 << 30;
        QTest::newRow("no number") << QVariant(QStringLiteral("molti")) << 0 << 10;
        QTest::newRow("Null") << QVariant() << 0 << 10;
        QTest::newRow("missing row") << QVariant(QStringLiteral("<no row>")) << -1 << 10;
        QTest::newRow("unreadable") << QVariant(QStringLiteral("<no table>")) << -1 << 0;
    }

    void maxPersonalFields()
    {
        QFETCH(QVariant, option);
        QFETCH(int, read);
        QFETCH(int, rows);
        const QString marker = option.toString();
        // Dropping tab_option makes start-up reject the archive as incomplete.
        if (marker == QLatin1String("<no table>")) {
            Archive::Open(m_dir->archivePath());
            ArchiveExec(ArchiveConnection(), QStringLiteral("DROP TABLE tab_option"));
            Archive::Close();
        } else if (marker != QLatin1String("<no row>")) {
            putOption(QStringLiteral("maxPersonalFields"), option);
        }
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(glngMaxPersonalFields, rows);
        // Called after ReadSettings. In the no-table case no archive is open, so this call shows
        // its own error box, hence two boxes.
        QCOMPARE(modQuorvanta::GetMaxPersonalFields(), read);
        if (marker == QLatin1String("<no table>")) {
            // Start-up refuses an archive without the table; the read then has no archive.
            QCOMPARE(script.boxes().size(), 2);
            QVERIFY(script.boxes().first().text.startsWith(QStringLiteral("ATTENZIONE: Il file non è un archivio di Quorvanta completo: ")));
            QVERIFY(script.boxes().last().text.startsWith(QStringLiteral("Error in GetMaxPersonalFields: ")));
            QCOMPARE(script.boxes().last().icon, int(vbCritical));
        } else {
            QCOMPARE(script.texts(), QStringList());
        }
    }

    void extraFields()
    {
        MsgBoxScript script;
        // Without an archive the reader returns empty text and shows one error box. The count
        // stays 1 at the end, so the later calls show nothing.
        QCOMPARE(modQuorvanta::ReadExtraFields(), QString());   // no archive open
        QCOMPARE(script.boxes().size(), 1);
        QVERIFY(script.boxes().first().text.startsWith(QStringLiteral("Error in ReadExtraFields: ")));

        m_dir->openArchive();
        QCOMPARE(modQuorvanta::ReadExtraFields(), QString());   // no row
        ArchiveExec(ArchiveConnection(), QStringLiteral("INSERT INTO tab_option (code, option) VALUES (?, ?)"),
                    {QStringLiteral("contactExtraFieldNames"), QVariant()});
        QCOMPARE(modQuorvanta::ReadExtraFields(), QString());   // Null
        ArchiveExec(ArchiveConnection(), QStringLiteral("UPDATE tab_option SET option = ? WHERE code = ?"),
                    {QStringLiteral("Settore||Agente|||"), QStringLiteral("contactExtraFieldNames")});
        // The stored list comes back verbatim, with its empty segments between the pipes kept.
        QCOMPARE(modQuorvanta::ReadExtraFields(), QStringLiteral("Settore||Agente|||"));
        QCOMPARE(script.boxes().size(), 1);
    }

    void contactIdFromEmail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint64>("id");

        // The expected ids 1 and 2 rely on the two inserts below being the first rows of
        // tab_contact. Letter case is ignored, a quote in the address is matched literally, and no
        // match gives -1.
        QTest::newRow("as stored") << "mario@example.com" << qint64(1);
        QTest::newRow("other letter case") << "MARIO@Example.COM" << qint64(1);
        QTest::newRow("with a quote") << "o'brien@example.ie" << qint64(2);
        QTest::newRow("nobody") << "nessuno@example.com" << qint64(-1);
        // An address built of quotes and OR matches no row, so the address is compared as a value.
        QTest::newRow("quote trick") << "x' OR '1'='1" << qint64(-1);
    }

    void contactIdFromEmail()
    {
        QFETCH(QString, address);
        QFETCH(qint64, id);
        m_dir->openArchive();
        for (const QString &email : {QStringLiteral("mario@example.com"), QStringLiteral("o'brien@example.ie")})
            ArchiveInsert(ArchiveConnection(), QStringLiteral("INSERT INTO tab_contact (contactSourceID, email) VALUES (0, ?)"),
                          {email});
        MsgBoxScript script;
        QCOMPARE(modQuorvanta::GetContactIDFromEmail(address), id);
        QCOMPARE(script.texts(), QStringList());
    }

    void contactIdFromEmailWithoutArchive()
    {
        MsgBoxScript script;
        QCOMPARE(modQuorvanta::GetContactIDFromEmail(QStringLiteral("mario@example.com")), qint64(-1));
        QCOMPARE(script.boxes().size(), 1);
        QVERIFY(script.boxes().first().text.startsWith(QStringLiteral("Error in GetContactIDFromEmail: ")));
        QCOMPARE(script.boxes().first().icon, int(vbCritical));
    }

    void columnLists()
    {
        const QString names = QStringLiteral("lastName|firstName");
        // 1100 widths, of which the getter must return the first 1023, as for the printer header.
        const QString widths(1100, QLatin1Char('9'));
        m_dir->writeIni(Ini(QStringLiteral("contactColumnsFieldNames=") + names + QStringLiteral("\ncontactColumnsLenght=")
                            + widths + QStringLiteral("\ncontactColumnsFieldAllNames=a|b\n")
                            + QStringLiteral("contactColumnsFieldAllDescriptions=A|B\n")));
        MsgBoxScript script;
        QVERIFY(modQuorvanta::ReadSettings());
        QCOMPARE(modQuorvanta::GetContactColumnsFieldNames(), names);
        QCOMPARE(modQuorvanta::GetContactColumnsWidth(), widths.left(1023));
        QCOMPARE(modQuorvanta::GetContactColumnsFieldAllNames(), QStringLiteral("a|b"));
        QCOMPARE(modQuorvanta::GetContactColumnsFieldAllDescription(), QStringLiteral("A|B"));
        // No contactColumnsFieldDescriptions key was written, so this getter yields empty text.
        QCOMPARE(modQuorvanta::GetContactColumnsFieldDescription(), QString());
        // Read again at every call: a list just written counts at once.
        m_dir->writeIni(Ini(QStringLiteral("contactColumnsFieldDescriptions=Cognome|Nome\n")));
        QCOMPARE(modQuorvanta::GetContactColumnsFieldDescription(), QStringLiteral("Cognome|Nome"));
        QCOMPARE(script.texts(), QStringList());
    }

    // Start-up names the archive in the caption before the list opens maximised inside: the
    // list's caption joins it, and when every window is closed the archive's caption is left.
    void mainCaptionNamesTheArchive_data()
    {
        // withList is the caption while the contact list is open; alone is the caption after every
        // form is unloaded. An empty withList marks the row where no archive opens and no list
        // appears.
        QTest::addColumn<QString>("dbfullpath");
        QTest::addColumn<QString>("withList");
        QTest::addColumn<QString>("alone");
        QTest::newRow("archive") << "quorvanta.QV"
                                 << " Quorvanta - [quorvanta.QV] - [Elenco contatti - nessun filtro applicato]"
                                 << " Quorvanta - [quorvanta.QV]";
        QTest::newRow("no archive, open cancelled") << "manca.QV" << "" << " Quorvanta - []";
    }
    void mainCaptionNamesTheArchive()
    {
        QFETCH(QString, dbfullpath);
        QFETCH(QString, withList);
        QFETCH(QString, alone);
        m_dir->writeIni(Ini(QString(), QStringLiteral("dbfullpath=") + dbfullpath + QLatin1Char('\n')));
        MsgBoxScript script;
        CommonDialogScript dialogs;
        if (withList.isEmpty()) {
            // Scripted answers in the order the prompts are expected. The final unexpected()
            // checks require that nothing beyond these appeared.
            script.answer(vbOK);       // the archive is missing
            dialogs.answerCancel();    // the open dialog of the load
        }
        // Main returns 0 and shows the main form even when the open dialog is cancelled.
        QCOMPARE(modQuorvanta::Main(), 0);
        QVERIFY(gfrmMain->isVisible());
        if (!withList.isEmpty())
            QCOMPARE(gfrmMain->windowTitle(), withList);
        Forms::unloadAll();
        // Runs the pending deferred deletions, so the closed windows are really gone before the
        // caption is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(gfrmMain->windowTitle(), alone);
        QCOMPARE(script.unexpected(), QStringList());
        QCOMPARE(dialogs.unexpected(), QStringList());
    }

    // Without an ini Main returns non-zero after one box with icon 0. It marks the application as
    // ending, creates no main form and leaves no top-level window visible.
    void mainEndsWithoutSettingsFile()
    {
        QFile::remove(m_dir->iniPath());
        MsgBoxScript script;
        QVERIFY(modQuorvanta::Main() != 0);
        QCOMPARE(script.texts(), QStringList{QStringLiteral(
                                     "Impossibile determinare la configurazione iniziale.\r\n"
                                     "Accertarsi della presenza del file .ini nella direcory di esecuzione del programma. ")});
        QCOMPARE(script.boxes().first().icon, 0);
        QVERIFY(IsApplicationEnding());
        QVERIFY(!gfrmMain);
        QVERIFY(QApplication::topLevelWidgets().isEmpty() || std::none_of(QApplication::topLevelWidgets().cbegin(),
                                                                          QApplication::topLevelWidgets().cend(),
                                                                          [](QWidget *w) { return w->isVisible(); }));
    }

    void mainEndsOnBadSetting()
    {
        // The same overflow that makes ReadSettings return false here makes Main end the program,
        // unlike settingsValues, where IsApplicationEnding stays false.
        m_dir->writeIni(Ini(QStringLiteral("TestDoubles=-1\n")));
        MsgBoxScript script;
        QVERIFY(modQuorvanta::Main() != 0);
        QCOMPARE(script.texts(),
                 QStringList{QStringLiteral("Errore n° 6 Overflow: [preferences] TestDoubles=-1\rIn ReadSettings")});
        QVERIFY(IsApplicationEnding());
        QVERIFY(!gfrmMain);
        QVERIFY(Forms::list().isEmpty());
    }
};

QV_TEST(TestmodQuorvanta)
#include "tst_modQuorvanta.moc"
