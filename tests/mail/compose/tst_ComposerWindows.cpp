// The composer's own buttons and commands open the pickers and viewers, which then work on the
// composer the user has open.
#include "ComposeFixture.h"
#include "../outbox/MailingListFixture.h"
#include "QvTest.h"
#include "mail/compose/frmLog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace ComposeTest;

using MailingListTest::Control;

// Each test starts the main window fixture with one mail account added, opens saved message 7 in a
// composer and drives a window reached from it; cleanup closes the fixture.
class TestComposerWindows : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        // The sender picker offers this account, so its name and address are what the composer's
        // sender fields must hold once the picker's OK is clicked.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailAccount (description, emailName, emailAddress) "
                                               "VALUES ('Ufficio', 'Ufficio Acquisti', 'acquisti@acme.invalid')"));
    }
    void cleanup() { Finish(m_fx); }

    // What a picker writes is the user's edit, which closing would ask about.
    void pickersWriteTheComposersFields()
    {
        InsertMessage(7, QStringLiteral("Listino"), QStringLiteral("Testo"), false);
        frmEmail *c = OpenExisting(7);
        // A freshly opened saved message starts unmodified, so any later IsModified true comes
        // from the picker's write alone.
        QVERIFY(!c->IsModified);

        c->cmdTo->click();
        Control<QAbstractButton>("frmEmailRecipients", "cmdInsertFilter")->click();
        QCOMPARE(c->txtTo->text(), QStringLiteral("FiltroContatti"));
        QVERIFY(c->IsModified);
        Control<QAbstractButton>("frmEmailRecipients", "cmdClose")->click();
        // Saving clears the flag again, so the sender picker's effect on IsModified is checked on
        // its own.
        c->cmdSave();
        QVERIFY(!c->IsModified);

        c->cmdFromName->click();
        QVERIFY(Forms::find(QStringLiteral("frmSenderList")));
        // The composer is disabled while the sender picker is open and enabled again after its OK.
        QVERIFY(!c->isEnabled());
        Control<QAbstractButton>("frmSenderList", "cmdOK")->click();
        QVERIFY(c->isEnabled());
        QCOMPARE(c->txtFromName->text(), QStringLiteral("Ufficio Acquisti"));
        QCOMPARE(c->txtFrom->text(), QStringLiteral("acquisti@acme.invalid"));
        QVERIFY(c->IsModified);
    }

    void viewCommandsShowTheHistoryAndTheLog()
    {
        InsertMessage(7, QStringLiteral("Listino"), QStringLiteral("Testo"), false);
        // The doubled quote is SQL escaping; the recipients list must show the address with a
        // single apostrophe.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) "
                                               "VALUES (7, 1, 'o''neil@acme.invalid', '2026-03-06 10:00:00')"));
        QFile log(m_fx->dir.file(QStringLiteral("QVmailLog.txt")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        // The log is written with CRLF line ends, and the viewer's text must come back with plain
        // newlines.
        log.write("FINE OPERAZIONI\r\n1 messaggi inviati in 0 secondi.\r\n");
        log.close();
        frmEmail *c = OpenExisting(7);

        Click(c, "mnuView", "miViewRecipientsList");
        QCOMPARE(Forms::find(QStringLiteral("frmEmailContact"))->windowTitle(), QStringLiteral("Destinatari : Listino"));
        QCOMPARE(Control<QTreeWidget>("frmEmailContact", "lvwItem")->topLevelItem(0)->text(0), QStringLiteral("o'neil@acme.invalid"));
        QCOMPARE(Control<QLabel>("frmEmailContact", "lblRecipientsCount")->text(), QStringLiteral("Totale destinatari: 1"));

        // The last log is opened from barMain, not from the View menu used for the recipients.
        Click(c, "barMain", "miViewLastLog");
        QVERIFY(Forms::find(QStringLiteral("frmLog"))->isVisible());
        QCOMPARE(Control<QPlainTextEdit>("frmLog", "rtfLog")->toPlainText(),
                 QStringLiteral("FINE OPERAZIONI\n1 messaggi inviati in 0 secondi.\n"));
    }
};

QV_TEST(TestComposerWindows)
#include "tst_ComposerWindows.moc"
