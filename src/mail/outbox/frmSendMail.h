// The outbox: the section view of the stored outgoing messages. On the left the folder tree
// tvwFolder (root " Posta in Uscita", key "0 ID"), on the right the messages of the selected
// folder in lvwEmail with the preview of the last clicked one below, a header with the folder's
// path, and while the root is selected a summary panel over the list and the preview.
//
// The main window's commands reach NewEmail, OpenEmail, DeleteEmail, NewFolder, OpenFolder and
// DeleteFolder; messages move to another folder by dragging them onto the tree (the drag calls
// the lvwEmail_OLE* and tvwFolder_OLE* handlers, which tests call as the drag would). The tree,
// the summary panel, the drag and the splitter beside the tree are those of every folder view.
#pragma once
#include "common/ui/FolderTreeListWindow.h"
#include "mail/outbox/MessagePreview.h"
#include "mail/outbox/OutboxStore.h"

#include <QList>
#include <QPoint>
#include <QPointer>

class QFrame;
class QLabel;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSendMail : public FolderTreeListWindow
{
    Q_OBJECT

public:
    frmSendMail();

    // The format of the message ids that the list's drag carries.
    static QString DragMimeType();

    // Message commands.
    bool NewEmail();
    void OpenEmail();
    void DeleteEmail();

    // Folder commands.
    void NewFolder();
    void OpenFolder();
    void DeleteFolder();

    // The list and the preview.
    void MakeLvwColumns() override;
    void MakeLvwContents(qint64 folderId) override;
    void ShowRtfEmail(qint64 emailId);
    QString AttachList(qint64 emailId);
    void cmdAttach_Click();
    void lvwEmail_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwEmail_DblClick();

    // The drag of messages from the list onto the tree.
    void lvwEmail_OLEStartDrag() { ListStartDrag(); }
    void lvwEmail_OLECompleteDrag() { ListCompleteDrag(); }

    // The mouse on the splitter between the list and the preview; positions within the bar.
    void hSplitter_MouseDown() { Splitter_MouseDown(hSplitter); }
    void hSplitter_MouseMove(const QPoint &pos) { Splitter_MouseMove(hSplitter, pos); }
    void hSplitter_MouseUp() { Splitter_MouseUp(hSplitter); }

    // The HTML face of the preview; nullptr until the first HTML message is previewed.
    MessagePreview *WebPreview() const { return webPreview; }

protected:
    void Form_Resize() override;
    void LoadView() override;
    void WelcomeShown(bool show) override;
    void NodeListed(QTreeWidgetItem *Node) override;
    void OpenFolderCommand() override { OpenFolder(); }
    void DeleteFolderCommand() override { DeleteFolder(); }
    void OpenItemCommand() override { OpenEmail(); }
    void DeleteItemCommand() override { DeleteEmail(); }
    void ListMouseUp(Qt::MouseButton button, const QPoint &pos) override { lvwEmail_MouseUp(button, pos); }
    void ListDblClick() override { lvwEmail_DblClick(); }

private:
    void buildPreview();
    void ShowLvwEmail(qint64 folderId);
    bool DeleteSelectedItems(const QList<qint64> &ids);
    bool DeleteFolderItem(qint64 folderId);
    void EnsureWebPreview();
    // The preview's empty face: no subject, no attachment button, no body.
    void ClearPreview();

    QTreeWidget *lvwEmail = nullptr;
    QFrame *hSplitter = nullptr;
    QWidget *picEmail = nullptr;
    QFrame *fraEmail = nullptr;
    QLabel *lblEmail = nullptr;
    QToolButton *cmdAttach = nullptr;
    QTextEdit *rtfEmail = nullptr;
    QPointer<MessagePreview> webPreview;

    qint64 m_previewId = 0;    // the message the preview shows
    OutboxStore::StoredMessage m_previewed;   // as it was read for the preview
};
