// The composer's two converters, without a window.
#include "QvTest.h"
#include "mail/compose/frmEmail.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

class TestComposerConverters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a plain text with the markup ParseHTML must return: the text wrapped in
    // upper-case HTML and BODY tags, with each CR LF turned into </BR>.
    void parseHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("empty") << "" << "<HTML><BODY></BODY></HTML>";
        QTest::newRow("two lines") << "uno\r\ndue" << "<HTML><BODY>uno</BR>due</BODY></HTML>";
        // Only the CR LF pair becomes </BR>; a LF without a CR before it passes through unchanged,
        // so "a\nb\r\n" gives a, LF, b, then </BR>.
        QTest::newRow("lone LF kept") << "a\nb\r\n" << "<HTML><BODY>a\nb</BR></BODY></HTML>";
    }

    void parseHtml()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(frmEmail::ParseHTML(text), html);
    }

    void toHtmlFollowsTheRuns()
    {
        QTextEdit box;
        QTextCharFormat plain;
        plain.setFontFamilies({QStringLiteral("Arial")});
        plain.setFontPointSize(10);
        plain.setForeground(QColor(0, 0, 255));   // 255 * 65536
        QTextCursor c(box.document());
        c.insertText(QStringLiteral("ab"), plain);
        QTextCharFormat bold = plain;
        bold.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("c"), bold);
        QTextCharFormat red = plain;
        red.setForeground(QColor(255, 0, 0));
        red.setFontItalic(true);
        c.insertText(QStringLiteral("d"), red);
        QTextCursor selection(box.document());
        selection.setPosition(1);
        selection.setPosition(2, QTextCursor::KeepAnchor);
        // A selection over "b" is set before converting, so the last two checks can show that
        // ToHTML leaves it where it was.
        box.setTextCursor(selection);

        // Runs that share size, face and colour share one font tag, with the weight written as <b>
        // inside it. The colour is written as red + green·256 + blue·65536, so blue gives 16711680
        // and red gives 255, and that change opens a second tag for the italic "d".
        QCOMPARE(frmEmail::ToHTML(&box),
                 QStringLiteral("<html><font size=\"10\" face=\"Arial\" color=\"16711680\">ab<b>c</b>"
                                "</font><font size=\"10\" face=\"Arial\" color=\"255\"><i>d</i></font></html>"));
        // The box's selection is as it was.
        QCOMPARE(box.textCursor().selectionStart(), 1);
        QCOMPARE(box.textCursor().selectionEnd(), 2);
    }
};

QV_TEST(TestComposerConverters)
#include "tst_ComposerConverters.moc"
