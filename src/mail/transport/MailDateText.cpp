// The per-message texts that come from the clock: the multipart boundary, the Date header
// and the local offset from UTC written in it.
#include "mail/transport/SmtpMessageText.h"
#include <QDate>
#include <QTime>
#include <cmath>

namespace {

QString Hex8(qint64 value)
{
    return QString::number(value, 16).toUpper().rightJustified(8, u'0').right(8);
}

} // namespace

QString MimeBoundary(const QDateTime &now)
{
    // Day number counted from 30 December 1899 and the time of day as a fraction of a day
    // times 10^8 (whole seconds), as mail programs of the same family write them.
    static const qint64 dayZero = QDate(1899, 12, 30).toJulianDay();
    const qint64 day = now.date().toJulianDay() - dayZero;
    const double seconds = now.time().hour() * 3600 + now.time().minute() * 60 + now.time().second();
    const qint64 fraction = qint64(std::nearbyint(seconds / 86400.0 * 100000000.0));
    return QStringLiteral("----_=_NextPart_000_") + Hex8(day) + u'.' + Hex8(fraction);
}

QString MailDateText(const QDateTime &now, const QString &timeZoneText)
{
    // English names whatever the locale: the Date header's grammar is fixed (RFC 5322).
    // Position 1 is Sunday (and January), so Sunday-first weekday numbers index them.
    static const QStringList dayNames = QStringLiteral(",Sun,Mon,Tue,Wed,Thu,Fri,Sat").split(u',');
    static const QStringList monthNames =
        QStringLiteral(",Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec").split(u',');
    const QDate date = now.date();
    const QTime time = now.time();
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8")
        .arg(dayNames[date.dayOfWeek() % 7 + 1])
        .arg(date.day())
        .arg(monthNames[date.month()])
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(timeZoneText);
}

QString TimeZoneText(const QDateTime &now)
{
    // The offset of `now`'s own zone (the system's local zone for a local time), daylight
    // saving included. The sign comes from the offset itself, so -00:30 stays negative.
    const int minutes = now.offsetFromUtc() / 60;
    const int magnitude = std::abs(minutes);
    return QStringLiteral("%1%2%3")
        .arg(QChar(minutes < 0 ? u'-' : u'+'))
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}
