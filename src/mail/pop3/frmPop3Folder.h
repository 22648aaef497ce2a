// "Cartella": the modal dialog that names a new local mail folder or changes the name and
// description of one. It works on gobjPop3Folder (EditingMode, EditingID) and on the mailbox
// window's folder tree, where it adds or renames the folder's node once the folder is stored.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmPop3Folder : public Form
{
    Q_OBJECT

public:
    frmPop3Folder();

    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    void txtName_KeyDown(int keyCode);
    bool Validate();
    void LoadFolderFields();

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
