// "Email spedite all'indirizzo '...'": the messages sent to one address, one row per send-history
// row of tab_eMailContact, with the message's subject, folder and dates. Rows open their message
// in the composer or are deleted (the messages stay).
#pragma once
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class ListViewEvents;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmMailingListMemberHistory : public Form
{
    Q_OBJECT

public:
    frmMailingListMemberHistory();

    // The address whose history the window shows.
    QString strEmail;

    // Shows the window for the address; when it is already open for another address, it shows
    // that address's caption and rows instead.
    static frmMailingListMemberHistory *ShowFor(const QString &address);

    void MakeLvwContents();
    void PropertyItem();
    void DeleteItem();

    // The message the last PropertyItem handed to the composer (frmEmail.lngEmailID); 0 before.
    qint64 lngEmailID() const { return m_emailToOpen; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadAddress();
    bool DeleteSelectedItems(const QList<qint64> &ids);
    void lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item);
    void setPopUpTools(bool on);

    qint64 m_emailToOpen = 0;
    QTreeWidget *lvwItem = nullptr;
    QPushButton *cmdClose = nullptr;
    ListViewEvents *m_events = nullptr;
};
