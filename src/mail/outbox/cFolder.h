// The folder record of the outbox (tab_emailFolder); the stored messages are filed in it.
#pragma once
#include "common/FolderRecord.h"

class cFolder : public FolderRecord
{
public:
    cFolder();
};

// The one folder record of the outbox, shared by the outbox window and the folder dialog;
// created by the main window's load and released at exit.
extern cFolder *gobjFolder;
