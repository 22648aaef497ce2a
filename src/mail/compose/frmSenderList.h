// "Selezione mittente": the sender of the open message taken from the stored e-mail accounts.
// OK writes the chosen name and address into the composer's sender fields; the composer stays
// disabled while the picker is open, whatever closes it.
#pragma once
#include "contacts/ui/LookupListSorting.h"
#include "platform/ui/Form.h"

#include <QPointer>

class ListViewEvents;
class QPushButton;
class QTreeWidget;

class frmSenderList : public Form
{
    Q_OBJECT

public:
    frmSenderList();

    // Shows the picker modeless, or brings the open one forward.
    static frmSenderList *Open();

    void MakeLvwContents();
    void cmdOK_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    LookupListSorting m_sorting;
    QPointer<QWidget> m_composer;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdReset = nullptr;
    ListViewEvents *m_events = nullptr;
};
