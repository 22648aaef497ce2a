// The composer's HTML views as the user works them: text and HTML mode, the design and source
// tabs handing the document to each other, what is saved from each, the exchange file, the
// design and preview buttons, the import, and stored mails kept byte for byte.
#include "ComposeFixture.h"
#include "FullDisk.h"
#include "QvTest.h"
#include "TestPaths.h"
#include "mail/compose/modScintilla.h"
#include "mail/compose/web/HtmlDesignView.h"
#include "platform/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace ComposeTest;

namespace {

// Reads the exchange file in the program directory and returns its text without the byte-order
// mark. If there is no mark, a marker is put in front of the text, so a comparison fails and shows
// the whole content.
QByteArray ExchangeFile()
{
    QFile file(ProgramFile(QStringLiteral("webPreview.html")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    const QByteArray bytes = file.readAll();
    // Written as UTF-8 with its byte-order mark, then the text.
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : QByteArray("<no byte-order mark>") + bytes;
}

QString MailText(const QString &name)
{
    // The sample mails are read as UTF-8, and a missing file stops the run at once rather than
    // letting an empty body pass as a mail.
    QFile file(TestPaths::Source(QStringLiteral("tests/mail/compose/data/mails/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// "Modifica", then "nuovo " typed at the start of the first paragraph.
bool EditInDesign(frmEmail *c)
{
    // Puts the design view into edit mode; without this the paste below has no editable document
    // to land in.
    c->cmdHTMLedit->click();
    // Collapses the caret to offset 0 of the first paragraph's first child, so the pasted text
    // lands before its existing words.
    c->webEditor->RunScript(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 0); true"));
    // True only if the paste succeeds and the form then reports a change within qWaitFor's default
    // timeout.
    return c->webEditor->PasteHtml(QStringLiteral("nuovo ")) && QTest::qWaitFor([c] { return c->IsModified; });
}

void ShowTab(frmEmail *c, int index)
{
    // Index 0 is the design view and index 1 is the HTML source, as the checks below rely on.
    c->TabStrip1->setCurrentIndex(index);
}

} // namespace

// Each test gets a fresh main-window fixture from init and tears it down in cleanup, so message
// ids such as 82 or 83 are reused safely across tests.
class TestComposerHtml : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init() { Start(m_fx); }
    void cleanup() { Finish(m_fx); }

    void textAndHtmlModes()
    {
        frmEmail *c = OpenNew();
        QVERIFY(c->picContainer[0]->isVisible());
        QVERIFY(!c->cmdHTMLedit->isVisible());
        // HTML with an empty source: an empty page.
        c->optEmailType[1]->click();
        QVERIFY(!c->picContainer[0]->isVisible());
        QVERIFY(c->picContainer[1]->isVisible());
        QVERIFY(c->cmdHTMLedit->isVisible() && c->cmdHTMLpreview->isVisible() && c->cmdEmailEditor->isVisible());
        // With an empty source, the exchange file written for the design view holds just the
        // closing CR LF after its byte-order mark.
        QCOMPARE(ExchangeFile(), QByteArray("\r\n"));
        QCOMPARE(c->webEditor->InnerText().trimmed(), QString());

        ShowTab(c, 1);
        QVERIFY(c->picContainer[2]->isVisible() && !c->picContainer[1]->isVisible());
        QVERIFY(!c->cmdHTMLedit->isVisible());
        // Source text set while the source tab shows; returning to the design tab writes it to the
        // exchange file with a CR LF appended and loads it into the page.
        modScintilla::SetText(QStringLiteral("<html><body><p>Ciao mondo</p></body></html>"));
        ShowTab(c, 0);
        QCOMPARE(ExchangeFile(), QByteArray("<html><body><p>Ciao mondo</p></body></html>\r\n"));
        QCOMPARE(c->webEditor->InnerText().trimmed(), QStringLiteral("Ciao mondo"));

        // To text: the plain body takes the document's text.
        c->optEmailType[0]->click();
        QVERIFY(c->picContainer[0]->isVisible());
        QCOMPARE(c->txtBody->toPlainText().trimmed(), QStringLiteral("Ciao mondo"));
        // And back: the source's last text, not the plain text.
        c->txtBody->setPlainText(QStringLiteral("altro"));
        c->optEmailType[1]->click();
        QCOMPARE(c->webEditor->InnerText().trimmed(), QStringLiteral("Ciao mondo"));

        // The saved body is the source text exactly, without the CR LF that the exchange file
        // adds.
        c->txtSubject->setText(QStringLiteral("Html"));
        c->cmdSave();
        const QVariantMap row = Row(c->lngEmailID);
        QCOMPARE(row.value("isHTML").toInt(), 1);
        QCOMPARE(row.value("body").toString(), QStringLiteral("<html><body><p>Ciao mondo</p></body></html>"));
    }

    // A stored plain-text message taken to "HTML" and back to "Testo": the empty design view
    // takes nothing from the plain text, and gives nothing back either; what the user typed in
    // it becomes the plain text.
    void backToTextKeepsThePlainBody_data()
    {
        // An empty string makes the test leave the design view untouched; any other value is
        // inserted there as text.
        QTest::addColumn<QString>("typed");   // in the design view; empty: nothing typed
        QTest::newRow("design view untouched") << QString();
        QTest::newRow("typed in the design view") << QStringLiteral("Nuovo testo scritto qui");
    }
    void backToTextKeepsThePlainBody()
    {
        QFETCH(QString, typed);
        const QString plain = QStringLiteral("Gentile cliente,\nle inviamo il listino di marzo.");
        // Stored as plain text (the last argument false), so it opens in text mode with its body
        // in txtBody.
        InsertMessage(83, QStringLiteral("Listino"), plain, false);
        frmEmail *c = OpenExisting(83);
        QCOMPARE(c->txtBody->toPlainText(), plain);
        c->optEmailType[1]->click();
        QCOMPARE(c->webEditor->InnerText().trimmed(), QString());
        if (!typed.isEmpty()) {
            c->cmdHTMLedit->click();
            // The typed text is put in with insertText at the body's start, as if the user had
            // typed it, so the page reports a change.
            c->webEditor->RunScript(QStringLiteral("getSelection().collapse(document.body, 0); "
                                                   "document.execCommand('insertText', false, '%1'); true")
                                        .arg(typed));
            QTRY_COMPARE(c->webEditor->InnerText().trimmed(), typed);
        }
        c->optEmailType[0]->click();
        // Untouched, the plain body survives the round trip; typed, the design view's text
        // replaces it.
        const QString expected = typed.isEmpty() ? plain : typed;
        QCOMPARE(c->txtBody->toPlainText().trimmed(), expected);
        Click(c, "mnuFile", "miFileSave");
        QCOMPARE(Row(83).value("isHTML").toInt(), 0);
        QCOMPARE(Row(83).value("body").toString().trimmed(), expected);
        // When nothing was typed, the stored body must equal the original exactly, not only after
        // trimming.
        if (typed.isEmpty())
            QCOMPARE(Row(83).value("body").toString(), plain);
    }

    void whatIsTypedInTheSourceIsSaved()
    {
        InsertMessage(80, QStringLiteral("Sorgente"), QStringLiteral("<html><body><p>prima</p></body></html>"), true);
        frmEmail *c = OpenExisting(80);
        QVERIFY(c->optEmailType[1]->isChecked());
        QVERIFY(!c->IsModified);
        ShowTab(c, 1);
        // Showing the source is no change.
        QVERIFY(!c->IsModified);
        QsciScintillaBase *editor = modScintilla::glngScintillaHwnd;
        QVERIFY(editor);
        // "<html><body><p>" is 6 + 6 + 3 = 15 characters, so the selection 15 to 20 covers the
        // five letters of "prima".
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, 15L, 20L);   // "prima"
        // Typing over the selection replaces it, which must mark the form as changed.
        QTest::keyClicks(editor, QStringLiteral("dopo"));
        QVERIFY(c->IsModified);
        // Saved while "Sorgente" is still showing.
        Click(c, "mnuFile", "miFileSave");
        QCOMPARE(Row(80).value("body").toString(), QStringLiteral("<html><body><p>dopo</p></body></html>"));
        QVERIFY(!c->IsModified);
        // What would be sent is the same text that was just stored.
        QCOMPARE(c->BodyForSend(), QStringLiteral("<html><body><p>dopo</p></body></html>"));
    }

    void anEditInTheDesignViewIsSaved()
    {
        InsertMessage(81, QStringLiteral("Design"), QStringLiteral("<html><body><p>grassetto</p></body></html>"), true);
        frmEmail *c = OpenExisting(81);
        QVERIFY(c->cmdHTMLedit->isEnabled());
        // Before editing, only "Modifica" is enabled; entering design mode disables it and enables
        // preview and the tools button.
        QVERIFY(!c->cmdHTMLpreview->isEnabled() && !c->cmdEmailEditor->isEnabled());
        c->cmdHTMLedit->click();
        QVERIFY(c->webEditor->DesignMode());
        QVERIFY(c->cmdHTMLpreview->isEnabled() && c->cmdEmailEditor->isEnabled() && !c->cmdHTMLedit->isEnabled());
        c->webEditor->RunScript(QStringLiteral("document.execCommand('selectAll'); true"));
        QVERIFY(c->webEditor->ExecCommand(QStringLiteral("Bold")));
        QTRY_VERIFY(c->IsModified);
        c->cmdSave();
        const QString body = Row(81).value("body").toString();
        // Either markup is accepted, because the engine may write bold as a <b> tag or as a
        // font-weight style.
        QVERIFY2(body.contains(QStringLiteral("<b>grassetto</b>")) || body.contains(QStringLiteral("font-weight")),
                 qPrintable(body));
        // The source shows the edited document.
        ShowTab(c, 1);
        // The source tab must show exactly the body that was stored, not a fresh serialisation of
        // the page.
        QCOMPARE(modScintilla::GetText(), body);
        ShowTab(c, 0);
        QVERIFY(c->webEditor->DesignMode());
        // The tools button loads the editing tools window and shows it.
        c->cmdEmailEditor->click();
        QVERIFY(Forms::isLoaded(QStringLiteral("frmEmailEditorTools")));
        QVERIFY(Forms::find(QStringLiteral("frmEmailEditorTools"))->isVisible());
        // Preview leaves design mode, and the tools button is disabled again.
        c->cmdHTMLpreview->click();
        QVERIFY(!c->webEditor->DesignMode());
        QVERIFY(!c->cmdEmailEditor->isEnabled());
    }

    // An edit in the design view keeps, byte for byte, what stood before the root element (a
    // document type decides how mail readers render the message) and the message's CR LF line
    // ends; a second edit keeps them once.
    void anEditKeepsTheDoctypeAndTheLineEnds_data()
    {
        QTest::addColumn<QString>("file");
        // One row for each .html sample mail in the data folder.
        const QStringList files =
            QDir(TestPaths::Source(QStringLiteral("tests/mail/compose/data/mails"))).entryList({QStringLiteral("*.html")}, QDir::Files);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void anEditKeepsTheDoctypeAndTheLineEnds()
    {
        QFETCH(QString, file);
        const QString original = MailText(file);
        // The prolog is everything before the first "<html", found case-insensitively; a file
        // without one fails the check that follows.
        const qsizetype root = original.indexOf(QLatin1String("<html"), 0, Qt::CaseInsensitive);
        QVERIFY(root >= 0);
        const QString prolog = original.left(root);
        // A single CR LF anywhere marks the file as CR LF, and from then on every LF in the saved
        // body must belong to a CR LF pair.
        const bool crlf = original.contains(QLatin1String("\r\n"));
        InsertMessage(91, QStringLiteral("Corpus"), original, true);
        // Two sessions, each reopening the stored message, so the second edit starts from what the
        // first one saved.
        for (int edit = 1; edit <= 2; ++edit) {
            frmEmail *c = OpenExisting(91);
            c->cmdHTMLedit->click();
            // The caret is placed after the body's last child, so the pasted paragraph is appended
            // at the end.
            c->webEditor->RunScript(QStringLiteral("getSelection().collapse(document.body, document.body.childNodes.length); true"));
            QVERIFY(c->webEditor->PasteHtml(QStringLiteral("<p>aggiunta %1</p>").arg(edit)));
            QTRY_VERIFY(c->IsModified);
            c->cmdSave();
            const QString body = Row(91).value("body").toString();
            QVERIFY2(body.contains(QStringLiteral("aggiunta %1").arg(edit)), qPrintable(body));
            QCOMPARE(body.left(prolog.size()), prolog);
            QVERIFY2(body.mid(prolog.size()).startsWith(QLatin1String("<html")), qPrintable(body));
            // With CR LF line ends, the LF count equals the CR LF count; otherwise no CR may
            // appear at all.
            if (crlf)
                QCOMPARE(body.count(QLatin1Char('\n')), body.count(QLatin1String("\r\n")));
            else
                QVERIFY(!body.contains(QLatin1Char('\r')));
            // The source view shows what is stored.
            ShowTab(c, 1);
            QCOMPARE(modScintilla::GetText(), body);
            // Unloading and then delivering the pending deferred deletes gets rid of the form
            // before the next session opens the message again.
            c->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Each session opens the message, types a marker at the start of its paragraph and saves:
    // a later session changes nothing but by its own marker. The exchange file's closing CR LF
    // once came back as one more line end in the body at every session.
    void editSessionsAddNothingButTheEdit_data()
    {
        QTest::addColumn<QString>("stored");
        // Rows cover a single line, a doctype with CR LF lines and a closing line end, and a
        // fragment with no html root.
        QTest::newRow("one line") << "<html><body><p>Testo</p></body></html>";
        QTest::newRow("doctype, CR LF lines, closing line end")
            << "<!DOCTYPE html>\r\n<html>\r\n<body>\r\n<p>Testo</p>\r\n</body>\r\n</html>\r\n";
        QTest::newRow("no root element") << "<p>Testo</p>";
    }
    void editSessionsAddNothingButTheEdit()
    {
        QFETCH(QString, stored);
        // A marker character that occurs in none of the stored bodies, so counting it gives the
        // number of sessions that pasted it.
        const QString marker = QStringLiteral("§");
        InsertMessage(93, QStringLiteral("Sessioni"), stored, true);
        QStringList bodies;
        for (int session = 1; session <= 3; ++session) {
            frmEmail *c = OpenExisting(93);
            c->cmdHTMLedit->click();
            c->webEditor->RunScript(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 0); true"));
            QVERIFY(c->webEditor->PasteHtml(marker));
            QTRY_VERIFY(c->IsModified);
            c->cmdSave();
            const QString body = Row(93).value("body").toString();
            // After session n the body holds exactly n markers, one from each session.
            QCOMPARE(body.count(marker), session);
            // With the markers removed, the bodies from all three sessions must be equal, so a
            // session adds nothing but its own marker.
            bodies << QString(body).remove(marker);
            c->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(bodies.at(1), bodies.at(0));
        QCOMPARE(bodies.at(2), bodies.at(1));
    }

    // The exchange file on a full disk: the edit reaches the source view though its write back
    // fails, the design view then holds no stale document, and the message saves as edited.
    void fullDiskExchangeFile()
    {
        FullDisk disk;
        // The test is skipped where the full-disk volume is not mounted.
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QString exchange = disk.file(QStringLiteral("webPreview.html"));
        // The exchange file on the full disk first holds another message's text, so a design view
        // that reloaded it would show stale content.
        QVERIFY(disk.put(QStringLiteral("webPreview.html"), "<p>altro messaggio</p>\r\n"));
        QFile::remove(ProgramFile(QStringLiteral("webPreview.html")));
        // The program's exchange file becomes a link to the file on the full disk, so every write
        // the composer makes goes there.
        QVERIFY(QFile::link(exchange, ProgramFile(QStringLiteral("webPreview.html"))));
        InsertMessage(94, QStringLiteral("Disco"), QStringLiteral("<html><body><p>Testo</p></body></html>"), true);
        frmEmail *c = OpenExisting(94);
        QVERIFY(EditInDesign(c));
        // The disk is filled only after the edit, and the snapshot records its state so the check
        // below can prove that nothing was written.
        disk.fill();
        const auto before = disk.snapshot();

        const QString reason = QStringLiteral("Impossibile scrivere il file \"%1\": il disco è pieno.").arg(exchange);
        // Queues the OK answer for the next message box, which the failing write raises.
        m_fx->boxes.answer(vbOK);
        ShowTab(c, 1);
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Error in Tabstrip1_Click: ") + reason});
        // The source view gets the edited document even though the write back to the exchange file
        // failed.
        QVERIFY2(modScintilla::GetText().contains(QStringLiteral("<p>nuovo Testo</p>")), qPrintable(modScintilla::GetText()));
        m_fx->boxes.answer(vbOK);
        ShowTab(c, 0);
        QCOMPARE(m_fx->boxes.texts().size(), 2);
        // Returning to the design tab fails again with a second box, raised from PersistHTML this
        // time.
        QCOMPARE(m_fx->boxes.texts().at(1), QStringLiteral("Error in PersistHTML: ") + reason);
        // The design view drops its document rather than loading the other message left on the
        // disk.
        QVERIFY(!c->webEditor->HasDocument());
        QCOMPARE(disk.snapshot(), before);
        c->cmdSave();
        QVERIFY(Row(94).value("body").toString().contains(QStringLiteral("<p>nuovo Testo</p>")));
    }

    // The engine may take minutes to lay out megabytes: an edit it cannot hand over in time stays
    // where it is, with the user on the view that holds it, and nothing is stored.
    void anEditTheDesignViewCannotGiveInTimeIsKept()
    {
        InsertMessage(95, QStringLiteral("Lento"), QStringLiteral("<html><body><p>Testo</p></body></html>"), true);
        frmEmail *c = OpenExisting(95);
        QVERIFY(EditInDesign(c));
        // A 60-second busy loop in the page's own script world stops it from answering any request
        // that comes after.
        c->webEditor->findChild<QWebEngineView *>()->page()->runJavaScript(
            QStringLiteral("var end = Date.now() + 60000; while (Date.now() < end) {}"), QWebEngineScript::ApplicationWorld);

        const QString reason = QStringLiteral("L'editor HTML non risponde: riprovare tra qualche istante.");
        m_fx->boxes.answer(vbOK);
        ShowTab(c, 1);
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Error in Tabstrip1_Click: ") + reason});
        // The tab stays on the design view, the one that still holds the edit.
        QCOMPARE(c->TabStrip1->currentIndex(), 0);
        QVERIFY(c->picContainer[1]->isVisibleTo(c));
        m_fx->boxes.answer(vbOK);
        // The save fails with a box raised from UpdateEmail; the stored body keeps its old text,
        // and the form stays modified.
        c->cmdSave();
        QCOMPARE(m_fx->boxes.texts().size(), 2);
        QCOMPARE(m_fx->boxes.texts().at(1), QStringLiteral("Error in UpdateEmail: ") + reason);
        QCOMPARE(Row(95).value("body").toString(), QStringLiteral("<html><body><p>Testo</p></body></html>"));
        QVERIFY(c->IsModified);
    }

    void accentsSurviveADeclaredLatinCharset()
    {
        // The meta tag declares a Latin charset while the stored text holds accents and a euro
        // sign; all of them must survive display, an edit and a save.
        const QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                            "charset=iso-8859-1\"></head><body><p>perché città €</p></body></html>");
        InsertMessage(82, QStringLiteral("Latino"), html, true);
        frmEmail *c = OpenExisting(82);
        QCOMPARE(c->webEditor->InnerText().trimmed(), QStringLiteral("perché città €"));
        c->cmdHTMLedit->click();
        c->webEditor->RunScript(QStringLiteral("document.execCommand('selectAll'); true"));
        QVERIFY(c->webEditor->ExecCommand(QStringLiteral("Bold")));
        QTRY_VERIFY(c->IsModified);
        c->cmdSave();
        const QString body = Row(82).value("body").toString();
        QVERIFY2(body.contains(QStringLiteral("perché città €")), qPrintable(body));
    }

    void theShownTabIsNotShownAgain()
    {
        InsertMessage(82, QStringLiteral("x"), QStringLiteral("<p>a</p>"), true);
        frmEmail *c = OpenExisting(82);
        // With the exchange file removed, any write of it by the next steps would bring it back.
        QVERIFY(QFile::remove(ProgramFile(QStringLiteral("webPreview.html"))));
        ShowTab(c, 0);
        // A click on the tab that is already shown must not write the exchange file again.
        c->TabStrip1_Click();
        QVERIFY(!QFile::exists(ProgramFile(QStringLiteral("webPreview.html"))));
    }

    // Loading a document again costs a long wait on a big message and loses the place in it.
    void anUnchangedDocumentIsNotLoadedAgain()
    {
        InsertMessage(83, QStringLiteral("x"), QStringLiteral("<p>uno</p>"), true);
        frmEmail *c = OpenNew();
        QWebEnginePage *page = c->webEditor->findChild<QWebEngineView *>()->page();
        int loads = 0;
        // Counts each page load started, to show which steps reload the design view.
        connect(page, &QWebEnginePage::loadStarted, this, [&loads] { ++loads; });
        c->LoadEmail(83);
        QCOMPARE(c->webEditor->InnerText().trimmed(), QStringLiteral("uno"));
        // Opening the message loads the page once; showing the source, saving and coming back
        // leave that count at 1.
        QCOMPARE(loads, 1);
        ShowTab(c, 1);
        c->cmdSave();
        ShowTab(c, 0);
        QCOMPARE(loads, 1);
        QCOMPARE(Row(83).value("body").toString(), QStringLiteral("<p>uno</p>"));
        // Nor is the source view set again: it keeps its place.
        ShowTab(c, 1);
        // The caret is moved to position 4 in the source; switching away and back must keep it
        // there.
        modScintilla::Send(QsciScintillaBase::SCI_GOTOPOS, 4);
        ShowTab(c, 0);
        ShowTab(c, 1);
        QCOMPARE(modScintilla::Send(QsciScintillaBase::SCI_GETCURRENTPOS), 4);
        ShowTab(c, 0);

        ShowTab(c, 1);
        // A real change to the source does reload the design view, which raises the load count to
        // 2.
        modScintilla::SetText(QStringLiteral("<p>due</p>"));
        ShowTab(c, 0);
        QCOMPARE(c->webEditor->InnerText().trimmed(), QStringLiteral("due"));
        QCOMPARE(loads, 2);
    }

    void importFillsEveryView()
    {
        frmEmail *c = OpenNew();
        // A cancelled file dialog leaves the body empty and the form unchanged.
        m_fx->dialogs.answerCancel();
        c->FileImportMessage();
        QCOMPARE(c->txtBody->toPlainText(), QString());
        QVERIFY(!c->IsModified);
        const QString path = TestPaths::Source(QStringLiteral("tests/mail/compose/data/mails/05-non-ascii.html"));
        // Queues the sample path as the dialog's answer, then imports through the File menu.
        m_fx->dialogs.answerPath(path);
        Click(c, "mnuFile", "miFileImport");
        const CommonDialogRequest &request = m_fx->dialogs.requests().last();
        // Title and filter are checked on the last dialog request the fixture recorded.
        QCOMPARE(request.title, QStringLiteral("Importa testo messaggio..."));
        QCOMPARE(request.filter, QStringLiteral("Tutti i file (*.*) |*.*"));
        const QString text = MailText(QStringLiteral("05-non-ascii.html"));
        // The imported text fills the plain body and the source unchanged, and the design view
        // shows its non-ASCII text.
        QCOMPARE(c->txtBody->toPlainText(), text);
        QCOMPARE(modScintilla::GetText(), text);
        QVERIFY(c->webEditor->InnerText().contains(QStringLiteral("日本語")));
        QVERIFY(c->IsModified);
    }

    void storedMailsAreKeptByteForByte_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("viaSource");
        const QStringList files =
            QDir(TestPaths::Source(QStringLiteral("tests/mail/compose/data/mails"))).entryList({QStringLiteral("*.html")}, QDir::Files);
        // At least ten sample mails must be present, so an empty folder cannot pass with no rows.
        QVERIFY(files.size() >= 10);
        for (const QString &file : files) {
            QTest::newRow(qPrintable(file)) << file << false;
            // Each mail gets two rows: one saved straight from the design view, and one after
            // showing the source tab.
            QTest::newRow(qPrintable(file + QStringLiteral(" via Sorgente"))) << file << true;
        }
    }

    void storedMailsAreKeptByteForByte()
    {
        QFETCH(QString, file);
        QFETCH(bool, viaSource);
        const QString body = MailText(file);
        InsertMessage(90, QStringLiteral("Corpus"), body, true);
        frmEmail *c = OpenExisting(90);
        if (viaSource) {
            ShowTab(c, 1);
            QCOMPARE(modScintilla::GetText(), body);
        }
        c->cmdSave();
        // Compared as UTF-8 bytes, so any change of normalisation or encoding fails.
        QCOMPARE(Row(90).value("body").toString().toUtf8(), body.toUtf8());
        // Opening the message wrote it to the exchange file with a CR LF appended.
        QCOMPARE(ExchangeFile(), body.toUtf8() + "\r\n");
    }
};

QV_TEST(TestComposerHtml)
#include "tst_ComposerHtml.moc"
