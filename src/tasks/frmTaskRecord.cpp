// The task card's record operations: the fields to and from one row of tab_task.
#include "tasks/frmTask.h"

#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskDatePicker.h"
#include "tasks/TaskDescription.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QTimeEdit>

// Only the name is checked: a name of blanks alone counts as missing, the user is told, the cursor
// goes back to the field, and false keeps the save from going on.
bool frmTask::ValidateTask()
{
    if (txtName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Indicare un nome per l'attività."), vbExclamation, QString(), this);
        txtName->setFocus();
        return false;
    }
    return true;
}

TaskRecord frmTask::recordFromFields() const
{
    TaskRecord task;
    task.name = txtName->text();   // stored as typed, blanks included
    task.startDate = dtpStartDate->value();
    task.endDate = dtpEndDate->value();
    task.estimatedStartDate = dtpEstimatedStartDate->value();
    task.estimatedEndDate = dtpEstimatedEndDate->value();
    task.status = TaskCodes::StatusCode(cboState->currentData());
    task.priority = TaskCodes::PriorityCode(cboPriority->currentData());
    // Whatever the box holds, the stored percent stays in 0 to 100: 150 is saved as 100, and -5 as
    // 0.
    task.percentComplete = std::clamp(percentValue(), 0, 100);
    task.alarmOn = chkAlarm->isChecked();
    // With the alarm off the record carries no alarm time, whatever the day and hour pickers show.
    if (task.alarmOn)
        task.alarmDate = QDateTime(dtpAlarmDay->date(), dtpAlarmHour->time());
    task.description = descriptionValue();
    task.descriptionPlainText = descriptionPlainText();
    return task;
}

// taskId is set only when the insert succeeds; on any exception the error is reported, false is
// answered and taskId keeps its value.
bool frmTask::AddTask(qint32 &taskId)
{
    try {
        TaskRecord task = recordFromFields();
        // A new task goes into the folder selected in the task list when it is saved.
        task.taskFolderID = selectedFolderId();
        ArchiveConnection cn;
        taskId = static_cast<qint32>(task.add(cn));
        return true;
    } catch (...) {
        ReportError(QStringLiteral("AddTask"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

bool frmTask::UpdateTask(qint32 taskId)
{
    try {
        ArchiveConnection cn;
        recordFromFields().update(cn, taskId);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("UpdateTask"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

bool frmTask::LoadTask(qint32 taskId)
{
    try {
        std::optional<TaskRecord> task;
        {
            // The connection lives only in this block, so it is gone before the fields are filled.
            ArchiveConnection cn;
            task = TaskRecord::load(cn, taskId);
        }
        // A task id with no row leaves the card as it is and still answers true.
        if (task)
            showRecord(*task);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("LoadTask"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmTask::showRecord(const TaskRecord &task)
{
    // m_loading stays true while the fields are filled and is put back to its earlier value on
    // every way out.
    const QScopedValueRollback<bool> loading(m_loading, true);
    setWindowTitle(QStringLiteral("Attività - ") + ShownStart(task.name));
    txtName->setText(task.name);
    // Without a stored description the editor keeps whatever text it had.
    if (task.hasDescription)
        setLegacyDescription(task.description);
    dtpStartDate->setValue(task.startDate);
    dtpEndDate->setValue(task.endDate);
    dtpEstimatedStartDate->setValue(task.estimatedStartDate);
    dtpEstimatedEndDate->setValue(task.estimatedEndDate);
    // findData gives -1 for a code not in the list, which leaves the combo with nothing selected.
    cboState->setCurrentIndex(cboState->findData(task.status));
    cboPriority->setCurrentIndex(cboPriority->findData(task.priority));
    // After the status, so a completed task shows its stored percent.
    txtPercentComplete->setText(QString::number(task.percentComplete));
    chkAlarm->setChecked(task.alarmOn);
    dtpAlarmDay->setEnabled(task.alarmOn);
    dtpAlarmHour->setEnabled(task.alarmOn);
    // Without a stored alarm date the pickers keep their earlier day and time.
    if (task.alarmDate) {
        dtpAlarmDay->setDate(task.alarmDate->date());
        dtpAlarmHour->setTime(task.alarmDate->time());
    }
}
