// The folder record of the task folders (tab_taskFolder): the same record as the outbox's.
// Deleting folders also deletes the tasks filed in them and those tasks' links to contacts, so
// that no task is left behind without a folder, still raising its reminder.
#pragma once
#include "common/FolderRecord.h"

class cTaskFolder : public FolderRecord
{
public:
    cTaskFolder();

protected:
    // Delete takes the folders' tasks and those tasks' contact links with the folders.
    void DeleteContent(const ArchiveConnection &cn, const QVariant &folders) override;
};

// The one task-folder record, shared by the task list and the folder dialog; created by the
// main window's load and released at exit.
extern cTaskFolder *gobjTaskFolder;
