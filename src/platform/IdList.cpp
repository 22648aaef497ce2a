/*
 * Puts id lists into SQL as one bound JSON text that SQLite's json_each unpacks, and reads the
 * program's comma-separated id texts.
 */
#include "platform/IdList.h"

QString IdListIn()
{
    return QStringLiteral("IN (SELECT value FROM json_each(?))");
}

QVariant IdListValue(const QList<qint64> &ids)
{
    QString json;
    json.reserve(ids.size() * 8 + 2);
    json += QLatin1Char('[');
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            json += QLatin1Char(',');
        // Plain decimals keep the array valid JSON; an empty list gives "[]".
        json += QString::number(ids.at(i));
    }
    json += QLatin1Char(']');
    return json;
}

QList<qint64> ParseIdList(QStringView text)
{
    QList<qint64> ids;
    for (QStringView piece : text.split(QLatin1Char(','))) {
        piece = piece.trimmed();
        // A leading sign belongs to the number: " -5x" trims to "-5x", digits stop at index 2 and
        // "-5" gives -5; a lone "-" is skipped.
        qsizetype end = (piece.startsWith(QLatin1Char('-')) || piece.startsWith(QLatin1Char('+'))) ? 1 : 0;
        const qsizetype digitsFrom = end;
        while (end < piece.size() && piece.at(end) >= u'0' && piece.at(end) <= u'9')
            ++end;
        if (end == digitsFrom)
            continue;
        bool ok = false;
        const qint64 id = piece.left(end).toLongLong(&ok);
        // Values beyond qint64 fail here and drop out.
        if (ok)
            ids.append(id);
    }
    return ids;
}
