// The texts of the task list's cells for one fill: the plan dates in the user's short date
// format (each day's text made once, since a folder's tasks share their days), the priority
// word with its picture, the percentage, and the days left to the reminder counted from the
// day of a clock that tests can fix.
//
//     TaskListText text;                     // today by the clock
//     item->setText(2, text.date(row.endDate));
//     item->setText(5, text.daysLeft(row.alarmOn, row.alarmDate));
#pragma once
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>

class TaskListText
{
public:
    explicit TaskListText(QDate today = Today());

    // The stored date in the short date format, without its time; empty for Null or no date.
    QString date(const QVariant &stored);
    // "<d> gg." for a reminder d days ahead, "Oggi" for today's (passed or not), "Scaduto" for
    // an earlier day; empty when the reminder is off or has no date.
    QString daysLeft(bool alarmOn, const QVariant &alarmDate) const;

    // The priority word ("Bassa", "Normale", "Alta"; any other code "Normale", Null empty) and
    // the key of its picture ("priority_low", "priority_high" or none).
    static QString priority(const QVariant &code, QString *imageKey = nullptr);
    // The percentage as stored, without a percent sign; empty for Null.
    static QString percent(const QVariant &value);

    // The clock: the computer's date, or the day that SetToday fixed (an invalid day lets go).
    static QDate Today();
    static void SetToday(QDate day);

private:
    QDate m_today;
    QLocale m_locale;
    QString m_format;
    QHash<qint64, QString> m_days;
};
