/*
 * Checks an e-mail address against a fixed sequence of rules, and turns a date held in a QVariant
 * into the text forms that bound SQL values use. The date helpers leave reading the value to
 * DateText::FromValue and give an empty text when it finds no date.
 */
#include "common/modCommon.h"

#include "common/DateText.h"

#include <QStringList>

namespace {

bool IsAddressCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')
        || c == U'_' || c == U'.' || c == U'@' || c == U'-';
}

} // namespace

// The first five rules end the test with their one fault; the sixth and seventh let it go on.
QStringList modCommon::EmailAddressFaults(const QString &address)
{
    if (address.size() <= 5)
        return {QStringLiteral("Email non corretta. Un indirizzo valido deve contenere più di 5 caratteri. ")};
    // The later rules measure from the last '@' and the last '.', so an address with several '@'
    // is judged from its final one.
    const qsizetype lastAt = address.lastIndexOf(QLatin1Char('@'));
    if (lastAt < 0)
        return {QStringLiteral("Email non corretta. Un indirizzo valido deve contenere il simbolo '@'. ")};
    const qsizetype lastDot = address.lastIndexOf(QLatin1Char('.'));
    if (lastDot < 0)
        return {QStringLiteral("Email non corretta. Un indirizzo valido deve contenere almeno un punto '.' ")};
    if (address.size() - lastDot - 1 > 4)
        return {QStringLiteral("Email non corretta. Un indirizzo valido non può contenere più di quattro caratteri dopo l'ultimo punto ")};
    if (address.indexOf(QLatin1Char('_'), lastAt + 1) >= 0)
        return {QStringLiteral("Email non corretta. Un indirizzo valido non può contenere il carattere '_' dopo il carattere '@' ")};

    QStringList faults;
    if (address.count(QLatin1Char('@')) > 1)
        faults << QStringLiteral("Email non corretta. Un indirizzo valido deve contenere al più un simbolo '@' ");
    // Each invalid character adds the same message again, so three bad characters give three
    // identical entries. The check runs on code points, so any letter outside ASCII counts as
    // invalid.
    for (const char32_t c : address.toUcs4()) {
        if (!IsAddressCharacter(c))
            faults << QStringLiteral("Email non corretta a causa di caratteri non validi ");
    }
    return faults;
}

bool modCommon::TestEmailAddress(const QString &address)
{
    return EmailAddressFaults(address).isEmpty();
}

QString modCommon::FormatSqlDate(const QVariant &value)
{
    const std::optional<QDateTime> moment = DateText::FromValue(value);
    // A value that is no date gives an empty text rather than an error.
    return moment ? moment->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString modCommon::FormatSqlTime(const QVariant &value)
{
    const std::optional<QDateTime> moment = DateText::FromValue(value);
    return moment ? moment->time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString modCommon::FormatSqlDateTime(const QVariant &value)
{
    const std::optional<QDateTime> moment = DateText::FromValue(value);
    return moment ? moment->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}
