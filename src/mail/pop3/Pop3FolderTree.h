// The tree of local mail folders (tab_pop3Folder) under the root "Posta locale" (key "0 ID", tag
// "root"); each folder node carries "<pop3FolderID> ID" and the tag "category". Window-less, so
// that the mailbox window and the folder dialog share one way of building and finding nodes.
#pragma once
#include "common/ui/ListViewItems.h"

#include <QString>
#include <QtGlobal>

class QTreeWidget;
class QTreeWidgetItem;

namespace Pop3FolderTree {

// Empties the tree and builds it whole from the archive: every level in name order without regard
// to letter case, only the root expanded, the root selected. Throws QvError when the top level
// cannot be read; a deeper level that fails is reported ("Error in OutputChildren: ") and skipped.
QTreeWidgetItem *Build(QTreeWidget *tree);
// Adds the child folders of folder idParent under node, each with its own children.
void OutputChildren(qint64 idParent, QTreeWidgetItem *node);

// A folder node; openImage gives it the open folder as its picture when selected.
QTreeWidgetItem *AddFolderNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name, bool openImage = true);
inline QTreeWidgetItem *NodeByKey(const QTreeWidget *tree, const QString &key) { return ItemByKey(tree, key); }
inline QTreeWidgetItem *SelectedNode(const QTreeWidget *tree) { return FirstSelectedItem(tree); }
// The node texts from the root down, joined by "\".
inline QString FullPath(const QTreeWidgetItem *node) { return ItemPath(node); }

} // namespace Pop3FolderTree
