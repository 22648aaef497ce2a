// "Versione prodotto - nuovo / modifica": one version of the product on the product card,
// opened modally from the card's version list.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TaskDatePicker;

class frmProductVersion : public Form
{
    Q_OBJECT

public:
    frmProductVersion();

    // The version in the window; 0 for a new one until its insert.
    qint64 lngProductVersionID = 0;

protected:
    void Form_Load() override;

private:
    bool LoadProductVersion(qint64 productVersionID);
    bool AddProductVersion(qint64 &productVersionID);
    bool UpdateProductVersion(qint64 productVersionID);
    bool ValidateProductVersion();
    void cmdOK_Click();

    QLineEdit *txtMajorNumber = nullptr;
    QLineEdit *txtMinorNumber = nullptr;
    QPlainTextEdit *txtDetails = nullptr;
    TaskDatePicker *dtpDate = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
