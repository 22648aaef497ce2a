// The e-mail accounts as a user makes them in the options window: "Aggiungi", "Proprietà" and the
// double click open the "Account di posta" dialog; its "Ok" checks the description, stores the
// row as typed, keeps the password in the desktop's secret store and can make the sender the
// default one.
#include "MainWindowFixture.h"
#include "FakeSecretStore.h"
#include "QvTest.h"
#include "app/frmOptions.h"
#include "common/ui/ListViewItems.h"
#include "mail/pop3/frmOptionsEmailAccount.h"
#include "platform/IniFile.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <sys/stat.h>

using SecretStore::Status;

namespace {

// The six text fields in dialog order; fill and read use the same order.
struct Fields {
    QString description, name, address, server, login, password;
};

} // namespace

class TestfrmOptionsEmailAccount : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    // A fake secret store kept across tests but reset and installed again in init. Its secrets map
    // uses keys of the form "pop3Pwd:login@server", and its answer sets the status the dialog gets
    // back.
    FakeSecretStore m_store;

    frmOptions *options() const { return Forms::get<frmOptions>(); }

    // Clicks an options button; the dialog it shows is worked by `work`, then closed if still open.
    bool withDialog(const char *button, const std::function<void(frmOptionsEmailAccount *)> &work)
    {
        // reached records whether the timer found a modal dialog; it is the value the test checks.
        bool reached = false;
        // click() blocks while the modal dialog runs, so the work is queued with a zero timer,
        // which fires inside the dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = static_cast<frmOptionsEmailAccount *>(Forms::find(QStringLiteral("frmOptionsEmailAccount")));
            // With no dialog open, for example Properties with no current item, the lambda returns
            // early and reached stays false.
            if (!dialog || !dialog->isShownModal())
                return;
            reached = true;
            work(dialog);
            // Ok may already have unloaded the dialog, so it is unloaded only if it is still
            // found. The QPointer keeps a deleted form from being used.
            if (QPointer<Form> open = Forms::find(QStringLiteral("frmOptionsEmailAccount")))
                open->Unload();
        });
        options()->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        // Deferred deletes are flushed so a closed dialog is really gone before the next lookup by
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return reached;
    }

    // Fields are found by object name; a wrong name gives null and the test crashes rather than
    // failing.
    static QLineEdit *edit(QWidget *d, const char *name) { return d->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    static QCheckBox *check(QWidget *d) { return d->findChild<QCheckBox *>(QStringLiteral("chkDefaultAccount")); }
    static void fill(QWidget *d, const Fields &f)
    {
        edit(d, "txtDescription")->setText(f.description);
        edit(d, "txtName")->setText(f.name);
        edit(d, "txtEmailAddress")->setText(f.address);
        edit(d, "txtServer")->setText(f.server);
        edit(d, "txtLogin")->setText(f.login);
        edit(d, "txtPassword")->setText(f.password);
    }
    static Fields read(QWidget *d)
    {
        return {edit(d, "txtDescription")->text(), edit(d, "txtName")->text(), edit(d, "txtEmailAddress")->text(),
                edit(d, "txtServer")->text(), edit(d, "txtLogin")->text(), edit(d, "txtPassword")->text()};
    }
    static void ok(QWidget *d) { d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); }

    // Each row becomes its seven columns joined by '|'. A Null cell reads as empty text. The last
    // cell is the password column, empty whenever the password went to the secret store.
    static QStringList rows()
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT accountID, description, emailName, emailAddress, pop3Server, pop3Account, "
                                          "pop3Password FROM tab_eMailAccount ORDER BY accountID"));
        QStringList all;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << q.value(i).toString();
            all << cells.join(QLatin1Char('|'));
        }
        return all;
    }
    // Reads a key of the "preferences" section from the settings file the program uses.
    QString ini(const char *key) const
    {
        return IniFile::Read(gstrIniFile, QStringLiteral("preferences"), QString::fromLatin1(key));
    }
    // Each entry is the item key, '=', and the shown text, e.g. "1 ID=Ufficio d'Amico ".
    QStringList listTexts() const
    {
        QStringList texts;
        QTreeWidget *list = options()->lvwAccount();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << ItemKey(list->topLevelItem(i)) + QLatin1Char('=') + list->topLevelItem(i)->text(0);
        return texts;
    }
    // Properties and the double click act on the current item, so the current item is set rather
    // than the selection.
    void selectAccount(int row) const
    {
        QTreeWidget *list = options()->lvwAccount();
        list->setCurrentItem(list->topLevelItem(row));
    }

    // Every field carries an apostrophe. The description ends with a blank and the server has
    // mixed case, so the tests can see that the row keeps the text as typed while the secret's key
    // lowercases the server.
    const Fields kMario{QStringLiteral("Ufficio d'Amico "), QStringLiteral("Mario D'Amico"), QStringLiteral("m'a@example.it"),
                        QStringLiteral("POP.Example.it'"), QStringLiteral("d'mario"), QStringLiteral("pa'ss word")};

private Q_SLOTS:
    // The sender globals and the settings file both get old values, so each test can tell whether
    // Ok wrote a new default sender.
    void init()
    {
        m_fx.emplace();
        m_store = FakeSecretStore();
        m_store.install();
        gstrSenderName = QStringLiteral("Vecchio nome");
        gstrSenderAddress = QStringLiteral("vecchio@example.it");
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("emailname"), gstrSenderName);
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("emailaddress"), gstrSenderAddress);
    }
    void cleanup()
    {
        // As in the other window tests, the box log is read before the fixture goes away.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void newThenModifiedAccountKeepsWhatWasTyped()
    {
        QVERIFY(withDialog("cmdAccountAdd", [this](frmOptionsEmailAccount *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Account di posta - nuovo"));
            // The password is masked, and the fallback note stays hidden while the store works.
            QCOMPARE(edit(d, "txtPassword")->echoMode(), QLineEdit::Password);
            QVERIFY(!d->findChild<QLabel *>(QStringLiteral("lblPasswordFallback"))->isVisibleTo(d));
            fill(d, kMario);
            ok(d);
            // A successful Ok closes the dialog.
            QVERIFY(!d->isVisible());
        }));
        // The row keeps the trailing blank, the apostrophes and "POP.Example.it'" as typed. Its
        // password column is empty because the password went to the store.
        QCOMPARE(rows(), QStringList({"1|Ufficio d'Amico |Mario D'Amico|m'a@example.it|POP.Example.it'|d'mario|"}));
        // The key uses the login as typed but the server in lower case: "pop.example.it'".
        QCOMPARE(m_store.secrets, (QMap<QString, QString>{{"pop3Pwd:d'mario@pop.example.it'", "pa'ss word"}}));
        QCOMPARE(listTexts(), QStringList({"1 ID=Ufficio d'Amico "}));
        QCOMPARE(ini("emailname"), QStringLiteral("Vecchio nome"));   // not ticked: no default written

        // A second account with the same description is its own row.
        QVERIFY(withDialog("cmdAccountAdd", [this](frmOptionsEmailAccount *d) {
            // Only the description is filled in. The same description is accepted again and gets
            // row 2.
            fill(d, {kMario.description, {}, {}, {}, {}, {}});
            ok(d);
        }));
        QCOMPARE(listTexts(), QStringList({"1 ID=Ufficio d'Amico ", "2 ID=Ufficio d'Amico "}));

        selectAccount(0);
        QVERIFY(withDialog("cmdAccountProperty", [this](frmOptionsEmailAccount *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Account di posta"));
            QCOMPARE(d->AccountID(), 1);
            // The dialog reads the password back from the store under the account's login and
            // server.
            QCOMPARE(read(d).password, kMario.password);
            QCOMPARE(read(d).description, kMario.description);
            QVERIFY(!check(d)->isChecked());
            edit(d, "txtServer")->setText(QStringLiteral("pop2.example.it"));
            edit(d, "txtPassword")->setText(QStringLiteral("nuova'"));
            ok(d);
        }));
        // The server change is saved, and the new password is stored under the key for
        // "pop2.example.it". The second account is untouched.
        QCOMPARE(rows().first(), QStringLiteral("1|Ufficio d'Amico |Mario D'Amico|m'a@example.it|pop2.example.it|d'mario|"));
        QCOMPARE(m_store.secrets.value(QStringLiteral("pop3Pwd:d'mario@pop2.example.it")), QStringLiteral("nuova'"));
        QCOMPARE(rows().size(), 2);
        QCOMPARE(m_fx->boxes.texts(), QStringList());
    }

    void propertiesWithoutCurrentItemAndDoubleClick()
    {
        // A row with only a description, loaded into the list before the tests use it.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailAccount (description) VALUES ('Uno')"));
        options()->LoadEmailAccountList();
        // With no current item, Properties opens no dialog, so withDialog returns false.
        options()->lvwAccount()->setCurrentItem(nullptr);
        QVERIFY(!withDialog("cmdAccountProperty", [](frmOptionsEmailAccount *) {}));
        QCoreApplication::processEvents();   // the unused script goes

        // On an item the double click opens it.
        selectAccount(0);
        bool opened = false;
        // The timer is set before the double click, because the click opens a modal dialog and
        // does not return until it closes.
        QTimer::singleShot(0, [&] {
            auto *d = static_cast<frmOptionsEmailAccount *>(Forms::find(QStringLiteral("frmOptionsEmailAccount")));
            opened = d && d->AccountID() == 1;
            if (d)
                d->Unload();
        });
        QWidget *viewport = options()->lvwAccount()->viewport();
        const QRect first = options()->lvwAccount()->visualItemRect(options()->lvwAccount()->topLevelItem(0));
        // A double click on the centre of the first row opens that account, id 1.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, first.center());
        QVERIFY(opened);
        // The table is emptied and the list reloaded, so the point (5, 5) falls on empty space.
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_eMailAccount"));
        options()->LoadEmailAccountList();

        // A double click on empty space opens a new account.
        bool reached = false;
        QTimer::singleShot(0, [&] {
            Form *d = Forms::find(QStringLiteral("frmOptionsEmailAccount"));
            reached = d && d->windowTitle() == QStringLiteral("Account di posta - nuovo");
            if (d)
                d->Unload();
        });
        // The new-account dialog is unloaded without Ok, so no row is written.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(reached);
        QCOMPARE(rows().size(), 0);
    }

    void blankDescriptionIsRefused()
    {
        QVERIFY(withDialog("cmdAccountAdd", [this](frmOptionsEmailAccount *d) {
            fill(d, kMario);
            edit(d, "txtDescription")->setText(QStringLiteral("   "));
            // The tick is set so the test also shows that a refused Ok writes no default sender.
            check(d)->setChecked(true);
            m_fx->boxes.answer(vbOK);
            ok(d);
            QCOMPARE(m_fx->boxes.texts(), QStringList({"Indicare un nome descrittivo per l'account."}));
            QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
            // A refused Ok leaves the dialog open, with the focus on the description so it can be
            // corrected.
            QVERIFY(d->isVisible());
            QCOMPARE(d->focusWidget(), edit(d, "txtDescription"));
        }));
        QCOMPARE(rows(), QStringList());
        QVERIFY(m_store.secrets.isEmpty());
        QCOMPARE(ini("emailname"), QStringLiteral("Vecchio nome"));
        QCOMPARE(ini("emailaddress"), QStringLiteral("vecchio@example.it"));
    }

    void defaultSender_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("wantName");
        QTest::addColumn<QString>("wantAddress");
        QTest::newRow("both") << "Anna D'Arco " << "anna@example.it" << true << "Anna D'Arco " << "anna@example.it";
        // With the box ticked, an empty name or address leaves the old value of that one field;
        // with it unticked, neither field changes.
        QTest::newRow("name empty") << "" << "anna@example.it" << true << "Vecchio nome" << "anna@example.it";
        QTest::newRow("address empty") << "Anna" << "" << true << "Anna" << "vecchio@example.it";
        QTest::newRow("both empty") << "" << "" << true << "Vecchio nome" << "vecchio@example.it";
        QTest::newRow("unticked") << "Anna" << "anna@example.it" << false << "Vecchio nome" << "vecchio@example.it";
    }
    void defaultSender()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, ticked);
        QFETCH(QString, wantName);
        QFETCH(QString, wantAddress);
        QVERIFY(withDialog("cmdAccountAdd", [&](frmOptionsEmailAccount *d) {
            // Only the description "Anna" and the sender fields are filled; the server, login and
            // password stay empty.
            fill(d, {QStringLiteral("Anna"), name, address, {}, {}, {}});
            check(d)->setChecked(ticked);
            ok(d);
        }));
        QCOMPARE(rows().size(), 1);
        // The settings file gives its values back without their surrounding blanks.
        QCOMPARE(ini("emailname"), wantName.trimmed());
        QCOMPARE(ini("emailaddress"), wantAddress);
        // The global keeps the trailing blank of "Anna D'Arco ", while the settings file gives it
        // back trimmed.
        QCOMPARE(gstrSenderName, wantName);
        QCOMPARE(gstrSenderAddress, wantAddress);
    }

    void olderArchivePasswordMovesAtNextOk()
    {
        // An account whose password still sits in the archive column, in clear text.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailAccount (description, pop3Server, pop3Account, pop3Password) "
                                               "VALUES ('Vecchio', 'pop.example.it', 'anna', 'in chiaro')"));
        options()->LoadEmailAccountList();
        selectAccount(0);
        QVERIFY(withDialog("cmdAccountProperty", [this](frmOptionsEmailAccount *d) {
            // With the store working, the dialog shows the archive password, and Ok moves it to
            // the store and empties the column.
            QCOMPARE(read(d).password, QStringLiteral("in chiaro"));
            QVERIFY(!d->findChild<QLabel *>(QStringLiteral("lblPasswordFallback"))->isVisibleTo(d));
            ok(d);
        }));
        QCOMPARE(rows(), QStringList({"1|Vecchio|||pop.example.it|anna|"}));
        QCOMPARE(m_store.secrets.value(QStringLiteral("pop3Pwd:anna@pop.example.it")), QStringLiteral("in chiaro"));
    }

    void withoutStoreThePasswordStaysInTheArchiveWithANote()
    {
        // NoStore makes the dialog keep the password in the archive column and show the note.
        m_store.answer = Status::NoStore;
        const QByteArray archive = QFile::encodeName(m_fx->dir.archivePath());
        // The archive is first made readable by others, so the check after Ok shows the mode was
        // narrowed to 0600.
        QCOMPARE(::chmod(archive.constData(), 0644), 0);
        QVERIFY(withDialog("cmdAccountAdd", [this](frmOptionsEmailAccount *d) {
            const QLabel *note = d->findChild<QLabel *>(QStringLiteral("lblPasswordFallback"));
            QVERIFY(note->isVisibleTo(d));
            QCOMPARE(note->text(), QStringLiteral("Nessun portachiavi del desktop disponibile: la password è conservata "
                                                  "nell'archivio, leggibile solo dal proprietario del file."));
            fill(d, kMario);
            ok(d);
        }));
        struct stat st {};
        QCOMPARE(::stat(archive.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // The password stays in the last column, exactly as typed.
        QCOMPARE(rows(), QStringList({"1|Ufficio d'Amico |Mario D'Amico|m'a@example.it|POP.Example.it'|d'mario|pa'ss word"}));
        selectAccount(0);
        QVERIFY(withDialog("cmdAccountProperty", [this](frmOptionsEmailAccount *d) {
            // On reopening, the note shows again and the password is read from the archive column.
            QVERIFY(d->findChild<QLabel *>(QStringLiteral("lblPasswordFallback"))->isVisibleTo(d));
            QCOMPARE(read(d).password, kMario.password);
        }));
        QCOMPARE(m_fx->boxes.texts(), QStringList());
    }

    void refusedStoreKeepsTheDialogOpenAndSavesNothing()
    {
        // AccessDenied makes the save stop with a box; the dialog stays open with its fields as
        // typed.
        m_store.answer = Status::AccessDenied;
        QVERIFY(withDialog("cmdAccountAdd", [this](frmOptionsEmailAccount *d) {
            fill(d, kMario);
            check(d)->setChecked(true);
            m_fx->boxes.answer(vbOK);
            ok(d);
            QVERIFY(d->isVisible());
            QCOMPARE(read(d).description, kMario.description);
        }));
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Accesso negato all'archivio delle password")));
        // The box text is checked not to contain the typed password.
        QVERIFY(!m_fx->boxes.texts().first().contains(kMario.password));
        QCOMPARE(rows(), QStringList());
        QCOMPARE(ini("emailname"), QStringLiteral("Vecchio nome"));
    }

    void refusedReadIsToldAndLeavesThePasswordEmpty()
    {
        // The archive column is empty and the password is only in the store, which is set to fail
        // on reading.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailAccount (description, pop3Server, pop3Account, pop3Password) "
                                               "VALUES ('Uno', 'pop.example.it', 'anna', '')"));
        m_store.secrets.insert(QStringLiteral("pop3Pwd:anna@pop.example.it"), QStringLiteral("segreta"));
        m_store.answer = Status::Failed;
        options()->LoadEmailAccountList();
        selectAccount(0);
        // The box about the failed read opens while the dialog is opening, so its answer is queued
        // before Properties is clicked.
        m_fx->boxes.answer(vbOK);
        QVERIFY(withDialog("cmdAccountProperty", [this](frmOptionsEmailAccount *d) {
            QCOMPARE(read(d).password, QString());
            QCOMPARE(read(d).login, QStringLiteral("anna"));
            // The store opens meanwhile; a save that leaves the field alone keeps the password.
            m_store.answer = Status::Ok;
            edit(d, "txtDescription")->setText(QStringLiteral("Due"));
            ok(d);
        }));
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().contains(QStringLiteral("la password POP3 non è stata letta.")));
        // The description change is saved and the password column stays empty.
        QCOMPARE(rows(), QStringList({"1|Due|||pop.example.it|anna|"}));
        QCOMPARE(m_store.secrets.value(QStringLiteral("pop3Pwd:anna@pop.example.it")), QStringLiteral("segreta"));
    }

    void failedSaveKeepsTheDialogOpen()
    {
        // A Reserved lock is held on the archive so that saving the new account fails.
        ArchiveLock lock(m_fx->dir.archivePath(), ArchiveLock::Reserved);
        QVERIFY(withDialog("cmdAccountAdd", [this](frmOptionsEmailAccount *d) {
            fill(d, kMario);
            check(d)->setChecked(true);
            m_fx->boxes.answer(vbOK);
            ok(d);
            QVERIFY(d->isVisible());
            QCOMPARE(read(d).name, kMario.name);
            // AccountID stays 0 because no row was added; the fields keep what was typed and no
            // default sender is written.
            QCOMPARE(d->AccountID(), 0);
        }));
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in AddAccount: ")));
        QCOMPARE(ini("emailname"), QStringLiteral("Vecchio nome"));
        // rows() runs after the lock is released and shows that nothing was written.
        lock.release();
        QCOMPARE(rows(), QStringList());
    }
};

QV_TEST(TestfrmOptionsEmailAccount)
#include "tst_frmOptionsEmailAccount.moc"
