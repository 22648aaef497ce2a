// "Destinatari : <subject>": the recipients one stored message was sent to, one row per message
// that left (the send history). Rows open their contact's card or are deleted from the history.
// The window reads its message once, when it loads; showing it again only brings it forward.
#pragma once
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class ListViewEvents;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmEmailContact : public Form
{
    Q_OBJECT

public:
    frmEmailContact();

    // Shows the window for this message; an open window comes forward with what it shows.
    static frmEmailContact *ShowFor(qint64 emailId, const QString &subject);

    void MakeLvwContents();
    void cmdProperties_Click();
    void cmdDelete_Click();

protected:
    void Form_Load() override;

private:
    bool DeleteSelectedItems(const QList<qint64> &ids);
    void lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item);

    qint64 m_emailId = 0;
    QString m_subject;
    QTreeWidget *lvwItem = nullptr;
    QLabel *lblRecipientsCount = nullptr;
    QPushButton *cmdProperties = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtContactID = nullptr;
    ListViewEvents *m_events = nullptr;
};
