// The folder record on a fresh archive: load, save and update with the texts as typed, the
// deletion by id list, the deletion of a folder with its subtree and messages as one change, the
// walk of a tree view, and the error boxes of each method.
#include "OutboxFixture.h"
#include "QvTest.h"
#include "mail/pop3/cPop3Folder.h"
#include "tasks/cTaskFolder.h"
#include "platform/Archive.h"

#include <memory>

using namespace OutboxTest;

class TestcFolder : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    static QString Name(qint64 id)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT name || '|' || ifnull(description, '<null>') FROM tab_emailFolder WHERE eMailFolderID = ?"),
                       {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

private Q_SLOTS:
    void init() { Start(m_fx); }

    void cleanup() { Finish(m_fx); }

    void loadReadsARowAndKeepsAllWhenThereIsNone()
    {
        cFolder folder;
        folder.EditingID = 2;
        QVERIFY(folder.Load());
        QCOMPARE(folder.FolderID, 2);
        QCOMPARE(folder.FolderName, QStringLiteral("Fornitori"));
        QCOMPARE(folder.FolderDescription, QString());   // Null
        folder.EditingID = 3;
        QVERIFY(folder.Load());
        QCOMPARE(folder.FolderParentID, 1);
        folder.EditingID = 404;
        // Folder 404 does not exist, yet Load still returns true and leaves the fields from the
        // previous load (folder 3, Italia).
        QVERIFY(folder.Load());
        QCOMPARE(folder.FolderID, 3);
        QCOMPARE(folder.FolderName, QStringLiteral("Italia"));
    }

    void saveAndUpdateStoreTheTextsAsTyped()
    {
        cFolder folder;
        folder.FolderName = QStringLiteral("  L'Aquila");
        folder.FolderParentID = 1;
        folder.FolderDescription = QStringLiteral("d'uso; DROP TABLE tab_email");
        // Save returns 0 and sets FolderID to the new row's id, which is above 7, the fixture's
        // largest. Leading spaces, apostrophes and SQL text are stored unchanged.
        QCOMPARE(folder.Save(), 0);
        QVERIFY(folder.FolderID > 7);
        QCOMPARE(Name(folder.FolderID), QStringLiteral("  L'Aquila|d'uso; DROP TABLE tab_email"));
        // Folder 1 now has three children: 3, 5 and the new folder.
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("parentID = 1")), 3);
        folder.EditingID = 2;
        folder.FolderName = QStringLiteral("Fornitori d'Italia");
        folder.FolderDescription = QStringLiteral("'");
        // Update writes to the row named by EditingID, here 2, and returns 0 on success.
        QCOMPARE(folder.Update(), 0);
        QCOMPARE(Name(2), QStringLiteral("Fornitori d'Italia|'"));
    }

    void deleteTakesAnIdList_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<qint64>("left");
        // Spaces around the ids are accepted: " 2, 7" removes 2 and 7, which leaves 5 of 7.
        QTest::newRow("as the lists write it") << " 2, 7" << 2 << qint64(5);
        // Folder 404 is absent, so only 2 rows go.
        QTest::newRow("plain") << "2,7,404" << 2 << qint64(5);
        QTest::newRow("empty") << "" << 0 << qint64(7);
        // Only folder 2 goes, and 6 folders stay.
        QTest::newRow("no number") << "2) OR (1=1" << 1 << qint64(6);
    }

    void deleteTakesAnIdList()
    {
        QFETCH(QString, keys);
        QFETCH(int, deleted);
        QFETCH(qint64, left);
        cFolder folder;
        QCOMPARE(folder.Delete(keys), deleted);
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), left);
    }

    void deleteWithContentTakesTheSubtreeAndItsMessages()
    {
        cFolder folder;
        // The count covers the whole subtree of Clienti (1, 3, 4 and 5).
        QCOMPARE(folder.ContentCount(1), 5);   // 10, 11, 12 here, 13 in Italia, 14 in Nord
        QCOMPARE(folder.DeleteWithContent(1), 1);
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("eMailFolderID IN (1, 3, 4, 5)")), 0);
        // Folders 2, 6 and 7 remain.
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), 3);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("1")), 1);   // only the message of no folder
        // The send history stays, as it does when a message is deleted.
        QCOMPARE(Count(QStringLiteral("tab_eMailContact"), QStringLiteral("1")), 2);
        // A folder already gone takes nothing.
        QCOMPARE(folder.DeleteWithContent(1), 0);
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), 3);
    }

    void deleteWithContentIsAllOrNothing()
    {
        // The trigger aborts only the deletion of Nord (4), deep inside Clienti's subtree.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tab_emailFolder WHEN old.eMailFolderID = 4 "
                                               "BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        cFolder folder;
        // QvErrorText gives the error text raised while the lambda runs.
        QVERIFY(QvErrorText([&] { folder.DeleteWithContent(1); }).contains(QStringLiteral("bloccato")));
        // All 7 folders and 6 messages remain: no part of the subtree was removed.
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), 7);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("1")), 6);
    }

    void aLoopOfParentsEnds()
    {
        // Folders 3 and 4 now each name the other as parent, forming a loop.
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_emailFolder SET parentID = 4 WHERE eMailFolderID = 3"));
        cFolder folder;
        // Only 13 and 14 are counted, and the walk ends.
        QCOMPARE(folder.ContentCount(3), 2);
        QCOMPARE(folder.DeleteWithContent(3), 1);
        // Folders 3 and 4 are removed, which leaves 5.
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), 5);
    }

    void theSameRecordServesTheTaskFolders()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_taskFolder (taskFolderID, parentID, name) VALUES (1, 0, 'A'), (2, 1, 'B')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskFolderID, name) VALUES (2, 't')"));
        // The record is given the folder table, its key column, the content table and the
        // content's folder column.
        FolderRecord tasks({QStringLiteral("tab_taskFolder"), QStringLiteral("taskFolderID"), QStringLiteral("tab_task"),
                            QStringLiteral("taskFolderID")});
        tasks.EditingID = 2;
        QVERIFY(tasks.Load());
        QCOMPARE(tasks.FolderName, QStringLiteral("B"));
        // Deleting folder A takes its subfolder B and B's task; the mail folders stay at 7.
        QCOMPARE(tasks.DeleteWithContent(1), 1);
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("1")), 0);
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), 7);
    }

    void theOtherFolderTreesUseTheirOwnTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("tasks") << "tab_taskFolder" << "taskFolderID";
        QTest::newRow("received mail") << "tab_pop3Folder" << "pop3FolderID";
    }

    void theOtherFolderTreesUseTheirOwnTable()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        // cTaskFolder and cPop3Folder are both held as FolderRecord, so the same calls run against
        // their own tables.
        std::unique_ptr<FolderRecord> folder;
        if (table == QLatin1String("tab_taskFolder"))
            folder = std::make_unique<cTaskFolder>();
        else
            folder = std::make_unique<cPop3Folder>();
        folder->FolderName = QStringLiteral("Dell'anno");
        folder->FolderParentID = 0;
        folder->Save();
        const qint64 id = folder->FolderID;
        QVERIFY(id > 0);
        QCOMPARE(Count(table, key + QStringLiteral(" = ") + QString::number(id) + QStringLiteral(" AND name = 'Dell''anno'")), 1);
        folder->EditingID = id;
        folder->FolderName = QStringLiteral("Altro");
        folder->Update();
        folder->FolderName.clear();
        QVERIFY(folder->Load());
        QCOMPARE(folder->FolderName, QStringLiteral("Altro"));
        // A leading space is accepted here as well, as in deleteTakesAnIdList.
        QCOMPARE(folder->Delete(QStringLiteral(" ") + QString::number(id)), 1);
        QCOMPARE(Count(table, key + QStringLiteral(" = ") + QString::number(id)), 0);
        // The outbox's folders are another table.
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), 7);
    }

    void traverseTreeWalksEachFolderBeforeItsSubfolders()
    {
        frmSendMail *outbox = Outbox();
        cFolder folder;
        // TraverseTree appends ",id" for each folder below the given node, each before its
        // subfolders, in the tree's order.
        folder.FolderIDsPath = QStringLiteral("1");
        folder.TraverseTree(outbox->Tree(), QStringLiteral("1 ID"));
        QCOMPARE(folder.FolderIDsPath, QStringLiteral("1,5,3,4"));
        folder.FolderIDsPath.clear();
        // With an empty path, the walk from the root starts with a comma. The orphan 6 is missing
        // because it is not in the tree.
        folder.TraverseTree(outbox->Tree(), QStringLiteral("0 ID"));
        QCOMPARE(folder.FolderIDsPath, QStringLiteral(",7,1,5,3,4,2"));
        // Nord has no subfolders, so the path stays unchanged.
        folder.TraverseTree(outbox->Tree(), QStringLiteral("4 ID"));
        QCOMPARE(folder.FolderIDsPath, QStringLiteral(",7,1,5,3,4,2"));
        // The path feeds Delete.
        QCOMPARE(folder.Delete(QStringLiteral("3") + QStringLiteral(",4")), 2);
    }

    void eachMethodReportsItsError_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("load") << 0 << "Error in Load: ";
        QTest::newRow("save") << 1 << "Error in Save: ";
        QTest::newRow("update") << 2 << "Error in Update: ";
        QTest::newRow("delete") << 3 << "Error in delete: ";
        QTest::newRow("traverse") << 4 << "Error in TraverseTree: ";
    }

    void eachMethodReportsItsError()
    {
        QFETCH(int, method);
        QFETCH(QString, prefix);
        QTreeWidget tree;
        cFolder folder;
        folder.FolderID = 5;
        folder.FolderIDsPath = QStringLiteral("9");
        // With the archive closed, every method fails. Each must show one critical box whose text
        // starts with its prefix ("delete" lower case).
        Archive::Close();
        m_fx->boxes.answer(vbOK);
        switch (method) {
        case 0: QVERIFY(!folder.Load()); break;
        // Save returns 0 on failure as well as on success, and FolderID keeps 5.
        case 1: QCOMPARE(folder.Save(), 0); QCOMPARE(folder.FolderID, 5); break;
        case 2: QCOMPARE(folder.Update(), -1); break;   // failure told apart from success
        case 3: QCOMPARE(folder.Delete(QStringLiteral("1")), 0); break;
        // The failed walk leaves the path at "9".
        default: folder.TraverseTree(&tree, QStringLiteral("3 ID")); QCOMPARE(folder.FolderIDsPath, QStringLiteral("9"));
        }
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY2(m_fx->boxes.boxes().first().text.startsWith(prefix), qPrintable(m_fx->boxes.boxes().first().text));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
    }
};

QV_TEST(TestcFolder)
#include "tst_cFolder.moc"
