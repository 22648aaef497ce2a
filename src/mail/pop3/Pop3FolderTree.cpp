/*
 * Builds the tree of local folders from tab_pop3Folder. Build adds the root, reads the top-level
 * folders (parentID 0), and OutputChildren recurses depth-first, each level running its own
 * ChildFolders query. Every folder node stores, under kOpenIconRole, whether it switches to the
 * open-folder picture while current. A single handler per tree, guarded by a dynamic property,
 * makes the switch.
 */
#include "mail/pop3/Pop3FolderTree.h"

#include "common/ui/ListViewItems.h"
#include "common/ui/FolderIcons.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace {

// A private item role past Qt::UserRole that holds the openImage flag.
constexpr int kOpenIconRole = Qt::UserRole + 10;

struct FolderRow {
    qint64 id;
    QString name;
};

QList<FolderRow> ChildFolders(qint64 idParent)
{
    ArchiveConnection cn;
    // Case-insensitive name order; ties fall back to the id, so equal names keep a stable order.
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT pop3FolderID, name FROM tab_pop3Folder WHERE parentID = ? "
                                  "ORDER BY name COLLATE NOCASE, pop3FolderID"),
                   {idParent});
    QList<FolderRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

} // namespace

QTreeWidgetItem *Pop3FolderTree::AddFolderNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name, bool openImage)
{
    auto *node = new QTreeWidgetItem(parent, {name});
    node->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("folder")));
    node->setData(0, kOpenIconRole, openImage);
    SetItemKey(node, QString::number(folderId) + QStringLiteral(" ID"));
    SetItemTag(node, 0, QStringLiteral("category"));
    return node;
}

void Pop3FolderTree::OutputChildren(qint64 idParent, QTreeWidgetItem *node)
{
    // A failing level is reported and its remaining folders are skipped; the caller's loop goes on
    // with the next sibling.
    try {
        for (const FolderRow &row : ChildFolders(idParent))
            OutputChildren(row.id, AddFolderNode(node, row.id, row.name));
    } catch (...) {
        ReportError(QStringLiteral("OutputChildren"), CurrentErrorDescription(std::current_exception()));
    }
}

QTreeWidgetItem *Pop3FolderTree::Build(QTreeWidget *tree)
{
    const QSignalBlocker quiet(tree);
    tree->clear();
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("Posta locale")});
    root->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("root")));
    SetItemKey(root, QStringLiteral("0 ID"));
    SetItemTag(root, 0, QStringLiteral("root"));
    tree->setCurrentItem(root);
    // The top level is not guarded here, so its failure leaves Build with an exception.
    for (const FolderRow &row : ChildFolders(0))
        OutputChildren(row.id, AddFolderNode(root, row.id, row.name));
    SortChildrenByText(root);
    root->setExpanded(true);
    // The open folder shows on the selected node only.
    const char *const kWatched = "pop3FolderPictures";
    // Build may run many times on one tree; the property ensures the handler is connected once,
    // not once per build.
    if (!tree->property(kWatched).toBool()) {
        tree->setProperty(kWatched, true);
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [](QTreeWidgetItem *now, QTreeWidgetItem *before) {
            // Only flagged nodes change picture; the root has no flag, so it reads false and keeps
            // its icon.
            if (before && before->data(0, kOpenIconRole).toBool())
                before->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("folder")));
            if (now && now->data(0, kOpenIconRole).toBool())
                now->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("openFolder")));
        });
    }
    return root;
}
