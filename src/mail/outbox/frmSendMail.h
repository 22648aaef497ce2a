// The outbox: the section view of the stored outgoing messages. On the left the folder tree
// tvwFolder (root " Posta in Uscita", key "0 ID"), on the right the messages of the selected
// folder in lvwEmail with the preview of the last clicked one below, a header with the folder's
// path, and while the root is selected a summary panel over the list and the preview.
//
// The main window's commands reach NewEmail, OpenEmail, DeleteEmail, NewFolder, OpenFolder and
// DeleteFolder; messages move to another folder by dragging them onto the tree (the drag calls
// the lvwEmail_OLE* and tvwFolder_OLE* handlers, which tests call as the drag would).
#pragma once
#include "mail/outbox/MessagePreview.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPoint>
#include <QPointer>

class ArchiveConnection;
class QFrame;
class QLabel;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSendMail : public Form
{
    Q_OBJECT

public:
    frmSendMail();

    bool isMdiChild() const override { return true; }

    // Message commands.
    bool NewEmail();
    void OpenEmail();
    void DeleteEmail();

    // Folder commands.
    void NewFolder();
    void OpenFolder();
    void DeleteFolder();
    // Files the messages of an id list ("12, 13") in a folder; always 0.
    qint32 ChangeCategory(const QString &strKeys, qint64 FolderID);

    // The tree: rebuilt whole with the root selected; a node's selection refills the list.
    void LoadTreeView();
    void tvwFolder_NodeClick(QTreeWidgetItem *Node);
    void tvwFolder_MouseUp(Qt::MouseButton button, const QPoint &pos);
    QTreeWidgetItem *SelectedNode() const;
    QTreeWidgetItem *NodeByKey(const QString &key) const;
    QTreeWidgetItem *AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name);

    // The list and the preview.
    void ShowWelcome(bool show);
    void MakeLvwColumns();
    void MakeLvwContents(qint64 folderId);
    void ShowRtfEmail(qint64 emailId);
    QString AttachList(qint64 emailId);
    void cmdAttach_Click();
    void lvwEmail_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwEmail_DblClick();

    // The drag of messages from the list onto the tree; positions in the tree's viewport.
    void lvwEmail_OLEStartDrag();
    void tvwFolder_OLEDragOver(const QPoint &pos);
    void tvwFolder_OLEDragDrop();
    void lvwEmail_OLECompleteDrag();
    bool isDragging() const { return m_dragFlag; }

    // The splitters' mouse handling; positions within the bar.
    void hSplitter_MouseDown() { Splitter_MouseDown(hSplitter); }
    void hSplitter_MouseMove(const QPoint &pos) { Splitter_MouseMove(hSplitter, pos); }
    void hSplitter_MouseUp() { Splitter_MouseUp(hSplitter); }
    void vSplitter_MouseDown() { Splitter_MouseDown(vSplitter); }
    void vSplitter_MouseMove(const QPoint &pos) { Splitter_MouseMove(vSplitter, pos); }
    void vSplitter_MouseUp() { Splitter_MouseUp(vSplitter); }

    QTreeWidget *Tree() const { return tvwFolder; }
    QTreeWidget *List() const { return lvwEmail; }
    // The HTML face of the preview; nullptr until the first HTML message is previewed.
    MessagePreview *WebPreview() const { return webPreview; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void Form_Resize();
    void Splitter_MouseDown(QFrame *bar);
    void Splitter_MouseMove(QFrame *bar, const QPoint &pos);
    void Splitter_MouseUp(QFrame *bar);
    void OutputChildren(const ArchiveConnection &cn, qint64 idParent, QTreeWidgetItem *node);
    void ShowLvwEmail(qint64 folderId);
    bool DeleteSelectedItems(const QList<qint64> &ids);
    bool DeleteFolderItem(qint64 folderId);
    QList<qint64> SelectedMessageIds() const;
    void EnsureWebPreview();
    void EnableFolderTools(bool onFolder);

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QTreeWidget *tvwFolder = nullptr;
    QFrame *vSplitter = nullptr;
    QTreeWidget *lvwEmail = nullptr;
    QFrame *hSplitter = nullptr;
    QWidget *picEmail = nullptr;
    QFrame *fraEmail = nullptr;
    QLabel *lblEmail = nullptr;
    QToolButton *cmdAttach = nullptr;
    QTextEdit *rtfEmail = nullptr;
    QPointer<MessagePreview> webPreview;
    QWidget *picWelcome = nullptr;
    QLabel *lblSummary = nullptr;
    QTreeWidgetItem *m_root = nullptr;

    bool m_dragging = false;   // a splitter is being dragged (one flag for both)
    bool m_dragFlag = false;   // messages are being dragged from the list
    bool m_treeMousePressed = false;   // a mouse button went down on the tree
    QPoint m_lastMouse;        // the last release over the list or the tree
    qint64 m_previewId = 0;    // the message the preview shows
};
