// The HTML source editor: its set-up (lexer, word lists, folding, margins), the notifications
// that keep the line-number margin, brace highlight and folds, and the Modified signal that the
// composer turns into its modified flag.
#include "QvTest.h"
#include "mail/compose/modScintilla.h"

#include <QSignalSpy>
#include <QWidget>

using Sci = QsciScintillaBase;

namespace {

// Forwards a message with integer arguments to the editor that init created; it is only usable
// between init and cleanup.
long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return modScintilla::glngScintillaHwnd->SendScintilla(message, wParam, lParam);
}

// The value is read into a zero-filled 64-byte buffer. Rebuilding the QByteArray from constData
// cuts it at the first NUL, dropping the unused padding.
QByteArray Property(const char *key)
{
    QByteArray value(64, '\0');
    modScintilla::glngScintillaHwnd->SendScintilla(Sci::SCI_GETPROPERTY, key, value.data());
    return QByteArray(value.constData());
}

// Sets the text as the composer does and lets the wrapper see an update-UI notification.
void SetLines(int lines)
{
    // The lines are joined with '\n', so N lines make N - 1 breaks and no trailing break.
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("riga %1").arg(i);
    modScintilla::SetText(text.join(u'\n'));
    // Passes the notification straight to WindowProc, as the editor would send it after the text
    // changed.
    modScintilla::WindowProc({ScintillaCode::SCN_UPDATEUI, 0, 0, 0});
}

// SCI_COLOURISE from 0 to -1 styles the whole document at once. The style is then read at the byte
// offset of the first occurrence of what, because Scintilla positions count UTF-8 bytes, not
// QChars.
int StyleOf(const QString &text, const QString &what)
{
    modScintilla::SetText(text);
    Send(Sci::SCI_COLOURISE, 0, -1);
    const int at = static_cast<int>(text.toUtf8().indexOf(what.toUtf8()));
    return static_cast<int>(Send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
}

} // namespace

// Each test builds a fresh host widget and editor in the order the composer uses. cleanup deletes
// the host and requires the editor pointer to have become null with it.
class TestSourceEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_host;

private Q_SLOTS:
    void init()
    {
        // As the composer's load does it.
        m_host = std::make_unique<QWidget>();
        m_host->resize(600, 400);
        // The wrapper object must exist before the window is created and hooked; Init runs last.
        modScintilla::gobjScintilla = std::make_unique<cScintilla>();
        QVERIFY(modScintilla::CreateEditorWindow(m_host.get()));
        QVERIFY(modScintilla::SubclassWindow(m_host.get()));
        modScintilla::gobjScintilla->Init();
    }

    void cleanup()
    {
        m_host.reset();
        QVERIFY(modScintilla::glngScintillaHwnd.isNull());
    }

    void createdEditorAndHook()
    {
        QsciScintillaBase *editor = modScintilla::glngScintillaHwnd;
        QCOMPARE(editor->parentWidget(), m_host.get());
        // The editor starts at 200x200 at the origin, whatever the host's size.
        QCOMPARE(editor->geometry(), QRect(0, 0, 200, 200));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Scintilla"));
        QWidget bare;
        QVERIFY(!modScintilla::SubclassWindow(&bare));
        QVERIFY(!modScintilla::SubclassWindow(nullptr));
        QVERIFY(!modScintilla::CreateEditorWindow(nullptr));
        // A failed CreateEditorWindow leaves the global pointer null. After that, GetText returns
        // an empty string and SetText must not crash.
        QVERIFY(modScintilla::glngScintillaHwnd.isNull());
        QCOMPARE(modScintilla::GetText(), QString());
        modScintilla::SetText(QStringLiteral("ignorato"));
    }

    void initConfiguresFoldingMarginsAndLineEnds()
    {
        const cScintilla &w = *modScintilla::gobjScintilla;
        QVERIFY(w.m_bLinenumbers && w.m_bFolding && w.m_bSelection && w.m_MatchBraces && w.m_IndGuides && w.m_WrapMode);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 0), 25L);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 1), 16L);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 2), 16L);
        // Masked to 32 bits because the long result may be sign-extended. 0xFE000000 is
        // Scintilla's SC_MASK_FOLDERS, so margin 2 shows only the fold markers.
        QCOMPARE(static_cast<unsigned long>(Send(Sci::SCI_GETMARGINMASKN, 2)) & 0xFFFFFFFFUL, 0xFE000000UL);
        // Only the fold margin reports clicks.
        QVERIFY(Send(Sci::SCI_GETMARGINSENSITIVEN, 2));
        QVERIFY(!Send(Sci::SCI_GETMARGINSENSITIVEN, 0));
        for (const char *key : {"fold", "fold.html", "fold.html.preprocessor", "fold.comment", "fold.at.else", "fold.flags",
                                "fold.preprocessor"})
            QCOMPARE(Property(key), QByteArray("1"));
        // 3 is SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT, so styling changes raise no modification
        // notice.
        QCOMPARE(Send(Sci::SCI_GETMODEVENTMASK), 3L);
        QCOMPARE(Send(Sci::SCI_GETTABWIDTH), 4L);
        QCOMPARE(Send(Sci::SCI_GETINDENT), 4L);
        QCOMPARE(Send(Sci::SCI_GETCARETPERIOD), 400L);
        QCOMPARE(Send(Sci::SCI_GETEOLMODE), long(Sci::SC_EOL_LF));
        QCOMPARE(Send(Sci::SCI_GETWRAPMODE), long(Sci::SC_WRAP_WORD));
        // Scintilla colours are 0xBBGGRR: a matched brace gets a green background, a bad one red.
        QCOMPARE(Send(Sci::SCI_STYLEGETBACK, Sci::STYLE_BRACELIGHT), 0x00FF00L);
        QCOMPARE(Send(Sci::SCI_STYLEGETBACK, Sci::STYLE_BRACEBAD), 0x0000FFL);
        QCOMPARE(Send(Sci::SCI_MARKERSYMBOLDEFINED, Sci::SC_MARKNUM_FOLDEROPEN), long(Sci::SC_MARK_MINUS));
        QCOMPARE(Send(Sci::SCI_MARKERSYMBOLDEFINED, Sci::SC_MARKNUM_FOLDER), long(Sci::SC_MARK_PLUS));
        QCOMPARE(Send(Sci::SCI_MARKERSYMBOLDEFINED, Sci::SC_MARKNUM_FOLDERSUB), long(Sci::SC_MARK_EMPTY));
        QCOMPARE(Send(Sci::SCI_MARKERSYMBOLDEFINED, 0), long(Sci::SC_MARK_CIRCLE));

        // Enter adds a line feed alone, also after carriage-return pairs, which stay.
        m_host->show();
        modScintilla::SetText(QStringLiteral("uno\r\ndue"));
        Send(Sci::SCI_DOCUMENTEND);
        modScintilla::glngScintillaHwnd->setFocus();
        QTest::keyClick(modScintilla::glngScintillaHwnd.data(), Qt::Key_Return);
        // LF end-of-line mode adds "\n" alone, and the existing CR LF pair is not converted.
        QCOMPARE(modScintilla::GetText(), QStringLiteral("uno\r\ndue\n"));
    }

    void htmlLexerWithItsWordLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("style");
        // Expected styles are the HTML lexer's ids: 1 tag, 2 unknown tag, 3 attribute, 4 unknown
        // attribute, 46 and 47 JavaScript word and keyword, 121 PHP word.
        QTest::newRow("known tag") << QStringLiteral("<table border=1>") << QStringLiteral("table") << 1;
        QTest::newRow("unknown tag") << QStringLiteral("<tabella>") << QStringLiteral("tabella") << 2;
        QTest::newRow("known attribute") << QStringLiteral("<td bgcolor=red>") << QStringLiteral("bgcolor") << 3;
        QTest::newRow("unknown attribute") << QStringLiteral("<td sfondo=red>") << QStringLiteral("sfondo") << 4;
        // A word found in the HTML word list is styled as a known tag, even where it is no tag.
        QTest::newRow("doctype word") << QStringLiteral("<xmlns>") << QStringLiteral("xmlns") << 1;
        QTest::newRow("JavaScript keyword") << QStringLiteral("<script>\nwhile (x) {}\n</script>") << QStringLiteral("while") << 47;
        QTest::newRow("JavaScript other word") << QStringLiteral("<script>\nmentre (x) {}\n</script>") << QStringLiteral("mentre") << 46;
        QTest::newRow("PHP keyword") << QStringLiteral("<?php foreach ($a as $b) ?>") << QStringLiteral("foreach") << 121;
    }

    void htmlLexerWithItsWordLists()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, style);
        modScintilla::gobjScintilla->SetLexer();
        QCOMPARE(Send(Sci::SCI_GETLEXER), long(Sci::SCLEX_HTML));
        QCOMPARE(StyleOf(text, word), style);
        // Foreground colours in 0xBBGGRR: tags blue, style 6 purple, style 9 green, PHP words red.
        QCOMPARE(Send(Sci::SCI_STYLEGETFORE, 1), 0xFF0000L);
        QCOMPARE(Send(Sci::SCI_STYLEGETFORE, 6), 0x800080L);
        QCOMPARE(Send(Sci::SCI_STYLEGETFORE, 9), 0x006600L);
        QCOMPARE(Send(Sci::SCI_STYLEGETFORE, 121), 0x0000FFL);
        QCOMPARE(Send(Sci::SCI_STYLEGETSIZE, 0), 10L);
    }

    void wordListsHaveTheirWords()
    {
        // Yields -1 unless the list starts and ends with a space; otherwise yields the number of
        // space-separated words.
        const auto count = [](const QString &list) {
            return list.startsWith(u' ') && list.endsWith(u' ') ? list.split(u' ', Qt::SkipEmptyParts).size() : -1;
        };
        QCOMPARE(count(cScintilla::HtmlKeywords()), 224);
        QCOMPARE(count(cScintilla::JavaScriptKeywords()), 15);
        QCOMPARE(count(cScintilla::VBScriptKeywords()), 59);
        QCOMPARE(count(cScintilla::PhpKeywords()), 71);
    }

    void lineNumberMarginFollowsTheLineCount()
    {
        // The stored count starts at 0: up to nine lines keep the width of the set-up.
        SetLines(9);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 0), 25L);
        SetLines(10);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 0), 20L);
        SetLines(9);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 0), 15L);
        SetLines(100);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 0), 30L);

        // Without brace matching the margin is still kept and UpdateUI still raised.
        QSignalSpy updated(modScintilla::gobjScintilla.get(), &cScintilla::UpdateUI);
        modScintilla::gobjScintilla->SetMatchBraces(false);
        SetLines(57);
        QCOMPARE(Send(Sci::SCI_GETMARGINWIDTHN, 0), 20L);
        // One UpdateUI signal per notification, even with brace matching off.
        QCOMPARE(updated.count(), 1);
    }

    void lineNumberChars_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("chars");
        // Expected widths follow 7 * chars + 7; for example, 6 lines give 3 chars and a width of
        // 28.
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("6") << 6 << 3;
        QTest::newRow("54") << 54 << 3;
        QTest::newRow("55") << 55 << 4;
        QTest::newRow("545") << 545 << 4;
        QTest::newRow("546") << 546 << 5;
    }

    void lineNumberChars()
    {
        QFETCH(int, lines);
        QFETCH(int, chars);
        // lines - 1 breaks make exactly lines lines.
        modScintilla::SetText(QString(lines - 1, u'\n'));
        QCOMPARE(modScintilla::gobjScintilla->GetLinenumberChars(), long(chars));
        QCOMPARE(modScintilla::gobjScintilla->GetLinenumberWidth(), long(7 * chars + 7));
    }

    void braceAtTheCaretIsMatched()
    {
        cScintilla &w = *modScintilla::gobjScintilla;
        modScintilla::SetText(QStringLiteral("f(a) [b"));
        // The caret after ")" whose "(" exists: matched, the guide at the caret's column.
        w.SetCurPosition(4);
        modScintilla::WindowProc({ScintillaCode::SCN_UPDATEUI, 0, 0, 0});
        QCOMPARE(Send(Sci::SCI_GETHIGHLIGHTGUIDE), 4L);
        // A brace at the caret wins over the one before it: "(" at 1 matches.
        w.SetCurPosition(1);
        modScintilla::WindowProc({ScintillaCode::SCN_UPDATEUI, 0, 0, 0});
        QCOMPARE(Send(Sci::SCI_GETHIGHLIGHTGUIDE), 1L);
        // An unmatched "[" leaves the guide where it was.
        w.SetCurPosition(6);
        modScintilla::WindowProc({ScintillaCode::SCN_UPDATEUI, 0, 0, 0});
        QCOMPARE(Send(Sci::SCI_GETHIGHLIGHTGUIDE), 1L);
    }

    void foldMarginClickTogglesTheFold()
    {
        modScintilla::gobjScintilla->SetLexer();
        modScintilla::SetText(QStringLiteral("<div>\n<p>\ntesto\n</p>\n</div>\n"));
        Send(Sci::SCI_COLOURISE, 0, -1);
        QVERIFY(Send(Sci::SCI_GETFOLDLEVEL, 0) & Sci::SC_FOLDLEVELHEADERFLAG);
        QVERIFY(Send(Sci::SCI_GETFOLDEXPANDED, 0));
        modScintilla::WindowProc({ScintillaCode::SCN_MARGINCLICK, 0, 2, 0});
        QVERIFY(!Send(Sci::SCI_GETFOLDEXPANDED, 0));
        // DoDefaultFolding with these arguments leaves a collapsed fold collapsed.
        modScintilla::gobjScintilla->DoDefaultFolding(1, 0);
        QVERIFY(!Send(Sci::SCI_GETFOLDEXPANDED, 0));
        modScintilla::WindowProc({ScintillaCode::SCN_MARGINCLICK, 0, 2, 0});
        QVERIFY(Send(Sci::SCI_GETFOLDEXPANDED, 0));
    }

    void everyChangeOfTheTextIsReported()
    {
        QSignalSpy modified(modScintilla::gobjScintilla.get(), &cScintilla::Modified);
        modScintilla::SetText(QStringLiteral("<p>Prezzo: 10 €</p>"));
        // At least one notice, because replacing the text can report both a deletion and an
        // insertion.
        QVERIFY(modified.count() >= 1);
        QCOMPARE(modScintilla::GetText(), QStringLiteral("<p>Prezzo: 10 €</p>"));
        const int afterSet = modified.count();
        m_host->show();
        modScintilla::glngScintillaHwnd->setFocus();
        QTest::keyClicks(modScintilla::glngScintillaHwnd.data(), QStringLiteral("ab"));
        // Each typed character gives one notice, and Backspace gives one more.
        QCOMPARE(modified.count(), afterSet + 2);
        QTest::keyClick(modScintilla::glngScintillaHwnd.data(), Qt::Key_Backspace);
        QCOMPARE(modified.count(), afterSet + 3);
        // Styling alone is no change of the text.
        Send(Sci::SCI_COLOURISE, 0, -1);
        QCOMPARE(modified.count(), afterSet + 3);
    }

    // A line of megabytes is shown as short lines, unwrapped, and read back as it was set; a line
    // break the user types there is kept, a break between pieces that the user deletes was never
    // in the text. Ordinary texts wrap again.
    void aLongLineIsShownInPiecesAndReadWhole()
    {
        QString line;
        // Each piece is 9 UTF-8 bytes but 5 QChars, because U+1D11E is a surrogate pair; 30000
        // pieces make one line of 270000 bytes.
        for (int i = 0; i < 30000; ++i)
            line += QStringLiteral("àé\U0001D11Ex");
        const QString text = QStringLiteral("<p>breve</p>\r\n") + line + QStringLiteral("\n<p>fine</p>");
        modScintilla::SetText(text);
        // The line is shown as more than 100 short lines, with word wrap switched off.
        QVERIFY(modScintilla::gobjScintilla->TotalLines() > 100);
        QCOMPARE(Send(Sci::SCI_GETWRAPMODE), long(Sci::SC_WRAP_NONE));
        QVERIFY(modScintilla::GetText() == text);

        const long firstBreak = Send(Sci::SCI_GETLINEENDPOSITION, 1);
        modScintilla::glngScintillaHwnd->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(firstBreak), "\n");
        QString typed = text;
        // firstBreak is a byte offset. Decoding that many bytes and taking the size turns it into
        // a QString index.
        typed.insert(QString::fromUtf8(text.toUtf8().left(firstBreak)).size(), u'\n');
        QVERIFY(modScintilla::GetText() == typed);
        // Deletes the piece break just after the typed "\n"; the text read back does not change.
        Send(Sci::SCI_DELETERANGE, static_cast<unsigned long>(firstBreak + 1), 1);
        QVERIFY(modScintilla::GetText() == typed);

        modScintilla::SetText(QStringLiteral("<p>a</p>"));
        QCOMPARE(Send(Sci::SCI_GETWRAPMODE), long(Sci::SC_WRAP_WORD));
        QCOMPARE(modScintilla::GetText(), QStringLiteral("<p>a</p>"));
    }

    void caretLinesAndWords()
    {
        cScintilla &w = *modScintilla::gobjScintilla;
        modScintilla::SetText(QStringLiteral("zero\nuno\ndue\ntre\nquattro\ncinque parola\nsei\n"));
        w.SetCurLine(5);
        // SetCurLine(5) makes CurLine report 6, so the two calls count lines from different bases.
        QCOMPARE(w.CurLine(), 6L);
        QCOMPARE(w.GetCurrentLine(), 6L);
        // Seven lines each ending in "\n" leave an eighth, empty line.
        QCOMPARE(w.TotalLines(), 8L);
        Send(Sci::SCI_LINEEND);
        QCOMPARE(w.GetCurrentWord(), QStringLiteral("parola"));
        w.SetCurPosition(0);
        // At position 0 nothing precedes the caret, so the word is empty even though "zero" starts
        // there.
        QCOMPARE(w.GetCurrentWord(), QString());
        w.AddBookmark(2);
        // AddBookmark(2) puts marker 0, the circle defined in Init, on line index 1.
        QCOMPARE(Send(Sci::SCI_MARKERGET, 1) & 1, 1L);
        w.SetWrapMode(false);
        QCOMPARE(Send(Sci::SCI_GETWRAPMODE), long(Sci::SC_WRAP_NONE));
    }
};

QV_TEST(TestSourceEditor)
#include "tst_SourceEditor.moc"
