/*
 * Formats task list cells: dates parsed from their stored text and cached per day, reminder
 * countdowns against the instance's today, and priority and percentage texts. A process-wide day
 * set through SetToday replaces the computer's date for every TaskListText built after it.
 */
#include "tasks/TaskListText.h"

#include "common/DateText.h"
#include "tasks/TaskCodes.h"

namespace {

QDate g_fixedToday;

// The stored form begins "YYYY-MM-DD": read field by field, since a large folder lists thousands
// of dates; any other form as the regional settings read it.
QDate StoredDay(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return QDate();
    const QString text = stored.toString();
    // The fast path needs dashes at positions 4 and 7, plus either exactly ten characters or a
    // blank after the day, so "YYYY-MM-DD HH:mm:ss" takes it. Any other text, or an impossible day
    // such as month 13, falls through to DateText::FromValue.
    if (text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-' && (text.size() == 10 || text.at(10) == u' ')) {
        bool ok[3];
        const QDate day(QStringView(text).mid(0, 4).toInt(&ok[0]), QStringView(text).mid(5, 2).toInt(&ok[1]),
                        QStringView(text).mid(8, 2).toInt(&ok[2]));
        if (ok[0] && ok[1] && ok[2] && day.isValid())
            return day;
    }
    const std::optional<QDateTime> moment = DateText::FromValue(stored);
    return moment ? moment->date() : QDate();
}

} // namespace

TaskListText::TaskListText(QDate today)
    : m_today(today)
    , m_format(DateText::ShortDateFormat())
{
}

QString TaskListText::date(const QVariant &stored)
{
    const QDate day = StoredDay(stored);
    if (!day.isValid())
        return QString();
    // Keyed by Julian day, so rows that share a day format it only once per instance.
    auto it = m_days.find(day.toJulianDay());
    if (it == m_days.end())
        it = m_days.insert(day.toJulianDay(), m_locale.toString(day, m_format));
    return *it;
}

QString TaskListText::daysLeft(bool alarmOn, const QVariant &alarmDate) const
{
    if (!alarmOn)
        return QString();
    const QDate day = StoredDay(alarmDate);
    if (!day.isValid())
        return QString();
    const qint64 d = m_today.daysTo(day);
    // A reminder three days ahead gives "3 gg."; zero days gives "Oggi" even if its time has
    // passed, since only days are compared.
    if (d >= 1)
        return QString::number(d) + QStringLiteral(" gg.");
    return d == 0 ? QStringLiteral("Oggi") : QStringLiteral("Scaduto");
}

QString TaskListText::priority(const QVariant &code, QString *imageKey)
{
    if (imageKey)
        imageKey->clear();
    if (!code.isValid() || code.isNull())
        return QString();
    const int value = TaskCodes::PriorityCode(code);
    if (imageKey && value == TaskCodes::Low)
        *imageKey = QStringLiteral("priority_low");
    if (imageKey && value == TaskCodes::High)
        *imageKey = QStringLiteral("priority_high");
    return TaskCodes::PriorityName(code);
}

QString TaskListText::percent(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return value.toString();
}

QDate TaskListText::Today()
{
    return g_fixedToday.isValid() ? g_fixedToday : QDate::currentDate();
}

void TaskListText::SetToday(QDate day)
{
    g_fixedToday = day;
}
