// The pattern of the small lookup editors (titles, professions): a one-column list of the
// table's entries, "Elimina" and "Chiudi", and a text box with an insert button below. Every
// change is written at once. Subclasses name the table and add their own differences.
#pragma once
#include "contacts/ui/LookupListSorting.h"
#include "platform/ui/Form.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class LookupListEditor : public Form
{
    Q_OBJECT

public:
    struct Table
    {
        QString form, caption, column, emptyWarning, textBox, emptyTextWarning;
        QString fillSql, insertSql, deleteSql;   // bound values only
        QString addName, deleteName;             // procedure names for the error boxes
    };

    explicit LookupListEditor(const Table &table);

    void MakeLvwContents();

protected:
    void Form_Load() override;

    // Before an insert; false stops it (professions refuse duplicates).
    virtual bool AcceptInsert(const QString &) { return true; }

    QPushButton *pictureButton(const QString &name, const QString &tooltip, int icon);
    QTreeWidgetItem *selectedItem() const;
    QLineEdit *textBox() const { return m_text; }
    QTreeWidget *list() const { return lvwItem; }
    QHBoxLayout *textRow() const { return m_textRow; }

private:
    void cmdOK_Click();
    void cmdDelete_Click();

    Table m_table;
    LookupListSorting m_sorting;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *m_text = nullptr;
    QHBoxLayout *m_textRow = nullptr;
};
