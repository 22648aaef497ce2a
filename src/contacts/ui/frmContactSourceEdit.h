// "Fonte contatti - nuovo / modifica": one contact source, new or the one selected in the
// source list, as the editing mode of the view filter says when the dialog loads.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmContactSourceEdit : public Form
{
    Q_OBJECT

public:
    frmContactSourceEdit();

    // The source edited; 0 for a new one until its insert.
    qint64 lngContactSourceID = 0;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    bool LoadContactSource(qint64 id);
    bool AddContactSource();
    bool UpdateContactSource(qint64 id);
    bool Validate();
    void cmdOK_Click();

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
