#include "mail/compose/web/DesignDocumentText.h"

namespace {

// Where the markup that starts at `at` ends ("-->" for a comment, ">" for a document type or a
// processing instruction); -1 when it is not closed.
qsizetype MarkupEnd(const QString &text, qsizetype at)
{
    if (QStringView(text).mid(at).startsWith(u"<!--")) {
        const qsizetype close = text.indexOf(QLatin1String("-->"), at + 4);
        return close < 0 ? -1 : close + 3;
    }
    const qsizetype close = text.indexOf(QLatin1Char('>'), at + 2);
    return close < 0 ? -1 : close + 1;
}

} // namespace

QString DesignDocumentText::Prolog(const QString &loaded)
{
    // HTML's blanks here are no part of the document for the engine; any other character is text.
    qsizetype at = 0;
    while (at < loaded.size()) {
        const QChar c = loaded.at(at);
        if (QStringView(u" \t\n\r\f").contains(c)) {
            ++at;
            continue;
        }
        const QChar next = at + 1 < loaded.size() ? loaded.at(at + 1) : QChar();
        if (c != QLatin1Char('<') || (next != QLatin1Char('!') && next != QLatin1Char('?')))
            break;
        const qsizetype end = MarkupEnd(loaded, at);
        if (end < 0)
            break;
        at = end;
    }
    return loaded.left(at);
}

QString DesignDocumentText::Edited(const QString &loaded, const QString &root)
{
    QString body = root;
    if (loaded.contains(QLatin1String("\r\n"))) {
        body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    return Prolog(loaded) + body;
}
