// The pattern of the product and reseller lists: a two-column list of one table in the
// archive's order, sorted by the list's own text order on a header click, with "Nuovo",
// "Modifica", "Elimina" and "Chiudi". The card of the table opens modally over it.
#pragma once
#include "contacts/ui/LookupListSorting.h"
#include "platform/ui/Form.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class SalesLookupList : public Form
{
    Q_OBJECT

public:
    struct Table
    {
        QString form, caption;
        QString column0, column1;   // headers, 2000 and 5000 twips wide
        QString fillSql;            // id, first column, second column
        QString keySuffix, tag;     // " productID", "Product"
    };

    // sortColumn outlives the window: the column sorted last is kept for the whole run.
    SalesLookupList(const Table &table, int &sortColumn);

    // Refills the list from the archive; the card calls it after each save.
    void MakeLvwContents();
    // The row the card edits; the first row after a fill.
    QTreeWidgetItem *selectedItem() const;

protected:
    void Form_Load() override;
    // Shows the card modally, new or on the selected row.
    virtual void ShowCard(bool editing) = 0;
    // Deletes one row; false after an error it has reported.
    virtual bool DeleteRow(qint64 id) = 0;

private:
    void cmdDelete_Click();
    void lvwItem_DblClick();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Table m_table;
    int &m_sortColumn;
    LookupListSorting m_sorting;
    QPoint m_lastRelease;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdProperties = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClose = nullptr;
};
