// "Versione prodotto - nuovo / modifica": one version of the product on the product card,
// opened modally from the card's version list.
#pragma once
#include "contacts/ui/LookupRecordCard.h"

class QLineEdit;
class QPlainTextEdit;
class TaskDatePicker;

class frmProductVersion : public LookupRecordCard
{
    Q_OBJECT

public:
    frmProductVersion();

    // The version in the window; 0 for a new one until its insert.
    qint64 lngProductVersionID = 0;

protected:
    void PrepareLoad() override;
    void FinishLoad() override;
    bool LoadRecord(qint64 id) override { return LoadProductVersion(id); }
    bool ValidateRecord() override { return ValidateProductVersion(); }
    // A version needs its product in the archive first.
    bool AddRecord(qint64 &id) override;
    bool UpdateRecord(qint64 id) override { return UpdateProductVersion(id); }
    // The product card lists the versions again.
    void RefreshOpener() override;

private:
    bool LoadProductVersion(qint64 productVersionID);
    bool AddProductVersion(qint64 &productVersionID);
    bool UpdateProductVersion(qint64 productVersionID);
    bool ValidateProductVersion();

    QLineEdit *txtMajorNumber = nullptr;
    QLineEdit *txtMinorNumber = nullptr;
    QPlainTextEdit *txtDetails = nullptr;
    TaskDatePicker *dtpDate = nullptr;
};
