/*
 * Converts between money amounts held as qint64 with four fraction digits and their texts and
 * stored values. ParseRegional and ReadRegional read the user's regional notation, and
 * DotZeroZeroText and GeneralText write it back. FromStored accepts archive values.
 * RoundHalfEvenToUnits, FromUnits and ToUnits move between the scaled integer and whole units.
 */
#include "common/Money.h"

#include "platform/QvError.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace Money {

namespace {

// Far enough below the qint64 limit to take one more digit and a rounding carry.
constexpr qint64 kMaxUnits = 99999999999999LL;   // 14 digits

QString DigitsOf(qint64 units)
{
    return QString::number(units);
}

} // namespace

std::optional<qint64> ParseRegional(const QString &text)
{
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    QString s = text.trimmed();
    // Group separators are dropped wherever they stand, so where the separator is a dot, "1.2.34"
    // reads as 1234.
    if (!group.isEmpty())
        s.remove(group);
    // A blank group separator comes as a no-break space in several locales; a plain blank too.
    if (group == QStringLiteral("\u00a0") || group == QStringLiteral("\u202f") || group == QStringLiteral(" ")) {
        s.remove(QChar(0x00a0));
        s.remove(QChar(0x202f));
        s.remove(QLatin1Char(' '));
    }
    bool negative = false;
    // Only one leading sign is taken; a second sign fails the digit check below.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(locale.negativeSign())) {
        negative = true;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1Char('+')) || s.startsWith(locale.positiveSign())) {
        s.remove(0, 1);
    }
    QString whole = s;
    QString fraction;
    // Traced in a locale with a decimal comma and a dot separator: "1.234,56" loses its group dot,
    // then splits at the comma into the whole part "1234" and the fraction "56".
    const qsizetype dot = s.indexOf(decimal);
    if (dot >= 0) {
        whole = s.left(dot);
        fraction = s.mid(dot + decimal.size());
    }
    // A lone sign or decimal point is no number, but ",5" with an empty whole part still reads as
    // half a unit.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const auto allDigits = [](const QString &part) {
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    // Leading zeros are cut before the length test, so a long run of zeros before 12 still passes
    // as 12.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > 14)
        return std::nullopt;
    const qint64 units = whole.isEmpty() ? 0 : whole.toLongLong();
    if (units > kMaxUnits)
        return std::nullopt;
    qint64 parts = 0;
    for (int i = 0; i < 4; ++i)
        parts = parts * 10 + (i < fraction.size() ? fraction.at(i).digitValue() : 0);
    qint64 amount = units * Scale + parts;
    // Only the fifth digit rounds, upward on the magnitude before the sign is applied, so
    // "-0,00005" gives -1. Any further digits are ignored.
    if (fraction.size() > 4 && fraction.at(4).digitValue() >= 5)
        ++amount;
    return negative ? -amount : amount;
}

qint64 ReadRegional(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    if (const std::optional<qint64> amount = ParseRegional(text))
        return *amount;
    // Tell a number that is too long from a text that is none.
    QString digits = text.trimmed();
    digits.remove(QLocale().groupSeparator());
    digits.remove(QLocale().decimalPoint());
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char('+'));
    // Once separators and signs are removed, a text of digits only failed for its length and
    // raises the overflow error. Anything else raises the second error.
    bool isNumber = !digits.isEmpty();
    for (QChar c : digits)
        isNumber = isNumber && c.isDigit();
    if (isNumber)
        throw QvError(QStringLiteral("Overflow"), 6);
    throw QvError(QStringLiteral("Tipo non corrispondente"), 13);
}

QString DotZeroZeroText(qint64 amount)
{
    const bool negative = amount < 0;
    const qint64 absolute = negative ? -amount : amount;
    // Adding 50 and dividing by 100 drops the last two fraction digits, rounding half up on the
    // magnitude. Traced: an absolute 1234550 gives cents 12346, units 123 and hundredths 46.
    const qint64 cents = (absolute + 50) / 100;
    const qint64 units = cents / 100;
    // Two digits, zero first: the sales list writes one per row.
    const int hundredths = int(cents % 100);
    const QChar centsText[2] = {QChar(u'0' + hundredths / 10), QChar(u'0' + hundredths % 10)};
    // A zero whole part is left out, so an amount under one unit writes as just the decimal point
    // and two digits.
    QString text = (units == 0 ? QString() : DigitsOf(units)) + QLocale().decimalPoint() + QStringView(centsText, 2);
    // A negative amount that rounds to zero cents gets no minus sign.
    if (negative && cents != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString GeneralText(qint64 amount)
{
    const bool negative = amount < 0;
    const qint64 absolute = negative ? -amount : amount;
    QString text = DigitsOf(absolute / Scale);
    qint64 parts = absolute % Scale;
    if (parts != 0) {
        QString fraction = QStringLiteral("%1").arg(parts, 4, 10, QLatin1Char('0'));
        // Trailing zeros are cut, so parts 5600 give "56". A whole-number amount skips this block
        // and writes digits only.
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLocale().decimalPoint() + fraction;
    }
    return negative ? QLatin1Char('-') + text : text;
}

std::optional<qint64> FromStored(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        // Integer values are taken as already scaled, while a double is taken as whole units and
        // scaled by FromUnits.
        return value.toLongLong();
    case QMetaType::Double:
        return FromUnits(value.toDouble());
    default: {
        bool ok = false;
        // A text of digits only is likewise taken as already scaled; any other number text is
        // taken as whole units.
        const qint64 whole = value.toString().toLongLong(&ok);
        if (ok)
            return whole;
        const double units = value.toString().toDouble(&ok);
        return ok ? std::optional<qint64>(FromUnits(units)) : std::nullopt;
    }
    }
}

qint64 RoundHalfEvenToUnits(qint64 amount)
{
    qint64 units = amount / Scale;          // towards zero
    const qint64 rest = amount % Scale;      // same sign as amount
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    const qint64 step = amount < 0 ? -1 : 1;
    // A rest beyond half rounds away from zero, and exactly half goes to the even unit: 2.5 units
    // give 2, 3.5 give 4 and -3.5 give -4.
    if (twice > Scale || (twice == Scale && units % 2 != 0))
        units += step;
    return units;
}

qint64 FromUnits(double units)
{
    // llround rounds halves away from zero after scaling.
    return qint64(std::llround(units * double(Scale)));
}

double ToUnits(qint64 amount)
{
    return double(amount) / double(Scale);
}

} // namespace Money
