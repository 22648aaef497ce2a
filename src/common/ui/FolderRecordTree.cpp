// FolderRecord::TraverseTree, the one member of the folder record that reads a tree view: it
// lives with the windows, so the record itself builds and links without them.
#include "common/FolderRecord.h"

#include "common/ui/ListViewItems.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"

#include <QTreeWidgetItem>

namespace {

void AppendDescendants(const QTreeWidgetItem *node, QString &path)
{
    for (int i = 0; i < node->childCount(); ++i) {
        const QTreeWidgetItem *child = node->child(i);
        path += QLatin1Char(',') + QString::number(ItemKeyId(child));
        AppendDescendants(child, path);
    }
}

} // namespace

void FolderRecord::TraverseTree(QTreeWidget *Tvw, QString sNodeKey)
{
    try {
        const QTreeWidgetItem *start = Tvw ? ItemByKey(Tvw, sNodeKey) : nullptr;
        if (!start)
            throw QvError(QStringLiteral("Elemento non trovato: ") + sNodeKey);
        AppendDescendants(start, FolderIDsPath);
    } catch (...) {
        ReportError(QStringLiteral("TraverseTree"), CurrentErrorDescription(std::current_exception()));
    }
}
