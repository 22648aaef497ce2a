// "Rivenditori - nuovo / modifica": one reseller. The card stays open after a save and then
// updates the row it has written.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSellerEdit : public Form
{
    Q_OBJECT

public:
    frmSellerEdit();

    // The reseller on the card; 0 until a new one is saved.
    qint64 lngSellerID = 0;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    bool ValidateSeller();
    bool AddSeller(qint64 &id);
    bool UpdateSeller(qint64 id);
    bool LoadSeller(qint64 id);
    void cmdOK_Click();
    QVariantList values() const;

    QLineEdit *txtCompany = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtLastName = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtWebSite = nullptr;
    QPlainTextEdit *txtNotes = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
