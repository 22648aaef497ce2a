// Two converters the composer keeps at hand: plain text to a bare HTML page, and a rich-text
// box's runs of font, size, colour, bold and italic to HTML font tags.
#include "mail/compose/frmEmail.h"

#include "platform/ui/MsgBox.h"

#include <QTextCursor>
#include <QTextEdit>

QString frmEmail::ParseHTML(const QString &text)
{
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("</BR>"));
    return QStringLiteral("<HTML><BODY>") + body + QStringLiteral("</BODY></HTML>");
}

namespace {

QString FontTag(const QTextCharFormat &f)
{
    // The colour as the number the rich-text box gives it: red + green * 256 + blue * 65536.
    const QColor c = f.foreground().color();
    const qint64 colour = c.red() + c.green() * 256 + qint64(c.blue()) * 65536;
    return QStringLiteral("<font size=\"") + QString::number(qRound(f.fontPointSize())) + QStringLiteral("\" face=\"")
           + f.fontFamilies().toStringList().value(0) + QStringLiteral("\" color=\"") + QString::number(colour)
           + QStringLiteral("\">");
}

} // namespace

QString frmEmail::ToHTML(QTextEdit *box)
{
    QTextCursor saved = box->textCursor();
    const QString text = box->toPlainText();
    QString out = QStringLiteral("<html>");
    bool bold = false, italic = false;
    QTextCharFormat previous;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QTextCursor c(box->document());
        c.setPosition(int(i));
        c.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat f = c.charFormat();
        const bool b = f.fontWeight() >= QFont::Bold;
        const bool it = f.fontItalic();
        // Bold and italic that stop here close before a font change, so the tags nest.
        if (bold && !b)
            out += QStringLiteral("</b>");
        if (italic && !it)
            out += QStringLiteral("</i>");
        if (i == 0) {
            out += FontTag(f);
        } else if (f.foreground().color() != previous.foreground().color()
                   || f.fontFamilies() != previous.fontFamilies()
                   || qRound(f.fontPointSize()) != qRound(previous.fontPointSize())) {
            out += QStringLiteral("</font>") + FontTag(f);
        }
        if (b && !bold)
            out += QStringLiteral("<b>");
        if (it && !italic)
            out += QStringLiteral("<i>");
        bold = b;
        italic = it;
        out += text.at(i);
        previous = f;
    }
    if (bold)
        out += QStringLiteral("</b>");
    if (italic)
        out += QStringLiteral("</i>");
    out += QStringLiteral("</font></html>");
    box->setTextCursor(saved);
    return out;
}
