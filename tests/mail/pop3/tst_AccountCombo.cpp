// Accounts made in the options window reach the mailbox's band: the account combo lists them,
// a choice fills server, login and the password kept in the secret store, and a deletion in the
// options window rebuilds the combo.
#include "MainWindowFixture.h"
#include "FakeSecretStore.h"
#include "QvTest.h"
#include "app/frmOptions.h"
#include "mail/pop3/frmOptionsEmailAccount.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

// Each test gets a fresh main-window fixture and an emptied fake secret store, both set up in
// init, so no account, secret or recorded call carries over from one test to the next.
class TestAccountCombo : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    FakeSecretStore m_store;

    frmOptions *options() const { return Forms::get<frmOptions>(); }
    CommandBarTool *combo() const { return m_fx->tool("barPop3", "miPop3CboAccount"); }
    // Writes each combo item as "id=text", for example "1=Ufficio". Two accounts with the same
    // description can then be told apart by the id kept in the item's data.
    QStringList entries() const
    {
        QStringList all;
        for (int i = 0; i < combo()->count(); ++i)
            all << QString::number(combo()->itemData(i)) + QLatin1Char('=') + combo()->comboBox()->itemText(i);
        return all;
    }
    void addAccount(const QString &description, const QString &server, const QString &login, const QString &password)
    {
        // The timer is queued before the click because it fires only once an event loop runs. The
        // click opens the account dialog and runs such a loop, and inside it this code fills and
        // confirms that dialog.
        QTimer::singleShot(0, [&] {
            Form *d = Forms::find(QStringLiteral("frmOptionsEmailAccount"));
            QVERIFY(d);
            d->findChild<QLineEdit *>(QStringLiteral("txtDescription"))->setText(description);
            d->findChild<QLineEdit *>(QStringLiteral("txtServer"))->setText(server);
            d->findChild<QLineEdit *>(QStringLiteral("txtLogin"))->setText(login);
            d->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(password);
            d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            // If OK left the dialog loaded, it is unloaded here so that the click below can
            // return. The QPointer guards against the form having been destroyed in between.
            if (QPointer<Form> open = Forms::find(QStringLiteral("frmOptionsEmailAccount")))
                open->Unload();
        });
        options()->findChild<QPushButton *>(QStringLiteral("cmdAccountAdd"))->click();
        // Destroys at once the forms marked with deleteLater, since no event loop runs here to do
        // it. A later Forms::find then meets only a newly opened dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void choose(int index) const
    {
        // Setting the index and then calling the main window's selection handler by the tool's
        // name follows the path a user's choice in the combo takes.
        combo()->setSelectedIndex(index);
        m_fx->main->ActiveBar21_ComboSelChange(QStringLiteral("miPop3CboAccount"));
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_store = FakeSecretStore();
        m_store.install();
    }
    void cleanup()
    {
        // The list of unexpected boxes is read before reset destroys the fixture that holds it.
        // The test then fails, with the boxes' texts joined by " | ".
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void accountsFillTheComboAndTheLogin()
    {
        addAccount(QStringLiteral("Ufficio"), QStringLiteral("pop.ufficio.it"), QStringLiteral("anna"), QStringLiteral("pa'ss"));
        addAccount(QStringLiteral("Ufficio"), QStringLiteral("pop.casa.it"), QStringLiteral("bruno"), QStringLiteral("segreta"));
        // Both accounts share the description "Ufficio", yet the combo keeps two items, with ids 1
        // and 2.
        QCOMPARE(entries(), QStringList({"1=Ufficio", "2=Ufficio"}));

        choose(1);
        QCOMPARE(m_fx->tool("barPop3", "miPop3TxtServer")->text(), QStringLiteral("pop.casa.it"));
        QCOMPARE(m_fx->tool("barPop3", "miPop3TxtLogin")->text(), QStringLiteral("bruno"));
        QCOMPARE(m_fx->tool("barPop3", "miPop3TxtPassword")->text(), QStringLiteral("segreta"));
        choose(0);
        QCOMPARE(m_fx->tool("barPop3", "miPop3TxtPassword")->text(), QStringLiteral("pa'ss"));
        // The last read from the store used the key login@server of the first account, so its
        // password came from the store and not from the archive row.
        QCOMPARE(m_store.calls.filter(QStringLiteral("read ")).last(), QStringLiteral("read pop3Pwd:anna@pop.ufficio.it"));

        // Removed in the options window: the combo is rebuilt without it.
        options()->lvwAccount()->topLevelItem(0)->setSelected(true);
        // The first account is made both selected and current before the delete button is clicked.
        options()->lvwAccount()->setCurrentItem(options()->lvwAccount()->topLevelItem(0));
        // Answers are used in order: vbYes confirms the deletion, then vbOK closes the box with
        // the count "Account eliminati: 1".
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        options()->findChild<QPushButton *>(QStringLiteral("cmdAccountDelete"))->click();
        QCOMPARE(m_fx->boxes.texts().last(), QStringLiteral("Account eliminati: 1"));
        // Only id 2 is left, so the combo was rebuilt from the remaining accounts.
        QCOMPARE(entries(), QStringList({"2=Ufficio"}));
    }
};

QV_TEST(TestAccountCombo)
#include "tst_AccountCombo.moc"
