// The folder record of the task folders (tab_taskFolder): the same record as the outbox's.
// Deleting folders also deletes the tasks filed in them and those tasks' links to contacts, so
// that no task is left behind without a folder, still raising its reminder.
#pragma once
#include "mail/outbox/FolderRecord.h"

class cTaskFolder : public FolderRecord
{
public:
    cTaskFolder();

    // Deletes the folders of an id list ("5,6,8,7"), their tasks and those tasks' contact links,
    // all or nothing; answers how many folders went ("Error in delete: " and 0 on failure).
    qint32 Delete(const QString &strKeys) override;
};

// The one task-folder record, shared by the task list and the folder dialog; created by the
// main window's load and released at exit.
extern cTaskFolder *gobjTaskFolder;
