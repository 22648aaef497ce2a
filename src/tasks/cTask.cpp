#include "tasks/cTask.h"

#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaArchive.h"
#include "tasks/ReminderPopUp.h"
#include "tasks/ReminderSound.h"
#include "tasks/frmAlarm.h"

#include <QList>

namespace {

struct DueTask {
    qint32 id;
    QString name;
};

} // namespace

void cTask::Alarm()
{
    if (gstrConnectionString.isEmpty())
        return;
    QList<DueTask> due;
    {
        // Dates compare as moments: datetime() reads every stored form of a date and gives
        // nothing for an empty one, which is then never due.
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT taskID, name FROM tab_task WHERE tab_task.alarmOn <> 0 "
                                      "AND datetime(tab_task.alarmDate) < ?"),
                       {modCommon::FormatSqlDateTime(Clock::Now())});
        while (q.next())
            due.append({qint32(q.value(0).toLongLong()), q.value(1).toString()});
    }
    for (const DueTask &task : due) {
        if (IsReminderShown(QStringLiteral("frmAlarm"), &frmAlarm::TaskID, task.id))
            continue;
        try {
            frmAlarm *popUp = Forms::createNew<frmAlarm>();
            fAlarmForm = popUp;
            popUp->TaskID = task.id;
            popUp->Show();
            popUp->ShowAlert(task.name);
        } catch (...) {
            // A pop-up that cannot be shown still counts as this task's turn.
        }
        PlayReminderSound();
    }
}
