#include "mail/pop3/engine/Pop3Session.h"

// The n-th token after a separator: n = 0 is the text before the first one; "NOT FOUND" when
// the text has fewer separators (or nothing after the last one).
QString Pop3Session::Get_After_Seperator(const QString &strString, qint64 intNthOccurance, const QString &strSeperator)
{
    const qsizetype first = strSeperator.isEmpty() ? -1 : strString.indexOf(strSeperator);
    if (intNthOccurance <= 0)
        return first < 0 ? strString : strString.left(first);
    static const QString notFound = QStringLiteral("NOT FOUND");
    qsizetype p = first;
    for (qint64 i = 1; i < intNthOccurance; ++i) {
        p = strString.indexOf(strSeperator, p + 1);
        if (p < 0)
            return notFound;
    }
    const qsizetype start = p + 1;   // no separator at all: from the first character
    if (start >= strString.size())
        return notFound;
    const qsizetype end = strSeperator.isEmpty() ? -1 : strString.indexOf(strSeperator, start);
    return end < 0 ? strString.mid(start) : strString.mid(start, end - start);
}
