// "Prodotti - nuovo / modifica": one product's name and description, and its versions by
// release date. The card stays open after a save and then edits the saved product, so that
// versions can be added to a product just created.
#pragma once
#include "contacts/ui/LookupRecordCard.h"

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmProductEdit : public LookupRecordCard
{
    Q_OBJECT

public:
    frmProductEdit();

    // The product on the card; 0 until a new product is saved.
    qint64 lngProductID = 0;

    // Refills the version list; the version window calls it after each save.
    void LoadVersions();
    // The version row "Modifica" and "Elimina" work on.
    QTreeWidgetItem *selectedVersion() const;

protected:
    void PrepareLoad() override;
    void FinishLoad() override { LoadVersions(); }
    bool LoadRecord(qint64 id) override { return LoadProduct(id); }
    bool ValidateRecord() override { return ValidateProduct(); }
    bool AddRecord(qint64 &id) override { return AddProduct(id); }
    bool UpdateRecord(qint64 id) override { return UpdateProduct(id); }

private:
    void MakeLvwColumns();
    bool LoadProduct(qint64 id);
    bool AddProduct(qint64 &id);
    bool UpdateProduct(qint64 id);
    bool ValidateProduct();
    bool DeleteProductVersion(qint64 id);
    void ShowVersion(bool editing);
    void cmdDeleteVersion_Click();

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdNewVersion = nullptr;
    QPushButton *cmdModifyVersion = nullptr;
    QPushButton *cmdDeleteVersion = nullptr;
};
