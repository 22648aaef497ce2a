// The local mail folders without their window: the tree built from tab_pop3Folder and the
// deletion of folders with the messages filed in them, all or nothing.
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "common/ui/ListViewItems.h"
#include "mail/pop3/cPop3Folder.h"
#include "mail/pop3/Pop3FolderTree.h"
#include "platform/ArchiveQuery.h"

#include <QTreeWidget>
#include <optional>

// Each test works on a fresh program directory with its archive open.
class TestPop3FolderRecord : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

    static void exec(const QString &sql)
    {
        ArchiveConnection cn;
        ArchiveExec(cn, sql);
    }
    // Returns -1 when the query gives no row, so that case is kept apart from an empty table.
    static qint64 count(const QString &table)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The first-column texts of a node's direct children, in the tree's order.
    static QStringList texts(const QTreeWidgetItem *node)
    {
        QStringList all;
        for (int i = 0; i < node->childCount(); ++i)
            all << node->child(i)->text(0);
        return all;
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
    }
    void cleanup() { m_dir.reset(); }

    void emptyTableGivesTheRootAlone()
    {
        QTreeWidget tree;
        QTreeWidgetItem *root = Pop3FolderTree::Build(&tree);
        QCOMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(root->text(0), QStringLiteral("Posta locale"));
        // The root always carries the key "0 ID" and the tag "root". Folder nodes use "<id> ID"
        // and "category".
        QCOMPARE(ItemKey(root), QStringLiteral("0 ID"));
        QCOMPARE(ItemTag(root).toString(), QStringLiteral("root"));
        QCOMPARE(Pop3FolderTree::SelectedNode(&tree), root);
        QVERIFY(root->isExpanded());
        QCOMPARE(root->childCount(), 0);
    }

    void levelsInNameOrderWithoutRegardToCase()
    {
        // Row 8 points at parent 99, which no folder has, so Build leaves it out of the tree.
        exec(QStringLiteral("INSERT INTO tab_pop3Folder (pop3FolderID, parentID, name) VALUES (1, 0, 'beta'), (2, 0, 'Alfa'), "
                            "(3, 0, 'alfa2'), (4, 2, 'uno'), (5, 4, 'Due'), (6, 5, 'tre'), (7, 4, 'alfa'), (8, 99, 'orfana')"));
        QTreeWidget tree;
        QTreeWidgetItem *root = Pop3FolderTree::Build(&tree);
        // Sorting ignores case: "Alfa", then "alfa2", then "beta".
        QCOMPARE(texts(root), QStringList({"Alfa", "alfa2", "beta"}));
        QTreeWidgetItem *uno = root->child(0)->child(0);
        // Under uno (id 4), "alfa" comes before "Due", again without regard to case.
        QCOMPARE(texts(uno), QStringList({"alfa", "Due"}));
        QTreeWidgetItem *tre = uno->child(1)->child(0);
        QCOMPARE(ItemKey(tre), QStringLiteral("6 ID"));
        QCOMPARE(ItemTag(tre).toString(), QStringLiteral("category"));
        // FullPath joins the node texts from the root down, separated by backslashes.
        QCOMPARE(Pop3FolderTree::FullPath(tre), QStringLiteral("Posta locale\\Alfa\\uno\\Due\\tre"));
        // Folder nodes are built collapsed; only the root is expanded.
        QVERIFY(!root->child(0)->isExpanded());
        QVERIFY(!Pop3FolderTree::NodeByKey(&tree, QStringLiteral("8 ID")));   // its parent is no folder

        // The walk the deletion uses: each folder before its own subfolders, in the tree's order.
        cPop3Folder folder;
        folder.TraverseTree(&tree, QStringLiteral("2 ID"));
        // Starting from Alfa (2) and leaving it out: uno 4, then its children in tree order, alfa
        // 7 and Due 5, then tre 6 under Due. Each id is preceded by a comma.
        QCOMPARE(folder.FolderIDsPath, QStringLiteral(",4,7,5,6"));
    }

    void deletionTakesTheMessagesAllOrNothing()
    {
        exec(QStringLiteral("INSERT INTO tab_pop3Folder (pop3FolderID, parentID, name) VALUES (1, 0, 'A'), (2, 1, 'B'), (3, 2, 'C'), "
                            "(4, 1, 'D'), (5, 0, 'E')"));
        exec(QStringLiteral("INSERT INTO tab_pop3 (pop3FolderID, \"Subject\") VALUES (1, 'a'), (3, 'c'), (4, 'd'), (5, 'e'), (0, 'root')"));
        // A folder row the archive refuses to delete: the messages deleted before it come back.
        exec(QStringLiteral("CREATE TRIGGER keep_d BEFORE DELETE ON tab_pop3Folder WHEN old.pop3FolderID = 4 "
                            "BEGIN SELECT RAISE(ABORT, 'cartella protetta'); END"));
        MsgBoxScript boxes;
        cPop3Folder folder;
        // Delete takes a comma-separated list of ids and returns how many folders it removed. The
        // trigger aborts at folder 4, so the result is 0 and the error text is shown in a box.
        QCOMPARE(folder.Delete(QStringLiteral("1,2,3,4")), 0);
        QCOMPARE(boxes.texts(), QStringList({"Error in delete: cartella protetta"}));
        // Both tables are back to their full counts, so the messages of folders 1 and 3, deleted
        // earlier in the same call, were restored.
        QCOMPARE(count(QStringLiteral("tab_pop3Folder")), 5);
        QCOMPARE(count(QStringLiteral("tab_pop3")), 5);

        exec(QStringLiteral("DROP TRIGGER keep_d"));
        // Without the trigger, folders 1 to 4 and the messages of 1, 3 and 4 are removed, leaving
        // folder E with the messages of E and of the root.
        QCOMPARE(folder.Delete(QStringLiteral("1,2,3,4")), 4);
        QCOMPARE(count(QStringLiteral("tab_pop3Folder")), 1);
        QCOMPARE(count(QStringLiteral("tab_pop3")), 2);   // those of E and of the root stay
        // An empty id list deletes nothing and returns 0.
        QCOMPARE(folder.Delete(QString()), 0);
    }
};

QV_TEST(TestPop3FolderRecord)
#include "tst_Pop3FolderRecord.moc"
