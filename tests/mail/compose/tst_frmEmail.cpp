// The composer driven as a user drives it: a new message saved and opened again, the save's
// checks, the close question, the SMTP-authentication box and the one-composer rule.
#include "ComposeFixture.h"
#include "QvTest.h"
#include "common/DateText.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/modScintilla.h"
#include "mail/outbox/frmSendMail.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTreeWidget>

using namespace ComposeTest;

// Each test gets its own fixture: init passes the empty optional m_fx to Start before the test and
// cleanup passes it to Finish afterwards, so the queued box answers and dialog paths in
// m_fx->dialogs and m_fx->boxes belong to that test alone.
class TestfrmEmail : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init() { Start(m_fx); }
    void cleanup() { Finish(m_fx); }

    void aNewMessageIsSavedAndOpensAgainWithEveryField()
    {
        // Opens a new composer on folder 2 and checks its state before anything is typed: the
        // default sender, Send and the recipients list disabled, an unmodified composer, and a
        // zero interval field that cannot be edited.
        frmEmail *c = OpenNew(2);
        QVERIFY(c->isVisible());
        QVERIFY(c->isMaximized());
        QCOMPARE(c->windowTitle(), QStringLiteral("Nuovo Messaggio"));
        QVERIFY(c->optEmailType[0]->isChecked());
        QCOMPARE(c->txtFrom->text(), QStringLiteral("vendite@quorvanta.invalid"));
        QCOMPARE(c->txtFromName->text(), QStringLiteral("Ufficio Vendite"));
        QVERIFY(!ToolEnabled(c, "mnuFile", "miFileSend"));
        QVERIFY(!ToolEnabled(c, "barMain", "miFileSend"));
        QVERIFY(!ToolEnabled(c, "mnuView", "miViewRecipientsList"));
        QVERIFY(!c->IsModified);
        QCOMPARE(c->txtEmailInterval->text(), QStringLiteral("0"));
        QVERIFY(!c->txtEmailInterval->isEnabled());
        QVERIFY(c->strLogFile.endsWith(QStringLiteral("/QVmailLog.txt")));

        c->txtSubject->setText(QStringLiteral("L'offerta di marzo "));
        c->txtFromName->setText(QStringLiteral("D'Amico"));
        c->txtFrom->setText(QStringLiteral("damico@acme.invalid"));
        c->txtBody->setPlainText(QStringLiteral("Riga uno\nRiga 'due' è qui"));
        m_fx->dialogs.answerPath(QStringLiteral("/tmp/doc") + QChar(0) + QStringLiteral("a.pdf") + QChar(0)
                                 + QStringLiteral("l'elenco.xlsx"));
        Click(c, "mnuAttach", "miAttachInsert");
        QVERIFY(c->IsModified);
        Click(c, "mnuFile", "miFileSave");

        // The first save sets lngEmailID to the new row's id. The row is then read back to check
        // every field as it is stored, including the apostrophes and the trailing blank in the
        // subject.
        QVERIFY(c->lngEmailID > 0);
        const qint64 id = c->lngEmailID;
        QVariantMap row = Row(id);
        QCOMPARE(row.value("eMailFolderID").toLongLong(), 2);
        QCOMPARE(row.value("subject").toString(), QStringLiteral("L'offerta di marzo "));
        QCOMPARE(row.value("body").toString(), QStringLiteral("Riga uno\nRiga 'due' è qui"));
        QCOMPARE(row.value("isHTML").toInt(), 0);
        QCOMPARE(row.value("senderName").toString(), QStringLiteral("D'Amico"));
        QCOMPARE(row.value("senderEmail").toString(), QStringLiteral("damico@acme.invalid"));
        QCOMPARE(row.value("attach").toString(), QStringLiteral("/tmp/doc/a.pdf;/tmp/doc/l'elenco.xlsx"));
        // Stored dates are text in the form "yyyy-MM-dd hh:mm:ss". On the first insert only
        // creationDate is filled, and lastModified and lastSend stay null.
        const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        QVERIFY(iso.match(row.value("creationDate").toString()).hasMatch());
        QVERIFY(row.value("lastModified").isNull());
        QVERIFY(row.value("lastSend").isNull());
        QCOMPARE(c->windowTitle(), QStringLiteral("L'offerta di marzo "));
        QVERIFY(ToolEnabled(c, "mnuFile", "miFileSend"));
        QVERIFY(ToolEnabled(c, "mnuView", "miViewRecipientsList"));
        QVERIFY(!c->IsModified);
        // A successful save also sets EditingModeEmail on the shared view filter.
        QVERIFY(gobjViewFilter->EditingModeEmail);

        // A second save updates the same row.
        c->txtSubject->setText(QStringLiteral("Offerta"));
        Click(c, "barMain", "miFileSave");
        // The table still holds one row, so the second save updated the row it had inserted rather
        // than adding another.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_email")), 1);
        row = Row(id);
        QCOMPARE(row.value("subject").toString(), QStringLiteral("Offerta"));
        QVERIFY(iso.match(row.value("lastModified").toString()).hasMatch());

        // The stamp after a send run leaves subject and body as stored, whatever is unsaved.
        c->txtSubject->setText(QStringLiteral("non salvato"));
        c->txtFrom->setText(QStringLiteral("altro@acme.invalid"));
        // UpdateEmail(id, true) is the stamp written after a send run. The stored subject stays
        // "Offerta" even though the field now differs, while senderEmail takes the unsaved field
        // value and lastSend gets a date. The composer stays modified.
        QVERIFY(c->UpdateEmail(id, true));
        row = Row(id);
        QCOMPARE(row.value("subject").toString(), QStringLiteral("Offerta"));
        QCOMPARE(row.value("senderEmail").toString(), QStringLiteral("altro@acme.invalid"));
        QVERIFY(iso.match(row.value("lastSend").toString()).hasMatch());
        QVERIFY(c->IsModified);
        // An id with no row returns false.
        QVERIFY(!c->UpdateEmail(id + 100, true));

        // The composer is unloaded and the message is opened again, so every field below comes
        // from the stored row and not from the old window.
        c->Unload();
        frmEmail *again = OpenExisting(id);
        QCOMPARE(again->windowTitle(), QStringLiteral("Offerta"));
        QCOMPARE(again->txtSubject->text(), QStringLiteral("Offerta"));
        QCOMPARE(again->txtFromName->text(), QStringLiteral("D'Amico"));
        QCOMPARE(again->txtFrom->text(), QStringLiteral("altro@acme.invalid"));
        QVERIFY(again->optEmailType[0]->isChecked());
        QCOMPARE(again->txtBody->toPlainText(), QStringLiteral("Riga uno\nRiga 'due' è qui"));
        QCOMPARE(again->lvwAttach->topLevelItemCount(), 2);
        QCOMPARE(again->lvwAttach->topLevelItem(1)->text(0), QStringLiteral("/tmp/doc/l'elenco.xlsx"));
        QCOMPARE(again->lblAttach->text(), QStringLiteral("Allegati: 2"));
        // The status bar shows the creation date as formatted by DateText::GeneralFromStored from
        // the stored text. The other two captions are only checked for their prefixes.
        QCOMPARE(StatusCaption(again, "lblCreationDate"),
                 QStringLiteral("Data creazione: ") + DateText::GeneralFromStored(row.value("creationDate")));
        QVERIFY(StatusCaption(again, "lblLastModified").startsWith(QStringLiteral("Ultima modifica: ")));
        QVERIFY(StatusCaption(again, "lblLastSend").startsWith(QStringLiteral("Ultimo invio: ")));
        QVERIFY(ToolEnabled(again, "mnuFile", "miFileSend"));
        QVERIFY(!again->IsModified);
    }

    // With an empty subject the title falls back to "eMail". With no attachments the label has no
    // count, and a message never sent leaves the last-send caption empty.
    void aStoredMessageWithoutSubjectOrAttachments()
    {
        InsertMessage(30, QString(), QStringLiteral("x"), false);
        frmEmail *c = OpenExisting(30);
        QCOMPARE(c->windowTitle(), QStringLiteral("eMail"));
        QCOMPARE(c->lblAttach->text(), QStringLiteral("Allegati:"));
        QCOMPARE(c->lvwAttach->topLevelItemCount(), 0);
        QCOMPARE(StatusCaption(c, "lblLastSend"), QString());
    }

    // Opening id 999 shows one critical box and still returns a composer. Saving from it inserts
    // no row and leaves IsModified set.
    void aMissingMessageIsReported()
    {
        m_fx->boxes.answer(vbOK);
        frmEmail *c = OpenExisting(999);
        QCOMPARE(m_fx->boxes.texts(), QStringList{"Si è verificato un errore nella lettura della mail."});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        // Saving then changes no row: the composer stays modified.
        c->txtSubject->setText(QStringLiteral("x"));
        Click(c, "mnuFile", "miFileSave");
        QVERIFY(c->IsModified);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_email")), 0);
    }

    // A subject of blanks only is refused like an empty one. The folder check gives a box with
    // icon 0.
    void theSaveChecks_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<qint64>("folder");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("icon");
        QTest::newRow("empty subject") << QString() << qint64(1) << "Inserire un oggetto per l'email." << int(vbExclamation);
        QTest::newRow("blanks only") << "   " << qint64(1) << "Inserire un oggetto per l'email." << int(vbExclamation);
        QTest::newRow("no folder") << "Ciao" << qint64(0) << "Selezionare una posizione per il messaggio da creare."
                                   << 0;
    }

    // Each refused save leaves the composer new: id 0, Send disabled and the title unchanged.
    void theSaveChecks()
    {
        QFETCH(QString, subject);
        QFETCH(qint64, folder);
        QFETCH(QString, box);
        QFETCH(int, icon);
        frmEmail *c = OpenNew(folder);
        c->txtSubject->setText(subject);
        m_fx->boxes.answer(vbOK);
        Click(c, "mnuFile", "miFileSave");
        QCOMPARE(m_fx->boxes.texts(), QStringList{box});
        QCOMPARE(m_fx->boxes.boxes().first().icon, icon);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_email")), 0);
        QCOMPARE(c->lngEmailID, 0);
        QVERIFY(!ToolEnabled(c, "mnuFile", "miFileSend"));
        QCOMPARE(c->windowTitle(), QStringLiteral("Nuovo Messaggio"));
    }

    // "change" names the edit made before closing and "how" names the way the window is closed:
    // Escape, the File menu's close item, or the window's own close. "closes" is whether the
    // composer is gone afterwards.
    void theCloseQuestion_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");   // 0: no question expected
        QTest::addColumn<bool>("closes");
        QTest::newRow("unchanged, Esc") << "" << "esc" << 0 << true;
        QTest::newRow("unchanged, Chiudi") << "" << "tool" << 0 << true;
        QTest::newRow("subject typed, No") << "subject" << "esc" << int(vbNo) << false;
        QTest::newRow("subject typed, Yes") << "subject" << "tool" << int(vbYes) << true;
        QTest::newRow("body typed, close box, No") << "body" << "close" << int(vbNo) << false;
        QTest::newRow("attachment added, Yes") << "attach" << "tool" << int(vbYes) << true;
        QTest::newRow("attachment removed, No") << "detach" << "tool" << int(vbNo) << false;
        QTest::newRow("saved after typing") << "saved" << "esc" << 0 << true;
        QTest::newRow("recipient typed, No") << "to" << "esc" << int(vbNo) << false;
        QTest::newRow("sender typed, Yes") << "from" << "close" << int(vbYes) << true;
        QTest::newRow("views switched only") << "views" << "esc" << 0 << true;
        QTest::newRow("source typed, No") << "source" << "tool" << int(vbNo) << false;
        QTest::newRow("kind of body changed, No") << "kind" << "esc" << int(vbNo) << false;
    }

    void theCloseQuestion()
    {
        QFETCH(QString, change);
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // Switching views and typing into the source pane need an HTML body, so only those two
        // rows store one. Switching views alone, as the "views" row shows, asks no question.
        const bool html = change == QLatin1String("views") || change == QLatin1String("source");
        InsertMessage(40, QStringLiteral("Oggetto"),
                      html ? QStringLiteral("<html><body><p>testo</p></body></html>") : QStringLiteral("testo"), html,
                      QStringLiteral("/tmp/a.pdf"));
        frmEmail *c = OpenExisting(40);
        QVERIFY(!c->IsModified);
        if (change == QLatin1String("to"))
            QTest::keyClicks(c->txtTo, QStringLiteral("a@b.it"));
        if (change == QLatin1String("from"))
            QTest::keyClicks(c->txtFrom, QStringLiteral("x"));
        if (html) {
            // "Sorgente", "HTML" and "Sorgente" again: each view gets the other's text.
            for (int tab : {1, 0, 1})
                c->TabStrip1->setCurrentIndex(tab);
        }
        // Typing into the source view goes to the editor widget held in
        // modScintilla::glngScintillaHwnd.
        if (change == QLatin1String("source"))
            QTest::keyClicks(modScintilla::glngScintillaHwnd, QStringLiteral("x"));
        if (change == QLatin1String("kind"))
            c->optEmailType[1]->click();
        if (change == QLatin1String("subject") || change == QLatin1String("saved"))
            QTest::keyClicks(c->txtSubject, QStringLiteral("x"));
        if (change == QLatin1String("body"))
            c->txtBody->insertPlainText(QStringLiteral("x"));
        if (change == QLatin1String("attach")) {
            m_fx->dialogs.answerPath(QStringLiteral("/tmp/b.pdf"));
            c->mnuAttachInsert();
        }
        if (change == QLatin1String("detach")) {
            c->lvwAttach->topLevelItem(0)->setSelected(true);
            c->mnuAttachDelete();
        }
        // In the "saved" row the subject is typed and then saved, which clears the modified state,
        // so closing asks nothing.
        if (change == QLatin1String("saved"))
            c->cmdSave();
        if (answer)
            m_fx->boxes.answer(answer);
        if (how == QLatin1String("esc"))
            QTest::keyClick(c->txtSubject, Qt::Key_Escape);
        else if (how == QLatin1String("tool"))
            Click(c, "mnuFile", "miFileClose");
        else
            c->close();
        QCOMPARE(m_fx->boxes.texts(), answer ? QStringList{"Chiudere senza salvare? "} : QStringList());
        if (answer) {
            const MsgBoxCall &box = m_fx->boxes.boxes().first();
            QCOMPARE(box.title, QStringLiteral("Conferma chiusura"));
            QCOMPARE(box.buttons, int(vbYesNo));
        }
        // Composer() returning null means the composer has closed. A No answer keeps it open.
        QCOMPARE(Composer() != nullptr, !closes);
    }

    // The box is checked only when both the user and the password have something besides blanks.
    // Surrounding blanks, as in " mario " and " s ", still count as set.
    void theSmtpAuthenticationBox_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("checked");
        QTest::newRow("both") << "mario" << "segreto" << true;
        QTest::newRow("both with blanks") << " mario " << " s " << true;
        QTest::newRow("no user") << "" << "segreto" << false;
        QTest::newRow("blank user") << "   " << "segreto" << false;
        QTest::newRow("no password") << "mario" << "" << false;
        QTest::newRow("blank password") << "mario" << "  " << false;
    }

    void theSmtpAuthenticationBox()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, checked);
        // The globals are set before OpenNew because the box is read when the composer opens.
        gstrSmtpUser = user;
        gstrSmtpPassword = password;
        QCOMPARE(OpenNew()->chkSMTPauth->isChecked(), checked);
    }

    void oneComposerAtATime_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("outbox new") << "miSendMailNew";
        QTest::newRow("outbox open") << "miSendMailOpen";
    }

    // The outbox is first given a selected folder node and list row, and a composer is opened on
    // message 50 with unsaved body text. Either outbox opener then only shows the "already open"
    // box and leaves that composer and its unsaved text as they were.
    void oneComposerAtATime()
    {
        QFETCH(QString, opener);
        InsertMessage(50, QStringLiteral("Aperto"), QStringLiteral("uno"), false);
        InsertMessage(51, QStringLiteral("Altro"), QStringLiteral("due"), false);
        frmSendMail *outbox = Forms::get<frmSendMail>();
        outbox->Tree()->setCurrentItem(outbox->NodeByKey(QStringLiteral("1 ID")));
        outbox->List()->setCurrentItem(outbox->List()->topLevelItem(1));
        frmEmail *c = OpenExisting(50);
        c->txtBody->setPlainText(QStringLiteral("in corso"));
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(opener);
        QCOMPARE(m_fx->boxes.texts(), QStringList{"Una finestra di dialogo è già aperta."});
        QCOMPARE(Composer(), c);
        QCOMPARE(c->lngEmailID, 50);
        QCOMPARE(c->txtSubject->text(), QStringLiteral("Aperto"));
        QCOMPARE(c->txtBody->toPlainText(), QStringLiteral("in corso"));
    }
};

QV_TEST(TestfrmEmail)
#include "tst_frmEmail.moc"
