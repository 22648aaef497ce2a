// "Cartella": the modal dialog that names a new folder of the outbox or changes the name and
// description of one. It works on gobjFolder (EditingMode, EditingID) and on the outbox's tree.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmFolder : public Form
{
    Q_OBJECT

public:
    frmFolder();

    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    bool Validate();

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
