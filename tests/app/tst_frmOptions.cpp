/*
 * Tests the options window: what it shows at load, what OK writes to the settings file and to the
 * matching globals, how over-long values are refused, where the SMTP password goes and that
 * closing without OK changes nothing. init builds a fresh program directory from kIni, opens its
 * archive, resets every global the window reads and installs a SecretStore hook that logs each
 * request in m_store and answers with m_storeAnswer. Message boxes and file dialogs are scripted:
 * a test queues its answers before the click that raises them. cleanup then fails the test if any
 * box or dialog appeared without a queued answer.
 */
#include "CommonDialogScript.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/SmtpPassword.h"
#include "app/frmMain.h"
#include "app/frmOptions.h"
#include "app/modQuorvanta.h"
#include "platform/ArchiveQuery.h"
#include "platform/IniFile.h"
#include "platform/SecretStore.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <optional>

namespace {
// The baseline holds every key the window writes. ComModemPort=2 matches the global set in init,
// so tests where a value is refused expect "2" to stay, and dbfullpath is the path the archive-box
// tests expect to keep.
const QString kIni = QStringLiteral("[preferences]\n"
                                    "xplook=0\n"
                                    "smtp=\n"
                                    "smtpUser=\n"
                                    "smtpPwd=\n"
                                    "ComModemPort=2\n"
                                    "ComModemPrefix=\n"
                                    "Pop3AttachDir=\n"
                                    "[setup]\n"
                                    "dbfullpath=quorvanta.QV\n"
                                    "[printer]\n");

// The global each [preferences] text key of the window sets along with the file.
QString *globalOf(const QString &key)
{
    if (key == QLatin1String("smtp"))
        return &gstrSmtpServer;
    if (key == QLatin1String("smtpUser"))
        return &gstrSmtpUser;
    if (key == QLatin1String("ComModemPort"))
        return &gstrComModemPort;
    if (key == QLatin1String("ComModemPrefix"))
        return &gstrComModemPrefix;
    if (key == QLatin1String("Pop3AttachDir"))
        return &gstrPop3AttachDir;
    // storedText dereferences the result without a check, so every key in its data rows must be
    // one of the five above.
    return nullptr;
}
} // namespace

class TestfrmOptions : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    std::optional<MsgBoxScript> m_boxes;
    std::optional<CommonDialogScript> m_dialogs;
    // What the secret store was asked ("write smtpPwd <secret>") and how it answers.
    QStringList m_store;
    // Read by the hook at each call, so a test can change the answer after init and before opening
    // the window.
    SecretStore::Status m_storeAnswer = SecretStore::Status::Ok;

    // Tests set globals or rewrite the file first and then call this, so the values on screen come
    // from what was set before the call.
    frmOptions *open() { return Forms::get<frmOptions>(); }

    template <class T>
    static T *control(frmOptions *form, const QString &name)
    {
        // qFatal stops the run at once, so no null control is ever handed back to a test.
        T *found = form->findChild<T *>(name);
        if (!found)
            qFatal("control %s missing", qPrintable(name));
        return found;
    }
    static QLineEdit *box(frmOptions *form, const QString &name) { return control<QLineEdit>(form, name); }
    static void click(frmOptions *form, const QString &name) { control<QPushButton>(form, name)->click(); }

    QString read(const QString &section, const QString &key) const
    {
        return IniFile::Read(m_dir->iniPath(), section, key);
    }
    // Raw text lets tests check exact spelling, such as the "[SETUP]" header, and that the
    // password never appears anywhere in the file; an unreadable file gives an empty string.
    QString iniText() const
    {
        QFile file(m_dir->iniPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void init()
    {
        // The directory and archive come first, because gstrIniFile is then pointed at this
        // directory's file.
        m_dir.emplace(kIni);
        m_dir->openArchive();
        m_boxes.emplace();
        m_dialogs.emplace();
        gstrIniFile = m_dir->iniPath();
        gblnXPLook = false;
        gblnContactAutoRefresh = false;
        gbytTestDoubles = 0;
        gstrSmtpServer.clear();
        gstrSmtpUser.clear();
        gstrSmtpPassword.clear();
        gstrComModemPort = QStringLiteral("2");
        gstrComModemPrefix.clear();
        gstrPop3AttachDir.clear();
        // No main window means OK has no command bar to switch, except in the one test that sets
        // one.
        modQuorvanta::SetMainWindow(nullptr);
        m_store.clear();
        m_storeAnswer = SecretStore::Status::Ok;
        // Each request is logged as "operation key secret", leaving out the secret when it is
        // empty, e.g. "write smtpPwd s3gr3t0". With an Ok answer a read becomes NotFound, so a
        // load finds no stored password while writes succeed; AccessDenied also carries a
        // description for the error box.
        SecretStore::SetHook([this](const QString &operation, const QString &key, const QString &secret) {
            m_store << operation + QLatin1Char(' ') + key + (secret.isEmpty() ? QString() : QLatin1Char(' ') + secret);
            SecretStore::Result r;
            r.status = m_storeAnswer;
            if (m_storeAnswer == SecretStore::Status::Ok && operation == QLatin1String("read"))
                r.status = SecretStore::Status::NotFound;
            if (m_storeAnswer == SecretStore::Status::AccessDenied)
                r.description = QStringLiteral("Accesso al portachiavi negato.");
            return r;
        });
        // Reset runs after the hook is installed, so any later SmtpPassword::Load talks to this
        // test's hook.
        SmtpPassword::Reset();
    }

    void cleanup()
    {
        Forms::unloadAll(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The lists are read before the scripts are reset, because reset destroys them; the check
        // comes last so every step of cleanup still runs when it fails.
        const QStringList unexpected = m_boxes->unexpected() + m_dialogs->unexpected();
        m_boxes.reset();
        m_dialogs.reset();
        modQuorvanta::SetMainWindow(nullptr);
        m_dir.reset();   // also puts back the tests' "no secret store"
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void loadShowsSettingsFileAndGlobals()
    {
        // Section and key names are written in mixed case, so the expected values below require
        // case-insensitive lookups; smtpPwd is empty, so the password box must show the global
        // instead.
        m_dir->writeIni(QStringLiteral("[Preferences]\nSMTP=mail.example.org\nsmtpuser=mario\nsmtpPwd=\n"
                                       "[SETUP]\ndbfullpath=archivi/altro.QV\n"));
        gblnXPLook = true;
        gblnContactAutoRefresh = true;
        // 6 holds both flags, 2 for e-mail and 4 for name, so both boxes must be checked.
        gbytTestDoubles = 6;
        gstrSmtpPassword = QStringLiteral("dal portachiavi");
        gstrComModemPort = QStringLiteral("3");
        gstrComModemPrefix = QStringLiteral("0");
        gstrPop3AttachDir = QStringLiteral("/srv/allegati");

        frmOptions *form = open();
        QCOMPARE(control<QTabWidget>(form, "tabOptions")->currentIndex(), 0);
        QVERIFY(control<QRadioButton>(form, "optStileXP")->isChecked());
        QVERIFY(control<QCheckBox>(form, "chkContactAutoRefresh")->isChecked());
        QVERIFY(control<QCheckBox>(form, "chkTestDoublesEmail")->isChecked());
        QVERIFY(control<QCheckBox>(form, "chkTestDoublesName")->isChecked());
        QCOMPARE(box(form, "txtSMTP")->text(), QStringLiteral("mail.example.org"));
        QCOMPARE(box(form, "txtSMTPuser")->text(), QStringLiteral("mario"));
        QCOMPARE(box(form, "txtSMTPpwd")->text(), QStringLiteral("dal portachiavi"));
        QCOMPARE(box(form, "txtDefaultDb")->text(), QStringLiteral("archivi/altro.QV"));
        QCOMPARE(box(form, "txtComModemPort")->text(), QStringLiteral("3"));
        QCOMPARE(box(form, "txtComModemPrefix")->text(), QStringLiteral("0"));
        QCOMPARE(box(form, "txtPop3AttachDir")->text(), QStringLiteral("/srv/allegati"));
        QVERIFY(control<QRadioButton>(form, "optStileNormale")->isChecked() == false);
    }

    void emptySmtpShowsExampleOnly()
    {
        frmOptions *form = open();
        QLineEdit *smtp = box(form, "txtSMTP");
        QVERIFY(smtp->text().isEmpty());
        QVERIFY(!smtp->placeholderText().isEmpty());
        QVERIFY(control<QRadioButton>(form, "optStileNormale")->isChecked());
        // The field is left empty, so OK runs with the placeholder visible but no text in the box.
        click(form, "cmdOK");
        // An empty setting selects the mail exchanger look-up: the example must not replace it.
        QVERIFY(iniText().contains(QStringLiteral("\nsmtp=\n")));
        QCOMPARE(read("preferences", "smtp"), QString());
        QVERIFY(gstrSmtpServer.isEmpty());
    }

    // Only the exact values 0, 2, 4 and 6 tick boxes. Any other stored byte, even 7, which
    // contains both flags, leaves both unchecked, so load matches whole values and not single
    // bits.
    void testDoublesBoxesAtLoad_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("name");
        QTest::newRow("0") << 0 << false << false;
        QTest::newRow("2") << 2 << true << false;
        QTest::newRow("4") << 4 << false << true;
        QTest::newRow("6") << 6 << true << true;
        QTest::newRow("1: unknown") << 1 << false << false;
        QTest::newRow("7: unknown") << 7 << false << false;
        QTest::newRow("255: unknown") << 255 << false << false;
    }
    void testDoublesBoxesAtLoad()
    {
        QFETCH(int, stored);
        QFETCH(bool, email);
        QFETCH(bool, name);
        gbytTestDoubles = quint8(stored);
        frmOptions *form = open();
        QCOMPARE(control<QCheckBox>(form, "chkTestDoublesEmail")->isChecked(), email);
        QCOMPARE(control<QCheckBox>(form, "chkTestDoublesName")->isChecked(), name);
    }

    void okWritesEveryKey()
    {
        frmOptions *form = open();
        // Only the name box is checked, so TestDoubles must come out as 4.
        control<QRadioButton>(form, "optStileXP")->setChecked(true);
        control<QCheckBox>(form, "chkContactAutoRefresh")->setChecked(true);
        control<QCheckBox>(form, "chkTestDoublesName")->setChecked(true);
        box(form, "txtSMTP")->setText(QStringLiteral("smtp.example.org"));
        box(form, "txtSMTPuser")->setText(QStringLiteral("mario"));
        box(form, "txtSMTPpwd")->setText(QStringLiteral("s3gr3t0"));
        box(form, "txtDefaultDb")->setText(QStringLiteral("archivi/altro.QV"));
        box(form, "txtComModemPort")->setText(QStringLiteral("4"));
        box(form, "txtComModemPrefix")->setText(QStringLiteral("0"));
        box(form, "txtPop3AttachDir")->setText(QStringLiteral("/srv/allegati"));
        click(form, "cmdOK");

        // Each key is read back from [preferences] and compared with its global below, proving OK
        // writes the file and the globals together.
        const QList<std::pair<QString, QString>> expected = {
            {"xplook", "1"}, {"contactAutoRefresh", "1"}, {"TestDoubles", "4"}, {"smtp", "smtp.example.org"},
            {"smtpUser", "mario"}, {"ComModemPort", "4"}, {"ComModemPrefix", "0"}, {"Pop3AttachDir", "/srv/allegati"}};
        for (const auto &[key, value] : expected)
            QCOMPARE(read("preferences", key), value);
        QCOMPARE(read("setup", "dbfullpath"), QStringLiteral("archivi/altro.QV"));
        QVERIFY(gblnXPLook);
        QVERIFY(gblnContactAutoRefresh);
        QCOMPARE(gbytTestDoubles, quint8(4));
        QCOMPARE(gstrSmtpServer, QStringLiteral("smtp.example.org"));
        QCOMPARE(gstrSmtpUser, QStringLiteral("mario"));
        QCOMPARE(gstrComModemPort, QStringLiteral("4"));
        QCOMPARE(gstrComModemPrefix, QStringLiteral("0"));
        QCOMPARE(gstrPop3AttachDir, QStringLiteral("/srv/allegati"));
        // A successful OK also unloads the window.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmOptions")));
    }

    // For the port, text whose leading number is above zero is kept exactly as typed ("3", "3a",
    // "0.5", "1e-3"). Text with no leading number, or one at or below zero ("COM3", "abc", "",
    // "0", "-1"), keeps the stored "2" in both the file and the global. The prefix and folder rows
    // show that blank text is stored as empty.
    void storedText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("port COM3") << "txtComModemPort" << "COM3" << "ComModemPort" << "2";
        QTest::newRow("port 0") << "txtComModemPort" << "0" << "ComModemPort" << "2";
        QTest::newRow("port -1") << "txtComModemPort" << "-1" << "ComModemPort" << "2";
        QTest::newRow("port empty") << "txtComModemPort" << "" << "ComModemPort" << "2";
        QTest::newRow("port abc") << "txtComModemPort" << "abc" << "ComModemPort" << "2";
        QTest::newRow("port 3") << "txtComModemPort" << "3" << "ComModemPort" << "3";
        QTest::newRow("port 3a") << "txtComModemPort" << "3a" << "ComModemPort" << "3a";
        QTest::newRow("port 0.5") << "txtComModemPort" << "0.5" << "ComModemPort" << "0.5";
        QTest::newRow("port 1e-3") << "txtComModemPort" << "1e-3" << "ComModemPort" << "1e-3";
        QTest::newRow("prefix blanks") << "txtComModemPrefix" << "   " << "ComModemPrefix" << "";
        QTest::newRow("prefix 0") << "txtComModemPrefix" << "0" << "ComModemPrefix" << "0";
        QTest::newRow("folder blanks") << "txtPop3AttachDir" << "  " << "Pop3AttachDir" << "";
        QTest::newRow("user empty") << "txtSMTPuser" << "" << "smtpUser" << "";
        QTest::newRow("host typed") << "txtSMTP" << "10.0.0.25" << "smtp" << "10.0.0.25";
    }
    void storedText()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        frmOptions *form = open();
        box(form, field)->setText(typed);
        click(form, "cmdOK");
        QCOMPARE(read("preferences", key), stored);
        // The global has to match the file as well, so a refused port also leaves gstrComModemPort
        // at "2".
        QCOMPARE(*globalOf(key), stored);
    }

    void testDoublesStored_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("neither") << false << false << "0";
        QTest::newRow("e-mail") << true << false << "2";
        QTest::newRow("name") << false << true << "4";
        QTest::newRow("both") << true << true << "6";
    }
    void testDoublesStored()
    {
        QFETCH(bool, email);
        QFETCH(bool, name);
        QFETCH(QString, stored);
        // Starting from 6, both boxes begin checked, so each row also proves that unchecking
        // clears its flag.
        gbytTestDoubles = 6;
        frmOptions *form = open();
        control<QCheckBox>(form, "chkTestDoublesEmail")->setChecked(email);
        control<QCheckBox>(form, "chkTestDoublesName")->setChecked(name);
        click(form, "cmdOK");
        QCOMPARE(read("preferences", "TestDoubles"), stored);
        QCOMPARE(int(gbytTestDoubles), stored.toInt());
    }

    void defaultArchiveWrittenOnlyWhenGiven()
    {
        // The rewritten file has no [setup] section. With an empty box, OK must not create
        // dbfullpath at all; once a path is given it goes under a new "[SETUP]" header.
        m_dir->writeIni(QStringLiteral("[preferences]\n"));
        frmOptions *form = open();
        QVERIFY(box(form, "txtDefaultDb")->text().isEmpty());
        click(form, "cmdOK");
        QVERIFY(!iniText().contains(QStringLiteral("dbfullpath"), Qt::CaseInsensitive));

        m_dir->writeIni(QStringLiteral("[preferences]\n"));
        form = open();
        box(form, "txtDefaultDb")->setText(QStringLiteral("nuovo.QV"));
        click(form, "cmdOK");
        QVERIFY(iniText().contains(QStringLiteral("[SETUP]\ndbfullpath=nuovo.QV")));
    }

    void emptiedArchiveBoxKeepsStoredPath()
    {
        frmOptions *form = open();
        // The box shows the baseline path; emptying it must leave that path in the file rather
        // than erase it.
        QCOMPARE(box(form, "txtDefaultDb")->text(), QStringLiteral("quorvanta.QV"));
        box(form, "txtDefaultDb")->clear();
        click(form, "cmdOK");
        QCOMPARE(read("setup", "dbfullpath"), QStringLiteral("quorvanta.QV"));
    }

    void tooLongRefusedWritingNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // "/srv/" is 5 characters, plus 124 makes 129, one above the 128 limit that the message
        // must name.
        const QString long129 = QStringLiteral("/srv/") + QString(124, QLatin1Char('a'));
        QTest::newRow("archive") << "txtDefaultDb" << long129;
        QTest::newRow("attachment folder") << "txtPop3AttachDir" << long129;
        QTest::newRow("smtp host") << "txtSMTP" << QString(129, QLatin1Char('h'));
        QTest::newRow("smtp user") << "txtSMTPuser" << QString(129, QLatin1Char('u'));
        QTest::newRow("modem port") << "txtComModemPort" << QString(129, QLatin1Char('1'));
        QTest::newRow("modem prefix") << "txtComModemPrefix" << QString(129, QLatin1Char('9'));
    }
    void tooLongRefusedWritingNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // The snapshot shows that validation happens before any write: the valid SMTP host and
        // password typed alongside must not reach the file, the store or the globals.
        const auto before = m_dir->snapshot();
        frmOptions *form = open();
        box(form, "txtSMTP")->setText(QStringLiteral("nuovo.example.org"));
        box(form, "txtSMTPpwd")->setText(QStringLiteral("nuova"));
        box(form, field)->setText(value);
        // The queued OK answers the single exclamation box.
        m_boxes->answer(vbOK);
        click(form, "cmdOK");

        QCOMPARE(m_boxes->boxes().size(), 1);
        QCOMPARE(m_boxes->boxes().first().icon, int(vbExclamation));
        QVERIFY(m_boxes->texts().first().contains(QStringLiteral("129")));
        QVERIFY(m_boxes->texts().first().contains(QStringLiteral("128")));
        QCOMPARE(m_dir->snapshot(), before);
        QVERIFY(m_store.isEmpty());
        QVERIFY(gstrSmtpServer.isEmpty());
        QVERIFY(Forms::isLoaded(QStringLiteral("frmOptions")));
        // The user is taken to the box to shorten.
        QVERIFY(control<QTabWidget>(form, "tabOptions")->currentWidget()->isAncestorOf(box(form, field)));
    }

    void longPasswordRefusedOnlyWhenKeptInFile_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("refused");
        QTest::newRow("secret store") << int(SecretStore::Status::Ok) << false;
        QTest::newRow("settings file") << int(SecretStore::Status::NoStore) << true;
    }
    void longPasswordRefusedOnlyWhenKeptInFile()
    {
        QFETCH(int, store);
        QFETCH(bool, refused);
        m_storeAnswer = SecretStore::Status(store);
        // Load asks the hook for the password, which decides whether it is kept in the store or in
        // the file; clearing m_store afterwards drops that read so only OK's requests are checked.
        SmtpPassword::Load();
        m_store.clear();
        const auto before = m_dir->snapshot();
        frmOptions *form = open();
        box(form, "txtSMTPpwd")->setText(QString(129, QLatin1Char('p')));
        if (refused)
            m_boxes->answer(vbOK);
        click(form, "cmdOK");
        QCOMPARE(m_boxes->boxes().size(), refused ? 1 : 0);
        QCOMPARE(Forms::isLoaded(QStringLiteral("frmOptions")), refused);
        if (refused)
            QCOMPARE(m_dir->snapshot(), before);
        else
            QVERIFY(m_store.contains(QStringLiteral("write smtpPwd ") + QString(129, QLatin1Char('p'))));
    }

    void valueOf128CharactersAccepted()
    {
        // 5 + 123 = 128 characters, exactly at the limit, must be written unchanged.
        const QString folder = QStringLiteral("/srv/") + QString(123, QLatin1Char('b'));
        frmOptions *form = open();
        box(form, "txtPop3AttachDir")->setText(folder);
        click(form, "cmdOK");
        QCOMPARE(read("preferences", "Pop3AttachDir"), folder);
    }

    void closingWithoutOkWritesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("Chiudi") << false;
    }
    void closingWithoutOkWritesNothing()
    {
        QFETCH(bool, escape);
        const auto before = m_dir->snapshot();
        frmOptions *form = open();
        // Shown, the window can receive the Escape key sent to one of its boxes.
        form->Show();
        box(form, "txtSMTP")->setText(QStringLiteral("altro.example.org"));
        box(form, "txtComModemPort")->setText(QStringLiteral("7"));
        control<QRadioButton>(form, "optStileXP")->setChecked(true);
        if (escape)
            QTest::keyClick(box(form, "txtSMTP"), Qt::Key_Escape);
        else
            click(form, "cmdClose");
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmOptions")));
        QCOMPARE(m_dir->snapshot(), before);
        // Neither the XP look nor the port typed before closing reaches the globals.
        QVERIFY(!gblnXPLook);
        QCOMPARE(gstrComModemPort, QStringLiteral("2"));
        QVERIFY(m_store.isEmpty());
    }

    void xpLookSwitchesCommandBarAtOnce()
    {
        // The main window lives on this test's stack, so it is set as main window here and cleared
        // again at the end, before it is destroyed.
        frmMain main;
        modQuorvanta::SetMainWindow(&main);
        frmOptions *form = open();
        control<QRadioButton>(form, "optStileXP")->setChecked(true);
        click(form, "cmdOK");
        // The command bar changes look as soon as OK is clicked, without a restart.
        QVERIFY(main.ActiveBar21()->xpLook());
        QCOMPARE(read("preferences", "xplook"), QStringLiteral("1"));

        form = open();
        // Reopening shows the value just saved, and switching back must turn the look off in the
        // bar, the global and the file.
        QVERIFY(control<QRadioButton>(form, "optStileXP")->isChecked());
        control<QRadioButton>(form, "optStileNormale")->setChecked(true);
        click(form, "cmdOK");
        QVERIFY(!main.ActiveBar21()->xpLook());
        QVERIFY(!gblnXPLook);
        QCOMPARE(read("preferences", "xplook"), QStringLiteral("0"));
        modQuorvanta::SetMainWindow(nullptr);
    }

    void passwordMaskedUntilToggled()
    {
        frmOptions *form = open();
        QLineEdit *pwd = box(form, "txtSMTPpwd");
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
        // The button toggles the echo mode both ways, so two clicks return the box to Password.
        click(form, "cmdShowHidePwd");
        QCOMPARE(pwd->echoMode(), QLineEdit::Normal);
        click(form, "cmdShowHidePwd");
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
    }

    void passwordGoesToSecretStoreOnly()
    {
        frmOptions *form = open();
        box(form, "txtSMTPpwd")->setText(QStringLiteral("s3gr3t0"));
        click(form, "cmdOK");
        // The password reaches the store request and the global but never the settings file, and
        // the window still closes.
        QVERIFY(m_store.contains(QStringLiteral("write smtpPwd s3gr3t0")));
        QVERIFY(!iniText().contains(QStringLiteral("s3gr3t0")));
        QCOMPARE(gstrSmtpPassword, QStringLiteral("s3gr3t0"));
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmOptions")));
    }

    void passwordRefusedByStoreKeepsWindowOpen()
    {
        // The store refuses the write, so OK must report the failure and keep the window open.
        m_storeAnswer = SecretStore::Status::AccessDenied;
        frmOptions *form = open();
        box(form, "txtSMTP")->setText(QStringLiteral("smtp.example.org"));
        box(form, "txtSMTPpwd")->setText(QStringLiteral("s3gr3t0"));
        box(form, "txtComModemPort")->setText(QStringLiteral("5"));
        m_boxes->answer(vbOK);
        click(form, "cmdOK");

        QCOMPARE(m_boxes->boxes().size(), 1);
        // The error box names the failing routine and must not repeat the secret.
        QVERIFY(m_boxes->texts().first().startsWith(QStringLiteral("Error in cmdOK: ")));
        QVERIFY(!m_boxes->texts().first().contains(QStringLiteral("s3gr3t0")));
        QCOMPARE(m_boxes->boxes().first().icon, int(vbCritical));
        QVERIFY(Forms::isLoaded(QStringLiteral("frmOptions")));
        // Keys before the password stay written; the ones after it are not reached.
        QCOMPARE(read("preferences", "smtp"), QStringLiteral("smtp.example.org"));
        QCOMPARE(read("preferences", "ComModemPort"), QStringLiteral("2"));
        QVERIFY(gstrSmtpPassword.isEmpty());
        QVERIFY(!iniText().contains(QStringLiteral("s3gr3t0")));
    }

    void fallbackNoteWhileNoSecretStore_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<bool>("noteShown");
        QTest::newRow("store answers") << int(SecretStore::Status::Ok) << false;
        QTest::newRow("no store") << int(SecretStore::Status::NoStore) << true;
    }
    // The note appears only when the password falls back to the settings file, that is when the
    // store answers NoStore.
    void fallbackNoteWhileNoSecretStore()
    {
        QFETCH(int, store);
        QFETCH(bool, noteShown);
        m_storeAnswer = SecretStore::Status(store);
        SmtpPassword::Load();
        frmOptions *form = open();
        // The note sits on a tab that is not the current one: its own shown state is what counts.
        QCOMPARE(!control<QLabel>(form, "lblPasswordFallback")->isHidden(), noteShown);
    }

    void archiveChooser()
    {
        frmOptions *form = open();
        // A queued path answers the Open dialog. The request's title and filter are checked, then
        // a cancelled second dialog must leave the chosen path in the box.
        m_dialogs->answerPath(QStringLiteral("/srv/archivi/ditta.QV"));
        click(form, "cmdSelect");
        QCOMPARE(box(form, "txtDefaultDb")->text(), QStringLiteral("/srv/archivi/ditta.QV"));
        const CommonDialogRequest request = m_dialogs->requests().first();
        QCOMPARE(request.kind, CommonDialogKind::Open);
        QCOMPARE(request.title, QStringLiteral("Seleziona il nuovo Archivio predefinito"));
        QCOMPARE(request.filter, QStringLiteral("Archivio di Quorvanta (*.QV) |*.QV"));

        m_dialogs->answerCancel();
        click(form, "cmdSelect");
        QCOMPARE(box(form, "txtDefaultDb")->text(), QStringLiteral("/srv/archivi/ditta.QV"));
    }

    void attachmentFolderChooser()
    {
        frmOptions *form = open();
        // Folder choice works the same way: a picked folder fills the box and a cancel keeps it.
        m_dialogs->answerPath(QStringLiteral("/srv/allegati"));
        click(form, "cmdSelectDir");
        QCOMPARE(box(form, "txtPop3AttachDir")->text(), QStringLiteral("/srv/allegati"));
        QCOMPARE(m_dialogs->requests().first().kind, CommonDialogKind::Folder);
        QCOMPARE(m_dialogs->requests().first().title, QStringLiteral("Seleziona\nLa cartella"));

        m_dialogs->answerCancel();
        click(form, "cmdSelectDir");
        QCOMPARE(box(form, "txtPop3AttachDir")->text(), QStringLiteral("/srv/allegati"));
    }
};

QV_TEST(TestfrmOptions)
#include "tst_frmOptions.moc"
