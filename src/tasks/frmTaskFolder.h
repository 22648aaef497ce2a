// "Categoria attività": the modal dialog that names a new task folder or changes the name and
// description of one. It works on gobjTaskFolder (EditingMode, EditingID) and on the task list's
// tree, where it adds or renames the folder's node once the folder is stored.
#pragma once
#include "common/ui/FolderDialog.h"

class frmTaskFolder : public FolderDialog
{
    Q_OBJECT

public:
    frmTaskFolder();

protected:
    FolderRecord *Record() const override;
    QTreeWidget *FolderTree() const override;
    void AddNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name) override;
    void RefreshView() override;
};
