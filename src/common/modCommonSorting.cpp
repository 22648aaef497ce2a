// The sort keys of report-view lists: what a "DATE" or "NUMBER" column compares in place of the
// shown texts.
#include "common/modCommon.h"

#include "common/DateText.h"

#include <QLocale>
#include <cmath>

// Digits before and after the point of a "NUMBER" key.
constexpr int kNumberDigits = 30;

bool modCommon::IsKeyedSortTag(const QString &tag)
{
    const QString kind = tag.toUpper();
    return kind == QLatin1String("DATE") || kind == QLatin1String("NUMBER");
}

QString modCommon::ListViewSortKey(const QString &text, const QString &tag)
{
    const QString kind = tag.toUpper();
    if (kind == QLatin1String("DATE")) {
        const std::optional<QDateTime> moment = DateText::Read(text);
        return moment ? moment->toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    }
    if (kind == QLatin1String("NUMBER")) {
        bool ok = false;
        const double value = QLocale().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(value))
            return QString();
        QString digits = QString::number(std::abs(value), 'f', kNumberDigits);
        digits.prepend(QString(qMax<qsizetype>(0, kNumberDigits - digits.indexOf(QLatin1Char('.'))), QLatin1Char('0')));
        // "&" sorts before every digit; the complement puts larger magnitudes first.
        return value < 0 ? QLatin1Char('&') + InvertDigits(digits) : digits;
    }
    return text;
}

QString modCommon::InvertDigits(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(u'9' - (c.unicode() - u'0'));
        else if (c == QLatin1Char('-'))
            c = QLatin1Char(' ');
    }
    return result;
}
