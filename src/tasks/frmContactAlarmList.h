// Every contact reminder of the archive, on or off, with the contact's name, subject, due day and
// days left; a double click or Enter on a row opens its contact on the contact card. The rows are
// read once, when the window loads. Row keys are "<contactAlarmID> ItemID", tags
// "<contactID> ItemID".
#pragma once
#include "platform/ui/Form.h"

class ListViewEvents;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmContactAlarmList : public Form
{
    Q_OBJECT

public:
    frmContactAlarmList();

    void MakeLvwColumns();
    void MakeLvwContents();
    void ShowContact(qint32 contactId);
    void Help();

    QTreeWidget *List() const { return lvwItem; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void lvwItem_DblClick();

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdClose = nullptr;
    ListViewEvents *m_events = nullptr;
};
