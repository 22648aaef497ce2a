#include "common/NumberText.h"

#include "platform/QvError.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Error numbers carried by the thrown QvError: 13 for a text that is no number, 6 for a rounded
// value outside the target's range.
constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;

// ASCII digits only: other scripts' digits are no number in a settings file.
const QRegularExpression &NumberPattern()
{
    // The pattern is anchored only at the start, so a match may stop before the end of the text.
    // Parse checks the rest itself and LeadingValue ignores it. Only spaces and tabs are skipped
    // before the number, and both "5." and ".5" match.
    static const QRegularExpression pattern(
        QStringLiteral("^[ \\t]*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    return pattern;
}

double ToDouble(const QString &digits)
{
    // toDouble refuses a value beyond the double's range; it is still a number, only too big.
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (ok)
        return value;
    // The sign of the infinity comes from a leading minus, so "-1e400" gives minus infinity and
    // "1e400" plus infinity.
    return digits.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
}

double ParseOrThrow(const QString &text)
{
    const std::optional<double> value = NumberText::Parse(text);
    if (!value)
        throw QvError(QStringLiteral("Tipo non corrispondente"), kTypeMismatch);
    return *value;
}

qint64 WholeInRange(double value, qint64 min, qint64 max)
{
    const double rounded = NumberText::Round(value);
    if (!std::isfinite(rounded) || rounded < double(min) || rounded > double(max))
        throw QvError(QStringLiteral("Overflow"), kOverflow);
    return qint64(rounded);
}

} // namespace

std::optional<double> NumberText::Parse(const QString &text)
{
    const QRegularExpressionMatch match = NumberPattern().match(text);
    // Only whitespace may follow the number: " -3.5 " passes, "3a" gives nothing.
    if (!match.hasMatch() || !text.mid(match.capturedEnd()).trimmed().isEmpty())
        return std::nullopt;
    return ToDouble(match.captured(1));
}

double NumberText::LeadingValue(const QString &text)
{
    const QRegularExpressionMatch match = NumberPattern().match(text);
    return match.hasMatch() ? ToDouble(match.captured(1)) : 0.0;
}

double NumberText::Round(double value)
{
    return std::round(value);
}

bool NumberText::ToBoolean(const QString &text)
{
    // Any number other than exactly zero is on, a fraction such as 0.1 included, because no
    // rounding is applied here.
    return ParseOrThrow(text) != 0.0;
}

quint8 NumberText::ToByte(const QString &text)
{
    return quint8(WholeInRange(ParseOrThrow(text), 0, 255));
}

qint32 NumberText::ToLong(const QString &text)
{
    return RoundToLong(ParseOrThrow(text));
}

qint32 NumberText::RoundToLong(double value)
{
    return qint32(WholeInRange(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
