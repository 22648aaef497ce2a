// The task folders as a user works them: the "Categoria attività" dialog for a new and a changed
// folder (a failed save adds no node), the deletion of a folder with its sub-folders, their tasks
// and those tasks' contact links, and the move of tasks by dragging them onto the tree.
#include "QvTest.h"
#include "TaskListFixture.h"
#include "tasks/frmTaskFolder.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace TaskListTest;

class TestfrmTaskFolder : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    QStringList boxes() const { return m_fx->boxes.texts(); }

    // Runs a folder command; the dialog it shows is filled and confirmed (or closed) by `fill`.
    void withDialog(const char *command, const std::function<void(frmTaskFolder *)> &fill)
    {
        bool reached = false;
        // The timer is queued before the command runs, so it can only fire inside the event loop
        // of the modal dialog the command opens. A failing QVERIFY here only returns from this
        // lambda, which leaves `reached` false so the check after the command fails the test. The
        // captures by reference stay valid because BarToolClick does not return until the dialog
        // is gone.
        QTimer::singleShot(0, [&] {
            auto *dialog = static_cast<frmTaskFolder *>(Forms::find(QStringLiteral("frmTaskFolder")));
            QVERIFY(dialog && dialog->isVisible() && dialog->isShownModal());
            reached = true;
            fill(dialog);
            // A successful OK has already closed the dialog, so the form is looked up again; if a
            // refused or failed save left it open, unloading it ends the modal loop so
            // BarToolClick can return.
            if (QPointer<frmTaskFolder> open = static_cast<frmTaskFolder *>(Forms::find(QStringLiteral("frmTaskFolder"))))
                open->Unload();
        });
        m_fx->main->BarToolClick(QLatin1String(command));
        QVERIFY(reached);
        // Whatever `fill` did, no folder dialog may be left loaded once the command has returned.
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmTaskFolder")));
    }

    // The helpers below reach the dialog's controls by object name, so a renamed control makes
    // them return null.
    static QLineEdit *Name(frmTaskFolder *d) { return d->findChild<QLineEdit *>(QStringLiteral("txtName")); }
    static QPlainTextEdit *Description(frmTaskFolder *d)
    {
        return d->findChild<QPlainTextEdit *>(QStringLiteral("txtDescription"));
    }
    static void Ok(frmTaskFolder *d) { QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton); }

    static QString Stored(qint64 id)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT parentID || '|' || name || '|' || description FROM tab_taskFolder WHERE taskFolderID = ?"),
                       {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    // Taken as the ID of the folder just inserted. On an empty table MAX still returns one row
    // holding NULL, which also reads as 0.
    static qint64 LastFolder()
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT MAX(taskFolderID) FROM tab_taskFolder"));
        return q.next() ? q.value(0).toLongLong() : 0;
    }

private Q_SLOTS:
    // Every test starts from a fresh fixture with the task list open, so its tree and list exist
    // before any node is clicked.
    void init()
    {
        Start(m_fx);
        TaskList();
    }

    void cleanup() { Finish(m_fx); }

    void newFoldersGoUnderTheChosenNode()
    {
        // Under the root, among the top folders by name; its blanks and apostrophe kept.
        withDialog("miTaskFolderNew", [](frmTaskFolder *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Categoria attività"));
            QCOMPARE(gobjTaskFolder->FolderParentID, 0);
            Name(d)->setText(QStringLiteral("  Banca d'Italia "));
            Description(d)->setPlainText(QStringLiteral("riga 'uno'\nriga due"));
            Ok(d);
        });
        const qint64 top = LastFolder();
        // The name and the description are stored exactly as typed: blanks, quotes and the line
        // break are all kept.
        QCOMPARE(Stored(top), QStringLiteral("0|  Banca d'Italia |riga 'uno'\nriga due"));
        // The leading blanks sort the new name ahead of "alfa".
        QCOMPARE(ChildTexts(Root()), QStringList({"  Banca d'Italia ", "alfa", "Clienti"}));
        // Four deep: under Clienti\Italia\Nord, by Enter in the name box.
        ClickNode(Node(4));
        withDialog("miTaskFolderNew", [](frmTaskFolder *d) {
            Name(d)->setText(QStringLiteral("Sud"));
            QTest::keyClick(Name(d), Qt::Key_Return);
        });
        const qint64 deep = LastFolder();
        // The chosen node's ID becomes the parent, and the untouched description is stored as an
        // empty text.
        QCOMPARE(Stored(deep), QStringLiteral("4|Sud|"));
        QTreeWidgetItem *node = Node(deep);
        QVERIFY(node);
        QCOMPARE(node->parent(), Node(4));
        QCOMPARE(ItemTag(node).toString(), QStringLiteral("folder"));
        // The list shows the chosen folder's tasks again.
        QCOMPARE(RowIds(), QList<qint64>({21}));
        // A successful save shows no message box.
        QVERIFY(boxes().isEmpty());
    }

    void aBlankNameIsRefusedAndCancelWritesNothing()
    {
        ClickNode(Node(2));
        withDialog("miTaskFolderNew", [this](frmTaskFolder *d) {
            Name(d)->setText(QStringLiteral("   "));
            // The answer is queued before the click because the refusal box is modal and the
            // fixture answers it.
            m_fx->boxes.answer(vbOK);
            Ok(d);
            QCOMPARE(boxes(), QStringList({"Attenzione è necessario associare un nome!"}));
            QCOMPARE(m_fx->boxes.boxes().last().icon, int(vbInformation));
            // After a refusal the dialog stays open so the name can be corrected.
            QVERIFY(d->isVisible());
            Name(d)->setText(QStringLiteral("Scartata"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // Escape discards "Scartata": the six folders of the fixture are still all there.
        QCOMPARE(Count(QStringLiteral("tab_taskFolder"), QStringLiteral("1")), 6);
        QCOMPARE(Node(2)->childCount(), 0);
    }

    void aFailedSaveAddsNoNode()
    {
        // The trigger aborts every insert into the folder table, so the save must fail.
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE INSERT ON tab_taskFolder BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        ClickNode(Node(2));
        withDialog("miTaskFolderNew", [this](frmTaskFolder *d) {
            Name(d)->setText(QStringLiteral("Nuova"));
            m_fx->boxes.answer(vbOK);
            Ok(d);
            // The dialog stays open with what was typed.
            QVERIFY(d->isVisible());
            QCOMPARE(Name(d)->text(), QStringLiteral("Nuova"));
        });
        // The error box is the only message shown.
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes().first().startsWith(QStringLiteral("Error in Save: ")), qPrintable(boxes().first()));
        QCOMPARE(Node(2)->childCount(), 0);
        // Neither the tree nor the table gains a folder.
        QCOMPARE(Count(QStringLiteral("tab_taskFolder"), QStringLiteral("1")), 6);
    }

    void aChangedFolderKeepsItsPlace()
    {
        ClickNode(Node(3));
        withDialog("miTaskFolderOpen", [](frmTaskFolder *d) {
            QCOMPARE(Name(d)->text(), QStringLiteral("Italia"));
            Name(d)->setText(QStringLiteral("Italia d'oro"));
            Description(d)->setPlainText(QStringLiteral("l'altra"));
            Ok(d);
        });
        // Only the name and the description change; the parent stays 1.
        QCOMPARE(Stored(3), QStringLiteral("1|Italia d'oro|l'altra"));
        QCOMPARE(Node(3)->text(0), QStringLiteral("Italia d'oro"));
        QCOMPARE(Node(3)->parent(), Node(1));
        // The renamed node keeps its sub-folder and stays under the same parent.
        QCOMPARE(ChildTexts(Node(3)), QStringList({"Nord"}));
        // The list still shows the edited folder's task.
        QCOMPARE(RowIds(), QList<qint64>({20}));
    }

    void aFailedChangeKeepsTheNodeAndTheDialog()
    {
        // The trigger aborts every update of a folder, so the change must fail.
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE UPDATE ON tab_taskFolder BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        ClickNode(Node(3));
        withDialog("miTaskFolderOpen", [this](frmTaskFolder *d) {
            Name(d)->setText(QStringLiteral("Italia nuova"));
            m_fx->boxes.answer(vbOK);
            Ok(d);
            QVERIFY(d->isVisible());
            QCOMPARE(Name(d)->text(), QStringLiteral("Italia nuova"));
        });
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes().first().startsWith(QStringLiteral("Error in Update: ")), qPrintable(boxes().first()));
        // The node keeps its old text after the failed update.
        QCOMPARE(Node(3)->text(0), QStringLiteral("Italia"));
        // The row is unchanged as well, with an empty description.
        QCOMPARE(Stored(3), QStringLiteral("1|Italia|"));
    }

    void deletingAFolderTakesItsSubtreeTasksAndLinks()
    {
        ClickNode(Node(1));
        // Answering No first shows that the question is asked and that refusing it deletes
        // nothing.
        m_fx->boxes.answer(vbNo);
        m_fx->click("mnuTaskFolder", "miTaskFolderDelete");
        const MsgBoxCall ask = m_fx->boxes.boxes().last();
        QCOMPARE(ask.text, QStringLiteral("Sei dsicuro di voler cancellare le cartelle selezionate? \r\n"
                                          "ATTENZIONE: ciò comporterà la cancellazione di tutte le attività presenti "
                                          "nelle cartelle selezionate!"));
        QCOMPARE(ask.title, QStringLiteral("Conferma cancellazione "));
        // Buttons and icon are OR'ed together, as the message box receives them.
        QCOMPARE(ask.buttons | ask.icon, int(vbYesNo | vbQuestion));
        QCOMPARE(ask.defaultButton, 2);
        QCOMPARE(Count(QStringLiteral("tab_taskFolder"), QStringLiteral("1")), 6);

        m_fx->boxes.answer(vbYes);
        // The Delete key on the tree runs the same deletion as the menu command.
        QTest::keyClick(Tree(), Qt::Key_Delete);
        // The path holds the sub-folders below the chosen folder, each behind a comma, without the
        // chosen folder's own ID.
        QCOMPARE(gobjTaskFolder->FolderIDsPath, QStringLiteral(",5,3,4"));
        // Folder 1 goes together with 5, 3 and 4; only 2 and 6 remain.
        QCOMPARE(Ids(QStringLiteral("tab_taskFolder"), QStringLiteral("taskFolderID")), QList<qint64>({2, 6}));
        QCOMPARE(Ids(QStringLiteral("tab_task"), QStringLiteral("taskID")), QList<qint64>({30, 40}));
        // Only the contact link of task 30 survives, because the links of the deleted tasks are
        // removed with them.
        QCOMPARE(Ids(QStringLiteral("tab_contactTask"), QStringLiteral("TaskID")), QList<qint64>({30}));
        QCOMPARE(ChildTexts(Root()), QStringList({"alfa"}));
        // After the deletion the tree is rebuilt and the root is chosen, so the list shows the
        // root's task.
        QVERIFY(Root()->isSelected());
        QCOMPARE(RowIds(), QList<qint64>({30}));

        // A later deletion takes only its own folder.
        ClickNode(Node(2));
        m_fx->boxes.answer(vbYes);
        m_fx->click("mnuTaskFolder", "miTaskFolderDelete");
        // A folder without sub-folders leaves the path empty, so the path of the earlier deletion
        // is not carried over.
        QCOMPARE(gobjTaskFolder->FolderIDsPath, QString());
        QCOMPARE(Ids(QStringLiteral("tab_taskFolder"), QStringLiteral("taskFolderID")), QList<qint64>({6}));
    }

    void aFailedFolderDeletionTakesNothing()
    {
        // The trigger aborts every folder deletion, so nothing may be deleted.
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE DELETE ON tab_taskFolder BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        ClickNode(Node(3));
        // Two answers are queued: Yes to the question, then OK to the error box.
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuTaskFolder", "miTaskFolderDelete");
        // The question and the error are the only boxes shown.
        QCOMPARE(boxes().size(), 2);
        QVERIFY2(boxes().at(1).startsWith(QStringLiteral("Error in delete: ")), qPrintable(boxes().at(1)));
        // The tasks of Italia and Nord are still there, and so are their two contact links.
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskID IN (20, 21)")), 2);
        QCOMPARE(Count(QStringLiteral("tab_contactTask"), QStringLiteral("TaskID IN (20, 21)")), 2);
        // The tree is rebuilt anyway.
        QVERIFY(Node(4) && Root()->isSelected());
    }

    void dragMovesTheSelectedTasks()
    {
        frmTaskList *list = TaskList();
        ClickNode(Node(1));
        ClickRow(10);
        // With Ctrl held the second click adds task 12 to the selection instead of replacing task
        // 10.
        ClickRow(12, Qt::LeftButton, Qt::ControlModifier);
        list->lvwItem_OLEStartDrag();
        QCOMPARE(m_fx->statusText(), QStringLiteral("Spostamento elemento in corso ..."));
        // Passing over a collapsed folder opens it and chooses it; the list stays as it was.
        Node(1)->setExpanded(true);
        Node(3)->setExpanded(false);
        list->tvwFolder_OLEDragOver(Tree()->visualItemRect(Node(3)).center());
        QVERIFY(Node(3)->isExpanded());
        QCOMPARE(list->SelectedNode(), Node(3));
        // Choosing a folder while dragging does not refill the list, which still shows the five
        // tasks of folder 1.
        QCOMPARE(RowIds(), QList<qint64>({10, 14, 12, 13, 11}));
        list->tvwFolder_OLEDragOver(Tree()->visualItemRect(Node(4)).center());
        list->tvwFolder_OLEDragDrop();
        list->lvwItem_OLECompleteDrag();
        // After the drop the list shows the target folder: its own task 21 and the two that were
        // moved.
        QCOMPARE(RowIds(), QList<qint64>({10, 21, 12}));
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskFolderID = 4")), 3);
        // Folder 1 had five tasks and now has three, and folder 4 has gained the two moved ones.
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskFolderID = 1")), 3);
        // The status bar drops the drag message and shows the number of rows in the list.
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta -  items: 3"));
        // Their links go with them.
        QCOMPARE(Count(QStringLiteral("tab_contactTask"), QStringLiteral("TaskID = 10")), 2);
    }

    void dropsThatMoveNothing()
    {
        frmTaskList *list = TaskList();
        ClickNode(Node(1));
        // Nothing chosen in the list.
        list->lvwItem_OLEStartDrag();
        list->tvwFolder_OLEDragOver(Tree()->visualItemRect(Node(2)).center());
        list->tvwFolder_OLEDragDrop();
        // Folder 1 still has all five of its tasks.
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskFolderID = 1")), 5);
        // Onto the root.
        ClickNode(Node(1));
        ClickRow(10);
        list->lvwItem_OLEStartDrag();
        list->tvwFolder_OLEDragOver(Tree()->visualItemRect(Root()).center());
        // The root is not a folder, so dropping task 10 onto it moves nothing.
        list->tvwFolder_OLEDragDrop();
        list->lvwItem_OLECompleteDrag();
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskFolderID = 1")), 5);
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta -  items: 5"));
        // Over empty space the last node passed stays chosen.
        list->lvwItem_OLEStartDrag();
        list->tvwFolder_OLEDragOver(QPoint(5, Tree()->viewport()->height() - 3));
        // The root, the last node passed, stays chosen.
        QCOMPARE(list->SelectedNode(), Root());
    }

    void onlyTheListsDragsDropOnTheTree()
    {
        ClickNode(Node(1));
        ClickRow(11);
        const QPoint at = Tree()->visualItemRect(Node(2)).center();
        // Data that carries only plain text, even a valid task ID, is refused as soon as it enters
        // the tree.
        QMimeData text;
        text.setText(QStringLiteral("11"));
        QDragEnterEvent enter(at, Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree()->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QMimeData ours;
        // Data of the list's own type is accepted once the list has started a drag.
        ours.setData(frmTaskList::DragMimeType(), "11");
        TaskList()->lvwItem_OLEStartDrag();
        QDragEnterEvent over(at, Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree()->viewport(), &over);
        QVERIFY(over.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree()->viewport(), &drop);
        // The real drop event moves task 11 into folder 2, the folder under the cursor.
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskFolderID = 2")), 1);
        // The list then shows folder 2, which now holds only task 11.
        QCOMPARE(RowIds(), QList<qint64>({11}));
    }

    void changeCategoryTakesTheListsIdText()
    {
        // The IDs come as the list's comma-separated text, with blanks before each one; 0 is
        // returned when the move succeeds.
        QCOMPARE(TaskList()->ChangeCategory(QStringLiteral(" 10, 14"), 5), 0);
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskFolderID = 5")), 2);
        m_fx->boxes.answer(vbOK);
        // The trigger aborts every task update, so the second call must fail and report the error
        // in a box.
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE UPDATE ON tab_task BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        TaskList()->ChangeCategory(QStringLiteral(" 11"), 5);
        QCOMPARE(boxes().size(), 1);
        QVERIFY(boxes().first().startsWith(QStringLiteral("Error in ChangeCategory: ")));
    }
};

QV_TEST(TestfrmTaskFolder)
#include "tst_frmTaskFolder.moc"
