// "Cartella": the modal dialog that names a new folder of the outbox or changes the name and
// description of one. It works on gobjFolder (EditingMode, EditingID) and on the outbox's tree.
#pragma once
#include "common/ui/FolderDialog.h"

class frmFolder : public FolderDialog
{
    Q_OBJECT

public:
    frmFolder();

protected:
    FolderRecord *Record() const override;
    QTreeWidget *FolderTree() const override;
    void AddNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name) override;
    void RefreshView() override;
};
