// The lookup lists of contact sources, products and resellers: a two-column list of one table
// in the archive's order, sorted by the list's own text order on a header click, with "Nuovo",
// "Modifica", "Elimina" and "Chiudi". The table's card (LookupRecordCard) opens modally over it,
// new or on the selected row.
#pragma once
#include "contacts/ui/LookupListSorting.h"
#include "platform/ui/Form.h"

#include <QSize>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class LookupListWindow : public Form
{
    Q_OBJECT

public:
    struct Table
    {
        QString form, caption;
        QString column0, column1;   // headers, 2000 and 5000 twips wide
        QString fillSql;            // id, first column, second column
        QString keySuffix, tag;     // " productID", "Product"
        QString cannotDelete;       // the box after a deletion that failed
        QSize twips;                // the window's size, at least what its controls need
    };

    // sortColumn, when given, outlives the window: the column sorted last is kept for the run.
    explicit LookupListWindow(const Table &table, int *sortColumn = nullptr);

    // Refills the list from the archive; the card calls it after each save.
    void MakeLvwContents();
    // The row "Modifica" and "Elimina" work on; the first row after a fill.
    QTreeWidgetItem *selectedItem() const;

protected:
    void Form_Load() override;
    // Shows the card modally: the row with this id when editing, otherwise a new record.
    virtual void ShowCard(bool editing, qint64 id) = 0;
    // Whether the row may go at all, asked before the question; a refusal says why itself.
    virtual bool MayDelete(QTreeWidgetItem *item);
    // Deletes one row; false after an error it has reported.
    virtual bool DeleteRow(qint64 id) = 0;

private:
    void OpenCard(bool editing);
    void cmdDelete_Click();
    void lvwItem_DblClick();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Table m_table;
    int *m_sortColumn = nullptr;
    LookupListSorting m_sorting;
    QPoint m_lastRelease;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdProperties = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClose = nullptr;
};
