// The folder record of the local folders of received mail (tab_pop3Folder): the same record as
// the outbox's. The messages filed in a folder are left to the received-mail windows.
#pragma once
#include "mail/outbox/FolderRecord.h"

class cPop3Folder : public FolderRecord
{
public:
    cPop3Folder();
};
