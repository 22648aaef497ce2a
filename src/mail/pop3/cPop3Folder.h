// The folder record of the local folders of received mail (tab_pop3Folder): the same record as
// the outbox's. Deleting folders also deletes the messages filed in them (tab_pop3).
#pragma once
#include "mail/outbox/FolderRecord.h"

class cPop3Folder : public FolderRecord
{
public:
    cPop3Folder();

    // Deletes the folders of an id list ("12,15,16,19") and the messages filed in them, all or
    // nothing; answers how many folders went ("Error in delete: " and 0 on failure).
    qint32 Delete(const QString &strKeys) override;
};

// The one local-folder record, shared by the mailbox window and the folder dialog; created by
// the main window's load and released at exit.
extern cPop3Folder *gobjPop3Folder;
