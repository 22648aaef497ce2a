// The task-reminder check: one pop-up frmAlarm for each task whose reminder is on and past, and
// the reminder sound with each new pop-up. A task whose pop-up is still open gets neither.
#pragma once
#include <QPointer>

class frmAlarm;

class cTask
{
public:
    QPointer<frmAlarm> fAlarmForm;   // the pop-up this check opened last

    // Runs the check once at the clock's present second. Nothing without an archive; an archive
    // failure throws QvError before any pop-up opens (the pop-ups already open stay), and the
    // timer that runs the check reports it.
    void Alarm();
};
