/*
 * Replaces the merge fields of a body in one left-to-right pass. It copies the text between
 * matches and fills each field from the address or the contact's data, escaped when the body is
 * HTML. GetRecipientData fills that data through a RecipientDataReader.
 */
#include "mail/compose/MergeFields.h"

#include "mail/compose/RecipientDataReader.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &FieldPattern()
{
    static const QRegularExpression pattern(QStringLiteral("%(EMAIL|NOME|COGNOME|RAGIONESOCIALE|TITOLO)%"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString Escaped(const QString &value)
{
    QString text = value.toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe alone, so it is turned into an entity too, and a value
    // cannot end a single-quoted attribute.
    return text.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

} // namespace

QString MergeFields::Apply(const QString &body, const QString &address, const RecipientData &data, bool html)
{
    QString result;
    result.reserve(body.size() + 64);
    qsizetype from = 0;
    auto it = FieldPattern().globalMatch(body);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(body).mid(from, match.capturedStart() - from);
        // Upper-cased so that "%nome%" picks the same value as "%NOME%"; the last branch serves
        // RAGIONESOCIALE, the only name the pattern has left.
        const QString field = match.captured(1).toUpper();
        const QString &value = field == QLatin1String("EMAIL")     ? address
                               : field == QLatin1String("NOME")    ? data.firstName
                               : field == QLatin1String("COGNOME") ? data.lastName
                               : field == QLatin1String("TITOLO")  ? data.title
                                                                   : data.company;
        result += html ? Escaped(value) : value;
        from = match.capturedEnd();
    }
    // The tail after the last field; a body with no field is copied whole.
    result += QStringView(body).mid(from);
    return result;
}

bool MergeFields::Contains(const QString &body)
{
    return FieldPattern().match(body).hasMatch();
}

QString GetRecipientData(qint64 contactId, RecipientData &data)
{
    // A new reader on each call, so each call prepares its statement afresh.
    return RecipientDataReader().Read(contactId, data);
}
