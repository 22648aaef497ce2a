// The modal dialog that names a new folder of a folder tree or changes the name and description
// of one: it works on the tree's folder record (EditingMode, EditingID) and, once the folder is
// stored, adds or renames the folder's node in the tree and lists the chosen node again. Each
// tree's dialog gives its record, its tree, where a new node goes, and its own layout of the
// fields and buttons made here.
#pragma once
#include "platform/ui/Form.h"

class FolderRecord;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FolderDialog : public Form
{
    Q_OBJECT

public:
    void cmdOK_Click();

protected:
    // Enter in the name confirms when enterConfirms; in the description it starts a new line.
    FolderDialog(const QString &name, const QString &caption, const QString &okText, const QString &closeText,
                 bool enterConfirms);

    virtual FolderRecord *Record() const = 0;
    virtual QTreeWidget *FolderTree() const = 0;
    // Puts the node of a folder just made below its parent's node.
    virtual void AddNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name) = 0;
    // Lists the chosen node's items again.
    virtual void RefreshView() = 0;

    void Form_Load() override;
    // The row of the two buttons, on the right; and the dialog's size in twips, grown to what its
    // layout needs, and fixed.
    QLayout *ButtonRow();
    void FixSize(int widthTwips, int heightTwips);

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void txtName_KeyDown(int keyCode);
    void LoadFolderFields();
    bool Validate();
};
