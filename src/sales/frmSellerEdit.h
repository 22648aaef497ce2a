// "Rivenditori - nuovo / modifica": one reseller. The card stays open after a save and then
// updates the row it has written.
#pragma once
#include "contacts/ui/LookupRecordCard.h"

class QLineEdit;
class QPlainTextEdit;

class frmSellerEdit : public LookupRecordCard
{
    Q_OBJECT

public:
    frmSellerEdit();

    // The reseller on the card; 0 until a new one is saved.
    qint64 lngSellerID = 0;

protected:
    void PrepareLoad() override;
    bool LoadRecord(qint64 id) override { return LoadSeller(id); }
    bool ValidateRecord() override { return ValidateSeller(); }
    bool AddRecord(qint64 &id) override { return AddSeller(id); }
    bool UpdateRecord(qint64 id) override { return UpdateSeller(id); }

private:
    bool ValidateSeller();
    bool AddSeller(qint64 &id);
    bool UpdateSeller(qint64 id);
    bool LoadSeller(qint64 id);
    QVariantList values() const;

    QLineEdit *txtCompany = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtLastName = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtWebSite = nullptr;
    QPlainTextEdit *txtNotes = nullptr;
};
