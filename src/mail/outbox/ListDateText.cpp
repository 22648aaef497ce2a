#include "mail/outbox/ListDateText.h"

#include "common/DateText.h"

#include <QTime>

namespace {

// The stored form "YYYY-MM-DD HH:MM:SS" read field by field: a large folder lists thousands of
// dates, and a date-time in local time would consult the time zone for each.
bool ReadStoredDate(const QString &text, QDate &date, QTime &time)
{
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' || text.at(13) != u':'
        || text.at(16) != u':')
        return false;
    auto field = [&text](int from, int length) {
        // Plain digits, the archive's own form, summed directly; anything else as toInt reads it.
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return QStringView(text).mid(from, length).toInt();
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    date = QDate(field(0, 4), field(5, 2), field(8, 2));
    time = QTime(field(11, 2), field(14, 2), field(17, 2));
    return date.isValid() && time.isValid();
}

// " HH:mm:ss" written digit by digit: QTime::toString parses its format again for every call.
void AppendTime(QString &text, QTime time)
{
    const int fields[] = {time.hour(), time.minute(), time.second()};
    for (int f = 0; f < 3; ++f) {
        text += QLatin1Char(f == 0 ? ' ' : ':');
        text += QChar(u'0' + fields[f] / 10);
        text += QChar(u'0' + fields[f] % 10);
    }
}

} // namespace

ListDateText::ListDateText()
    : m_format(DateText::ShortDateFormat())
{
}

QString ListDateText::operator()(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    QDate date;
    QTime time;
    if (!ReadStoredDate(stored.toString(), date, time)) {
        const std::optional<QDateTime> moment = DateText::FromValue(stored);
        if (!moment)
            return QString();
        date = moment->date();
        time = moment->time();
    }
    const QString &day = dayText(date);
    if (time == QTime(0, 0))
        return day;
    QString text;
    text.reserve(day.size() + 9);
    text += day;
    AppendTime(text, time);
    return text;
}

const QString &ListDateText::dayText(QDate date)
{
    auto it = m_days.find(date.toJulianDay());
    if (it == m_days.end())
        // Four-digit years: the list's date sort reads a two-digit year as 1930-2029.
        it = m_days.insert(date.toJulianDay(), m_locale.toString(date, m_format));
    return *it;
}
