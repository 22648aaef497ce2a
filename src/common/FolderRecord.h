// The folder record shared by the three folder trees of the program (outbox, tasks, received
// mail): one row of a folder table with its parent, name and description, and the walk that
// collects a node's subfolders in a tree view. Each tree gives its own table and key column:
//
//     FolderRecord folder({"tab_emailFolder", "eMailFolderID", "tab_email", "eMailFolderID"});
//     folder.EditingID = 12;
//     if (folder.Load()) ... folder.FolderName ...
//
// Each method reports its own failure in the program's error box and answers its neutral value.
#pragma once
#include <QString>
#include <QtGlobal>

class ArchiveConnection;
class QTreeWidget;
class QVariant;

struct FolderTable {
    QString table;          // "tab_emailFolder"
    QString key;            // its counter column, "eMailFolderID"
    QString itemTable;      // the records filed in the folders, "tab_email"; empty: none
    QString itemFolderKey;  // their folder column, "eMailFolderID"
};

class FolderRecord
{
public:
    explicit FolderRecord(FolderTable table);
    virtual ~FolderRecord() = default;

    bool EditingMode = false;   // true: the dialog edits EditingID; false: it makes a folder
    qint64 EditingID = 0;       // the row Load reads and Update writes
    qint64 FolderParentID = 0;
    QString FolderName;
    QString FolderIDsPath;      // ids collected by TraverseTree, each after a comma
    QString FolderDescription;
    qint64 FolderID = 0;        // the row last read by Load or added by Save

    // Reads the row EditingID; true also when there is none (then nothing changes).
    bool Load();
    // Adds a row and sets FolderID to its id; FolderID stays as it was when the row is not added.
    qint32 Save();
    // Writes the name and description into the row EditingID; 0, or -1 when the write failed
    // (its box has been shown), so a dialog can stay open with what the user typed.
    qint32 Update();
    // Deletes the folder rows named in an id list ("3,7" or " 3, 7") and what DeleteContent
    // takes with them, all or nothing; answers how many folders went ("Error in delete: " and 0
    // on failure).
    qint32 Delete(const QString &strKeys);
    // Appends "," and the id of every node below the node sNodeKey, each folder before its own
    // subfolders. It reads a tree view, so it is built with the windows (common/ui).
    void TraverseTree(QTreeWidget *Tvw, QString sNodeKey);

    // Deletes the folder, every folder below it in the archive and the records filed in them,
    // all or nothing. Answers the number of rows of the folder itself that went (1, or 0 when it
    // was already gone, in which case nothing is deleted). Throws on failure.
    qint64 DeleteWithContent(qint64 folderId);
    // The records filed in the folder and every folder below it. Throws on failure.
    qint64 ContentCount(qint64 folderId);

    const FolderTable &table() const { return m_table; }

protected:
    // What goes with the folders of an id list (bound as one value) in Delete's transaction;
    // nothing by default. Throws on failure.
    virtual void DeleteContent(const ArchiveConnection &cn, const QVariant &folders);

private:
    // "WITH RECURSIVE sub(id) AS (...)": the folder bound as its one value and every folder below.
    QString SubtreeCte() const;

    FolderTable m_table;
};
