// The folder record of the task folders (tab_taskFolder): the same record as the outbox's.
// The tasks filed in a folder are left to the task windows, which also link them to contacts.
#pragma once
#include "mail/outbox/FolderRecord.h"

class cTaskFolder : public FolderRecord
{
public:
    cTaskFolder();
};
