/*
 * Tests the File menu's archive commands (Save As, Open, Compact) and the Help commands by
 * clicking them on a fixture main window that holds a small archive. Each test function, and each
 * data row, gets a fresh MainWindowFixture from init and cleanup. Answers to file dialogs and
 * message boxes are queued on the fixture before the click, and the requests and boxes it recorded
 * are then compared with the expected Italian texts, icons and buttons. Many tests take a snapshot
 * of the folder first, to show that a refused or cancelled command leaves every file as it was. A
 * ProbeWindow shows which commands close the other windows.
 */
#include "DesktopRecorder.h"
#include "HelpCommandRows.h"
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "app/ArchiveCommands.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/ui/Form.h"
#include "settings/modQuorvantaArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QLocale>
#include <QUrl>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exact text of the box shown when Save As targets the working archive; the trailing space is part
// of the compared text.
const QString Warning = QStringLiteral("Attenzione: non è consentito salvare sull'archivio di lavoro! ");
// Sentence that ends a message when no archive is left open; the tests compare it against the end
// of the box text.
const QString NoArchive = QStringLiteral("Nessun archivio è aperto: usare il comando 'Apri archivio' del menu 'File' "
                                         "per selezionare un archivio di Quorvanta valido.");

// Any window of a later subsystem that the archive commands must close.
class ProbeWindow : public Form
{
    Q_OBJECT
public:
    // Registered under the name frmContactDoubles, so Forms::isLoaded on that name tells whether a
    // command closed it.
    ProbeWindow() : Form(QStringLiteral("frmContactDoubles")) {}
};

// Creates or overwrites a file in the test folder; a failed open records a failure through
// QVERIFY, which returns from this helper.
void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Because the file was opened with Truncate, an existing file ends up holding exactly these
    // bytes.
    file.write(content);
}

// Contacts with the texts that matter to a copy: quotes, accents, Nulls.
void AddContacts(int count)
{
    // The recursive CTE numbers rows from 1 to count, so count 3 inserts three rows. Row i gets
    // lastName "D'Angelo i" (the doubled quote is SQL's escape), the accented first name, email
    // c<i>@esempio.it and a 2000-character note of 'x' built by printf's '%.*c'. Columns not
    // listed are left to the table. Every row points at contact source 1.
    MainWindowFixture::exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO tab_contact (contactSourceID, lastName, firstName, email, note) "
                       "SELECT 1, 'D''Angelo ' || i, 'Niccolò', 'c' || i || '@esempio.it', printf('%.*c', 2000, 'x') FROM n"),
        {count});
}

} // namespace

// Each private slot runs against its own MainWindowFixture, held in m_fx.
class TestArchiveCommands : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;


private Q_SLOTS:
    // QtTest calls init before each test function (once per data row) and cleanup after it, so no
    // archive, window or queued answer carries over between runs.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    // Save a copy, open it, compact it: every row of the first archive arrives.
    void roundTripKeepsEveryRow()
    {
        // Adding 300 rows and deleting those with ids above 200 leaves 200 contacts plus the space
        // the deleted rows used. The compaction below needs that space to make the file smaller.
        AddContacts(300);
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_contact WHERE contactID > 200"));
        const QString copy = m_fx->dir.file(QStringLiteral("copia.QV"));
        // An existing file at the target that is not an archive; Save As must replace it, and no
        // box answer is queued for a question.
        WriteFile(copy, "an old file, replaced without a question");

        m_fx->main->show();   // as the program always has it: the captions below are the ones shown
        m_fx->dialogs.answerPath(copy);
        m_fx->click("mnuFile", "miFileSaveAs");
        // The last recorded dialog request is the one Save As opened.
        const CommonDialogRequest save = m_fx->dialogs.requests().constLast();
        QCOMPARE(save.kind, CommonDialogKind::Save);
        QCOMPARE(save.title, QStringLiteral("Salva Archivio Quorvanta..."));
        QCOMPARE(save.filter, ArchiveCommands::ArchiveFilter);
        QCOMPARE(Archive::Path(), m_fx->dir.archivePath());   // the copy is not opened

        // The probe window and the POP3 section are opened first, so the test can see Open close
        // the one and switch back to the standard bar.
        Forms::get<ProbeWindow>()->Show();
        m_fx->click("mnuTools", "miPOP3");
        m_fx->dialogs.answerPath(copy);
        m_fx->click("mnuFile", "miFileOpen");
        QCOMPARE(Archive::Path(), copy);
        // The global path must follow Archive::Path to the copy.
        QCOMPARE(gstrDbPath, copy);
        QVERIFY(!gstrConnectionString.isEmpty());
        // The contact list of the new archive is open, maximised: its caption joins the window's.
        QCOMPARE(m_fx->main->windowTitle(),
                 QStringLiteral(" Quorvanta - [copia.QV] - [Elenco contatti - nessun filtro applicato]"));
        QCOMPARE(m_fx->statusText(), QString());
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barStandard")});
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactDoubles")));
        QCOMPARE(glngMaxPersonalFields, 10);   // the archive has no row of its own
        // The copy holds the 200 rows left after the delete.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 200);

        // Size of the opened copy before compacting, compared with the size afterwards and with
        // the number shown in the completion box.
        const qint64 before = QFileInfo(copy).size();
        // Queued answers are used in order: Yes to the confirmation question, then OK to the
        // completion note.
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        Forms::get<ProbeWindow>()->Show();
        m_fx->click("mnuFile", "miFileCompactDB");
        // Exactly two boxes appear: the question and the completion note.
        QCOMPARE(m_fx->boxes.boxes().size(), 2);
        const MsgBoxCall question = m_fx->boxes.boxes().at(0);
        QCOMPARE(question.text, QStringLiteral("La seguente procedura consente di ottimizzare l'archivio corrente!\r\n"
                                               "E' consigliabile effettuare una copia dell'archivio prima di procedere.\r\n"
                                               "Archivio corrente: ")
                                    + copy + QStringLiteral("\r\nConfermi compattazione archivio?"));
        QCOMPARE(question.title, QStringLiteral("Compattazione archivio"));
        QCOMPARE(question.icon, int(vbQuestion));
        QCOMPARE(question.buttons, int(vbYesNo));
        QCOMPARE(question.defaultButton, 1);
        const qint64 after = QFileInfo(copy).size();
        QVERIFY(after < before);
        const MsgBoxCall done = m_fx->boxes.boxes().at(1);
        // The byte counts are formatted with the default QLocale, so the expected text follows the
        // digit grouping of the locale the test runs in.
        QCOMPARE(done.text, QStringLiteral("Compattazione archivio terminata!\r\nFile in byte prima della compattazione: ")
                                + QLocale().toString(before) + QStringLiteral("\r\nFile in byte dopo la compattazione: ")
                                + QLocale().toString(after));
        QCOMPARE(done.icon, int(vbInformation));
        QCOMPARE(done.title, QStringLiteral("Quorvanta"));
        // Compaction also closes the probe window.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactDoubles")));
        QCOMPARE(Archive::Path(), copy);
        // Delivers the pending deleteLater events so the closed windows are really gone; only then
        // does the caption drop the list's part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_fx->main->windowTitle(), QStringLiteral(" Quorvanta - [copia.QV]"));
        QCOMPARE(m_fx->statusText(), QString());
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 200);
        // Hidden is included so that dot-named leftovers would show up. The case-sensitive sort
        // puts "Quorvanta.ini" before "copia.QV" and "quorvanta.QV", because capitals sort first.
        QStringList files = QDir(m_fx->dir.path()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, QStringList({QStringLiteral("Quorvanta.ini"), QStringLiteral("copia.QV"), QStringLiteral("quorvanta.QV")}));
        m_fx->verifyNoUnexpected();
    }

    // After a compaction the list opened from the side bar paints: the section switch's lock on
    // the main window and the fill's lock on the grid nest. The caption still names the archive.
    void listAfterCompactionPaints()
    {
        // The contact source that AddContacts refers to with id 1.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Web')"));
        AddContacts(3);
        m_fx->main->SetArchiveCaption();   // as start-up does, before any child window
        m_fx->main->show();
        // A contact list is opened before compacting, so the compaction has a list window to
        // close.
        m_fx->click("barOutlook", "miListaContatti");
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileCompactDB");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactList")));
        QCOMPARE(m_fx->main->windowTitle(), QStringLiteral(" Quorvanta - [quorvanta.QV]"));

        // Reopening the list after the compaction is the case under test.
        m_fx->click("barOutlook", "miListaContatti");
        Form *list = Forms::find(QStringLiteral("frmContactList"));
        QVERIFY(list);
        auto *grid = list->findChild<QTableView *>(QStringLiteral("fpSpread1"));
        QVERIFY(grid);
        // Every widget from the main window down to the grid's viewport and header must have
        // updates enabled. If either nested lock were left set, the list would not paint. The
        // failure message names the widget's class.
        for (QWidget *w : {static_cast<QWidget *>(m_fx->main.get()), static_cast<QWidget *>(list), static_cast<QWidget *>(grid),
                           grid->viewport(), static_cast<QWidget *>(grid->horizontalHeader())})
            QVERIFY2(w->updatesEnabled(), qPrintable(w->metaObject()->className()));
        // The three contacts added above.
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(m_fx->main->windowTitle(),
                 QStringLiteral(" Quorvanta - [quorvanta.QV] - [Elenco contatti - nessun filtro applicato]"));
        m_fx->verifyNoUnexpected();
    }

    // Rows pair the stored option text with the expected glngMaxPersonalFields. A stored 25 gives
    // 25, while a stored 5 and a missing row both give 10.
    void openReadsPersonalFields_data()
    {
        QTest::addColumn<QString>("stored");   // "<none>": no row
        QTest::addColumn<int>("rows");
        QTest::newRow("25") << "25" << 25;
        QTest::newRow("5") << "5" << 10;
        QTest::newRow("no row") << "<none>" << 10;
    }
    void openReadsPersonalFields()
    {
        QFETCH(QString, stored);
        QFETCH(int, rows);
        // Archive::Open points the shared connection at the new file, so the option row is written
        // there. openArchive then returns to the working archive, so that OpenArchive really
        // switches files.
        const QString other = m_fx->dir.makeArchive(QStringLiteral("altro.QV"));
        Archive::Open(other);
        if (stored != QLatin1String("<none>"))
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('maxPersonalFields', ?)"), {stored});
        m_fx->dir.openArchive();
        m_fx->dialogs.answerPath(other);
        // Called directly instead of through the menu; the dialog answer above supplies the path.
        m_fx->main->OpenArchive();
        QCOMPARE(glngMaxPersonalFields, rows);
        m_fx->verifyNoUnexpected();
    }

    // Opening another archive tidies its folder as the start does: leftovers of killed runs go,
    // and an archive holding a POP3 password becomes its owner's only.
    void openTidiesTheArchiveFile()
    {
        // The archive sits in its own subfolder, so the listing below holds only the files this
        // test writes.
        const QString other = m_fx->dir.makeArchive(QStringLiteral("dati/altro.QV"));
        Archive::Open(other);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailAccount (description, pop3Password) VALUES ('Ufficio', 'segreta')"));
        m_fx->dir.openArchive();
        // Mode 0644 gives group and others read access, so the test can see Open take it away.
        QCOMPARE(::chmod(QFile::encodeName(other).constData(), 0644), 0);
        const QString folder = QFileInfo(other).absolutePath();
        // The three dot-named files carry the archive's name with .compact or .copy- suffixes and
        // must be removed. appunti.txt is unrelated and must stay.
        for (const char *name : {".altro.QV.compact", ".altro.QV.copy-9zz", ".altro.QV.copy-9zz-journal", "appunti.txt"})
            WriteFile(folder + QLatin1Char('/') + QLatin1String(name), "x");
        m_fx->dialogs.answerPath(other);
        m_fx->main->OpenArchive();
        QCOMPARE(Archive::Path(), other);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({QStringLiteral("altro.QV"), QStringLiteral("appunti.txt")}));
        // Once the user bits are masked out, only owner read and write may remain: no group or
        // other bits, so 0644 has become 0600.
        QCOMPARE(QFile::permissions(other) & ~QFileDevice::Permissions(0x0f00),   // bits of this user aside
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_fx->verifyNoUnexpected();
    }

    // Three ways of backing out: a cancelled Open dialog, a blank Save As path and a No to the
    // compaction question. Only two dialogs and one box are recorded, and the files, archive,
    // probe window and title stay as the fixture made them.
    void cancelChangesNothing()
    {
        Forms::get<ProbeWindow>()->Show();
        const auto files = m_fx->dir.snapshot();
        m_fx->dialogs.answerCancel();
        m_fx->click("mnuFile", "miFileOpen");
        // A path of only spaces counts as no answer: the snapshot check below requires that
        // nothing is written.
        m_fx->dialogs.answerPath(QStringLiteral("   "));
        m_fx->click("mnuFile", "miFileSaveAs");
        m_fx->boxes.answer(vbNo);
        m_fx->click("mnuFile", "miFileCompactDB");
        QCOMPARE(m_fx->dialogs.requests().size(), 2);
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QCOMPARE(m_fx->dir.snapshot(), files);
        QCOMPARE(Archive::Path(), m_fx->dir.archivePath());
        QCOMPARE(gstrDbPath, m_fx->dir.archivePath());
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactDoubles")));
        QCOMPARE(m_fx->main->windowTitle(), QStringLiteral("Quorvanta Tool"));
        m_fx->verifyNoUnexpected();
    }

    // Four names that all reach the working archive's file: its own name, a path through sub/.., a
    // symbolic link and a hard link. The hard link has a different name but the same file, so
    // comparing names alone would not catch it.
    void saveAsRefusesTheWorkingArchive_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("same path") << "quorvanta.QV";
        QTest::newRow("other spelling") << "sub/../quorvanta.QV";
        QTest::newRow("symbolic link") << "link.QV";
        QTest::newRow("hard link") << "hard.QV";
    }
    void saveAsRefusesTheWorkingArchive()
    {
        QFETCH(QString, target);
        AddContacts(5);
        // The folder is created so that "sub/../quorvanta.QV" resolves.
        QVERIFY(QDir(m_fx->dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(m_fx->dir.archivePath(), m_fx->dir.file(QStringLiteral("link.QV"))));
        // POSIX link returns 0 when the hard link was made.
        QCOMPARE(::link(QFile::encodeName(m_fx->dir.archivePath()).constData(),
                        QFile::encodeName(m_fx->dir.file(QStringLiteral("hard.QV"))).constData()), 0);
        const auto files = m_fx->dir.snapshot();
        m_fx->dialogs.answerPath(m_fx->dir.file(target));
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileSaveAs");
        // Exactly one box, the refusal, is shown.
        QCOMPARE(m_fx->boxes.texts(), QStringList{Warning});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        QCOMPARE(m_fx->boxes.boxes().constFirst().buttons, int(vbOKOnly));
        // Refusal writes nothing: the folder is unchanged file by file.
        QCOMPARE(m_fx->dir.snapshot(), files);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 5);
        m_fx->verifyNoUnexpected();
    }

    // Another file that differs from the archive's name only in letter case is another file.
    void saveAsNameDifferingInCase()
    {
        // A name that differs from the archive's only in case. Save As must write a real SQLite
        // copy there without showing any box.
        const QString target = m_fx->dir.file(QStringLiteral("QUORVANTA.qv"));
        m_fx->dialogs.answerPath(target);
        m_fx->click("mnuFile", "miFileSaveAs");
        QVERIFY(ArchiveFile::IsSqliteFile(target));
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    void saveAsIntoNoFolder_data()
    {
        QTest::addColumn<QString>("target");
        // Either the folder does not exist, or the path runs through Quorvanta.ini, a regular
        // file, as if it were a folder.
        QTest::newRow("missing folder") << "manca/copia.QV";
        QTest::newRow("through a file") << "Quorvanta.ini/copia.QV";
    }
    void saveAsIntoNoFolder()
    {
        QFETCH(QString, target);
        const auto files = m_fx->dir.snapshot();
        m_fx->dialogs.answerPath(m_fx->dir.file(target));
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileSaveAs");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall box = m_fx->boxes.boxes().constFirst();
        // Only the start and end of the text are checked, since the middle holds the folder path.
        // The prefix marks the command handler's error report.
        QVERIFY2(box.text.startsWith(QStringLiteral("Error in BarToolClick: La cartella")), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("non esiste.")), qPrintable(box.text));
        QCOMPARE(box.icon, int(vbCritical));
        QCOMPARE(m_fx->dir.snapshot(), files);
        QCOMPARE(Archive::Path(), m_fx->dir.archivePath());
    }

    // A file that is no archive changes nothing at all.
    void openRefusesANonArchive()
    {
        // The probe window and the POP3 section are set up so the test can show that a refused
        // file closes and switches nothing: both are still there below.
        Forms::get<ProbeWindow>()->Show();
        m_fx->click("mnuTools", "miPOP3");
        const auto files = m_fx->dir.snapshot();
        // The settings file serves as a file that is not an archive.
        m_fx->dialogs.answerPath(m_fx->dir.iniPath());
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileOpen");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall box = m_fx->boxes.boxes().constFirst();
        QVERIFY2(box.text.startsWith(QStringLiteral("Impossibile aprire l'archivio scelto.\r\nIl file ")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("non è un archivio di Quorvanta")), qPrintable(box.text));
        QCOMPARE(box.icon, int(vbExclamation));
        QCOMPARE(Archive::Path(), m_fx->dir.archivePath());
        QCOMPARE(gstrDbPath, m_fx->dir.archivePath());
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactDoubles")));
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barPop3")});
        QCOMPARE(m_fx->dir.snapshot(), files);
    }

    // An SQLite file without one of the archive's tables or columns is refused before anything
    // closes: the working archive, its windows and every file stay, the box names the file and
    // what it lacks, and the reminder check goes on in the working archive without a box.
    void openRefusesAFileWithoutTheTables_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("lacks");
        QTest::newRow("a table") << QStringList{"DROP TABLE tab_contactAlarm"} << "manca la tabella tab_contactAlarm";
        QTest::newRow("a column") << QStringList{"DROP INDEX ix_contactAlarm_due",
                                                 "ALTER TABLE tab_contactAlarm DROP COLUMN alarmDate"}
                                  << "manca la colonna alarmDate della tabella tab_contactAlarm";
    }
    void openRefusesAFileWithoutTheTables()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, lacks);
        AddContacts(3);
        const QString other = m_fx->dir.makeArchive(QStringLiteral("altro.QV"));
        {
            // The lock opens a connection of its own on the file. The statements run inside it,
            // COMMIT writes them, and the block's end releases the lock before Open runs.
            ArchiveLock change(other, ArchiveLock::Reserved);
            for (const QString &sql : statements)
                change.exec(sql.toUtf8().constData());
            change.exec("COMMIT");
        }
        Forms::get<ProbeWindow>()->Show();
        m_fx->click("mnuTools", "miPOP3");
        const auto files = m_fx->dir.snapshot();
        m_fx->dialogs.answerPath(other);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileOpen");
        QCOMPARE(m_fx->boxes.texts(),
                 QStringList{QStringLiteral("Impossibile aprire l'archivio scelto.\r\nIl file non è un archivio di Quorvanta "
                                            "completo: ")
                             + other + QStringLiteral(" (") + lacks + QStringLiteral(").")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        QCOMPARE(Archive::Path(), m_fx->dir.archivePath());
        QCOMPARE(gstrDbPath, m_fx->dir.archivePath());
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 3);
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactDoubles")));
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barPop3")});
        QCOMPARE(m_fx->dir.snapshot(), files);
        // After the refusal the reminder check still runs on the working archive. The box count
        // staying at one shows it added no box.
        m_fx->main->ContactAlarm();
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        m_fx->verifyNoUnexpected();
    }

    // A read-only archive opens, shows its list, and says once that nothing can be saved.
    void openAReadOnlyArchiveWarnsOnce()
    {
        const QString other = m_fx->dir.makeArchive(QStringLiteral("altro.QV"));
        // Makes the following archive open read-only, so the warning path is taken.
        Archive::SetOpenReadOnlyForTests(true);
        m_fx->dialogs.answerPath(other);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileOpen");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall box = m_fx->boxes.boxes().constFirst();
        QCOMPARE(box.icon, int(vbExclamation));
        // The warning names the opened file's path before "è in sola lettura".
        QVERIFY2(box.text.startsWith(QStringLiteral("ATTENZIONE: l'archivio ") + other + QStringLiteral(" è in sola lettura")),
                 qPrintable(box.text));
        QCOMPARE(Archive::Path(), other);
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactList")));
        QCOMPARE(m_fx->statusText(), QString());
        m_fx->verifyNoUnexpected();
    }

    // A locked archive: back to the archive in use, or honestly none when there was none.
    void openALockedArchive_data()
    {
        QTest::addColumn<bool>("hadArchive");
        QTest::newRow("archive in use") << true;
        QTest::newRow("no archive") << false;
    }
    void openALockedArchive()
    {
        QFETCH(bool, hadArchive);
        // With an archive in use, the refusal must return to it. Without one, the archive is
        // closed and its stored path cleared first.
        if (hadArchive) {
            AddContacts(3);
        } else {
            Archive::Close();
            modQuorvanta::SetArchivePath(QString());
        }
        const QString other = m_fx->dir.makeArchive(QStringLiteral("altro.QV"));
        // The exclusive lock is held until the test ends, so altro.QV cannot be opened.
        ArchiveLock lock(other, ArchiveLock::Exclusive);
        const auto files = m_fx->dir.snapshot();
        m_fx->dialogs.answerPath(other);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileOpen");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const QString text = m_fx->boxes.boxes().constFirst().text;
        QVERIFY2(text.startsWith(QStringLiteral("Impossibile aprire l'archivio scelto.\r\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("bloccato")), qPrintable(text));
        if (hadArchive) {
            // The message ends by naming the working archive, which stays open with its three
            // contacts.
            QVERIFY2(text.endsWith(QStringLiteral("\r\nL'archivio di lavoro resta ") + m_fx->dir.archivePath()), qPrintable(text));
            QCOMPARE(Archive::Path(), m_fx->dir.archivePath());
            QCOMPARE(gstrDbPath, m_fx->dir.archivePath());
            QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 3);
        } else {
            QVERIFY2(text.endsWith(QStringLiteral("\r\n") + NoArchive), qPrintable(text));
            QVERIFY(!Archive::IsOpen());
            QVERIFY(gstrConnectionString.isEmpty());
            // With no archive, the caption shows empty brackets.
            QCOMPARE(m_fx->main->windowTitle(), QStringLiteral(" Quorvanta - []"));
        }
        QCOMPARE(m_fx->statusText(), QString());
        QCOMPARE(m_fx->dir.snapshot(), files);
    }

    // Another program's lock: the archive stays as it was, and the user learns it is closed.
    void compactALockedArchive()
    {
        AddContacts(20);
        // Held in an optional so the lock can be released partway through, before the archive is
        // reopened to count its rows.
        std::optional<ArchiveLock> lock(std::in_place, m_fx->dir.archivePath(), ArchiveLock::Exclusive);
        const auto files = m_fx->dir.snapshot();
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuFile", "miFileCompactDB");
        QCOMPARE(m_fx->boxes.boxes().size(), 2);
        const MsgBoxCall error = m_fx->boxes.boxes().at(1);
        QVERIFY2(error.text.startsWith(QStringLiteral("Error in CompactDB: Impossibile compattare l'archivio: ")), qPrintable(error.text));
        // The failed compaction leaves no archive open: the text ends with NoArchive and the
        // connection string is empty.
        QVERIFY2(error.text.endsWith(QStringLiteral("\r\n") + NoArchive), qPrintable(error.text));
        QCOMPARE(error.icon, int(vbCritical));
        QCOMPARE(m_fx->statusText(), QString());
        QCOMPARE(m_fx->dir.snapshot(), files);
        QVERIFY(gstrConnectionString.isEmpty());
        lock.reset();
        m_fx->dir.openArchive();
        // All 20 rows are still in the file once the lock is gone.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contact")), 20);
        m_fx->verifyNoUnexpected();
    }

    // Without versioni.txt, a warning is shown and nothing is handed to the desktop. Once the file
    // exists, exactly its file URL is handed over.
    void helpVersions()
    {
        // Records what the commands hand to the desktop to open.
        DesktopRecorder desktop;
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuHelp", "miHelpVersions");
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("File di versione non disponibile.")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        QVERIFY(desktop.requests().isEmpty());

        WriteFile(m_fx->dir.file(QStringLiteral("versioni.txt")), "1.0\n");
        m_fx->click("mnuHelp", "miHelpVersions");
        QCOMPARE(desktop.urls(), QStringList{QUrl::fromLocalFile(m_fx->dir.file(QStringLiteral("versioni.txt"))).toString()});
        m_fx->verifyNoUnexpected();
    }

    void helpPages()
    {
        QVERIFY(QDir(m_fx->dir.path()).mkpath(QStringLiteral("help/quorvanta")));
        const QString manual = m_fx->dir.file(QStringLiteral("help/quorvanta/1.html"));
        WriteFile(manual, "<html></html>");
        WriteFile(ArchiveCommands::SupportPage(), "<html></html>");
        DesktopRecorder desktop;
        m_fx->click("mnuHelp", "miHelpManual");
        m_fx->click("mnuHelp", "miHelpWebSupport");
        QCOMPARE(desktop.urls(), QStringList({QUrl::fromLocalFile(manual).toString(),
                                              QUrl::fromLocalFile(ArchiveCommands::SupportPage()).toString()}));
        QVERIFY(ArchiveCommands::SupportPage().startsWith(m_fx->dir.path() + QStringLiteral("/help/quorvanta/")));
        m_fx->verifyNoUnexpected();
    }

    // Without the help folder each help page is reported missing, not blamed on the desktop,
    // and nothing is handed to it.
    void helpPageMissing_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("warning");
        // %1 is replaced with the program folder. These texts separate their lines with \r alone,
        // not \r\n.
        QTest::newRow("manual") << "miHelpManual"
                                << "Impossibile aprire la guida.\rPagine della guida non trovate in %1/help/quorvanta";
        QTest::newRow("web support") << "miHelpWebSupport"
                                     << "Impossibile aprire la pagina del supporto Web.\r"
                                        "Pagina non trovata: %1/help/quorvanta/supporto.html";
    }
    void helpPageMissing()
    {
        QFETCH(QString, tool);
        QFETCH(QString, warning);
        DesktopRecorder desktop;
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuHelp", tool.toLatin1().constData());
        QCOMPARE(m_fx->boxes.texts(), QStringList{warning.arg(m_fx->dir.path())});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        QVERIFY(desktop.requests().isEmpty());
        m_fx->verifyNoUnexpected();
    }

    // A desktop with nothing to open files or addresses: each help command says so instead of
    // doing nothing, naming only what exists (the shipped page), never a help file that is not
    // there. The real desktop's opener: TestMainWindowOnScreen.
    void helpWithoutOpener_data() { HelpCommandRows::Add(); }
    // Each row comes from HelpCommandRows and names the command, what it opens and the page file.
    void helpWithoutOpener()
    {
        QFETCH(QString, tool);
        QFETCH(QString, what);
        QFETCH(QString, file);
        // The page is written so the failure comes from the opener and not from a missing page.
        QVERIFY(HelpCommandRows::WritePage(m_fx->dir.file(file)));
        // Constructed with false, the recorder still records the one request. The command then
        // shows its warning naming the page.
        DesktopRecorder nothingOpens(false);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuHelp", tool.toLatin1().constData());
        QCOMPARE(nothingOpens.requests().size(), 1);
        QCOMPARE(m_fx->boxes.texts(), QStringList{HelpCommandRows::Warning(what, m_fx->dir.file(file))});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        m_fx->verifyNoUnexpected();
    }
};

QV_TEST(TestArchiveCommands)
#include "tst_ArchiveCommands.moc"
