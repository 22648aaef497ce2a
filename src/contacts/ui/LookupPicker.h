// The pattern of the contact card's small lookup windows (province, country, title): a list
// read from one archive table, OK writes the chosen row into the card and closes, Annulla and
// Esc close without writing. Each picker says its table, columns, messages and what it writes.
#pragma once
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class ArchiveQuery;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmContact;

class LookupPicker : public Form
{
    Q_OBJECT

public:
    struct Column
    {
        QString caption;
        int twips;
    };
    struct Spec
    {
        QString name;
        QString caption;
        bool toolWindow;
        QList<Column> columns;
        QString query;
        QString fillProcedure;
        QString emptyMessage;
    };

protected:
    explicit LookupPicker(const Spec &spec);

    void Form_Load() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // One row of the list from the current record of the picker's query.
    virtual void AddRow(const ArchiveQuery &record) = 0;
    // Runs once every row is in; an exception shows the fill's error box.
    virtual void AfterFill() {}
    virtual void WriteChoice(frmContact *card, const QTreeWidgetItem *row) = 0;
    // The column sorted last, remembered by each picker for the whole run.
    virtual int &LastSortColumn() = 0;

    // A new last row of the list, sorted as the user reads it: by text, without regard to case.
    QTreeWidgetItem *NewRow();

    QTreeWidget *lvwItem = nullptr;

private:
    void MakeLvwColumns();
    void MakeLvwContents();
    void cmdOK_Click();
    void cmdReset_Click();
    void lvwItem_ColumnClick(int column);

    Spec m_spec;
    bool m_descending = false;
    bool m_placed = false;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdReset = nullptr;
};
