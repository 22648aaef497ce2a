// "Inserisci tabella": asks for the rows, columns, width, border and cell spacing of a new
// table and pastes its HTML over the selection of the composer's design view.
#pragma once
#include "platform/ui/Form.h"

class HtmlDesignView;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmEmailEditorTable : public Form
{
    Q_OBJECT

public:
    frmEmailEditorTable();

    QLineEdit *txtRowNumber = nullptr;
    QLineEdit *txtColumnNumber = nullptr;
    QLineEdit *txtWidth = nullptr;
    QComboBox *cboWidth = nullptr;
    QLineEdit *txtBorder = nullptr;
    QLineEdit *txtCellPadding = nullptr;
    QLineEdit *txtCellSpacing = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void cmdClose_Click();
};
