// What a folder tree beside a list of the items filed in its folders reads and writes in the
// archive: the folders below a folder, the summary counts and the move of items to another
// folder. The tables and columns come from the program's own constants, never from input.
// Every call throws QvError on failure; the window reports it.
//
//     const FolderItemTables tasks{"tab_taskFolder", "taskFolderID", "tab_task", "taskID", "taskFolderID"};
//     for (const FolderItemStore::FolderRow &row : FolderItemStore::ChildFolders(cn, tasks, 0)) ...
#pragma once
#include "platform/Archive.h"

#include <QList>
#include <QString>

struct FolderItemTables {
    QString folderTable;     // "tab_emailFolder"
    QString folderKey;       // its counter column, "eMailFolderID"
    QString itemTable;       // "tab_email"
    QString itemKey;         // its counter column, "eMailID"
    QString itemFolderKey;   // the item's folder, "eMailFolderID"
};

namespace FolderItemStore {

struct FolderRow {
    qint64 id = 0;
    QString name;
};

// The folders whose parent is parentId, by name.
QList<FolderRow> ChildFolders(const ArchiveConnection &cn, const FolderItemTables &tables, qint64 parentId);

struct Summary {
    qint64 items = 0;     // every item of the archive, whatever its folder
    qint64 folders = 0;
};
Summary Count(const FolderItemTables &tables);

// Files the items in a folder; nothing else of them changes.
void MoveItems(const FolderItemTables &tables, const QList<qint64> &itemIds, qint64 folderId);

} // namespace FolderItemStore
