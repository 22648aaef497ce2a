// Every contact reminder of the archive for the contact-reminder list, on or off, with its
// contact's name, and the texts of its cells. Reads only.
#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class TaskListText;

namespace ContactAlarmRows {

struct Row {
    qint64 contactAlarmID = 0;
    qint64 contactID = 0;
    QVariant lastName;
    QVariant firstName;
    QVariant subject;
    QVariant alarmDate;
    bool alarmOn = false;
};

// Each reminder whose contact exists, in the archive's order, handed to `row` as it is read.
// Throws QvError when the archive fails; the rows handed over so far stay handed.
void Read(const std::function<void(const Row &)> &row);

// The last name (empty when Null), then a blank and the first name when there is one.
QString ContactName(const QVariant &lastName, const QVariant &firstName);
// The days to the reminder's day: "<d> gg.", "Oggi" for today's (passed or not), "Scaduto"
// for an earlier day; empty when on without a date, a single blank when off.
QString DaysLeft(const TaskListText &days, bool alarmOn, const QVariant &alarmDate);

} // namespace ContactAlarmRows
