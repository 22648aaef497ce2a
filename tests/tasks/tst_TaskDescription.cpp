// The task description: RTF of older archives read as plain text, the editor's HTML stored and
// read back, files opened into it and the tool bar's formatting.
#include "QvTest.h"
#include "TaskCardFixture.h"
#include "TestPaths.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/TaskDescription.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLayout>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolBar>
#include <optional>

using namespace TaskCardTest;

namespace {

// An RTF text in the form older archives hold. It has a font table and a colour table that must
// not reach the plain text, a hex escape \'e8 that the tests expect as "è", a bold run and two
// \par breaks. The same constant feeds the conversion row, the archive row inserted by
// legacyRtfIsKeptUntilEdited and the file opened in openFile, so each expects "Perchè l'ordine
// urgente\nSeconda riga" from it.
const char kLegacy[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                       "\\viewkind4\\pard\\f0\\fs20 Perch\\'e8 l'ordine \\b urgente\\b0\\par Seconda riga\\par }";

// Finds a tool-bar action by its object name, which is "tbToolBarNote." followed by the key (e.g.
// "Bold" gives "tbToolBarNote.Bold"). A key with no such child gives null.
QAction *Button(frmTask *card, const char *key)
{
    return card->tbToolBarNote->findChild<QAction *>(QStringLiteral("tbToolBarNote.") + QLatin1String(key));
}

// Places the anchor at from and the caret at to, in document positions. The tool-bar buttons take
// their checked state from this selection, so each check of a button depends on the range set just
// before it.
void SelectRange(QTextEdit *editor, int from, int to)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

} // namespace

// Each test opens a card through the TaskCardTestCase helpers. It reaches the fixture through m_fx
// for the temporary folder, the prepared answers of the file, colour and printer dialogs, and the
// message boxes.
class TestTaskDescription : public TaskCardTestCase
{
    Q_OBJECT

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        // Writes the bytes into the fixture's temporary folder and returns the full path. A failed
        // open or a short write stops the run with qFatal, because the test would otherwise go on
        // to open a file that is missing or truncated.
        const QString path = m_fx->dir.file(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void rtfToPlainText_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::newRow("tables hidden, escapes") << QString::fromLatin1(kLegacy) << QStringLiteral("Perchè l'ordine urgente\nSeconda riga");
        QTest::newRow("braces and backslash") << QStringLiteral("{\\rtf1 a\\{b\\}c\\\\d}") << QStringLiteral("a{b}c\\d");
        QTest::newRow("unicode with fallback") << QStringLiteral("{\\rtf1\\uc1 prezzo \\u8364?10\\tab x}")
                                               << QStringLiteral("prezzo €10\tx");
        QTest::newRow("hidden destination") << QStringLiteral("{\\rtf1{\\*\\generator Riched20;}testo\\line due}")
                                            << QStringLiteral("testo\ndue");
        // The text ends inside a hex escape and without its closing brace. The expected result
        // keeps "fine" and drops the incomplete escape.
        QTest::newRow("cut short") << QStringLiteral("{\\rtf1 fine\\'e") << QStringLiteral("fine");
    }
    void rtfToPlainText()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, plain);
        // The legacy check comes first, so a row whose text is not taken as RTF fails here and not
        // inside the conversion.
        QVERIFY(TaskDescription::IsLegacyRtf(rtf));
        QCOMPARE(TaskDescription::RtfToPlainText(rtf), plain);
    }

    void htmlRoundTrip()
    {
        frmTask *card = OpenNew();
        Type(card->txtName, QStringLiteral("Con testo"));
        QTest::keyClicks(card->rtfDescription, QStringLiteral("normale "));
        // With no selection, Bold sets the format for what is typed next, so only "grassetto
        // d'oro" is bold and "normale " stays plain.
        Button(card, "Bold")->trigger();
        QTest::keyClicks(card->rtfDescription, QStringLiteral("grassetto d'oro"));
        QTest::mouseClick(card->cmdOK, Qt::LeftButton);
        Settle();
        QCOMPARE(Scalar(QStringLiteral("SELECT descriptionPlainText FROM tab_task")).toString(),
                 QStringLiteral("normale grassetto d'oro"));
        const qint32 id = Scalar(QStringLiteral("SELECT taskID FROM tab_task")).toInt();

        card = Open(id);
        QCOMPARE(card->rtfDescription->toPlainText(), QStringLiteral("normale grassetto d'oro"));
        // Positions 8 to 17 cover "grassetto" (8 characters of "normale " and then 9 letters),
        // which must show Bold checked after the reload. The range 0 to 3 lies in "normale" and
        // must not.
        SelectRange(card->rtfDescription, 8, 17);
        QVERIFY(Button(card, "Bold")->isChecked());
        SelectRange(card->rtfDescription, 0, 3);
        QVERIFY(!Button(card, "Bold")->isChecked());
    }

    void legacyRtfIsKeptUntilEdited()
    {
        // Task 3 is inserted with kLegacy as its description and the unrelated plain text 'x'. The
        // checks that follow then show the plain column rebuilt from the RTF on save, even though
        // the description itself is left untouched.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, status, priority, percentComplete, "
                                               "description, descriptionPlainText) VALUES (3, 'Vecchia', 1, 2, 0, ?, 'x')"),
                                {QString::fromLatin1(kLegacy)});
        frmTask *card = Open(3);
        QCOMPARE(card->rtfDescription->toPlainText(), QStringLiteral("Perchè l'ordine urgente\nSeconda riga"));
        // Saved without touching the description: the RTF stays as it was.
        Type(card->txtName, QStringLiteral("Vecchia bis"));
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        // An Apply after only a name change must write back the exact RTF text, not a converted
        // copy.
        QCOMPARE(Scalar(QStringLiteral("SELECT description FROM tab_task")).toString(), QString::fromLatin1(kLegacy));
        QCOMPARE(Scalar(QStringLiteral("SELECT descriptionPlainText FROM tab_task")).toString(),
                 QStringLiteral("Perchè l'ordine urgente\nSeconda riga"));

        // Edited, it is stored in the editor's own form.
        card->rtfDescription->moveCursor(QTextCursor::End);
        // Typing at the end counts as an edit. From here the description is stored as HTML, and
        // the plain text gains " ok" after the converted legacy text.
        QTest::keyClicks(card->rtfDescription, QStringLiteral(" ok"));
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        const QString stored = Scalar(QStringLiteral("SELECT description FROM tab_task")).toString();
        QVERIFY(stored.contains(QLatin1String("<html")));
        QCOMPARE(Scalar(QStringLiteral("SELECT descriptionPlainText FROM tab_task")).toString(),
                 QStringLiteral("Perchè l'ordine urgente\nSeconda riga ok"));
        // A later save with no edit keeps the HTML.
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        // A third Apply with no new edit must store the identical HTML string.
        QCOMPARE(Scalar(QStringLiteral("SELECT description FROM tab_task")).toString(), stored);
    }

    void openFile()
    {
        frmTask *card = OpenNew();
        card->rtfDescription->setPlainText(QStringLiteral("prima"));

        // Cancelling the file dialog leaves "prima" in place. The recorded request fixes the title
        // "Apri " with its trailing space and the filter in the "description |pattern" form.
        m_fx->dialogs.answerCancel();
        Button(card, "Open")->trigger();
        QCOMPARE(card->rtfDescription->toPlainText(), QStringLiteral("prima"));
        QCOMPARE(m_fx->dialogs.requests().first().title, QStringLiteral("Apri "));
        QCOMPARE(m_fx->dialogs.requests().first().filter, QStringLiteral("All Files (*.*) |*.*"));

        // A path to a file that does not exist brings exactly one box starting "Error in OpenFile:
        // ", answered in advance with vbOK. The text stays "prima".
        m_fx->dialogs.answerPath(m_fx->dir.file(QStringLiteral("manca.txt")));
        m_fx->boxes.answer(vbOK);
        Button(card, "Open")->trigger();
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QLatin1String("Error in OpenFile: ")));
        QCOMPARE(card->rtfDescription->toPlainText(), QStringLiteral("prima"));

        m_fx->dialogs.answerPath(writeFile(QStringLiteral("due.txt"), "uno\r\ndue\r\n"));
        Button(card, "Open")->trigger();
        // The loaded text replaces "prima" and begins with an empty line. The CRLF pairs count as
        // single newlines, and the trailing one leaves no empty last line: "uno\r\ndue\r\n" gives
        // "\nuno\ndue".
        QCOMPARE(card->rtfDescription->toPlainText(), QStringLiteral("\nuno\ndue"));

        // An upper-case .HTM extension still loads as HTML. The markup is rendered, so the plain
        // text is "testo forte", and positions 7 to 10, inside "forte", show Bold checked.
        m_fx->dialogs.answerPath(writeFile(QStringLiteral("pagina.HTM"), "<p>testo <b>forte</b></p>"));
        Button(card, "Open")->trigger();
        QCOMPARE(card->rtfDescription->toPlainText(), QStringLiteral("testo forte"));
        SelectRange(card->rtfDescription, 7, 10);
        QVERIFY(Button(card, "Bold")->isChecked());

        m_fx->dialogs.answerPath(writeFile(QStringLiteral("vecchio.rtf"), kLegacy));
        Button(card, "Open")->trigger();
        // The RTF file goes through the same conversion as the archive's legacy text, again after
        // a leading empty line.
        QCOMPARE(card->rtfDescription->toPlainText(), QStringLiteral("\nPerchè l'ordine urgente\nSeconda riga"));
    }

    void formattingTools()
    {
        frmTask *card = OpenNew();
        QTextEdit *editor = card->rtfDescription;
        editor->setPlainText(QStringLiteral("alfa beta"));
        // A word partly bold shows "Bold" not pressed and stays partly bold.
        SelectRange(editor, 0, 2);
        // Bolding "al" (0 to 2) checks the button. Selecting 0 to 4, where "alfa" is only partly
        // bold, unchecks it, and triggering Bold on that mixed range leaves it unchecked while
        // "al" stays bold, as the last reselection of 0 to 2 shows.
        Button(card, "Bold")->trigger();
        QVERIFY(Button(card, "Bold")->isChecked());
        SelectRange(editor, 0, 4);
        QVERIFY(!Button(card, "Bold")->isChecked());
        Button(card, "Bold")->trigger();
        QVERIFY(!Button(card, "Bold")->isChecked());
        SelectRange(editor, 0, 2);
        QVERIFY(Button(card, "Bold")->isChecked());

        Button(card, "Center")->trigger();
        QVERIFY(Button(card, "Center")->isChecked() && !Button(card, "Align Left")->isChecked());
        // The alignment is masked to its horizontal bits before comparing, so other flags in the
        // block format cannot change the result.
        QCOMPARE(editor->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        // Bullets toggles. The first trigger puts the first block into a text list and the second
        // takes it out, and the button's checked state follows each time.
        Button(card, "Bullets")->trigger();
        QVERIFY(Button(card, "Bullets")->isChecked());
        QVERIFY(editor->document()->firstBlock().textList());
        Button(card, "Bullets")->trigger();
        QVERIFY(!Button(card, "Bullets")->isChecked());
        QVERIFY(!editor->document()->firstBlock().textList());

        Button(card, "Indent")->trigger();
        const qreal indented = editor->document()->firstBlock().blockFormat().leftMargin();
        // One Indent step must land between 40 and 60 rather than at one exact value. Two Outdents
        // after one Indent must bring the margin to 0 and no lower.
        QVERIFY(indented > 40 && indented < 60);
        Button(card, "Outdent")->trigger();
        Button(card, "Outdent")->trigger();
        QCOMPARE(editor->document()->firstBlock().blockFormat().leftMargin(), 0.0);

        // Cut puts the words on the clipboard; paste brings them back at the caret.
        SelectRange(editor, 5, 9);
        // Positions 5 to 9 are "beta" in "alfa beta". Cut leaves "alfa " with its space, and Paste
        // at the start gives "betaalfa ".
        Button(card, "Cut")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("beta"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("alfa "));
        editor->moveCursor(QTextCursor::Start);
        Button(card, "Paste")->trigger();
        QCOMPARE(editor->toPlainText(), QStringLiteral("betaalfa "));

        // A cancelled colour dialog keeps the colour.
        const QColor before = editor->textColor();
        m_fx->dialogs.answerCancel();
        // The colour dialog is first answered with cancel, so the colour read before must remain.
        // Then it is answered with red, which must become the editor's current colour.
        Button(card, "Color")->trigger();
        QCOMPARE(editor->textColor(), before);
        m_fx->dialogs.answerColor(Qt::red);
        Button(card, "Color")->trigger();
        QCOMPARE(editor->textColor(), QColor(Qt::red));
    }

    void printCancelledPrintsNothing()
    {
        frmTask *card = OpenNew();
        card->rtfDescription->setPlainText(QStringLiteral("da stampare"));
        m_fx->dialogs.answerCancel();
        // Print is answered with cancel. Exactly one request must be recorded, of the Printer kind
        // and titled "Stampa".
        Button(card, "Print")->trigger();
        QCOMPARE(m_fx->dialogs.requests().size(), 1);
        QCOMPARE(m_fx->dialogs.requests().first().kind, CommonDialogKind::Printer);
        QCOMPARE(m_fx->dialogs.requests().first().title, QStringLiteral("Stampa"));
    }

    void splitterStaysInsideTheCard()
    {
        frmTask *card = OpenNew();
        // The card is shown at a known size and exposed before dragging, since the splitter's
        // limits depend on the real heights of the card and its tool bar.
        card->showNormal();
        card->resize(900, 700);
        QVERIFY(QTest::qWaitForWindowExposed(card));
        QWidget *bar = card->hSplitter;
        // drag presses at (20, 3) inside the bar, sends one move dy pixels away with the left
        // button held, and releases there. It then activates the window's layout so that the bar's
        // y is up to date when read.
        auto drag = [bar](int dy) {
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(20, 3));
            // The move is built by hand so that its buttons field carries the held left button.
            QMouseEvent move(QEvent::MouseMove, QPointF(20, 3 + dy), bar->mapToGlobal(QPointF(20, 3 + dy)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(20, 3 + dy));
            bar->window()->layout()->activate();
        };
        // At the top it stops under the description's tool bar, never nearer than 1000 twips.
        drag(-2000);
        const QWidget *tools = card->tbToolBarNote;
        // The top limit is the larger of 1000 twips and the bottom edge of the tool bar's parent.
        // For example, if TwipsToPixels(1000) were 67 and the parent sat at y 40 with a 30-pixel
        // hint, the bar would stop at 70.
        QCOMPARE(bar->y(), std::max(TwipsToPixels(1000), tools->parentWidget()->y() + tools->sizeHint().height()));
        // At the bottom it stays 1000 twips above the card's edge, the contacts still shown.
        drag(3000);
        // The lowest position must keep 1000 twips below it, lie under the card's middle and leave
        // the contacts list a positive height. A second drag down must not move it further.
        const int lowest = bar->y();
        QVERIFY(lowest <= card->height() - TwipsToPixels(1000));
        QVERIFY(lowest > card->height() / 2);
        QVERIFY(card->lvwItem->height() > 0);
        drag(3000);
        QCOMPARE(bar->y(), lowest);
    }

    void fontLists()
    {
        frmTask *card = OpenNew();
        // The size list holds 68 entries from " 5" to " 72", each with a leading space. Choosing "
        // 24" while all five letters are selected must give the selection 24 points.
        QCOMPARE(card->cmbFontSize->count(), 68);
        QCOMPARE(card->cmbFontSize->itemText(0), QStringLiteral(" 5"));
        QCOMPARE(card->cmbFontSize->itemText(67), QStringLiteral(" 72"));
        card->rtfDescription->setPlainText(QStringLiteral("testo"));
        SelectRange(card->rtfDescription, 0, 5);
        Choose(card->cmbFontSize, QStringLiteral(" 24"));
        QCOMPARE(card->rtfDescription->textCursor().charFormat().fontPointSize(), 24.0);
    }
};

QV_TEST(TestTaskDescription)
#include "tst_TaskDescription.moc"
