// "Fonte contatti": the list of contact sources with which the user creates, edits and deletes
// them. Opened modally from the options window, which it keeps disabled while it is open. A
// source that contacts still name is refused before any question: they would vanish from every
// list.
#pragma once
#include "contacts/ui/LookupListSorting.h"
#include "platform/ui/Form.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmContactSource : public Form
{
    Q_OBJECT

public:
    frmContactSource();

    // Refills the list from the archive; the edit dialog calls it after a save.
    void MakeLvwContents();
    // The item whose source the edit dialog edits.
    QTreeWidgetItem *selectedItem() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    // How many contacts name the source.
    static qint64 ContactsOfSource(qint64 id);
    bool DeleteContactSource(qint64 id);
    void ShowEditor(bool editing);
    void cmdDelete_Click();
    void lvwItem_DblClick(const QPoint &at);
    void setOptionsEnabled(bool enabled);

    LookupListSorting m_sorting;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdProperties = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClose = nullptr;
};
