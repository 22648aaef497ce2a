// The design view: what was loaded comes back byte for byte until an edit, the document's own
// scripts never run while ours do, and nothing beyond local files is fetched (a local listener
// counts every connection attempt).
#include "QvTest.h"
#include "mail/compose/web/DesignDocumentText.h"
#include "mail/compose/web/HtmlDesignView.h"
#include "platform/QvError.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// Local server that counts every connection made to it and drops each one at once, so no resource
// is ever served and only the count matters.
class CountingListener : public QTcpServer
{
public:
    // Number of connections accepted since listening began, read by the tests after their waits.
    int connections = 0;

protected:
    // Adopts the descriptor into a local socket only to close it with abort. The socket is
    // destroyed on return, so nothing is read or answered.
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        QTcpSocket socket;
        socket.setSocketDescriptor(descriptor);
        socket.abort();
    }
};

// The exchange file as the composer writes it: the text and one CR LF.
QString WriteExchangeFile(const QTemporaryDir &dir, const QByteArray &text, const QString &name = QStringLiteral("webPreview.html"))
{
    // Returns an empty string when the file cannot be created, and the written path otherwise.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The trailing CR LF belongs to the file only. OuterHtml comparisons below expect the text
    // without it.
    file.write(text + "\r\n");
    return path;
}

} // namespace

class TestHtmlDesignView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With nothing loaded, every query answers with an empty string and commands are refused.
    // Navigating to a missing file is refused too and still leaves no document.
    void unloadedViewIsEmpty()
    {
        HtmlDesignView view;
        QVERIFY(!view.HasDocument());
        QCOMPARE(view.OuterHtml(), QString());
        QCOMPARE(view.InnerText(), QString());
        QVERIFY(!view.ExecCommand(QStringLiteral("Bold")));
        QVERIFY(!view.NavigateTo(QStringLiteral("/nonexistent/webPreview.html")));
        QVERIFY(!view.HasDocument());
    }

    // Megabytes of text take the engine minutes to lay out: the window goes on meanwhile, and
    // whatever needs the document waits for it.
    void aLoadDoesNotHoldTheWindowUp()
    {
        QTemporaryDir dir;
        HtmlDesignView view;
        // The spy watches the engine page found as the view's child, to see when the engine itself
        // reports a load as finished.
        QSignalSpy finished(view.findChild<QWebEngineView *>()->page(), &QWebEnginePage::loadFinished);
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, "<p>uno</p>", QStringLiteral("a.html"))));
        // NavigateTo returns before the page reports loadFinished, yet the view already counts as
        // having a document.
        QCOMPARE(finished.count(), 0);
        QVERIFY(view.HasDocument());
        // Design mode asked for before the load ends still holds once the document is there, as
        // the script's answer shows.
        view.SetDesignMode(true);
        // InnerText answers only once the load is done, so it gives the loaded text.
        QCOMPARE(view.InnerText().trimmed(), QStringLiteral("uno"));
        QCOMPARE(view.RunScript(QStringLiteral("document.designMode")).toString(), QStringLiteral("on"));

        // A document replaced while on its way is dropped, not waited for: the last one given is
        // the one shown, and the only one whose end is told.
        QSignalSpy ended(&view, &HtmlDesignView::LoadEnded);
        // Ends already reported are noted first, so only new ones are compared.
        const qsizetype finishedBefore = finished.count();
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, "<p>due</p>", QStringLiteral("b.html"))));
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, "<p>tre</p>", QStringLiteral("c.html"))));
        // No loadFinished was raised while b.html was replaced by c.html.
        QCOMPARE(finished.count(), finishedBefore);
        // A new document starts outside design mode.
        QVERIFY(!view.DesignMode());
        QCOMPARE(view.OuterHtml(), QStringLiteral("<p>tre</p>"));
        QCOMPARE(view.InnerText().trimmed(), QStringLiteral("tre"));
        // LoadEnded reports one end, for c.html. The dropped b.html is never reported.
        QCOMPARE(ended.count(), 1);

        // The same file given again while on its way: the end of the first is not the second's.
        const QString same = WriteExchangeFile(dir, "<p>quattro</p>", QStringLiteral("d.html"));
        QVERIFY(view.NavigateTo(same));
        // The file changes between two navigations to the same path. The expected "cinque" shows
        // that the second navigation read the file again.
        WriteExchangeFile(dir, "<p>cinque</p>", QStringLiteral("d.html"));
        QVERIFY(view.NavigateTo(same));
        QCOMPARE(view.OuterHtml(), QStringLiteral("<p>cinque</p>"));

        // Cleared while on its way: no document, and nobody waits for the dropped one.
        QVERIFY(view.NavigateTo(same));
        // Clear drops the load under way, and queries then answer empty.
        view.Clear();
        QVERIFY(!view.HasDocument());
        QCOMPARE(view.OuterHtml(), QString());
    }

    void outerHtmlIsTheLoadedTextUntilAnEdit_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("prolog");   // kept before the root element after an edit
        // The rows differ in what precedes the root element, and that prolog must survive an edit
        // unchanged.
        QTest::newRow("no root element") << QByteArray("<p>Solo un paragrafo</p>") << QByteArray();
        QTest::newRow("doctype, comment, upper case") << QByteArray(
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<!-- intestazione -->\r\n<HTML><HEAD><TITLE>Offerta</TITLE></HEAD>"
            "<BODY BGCOLOR=#FFFFFF><P ALIGN=center>Prezzi&nbsp;bassi &amp; &euro; 10</P></BODY></HTML>")
            << QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<!-- intestazione -->\r\n");
        QTest::newRow("conditional comment, non-ASCII") << QByteArray(
            "<html><head><meta charset=\"utf-8\"><!--[if mso]><style>td{font:11pt}</style><![endif]--></head>"
            "<body><table><tr><td style='color:#333'>Perché è così caro? ✓</td></tr></table></body></html>")
            << QByteArray();
        QTest::newRow("XML declaration, doctype, CR LF lines") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE html>\r\n<html>\r\n<body>\r\n<p>uno</p>\r\n"
            "<p>due</p>\r\n</body>\r\n</html>")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE html>\r\n");
        QTest::newRow("LF lines") << QByteArray("<!doctype html>\n<html>\n<body>\n<p>uno</p>\n</body>\n</html>")
                                  << QByteArray("<!doctype html>\n");
    }

    // Until an edit, OuterHtml is the file's text byte for byte, in or out of design mode. After
    // an edit it is the edited document with the prolog kept in front.
    void outerHtmlIsTheLoadedTextUntilAnEdit()
    {
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, prolog);
        QTemporaryDir dir;
        HtmlDesignView view;
        QSignalSpy edited(&view, &HtmlDesignView::Edited);
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, html)));
        QVERIFY(view.HasDocument());
        // Compared as UTF-8 bytes, so entities, upper-case tags, comments and line ends must come
        // back exactly as written.
        QCOMPARE(view.OuterHtml().toUtf8(), html);
        view.SetDesignMode(true);
        QVERIFY(view.DesignMode());
        QCOMPARE(view.OuterHtml().toUtf8(), html);
        QCOMPARE(edited.count(), 0);

        // Selects the whole body so that Bold is sure to change the text.
        view.RunScript(QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.body);"
                                      " getSelection().removeAllRanges(); getSelection().addRange(r);"));
        QVERIFY(view.ExecCommand(QStringLiteral("Bold")));
        // At least one Edited signal is required; the exact count is not fixed.
        QVERIFY(edited.count() >= 1);
        const QString after = view.OuterHtml();
        QVERIFY(after.toUtf8() != html);
        // The prolog is kept byte for byte before the root element.
        QCOMPARE(after.toUtf8().left(prolog.size()), prolog);
        QVERIFY(after.mid(prolog.size()).startsWith(QStringLiteral("<html")));
        QVERIFY(after.contains(QStringLiteral("<b>")));
        // Line ends as the document had them.
        if (html.contains("\r\n"))
            QCOMPARE(after.count(QLatin1Char('\n')), after.count(QStringLiteral("\r\n")));
        else
            QVERIFY(!after.contains(QLatin1Char('\r')));
    }

    // What stood before the root element is kept as written; the root's LF line ends go back to
    // CR LF when the document had them.
    void editedDocumentText_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("stored");
        // Every row uses this root with a bare LF, to show when that LF becomes CR LF.
        const QString root = QStringLiteral("<html><body>a\nb</body></html>");
        // Nothing was loaded, so there is nothing to keep.
        QTest::newRow("empty") << "" << root << root;
        QTest::newRow("root first") << "<HTML><body>x</body></HTML>" << root << root;
        // The doctype line is kept with its CR LF. Since the document had CR LF, the root's LF
        // becomes CR LF too.
        QTest::newRow("doctype, CR LF") << "<!DOCTYPE html>\r\n<html>\r\n<body>x</body></html>" << root
                                        << "<!DOCTYPE html>\r\n<html><body>a\r\nb</body></html>";
        // Leading whitespace counts as prolog and is kept. The loaded text has no CR LF, so the
        // root's LF stays.
        QTest::newRow("blank lines first") << "\n\n\t<html>" << root << "\n\n\t" + root;
        // An <html> inside a comment is not the root; the prolog runs up to the real one.
        QTest::newRow("declaration, doctype, comments")
            << "<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"x.dtd\">\n"
               "<!-- <html> nel commento --> <!--b--><html>"
            << root
            << "<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"x.dtd\">\n"
               "<!-- <html> nel commento --> <!--b-->" + root;
        // The prolog ends at the first text, so "<p>x" is dropped and the space before it is kept.
        QTest::newRow("doctype before text") << "<!DOCTYPE html> <p>x" << root << "<!DOCTYPE html> " + root;
        // A comment that never closes gives no prolog.
        QTest::newRow("comment never closed") << "<!-- x <html>" << root << root;
        // Text before anything else gives no prolog.
        QTest::newRow("text first") << "Ciao <!DOCTYPE html>" << root << root;
        // The byte-order mark counts as text, not whitespace, so nothing is kept.
        QTest::newRow("byte-order mark first is text") << QString(QChar(0xFEFF)) + "<!DOCTYPE html><html>" << root << root;
        // A no-break space likewise counts as text.
        QTest::newRow("no-break space first is text") << QString(QChar(0xA0)) + "<!DOCTYPE html><html>" << root << root;
        // The root's own CR LF is left as it is, while its bare LF gains a CR.
        QTest::newRow("a CR of the document stays one") << "<html>\r\n</html>" << "<html>a\r\nb\nc</html>"
                                                         << "<html>a\r\nb\r\nc</html>";
    }

    void editedDocumentText()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, root);
        QFETCH(QString, stored);
        // Applying Edited to its own result must give the same text, so the prolog is not added a
        // second time.
        QCOMPARE(DesignDocumentText::Edited(loaded, root), stored);
        // Stored and edited again, the prolog is kept once.
        QCOMPARE(DesignDocumentText::Edited(stored, root), stored);
    }

    // A UTF-8 byte-order mark decides the decoding over a meta tag that declares iso-8859-1. The
    // mark itself is not part of OuterHtml.
    void utf8WithMarkWinsOverTheDeclaredCharset()
    {
        QTemporaryDir dir;
        const QByteArray html = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head>"
                                "<body><p>Perch\xC3\xA9 \xE2\x82\xAC</p></body></html>";
        HtmlDesignView view;
        // Only the file gets the mark.
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, "\xEF\xBB\xBF" + html)));
        QCOMPARE(view.InnerText().trimmed(), QStringLiteral("Perché €"));
        QCOMPARE(view.OuterHtml().toUtf8(), html);
        view.SetDesignMode(true);
        view.RunScript(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 0);"));
        // Pasted non-ASCII text is kept as written next to the loaded text.
        QVERIFY(view.PasteHtml(QStringLiteral("Sì, ")));
        QVERIFY(view.OuterHtml().contains(QStringLiteral("<p>Sì, Perché €</p>")));
    }

    // Typing in design mode raises Edited; outside design mode, the same input event raises
    // nothing.
    void typingInDesignModeIsReported()
    {
        QTemporaryDir dir;
        HtmlDesignView view;
        view.resize(400, 300);
        view.show();
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, "<html><body><p>Testo</p></body></html>")));
        QSignalSpy edited(&view, &HtmlDesignView::Edited);
        // Key presses cannot reach the engine under the offscreen platform; the browser's own
        // text insertion, which typing runs, raises the same input event.
        view.SetDesignMode(true);
        // Puts the caret after "Testo", at offset 5, and inserts text the way typing does.
        view.RunScript(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 5);"
                                      " document.execCommand('insertText', false, ' nuovo');"));
        QVERIFY(view.OuterHtml().contains(QStringLiteral("Testo nuovo")));
        // Edited arrives after the script returns, so it is polled for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(edited.count() >= 1, 10000);
        // Outside design mode the document is no longer reported.
        view.SetDesignMode(false);
        const int before = edited.count();
        // Dispatches an input event by script while design mode is off.
        view.RunScript(QStringLiteral("document.body.dispatchEvent(new InputEvent('input', {bubbles: true}));"));
        // The wait gives a late Edited signal time to arrive and be counted.
        QTest::qWait(300);
        QCOMPARE(edited.count(), before);
    }

    // A command that leaves the text as it was raises no Edited and leaves OuterHtml equal to the
    // loaded bytes.
    void commandsThatChangeNothingAreNoEdit()
    {
        QTemporaryDir dir;
        HtmlDesignView view;
        const QByteArray html = "<html><body><p><b>Grassetto</b></p></body></html>";
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, html)));
        view.SetDesignMode(true);
        QSignalSpy edited(&view, &HtmlDesignView::Edited);
        // A caret alone: a font chosen there changes no text yet.
        view.RunScript(QStringLiteral("getSelection().collapse(document.querySelector('b').firstChild, 3);"));
        view.ExecCommand(QStringLiteral("FontName"), QStringLiteral("Arial"));
        // QueryCommandValue gives the browser's answer as a string. It is "true" here because the
        // caret is inside <b>.
        QCOMPARE(view.QueryCommandValue(QStringLiteral("Bold")), QStringLiteral("true"));
        QCOMPARE(edited.count(), 0);
        QCOMPARE(view.OuterHtml().toUtf8(), html);
        // A command the browser does not know is refused.
        QVERIFY(!view.ExecCommand(QStringLiteral("InsertIFrame")));
        // A name carrying quotes and script is refused, and the body is still there afterwards.
        QVERIFY(!view.ExecCommand(QStringLiteral("') ; document.body.remove(); ('")));
        QCOMPARE(view.OuterHtml().toUtf8(), html);
    }

    void clipboardCommands()
    {
        QTemporaryDir dir;
        HtmlDesignView view;
        view.resize(400, 300);
        view.show();
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, "<html><body><p id=\"a\">uno <span id=\"s\">due</span> tre</p></body></html>")));
        view.SetDesignMode(true);
        // Selects the contents of the span, "due".
        view.RunScript(QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.getElementById('s'));"
                                      " getSelection().removeAllRanges(); getSelection().addRange(r);"));
        QVERIFY(view.ExecCommand(QStringLiteral("Cut")));
        // The cut shows only after a while, so it is polled.
        QTRY_VERIFY_WITH_TIMEOUT(!view.InnerText().contains(QStringLiteral("due")), 10000);
        // Places the caret at the start of the paragraph, so the pasted text comes first.
        view.RunScript(QStringLiteral("getSelection().collapse(document.getElementById('a').firstChild, 0);"));
        QVERIFY(view.ExecCommand(QStringLiteral("Paste")));
        QTRY_VERIFY_WITH_TIMEOUT(view.InnerText().startsWith(QStringLiteral("due")), 10000);
    }

    // The head script, the onload handler and document.write in the body never run, while
    // RunScript still evaluates scripts given by the test. The document's scripts stay in
    // OuterHtml as written.
    void documentScriptsNeverRunButOursDo()
    {
        QTemporaryDir dir;
        HtmlDesignView view;
        const QByteArray html = "<html><head><script>document.title = 'eseguito';</script></head>"
                                "<body onload=\"document.body.setAttribute('data-ran', '1')\"><p>Corpo</p>"
                                "<script>document.write('<p id=scritto>scritto</p>');</script></body></html>";
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, html)));
        // 6 * 7 gives 42, so scripts run through RunScript work.
        QCOMPARE(view.RunScript(QStringLiteral("6 * 7")).toInt(), 42);
        // An empty title shows that the head script did not run.
        QCOMPARE(view.RunScript(QStringLiteral("document.title")).toString(), QString());
        QVERIFY(view.RunScript(QStringLiteral("document.body.getAttribute('data-ran')")).isNull());
        QVERIFY(view.RunScript(QStringLiteral("document.getElementById('scritto')")).isNull());
        QCOMPARE(view.InnerText().trimmed(), QStringLiteral("Corpo"));
        QCOMPARE(view.OuterHtml().toUtf8(), html);
    }

    // Every kind of remote reference points at the counting listener: a stylesheet link, a CSS
    // background, an image, a frame and a pasted image. None of them may reach it.
    void nothingRemoteIsFetched()
    {
        CountingListener listener;
        // Listening with no port given takes any free one, which serverPort reads back.
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        const QByteArray remote = "http://127.0.0.1:" + QByteArray::number(listener.serverPort());
        const QByteArray html = "<html><head><link rel=\"stylesheet\" href=\"" + remote + "/s.css\">"
                                "<style>body { background: url(" + remote + "/bg.png) }</style></head><body>"
                                "<img src=\"" + remote + "/pixel.png\"><iframe src=\"" + remote + "/frame\"></iframe>"
                                "<p>Testo</p></body></html>";
        QTemporaryDir dir;
        HtmlDesignView view;
        view.resize(400, 300);
        view.show();
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, html)));
        view.SetDesignMode(true);
        // An image pasted while editing is not fetched either.
        view.RunScript(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 2);"));
        QVERIFY(view.PasteHtml(QStringLiteral("<img src=\"") + QString::fromLatin1(remote) + QStringLiteral("/pasted.png\">")));
        // Design mode is turned off again before the wait.
        view.SetDesignMode(false);
        // Half a second for any fetch to be attempted.
        QTest::qWait(500);
        QCOMPARE(listener.connections, 0);
        QTcpSocket probe;
        // The probe shows that the listener does count connections, so the zero above means no
        // connection was attempted.
        probe.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QTRY_COMPARE(listener.connections, 1);
    }

    // Following a link or submitting a form in the message leaves the document in place; only
    // NavigateTo changes it.
    void linksOfTheMessageDoNotReplaceIt()
    {
        QTemporaryDir dir;
        // The target file exists, so a followed link would show a different document.
        WriteExchangeFile(dir, "<html><body>Altra pagina</body></html>", QStringLiteral("altra.html"));
        const QByteArray html = "<html><body><a id=\"l\" href=\"altra.html\">vai</a>"
                                "<form id=\"f\" action=\"altra.html\"></form></body></html>";
        HtmlDesignView view;
        view.resize(400, 300);
        view.show();
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, html)));
        view.RunScript(QStringLiteral("document.getElementById('l').click();"));
        view.RunScript(QStringLiteral("document.getElementById('f').submit();"));
        // One second for a navigation to happen, if one were allowed.
        QTest::qWait(1000);
        QCOMPARE(view.OuterHtml().toUtf8(), html);
        // The program's own navigation still goes.
        QVERIFY(view.NavigateTo(dir.filePath(QStringLiteral("altra.html"))));
        QCOMPARE(view.InnerText().trimmed(), QStringLiteral("Altra pagina"));
    }

    // SaveDocument writes the edited document back to the loaded path, ending with the exchange
    // file's CR LF. Loading it again gives the same OuterHtml.
    void saveDocumentWritesTheExchangeFileBack()
    {
        QTemporaryDir dir;
        HtmlDesignView view;
        const QString path = WriteExchangeFile(dir, "<html><body><p>Uno</p></body></html>");
        QVERIFY(view.NavigateTo(path));
        view.SetDesignMode(true);
        // Places the caret after "Uno", at offset 3, so the paste gives "Uno due".
        view.RunScript(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 3);"));
        QVERIFY(view.PasteHtml(QStringLiteral(" due")));
        QVERIFY(view.SaveDocument());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY(saved.endsWith("\r\n"));
        QVERIFY(saved.contains("<p>Uno due</p>"));
        // Loading the saved file gives the same document back.
        HtmlDesignView again;
        QVERIFY(again.NavigateTo(path));
        QCOMPARE(again.OuterHtml(), view.OuterHtml());
    }

    // Last: the engine stays busy after it. An edited document that gives no answer (the engine
    // still laying out megabytes) must not come back as an empty one, to be stored so.
    void anEditedDocumentThatDoesNotAnswerIsNoEmptyOne()
    {
        QTemporaryDir dir;
        HtmlDesignView view;
        QVERIFY(view.NavigateTo(WriteExchangeFile(dir, "<!DOCTYPE html><html><body><p>Uno</p></body></html>")));
        view.SetDesignMode(true);
        view.RunScript(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 3);"));
        QVERIFY(view.PasteHtml(QStringLiteral(" due")));
        // runJavaScript only queues the loop and returns, after which the page stays busy for 30
        // seconds and cannot answer OuterHtml.
        view.findChild<QWebEngineView *>()->page()->runJavaScript(
            QStringLiteral("var end = Date.now() + 30000; while (Date.now() < end) {}"), QWebEngineScript::ApplicationWorld);
        // With the edit made, OuterHtml must throw QvError rather than return an empty string.
        QVERIFY_THROWS_EXCEPTION(QvError, view.OuterHtml());
    }
};

QV_TEST(TestHtmlDesignView)
#include "tst_HtmlDesignView.moc"
