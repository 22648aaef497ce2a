// "Categoria attività": the modal dialog that names a new task folder or changes the name and
// description of one. It works on gobjTaskFolder (EditingMode, EditingID) and on the task list's
// tree, where it adds or renames the folder's node once the folder is stored.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmTaskFolder : public Form
{
    Q_OBJECT

public:
    frmTaskFolder();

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
