// "Cartella": the modal dialog that names a new local mail folder or changes the name and
// description of one. It works on gobjPop3Folder (EditingMode, EditingID) and on the mailbox
// window's folder tree, where it adds or renames the folder's node once the folder is stored.
#pragma once
#include "common/ui/FolderDialog.h"

class frmPop3Folder : public FolderDialog
{
    Q_OBJECT

public:
    frmPop3Folder();

protected:
    FolderRecord *Record() const override;
    QTreeWidget *FolderTree() const override;
    void AddNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name) override;
    void RefreshView() override;
};
