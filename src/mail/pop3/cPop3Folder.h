// The folder record of the local folders of received mail (tab_pop3Folder): the same record as
// the outbox's. Deleting folders also deletes the messages filed in them (tab_pop3).
#pragma once
#include "common/FolderRecord.h"

class cPop3Folder : public FolderRecord
{
public:
    cPop3Folder();

protected:
    // Delete takes the messages filed in them with the folders.
    void DeleteContent(const ArchiveConnection &cn, const QVariant &folders) override;
};

// The one local-folder record, shared by the mailbox window and the folder dialog; created by
// the main window's load and released at exit.
extern cPop3Folder *gobjPop3Folder;
