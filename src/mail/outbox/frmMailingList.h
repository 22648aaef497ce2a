// "Mailing List": the section view of the mailing lists, with their names, descriptions and
// stored member counts. New and open show the editor frmMailingListMembers, which reads this
// window's current item when it opens a list and refills this window after a save.
#pragma once
#include "platform/ui/Form.h"

#include <QList>

class ListViewEvents;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class frmMailingList : public Form
{
    Q_OBJECT

public:
    frmMailingList();

    bool isMdiChild() const override { return true; }

    void NewMailingList();
    void ModifyMailingList();
    void DeleteMailingList();
    void MakeLvwContents();

    // The list whose item the editor opens.
    QTreeWidgetItem *currentItem() const;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool DeleteSelectedItems(const QList<qint64> &ids);
    void MakeColumns();
    void lvwItem_KeyDown(int key);
    void lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item);
    void setPopUpTools(bool newOn, bool modifyOn, bool deleteOn);
    void popUp();

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QTreeWidget *lvwItem = nullptr;
    ListViewEvents *m_events = nullptr;
};
