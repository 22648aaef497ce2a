// "Prodotti - nuovo / modifica": one product's name and description, and its versions by
// release date. The card stays open after a save and then edits the saved product, so that
// versions can be added to a product just created.
#pragma once
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmProductEdit : public Form
{
    Q_OBJECT

public:
    frmProductEdit();

    // The product on the card; 0 until a new product is saved.
    qint64 lngProductID = 0;

    // Refills the version list; the version window calls it after each save.
    void LoadVersions();
    // The version row the version window edits.
    QTreeWidgetItem *selectedVersion() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void MakeLvwColumns();
    bool LoadProduct(qint64 id);
    bool AddProduct(qint64 &id);
    bool UpdateProduct(qint64 id);
    bool ValidateProduct();
    bool DeleteProductVersion(qint64 id);
    void cmdOK_Click();
    void ShowVersion(bool editing);
    void cmdDeleteVersion_Click();

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdNewVersion = nullptr;
    QPushButton *cmdModifyVersion = nullptr;
    QPushButton *cmdDeleteVersion = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};
