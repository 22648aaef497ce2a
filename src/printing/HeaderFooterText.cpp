/*
 * Parses in one pass, adding each character to the part of the current line that the last
 * alignment code chose. LineCount only counts "/n", which gives the same count as Lines.
 */
#include "printing/HeaderFooterText.h"

QList<HeaderFooterText::Line> HeaderFooterText::Lines(const QString &text, int pageNumber)
{
    QList<Line> lines;
    if (text.isEmpty())
        return lines;
    lines.append(Line());
    QString *target = &lines.last().left;
    char alignment = 'l';
    const auto aim = [&] {
        Line &line = lines.last();
        // A new line keeps the alignment in force, so text after "/n" goes to the same side as
        // before it.
        target = alignment == 'c' ? &line.centre : alignment == 'r' ? &line.right : &line.left;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar code = i + 1 < text.size() ? text.at(i + 1) : QChar();
        // A "/" at the very end meets a null QChar, which is not among the codes, so the slash
        // stays as text.
        if (c != QLatin1Char('/') || !QStringLiteral("nlcrp").contains(code)) {
            target->append(c);
            continue;
        }
        ++i;
        switch (code.toLatin1()) {
        case 'n':
            lines.append(Line());
            aim();
            break;
        case 'p':
            target->append(QString::number(pageNumber));
            break;
        default:
            alignment = code.toLatin1();
            aim();
            break;
        }
    }
    return lines;
}

int HeaderFooterText::LineCount(const QString &text)
{
    return text.isEmpty() ? 0 : int(text.count(QLatin1String("/n"))) + 1;
}
