// A section view over a folder tree: on the left the tree tvwFolder (a root node, key "0 ID" and
// tag "root", over the folders of a folder table, keys "<id> ID" and tag "folder"), on the right
// the list of the items filed in the chosen folder, a title band with the folder's path across
// the top, and while the root is chosen a summary panel over the list. The outbox and the task
// list are such views: each gives its tables and texts (FolderTreeListLook), the list's columns
// and rows, and its commands on folders and items.
//
// A node chosen by the keys refills the list at once, one chosen by the mouse when the button is
// released. Enter and Delete open and delete in the tree and in the list. Items move to another
// folder by dragging them from the list onto the tree (the drag calls tvwFolder_OLEDragOver and
// tvwFolder_OLEDragDrop, which tests call as the drag would).
#pragma once
#include "common/FolderItemStore.h"
#include "platform/ui/Form.h"

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QStringList>

class ArchiveConnection;
class FolderItemList;
class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

struct FolderTreeListLook {
    QString rootText;            // the root node's text, and the title band's while it is chosen
    QString listName;            // the list's objectName
    QString dragMimeType;        // the format of the ids the list's drag carries
    FolderItemTables tables;     // the folders and the items filed in them
    QString heading;             // the summary panel's first line
    QString hint;                // its line on choosing a folder
    QString summaryItems;        // the summary: summaryItems + count + " in " + count + summaryFolders
    QString summaryFolders;
    QString bandFont;            // the title band's font family; empty: the window's
    qreal hintPoints = 0;        // the size of the panel's two hint lines; 0: the window's
    int splitterLeft = 0;        // where the splitter between tree and list starts, in twips
    QString folderBand;          // the folder pop-up of the main window's command bar
    QStringList folderTools;     // its tools: new folder (always on), then those only for a folder
    bool nodeClickFirst = false;    // a release over a node refills the list before the mouse-up
    bool keepNodeOffTree = false;   // a drag over empty space keeps the node last passed chosen
};

class FolderTreeListWindow : public Form
{
    Q_OBJECT

public:
    FolderTreeListWindow(const QString &name, FolderTreeListLook look);

    bool isMdiChild() const override { return true; }

    // The window's image list.
    static QIcon imlSmallIcons(const QString &key);

    // Files the items of an id list (" 12, 15") in a folder; always 0.
    qint32 ChangeCategory(const QString &strKeys, qint64 FolderID);

    // The tree: rebuilt whole with the root selected; a node's selection refills the list.
    void LoadTreeView();
    void tvwFolder_NodeClick(QTreeWidgetItem *Node);
    void tvwFolder_MouseUp(Qt::MouseButton button, const QPoint &pos);
    QTreeWidgetItem *SelectedNode() const;
    QTreeWidgetItem *NodeByKey(const QString &key) const;
    QTreeWidgetItem *AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name);
    // The summary panel over the list, with the list's headers hidden while it shows.
    void ShowWelcome(bool show);

    // The list's columns, and its rows for a folder (0: the root).
    virtual void MakeLvwColumns() = 0;
    virtual void MakeLvwContents(qint64 folderId) = 0;
    // The list's item with a key; nullptr when the list does not show it.
    QTreeWidgetItem *ItemByKey(const QString &key) const;

    // The drop of the list's items on the tree; positions in the tree's viewport.
    void tvwFolder_OLEDragOver(const QPoint &pos);
    void tvwFolder_OLEDragDrop();
    bool isDragging() const { return m_dragFlag; }

    // The mouse on the splitter between tree and list; positions within the bar.
    void vSplitter_MouseDown() { Splitter_MouseDown(vSplitter); }
    void vSplitter_MouseMove(const QPoint &pos) { Splitter_MouseMove(vSplitter, pos); }
    void vSplitter_MouseUp() { Splitter_MouseUp(vSplitter); }

    QTreeWidget *Tree() const { return tvwFolder; }
    QTreeWidget *List() const;

protected:
    // What each view adds.
    virtual void Form_Resize() = 0;
    virtual void OpenFolderCommand() = 0;
    virtual void DeleteFolderCommand() = 0;
    virtual void OpenItemCommand() = 0;
    virtual void DeleteItemCommand() = 0;
    virtual void ListMouseUp(Qt::MouseButton button, const QPoint &pos) = 0;
    virtual void ListDblClick() = 0;
    // The title band once a node's items are listed.
    virtual void NodeListed(QTreeWidgetItem *Node) = 0;
    // Load: the splitters raised, the summary shown, the tree built.
    virtual void LoadView();
    virtual void WelcomeShown(bool show) { Q_UNUSED(show); }
    // A folder node as the tree build adds it.
    virtual void FolderNodeAdded(QTreeWidgetItem *node, qint64 folderId);
    // The root's folders put in order once the tree is built; by name in any letter case.
    virtual void SortFolders(QTreeWidgetItem *root);
    // The root or a folder chosen by a mouse release over it.
    virtual void FolderChosen(QTreeWidgetItem *node) { Q_UNUSED(node); }

    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A bar the user drags to share the room: left and right with Qt::SizeHorCursor, up and
    // down with Qt::SizeVerCursor.
    QFrame *MakeSplitter(const QString &name, Qt::CursorShape shape);
    void Splitter_MouseDown(QFrame *bar);
    void Splitter_MouseMove(QFrame *bar, const QPoint &pos);
    void Splitter_MouseUp(QFrame *bar);
    // Geometry: the title band (answers where the panes start), the tree and the splitter beside
    // it (answers where the list starts), the summary panel over the list.
    int LayOutBand();
    int LayOutTree(int top);
    void LayOutWelcome();

    // The drag of the list's items.
    void ListStartDrag();
    void ListCompleteDrag();
    // The selected items: ids, or their id list (" 12, 15"); the one single-item commands work
    // on: the current item when it is selected, else the first selected.
    QList<qint64> SelectedItemIds() const;
    QString SelectedItemKeys() const;
    QTreeWidgetItem *SelectedItem() const;

    // The main window's command bar and status text, when there is one; the text is this
    // view's own, shown again when the view comes back to the front.
    static void EnableTools(const QString &band, const QStringList &tools, bool enabled);
    static void PopUp(const QString &band);
    void SetStatus(const QString &text);

    const FolderTreeListLook &look() const { return m_look; }

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QTreeWidget *tvwFolder = nullptr;
    QFrame *vSplitter = nullptr;
    QWidget *picWelcome = nullptr;
    QLabel *lblSummary = nullptr;
    QTreeWidgetItem *m_root = nullptr;
    QPoint m_lastMouse;   // the last release over the list or the tree

private:
    void buildLayout();
    void OutputChildren(const ArchiveConnection &cn, qint64 idParent, QTreeWidgetItem *node);
    bool TreeEvent(QEvent *event);
    bool ListEvent(QObject *watched, QEvent *event);

    FolderTreeListLook m_look;
    FolderItemList *m_list = nullptr;
    QList<QFrame *> m_splitters;
    bool m_splitterDragging = false;   // a splitter is being dragged (one flag for all)
    bool m_dragFlag = false;           // items are being dragged from the list
    bool m_treeMousePressed = false;   // a mouse button went down on the tree
};
