// The task list driven as a user drives it: the folder tree with the summary, the list's columns,
// order and cells on a fixed day, the colours of folders, the task commands with their messages
// and the main window's commands.
#include "QvTest.h"
#include "TaskListFixture.h"
#include "common/DateText.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/TaskFolderTree.h"

#include "platform/ui/UiHelpers.h"

#include <QLabel>
#include <QMdiSubWindow>

using namespace TaskListTest;

class TestfrmTaskList : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    QStringList boxes() const { return m_fx->boxes.texts(); }

    // A node's colour is the foreground of its only column.
    static QColor Colour(const QTreeWidgetItem *node) { return node->foreground(0).color(); }
    // The expected colours come from TaskFolderTree::NodeColour rather than fixed values; false
    // gives the greyed colour and true the plain one.
    static QColor Greyed() { return TaskFolderTree::NodeColour(Tree(), false); }
    static QColor Plain() { return TaskFolderTree::NodeColour(Tree(), true); }

private Q_SLOTS:
    // The task list is not opened here, so the first test can open it from the side bar.
    void init() { Start(m_fx); }

    void cleanup() { Finish(m_fx); }

    void opensFromTheSideBarWithTheTreeAndTheSummary()
    {
        m_fx->click("barOutlook", "miAttivita");
        QVERIFY(modCommon::IsFormLoaded(QStringLiteral("frmTaskList")));
        // Opening the task list leaves the task section as the only visible section bar.
        QCOMPARE(m_fx->visibleSectionBars(), QStringList({"barTask"}));
        frmTaskList *list = TaskList();
        QVERIFY(list->mdiSubWindow() && list->mdiSubWindow()->isMaximized());
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QCOMPARE(Root()->text(0), QStringLiteral(" Attività"));
        // The root's key uses the same "<id> ID" pattern as the folders, with 0 as its ID.
        QCOMPARE(ItemKey(Root()), QStringLiteral("0 ID"));
        QCOMPARE(ItemTag(Root()).toString(), QStringLiteral("root"));
        QVERIFY(Root()->isSelected() && Root()->isExpanded());
        // The top level by name in any letter case, lower levels three deep; the folder whose
        // parent does not exist is missing.
        QCOMPARE(ChildTexts(Root()), QStringList({"alfa", "Clienti"}));
        QCOMPARE(ChildTexts(Node(1)), QStringList({"estero", "Italia"}));
        QCOMPARE(ChildTexts(Node(3)), QStringList({"Nord"}));
        // Folder 6 has a parent that does not exist, so no node is made for it.
        QVERIFY(!Node(6));
        QCOMPARE(ItemKey(Node(4)), QStringLiteral("4 ID"));
        QCOMPARE(ItemTag(Node(4)).toString(), QStringLiteral("folder"));
        // Folders without tasks greyed.
        QCOMPARE(Colour(Node(1)), Plain());
        QCOMPARE(Colour(Node(4)), Plain());
        QCOMPARE(Colour(Node(2)), Greyed());
        QCOMPARE(Colour(Node(5)), Greyed());
        // Every task and folder counts, also those no node reaches; the list holds the root's.
        QVERIFY(Child<QWidget>("picWelcome")->isVisible());
        // The count of six categories includes folder 6, even though it has no node.
        QCOMPARE(Child<QLabel>("lblSummary")->text(), QStringLiteral("Attività presenti: 9 in 6 categorie"));
        QCOMPARE(RowIds(), QList<qint64>({30}));
    }

    void anArchiveWithoutFoldersHasTheRootAlone()
    {
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_taskFolder"));
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QCOMPARE(Root()->childCount(), 0);
        // With no folders left, the summary still counts all nine tasks.
        QCOMPARE(Child<QLabel>("lblSummary")->text(), QStringLiteral("Attività presenti: 9 in 0 categorie"));
    }

    void aFolderListsItsTasks()
    {
        ClickNode(Node(1));
        QCOMPARE(List()->columnCount(), 6);
        QTreeWidgetItem *header = List()->headerItem();
        QStringList texts, tags;
        for (int c = 0; c < 6; ++c) {
            texts << header->text(c);
            tags << header->data(c, SortTagRole).toString();
        }
        QCOMPARE(texts, QStringList({"Oggetto", "Inizio", "Scadenza", "Priorità", "%", " "}));
        // Each column carries its sort kind in the header: the end date sorts as a date and the
        // start as text.
        QCOMPARE(tags, QStringList({"STRING", "STRING", "DATE", "STRING", "NUMBER", ""}));
        QVERIFY(!header->icon(5).isNull());
        const int width = List()->width();
        QCOMPARE(List()->columnWidth(0), width * 55 / 100);
        // Column widths are whole-number percentages of the list's width: at 800 pixels,
        // 800*55/100 gives 440 and 800*5/100 gives 40.
        QCOMPARE(List()->columnWidth(4), width * 5 / 100);
        QVERIFY(List()->header()->isVisible());
        QVERIFY(!Child<QWidget>("picWelcome")->isVisible());
        // The label shows the folder path from the root, joined by backslashes and led by two
        // blanks.
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral("  Attività\\Clienti"));
        // Tasks without an end date first, then by end date; none chosen after the fill.
        QCOMPARE(RowIds(), QList<qint64>({10, 14, 12, 13, 11}));
        QVERIFY(List()->selectedItems().isEmpty());
        // Each row's key is the task ID followed by " ItemID".
        QCOMPARE(ItemKey(Row(10)), QStringLiteral("10 ItemID"));
        auto cells = [](qint64 id) {
            QStringList texts;
            for (int c = 0; c < 6; ++c)
                texts << Row(id)->text(c);
            return texts;
        };
        const QString march1 = QLocale().toString(QDate(2026, 3, 1), DateText::ShortDateFormat());
        const QString april1 = QLocale().toString(QDate(2026, 4, 1), DateText::ShortDateFormat());
        QCOMPARE(cells(10), QStringList({"Offerta", march1, "", "Bassa", "20", "1 gg."}));
        QCOMPARE(cells(11), QStringList({"Chiamata", "", april1, "Alta", "100", "Oggi"}));
        // The end date of task 12 is not fixed, so it is compared with its own text and only the
        // other columns are checked.
        QCOMPARE(cells(12), QStringList({"Listino", "", Row(12)->text(2), "Normale", "", "Scaduto"}));
        // Code 7 reads as the normal priority; a reminder that is off or without date shows nothing.
        QCOMPARE(cells(13).mid(3), QStringList({"Normale", "0", ""}));
        QCOMPARE(cells(14).mid(3), QStringList({"", "50", ""}));
        // Tasks 10 and 11 show an icon in the first column, task 12 shows none.
        QVERIFY(!Row(10)->icon(0).isNull());
        QVERIFY(!Row(11)->icon(0).isNull());
        QVERIFY(Row(12)->icon(0).isNull());
        // A task done is greyed through; the others keep the list's colour.
        for (int c = 0; c < 6; ++c)
            QCOMPARE(Row(11)->foreground(c).color(), Greyed());
        // NoBrush means the row keeps the list's own colour rather than getting a colour of its
        // own.
        QCOMPARE(Row(10)->foreground(0).style(), Qt::NoBrush);

        // A folder three deep shows its full path.
        Tree()->setCurrentItem(Node(4));
        QCOMPARE(RowIds(), QList<qint64>({21}));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral("  Attività\\Clienti\\Italia\\Nord"));
    }

    void theEndDateSortsAsADate()
    {
        ClickNode(Node(1));
        auto clickEndDate = [] {
            QHeaderView *header = List()->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        };
        // As dates, not as texts of the short format; each click turns the order round.
        clickEndDate();
        // The first click puts the three tasks with an end date first, in this order.
        QCOMPARE(RowIds().mid(0, 3), QList<qint64>({11, 13, 12}));
        clickEndDate();
        // The second click reverses them and moves them to the end, so the two tasks without an
        // end date now lead.
        QCOMPARE(RowIds().mid(2), QList<qint64>({12, 13, 11}));
    }

    void theRootBringsTheSummaryBack()
    {
        ClickNode(Node(2));
        for (const char *tool : {"miTaskFolderNew", "miTaskFolderOpen", "miTaskFolderDelete", "miTaskNew"})
            QVERIFY2(m_fx->tool("mnuTaskFolder", tool)->isEnabled(), tool);
        QCOMPARE(gobjTaskFolder->EditingID, 2);
        // A top-level folder's parent is the root, 0.
        QCOMPARE(gobjTaskFolder->FolderParentID, 0);
        ClickNode(Node(4));
        QCOMPARE(gobjTaskFolder->FolderParentID, 3);
        // The task is deleted behind the list's back, so the summary below can only show 8 if
        // clicking the root counts the tasks again.
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_task WHERE taskID = 40"));
        ClickNode(Root());
        QVERIFY(Child<QWidget>("picWelcome")->isVisible());
        QVERIFY(!List()->header()->isVisible());
        QCOMPARE(List()->topLevelItemCount(), 0);
        QCOMPARE(Child<QLabel>("lblSummary")->text(), QStringLiteral("Attività presenti: 8 in 6 categorie"));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Attività"));
        // Choosing the root clears the folder being edited and leaves only "new folder" enabled.
        QCOMPARE(gobjTaskFolder->EditingID, 0);
        QVERIFY(m_fx->tool("mnuTaskFolder", "miTaskFolderNew")->isEnabled());
        for (const char *tool : {"miTaskFolderOpen", "miTaskFolderDelete", "miTaskNew"})
            QVERIFY2(!m_fx->tool("mnuTaskFolder", tool)->isEnabled(), tool);
    }

    void aFolderColourFollowsItsTasks()
    {
        QCOMPARE(Colour(Node(2)), Greyed());
        // The task is inserted directly, so clicking the node must read the folder's tasks again
        // to change its colour.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, taskFolderID, name) VALUES (50, 2, 'Nuova')"));
        ClickNode(Node(2));
        QCOMPARE(Colour(Node(2)), Plain());
        ClickRow(50);
        m_fx->boxes.answer(vbYes);
        m_fx->click("barTask", "miTaskDelete");
        QCOMPARE(RowIds(), QList<qint64>());
        // Deleting the folder's only task through the command greys the folder again.
        QCOMPARE(Colour(Node(2)), Greyed());
    }

    void deletingTasksTakesTheirLinks()
    {
        ClickNode(Node(1));
        ClickRow(10);
        ClickRow(12, Qt::LeftButton, Qt::ControlModifier);
        m_fx->boxes.answer(vbNo);
        m_fx->click("mnuTask", "miTaskDelete");
        // After the No answer both chosen tasks are still stored.
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("taskID IN (10, 12)")), 2);
        const MsgBoxCall ask = m_fx->boxes.boxes().last();
        QCOMPARE(ask.text, QStringLiteral("Vuoi cancellare dal sistema le attività selezionate ? "));
        QCOMPARE(ask.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(ask.buttons | ask.icon, int(vbYesNo | vbQuestion));
        QCOMPARE(ask.defaultButton, 2);
        m_fx->boxes.answer(vbYes);
        QTest::keyClick(List(), Qt::Key_Delete);
        // Tasks 10 and 12 leave the list, and the other three keep their order.
        QCOMPARE(RowIds(), QList<qint64>({14, 13, 11}));
        QCOMPARE(Ids(QStringLiteral("tab_task"), QStringLiteral("taskID")), QList<qint64>({11, 13, 14, 20, 21, 30, 40}));
        QCOMPARE(Count(QStringLiteral("tab_contactTask"), QStringLiteral("TaskID IN (10, 12)")), 0);
        // Three contact links remain; the links of the deleted tasks are gone.
        QCOMPARE(Count(QStringLiteral("tab_contactTask"), QStringLiteral("1")), 3);
        // Nothing chosen: no question, nothing deleted.
        m_fx->boxes.clear();
        m_fx->click("barTask", "miTaskDelete");
        // With no task chosen no question is asked.
        QVERIFY(boxes().isEmpty());
        QCOMPARE(Count(QStringLiteral("tab_task"), QStringLiteral("1")), 7);
    }

    void aFailedDeletionKeepsTasksAndLinks()
    {
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE DELETE ON tab_task BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        ClickNode(Node(1));
        ClickRow(10);
        // Three answers are queued: Yes to the question, then OK to the error and OK to the final
        // box.
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuTask", "miTaskDelete");
        QCOMPARE(boxes().size(), 3);
        QVERIFY2(boxes().at(1).startsWith(QStringLiteral("Error in DeleteSelectedItems: ")), qPrintable(boxes().at(1)));
        QCOMPARE(boxes().at(2), QStringLiteral("Impossibile eliminare gli elementi selezionati!"));
        // The final box uses the critical icon.
        QCOMPARE(m_fx->boxes.boxes().at(2).icon, int(vbCritical));
        // The links went back with the failed statement.
        QCOMPARE(Count(QStringLiteral("tab_contactTask"), QStringLiteral("TaskID = 10")), 2);
        // All five rows stay in the list.
        QCOMPARE(RowIds().size(), 5);
    }

    void theTaskCommandsOpenTheCard()
    {
        auto card = [] { return Forms::find(QStringLiteral("frmTask")); };
        ClickNode(Node(1));
        // The flag is set first to show that the new-task command clears it.
        gobjViewFilter->EditingModeTask = true;
        m_fx->click("barTask", "miTaskNew");
        QVERIFY(!gobjViewFilter->EditingModeTask);
        QVERIFY(card() && card()->isVisible());
        card()->Unload();
        // Open without a chosen task opens nothing.
        m_fx->click("mnuTask", "miTaskModify");
        QVERIFY(!card());
        ClickRow(12);
        m_fx->click("mnuTask", "miTaskModify");
        QVERIFY(gobjViewFilter->EditingModeTask);
        QCOMPARE(gobjViewFilter->EditingTaskID, 12);
        QPointer<Form> first = card();
        QVERIFY(first && first->isVisible());
        // Open on another task only brings the open card forward; a double-click replaces it.
        ClickRow(13);
        m_fx->click("mnuTask", "miTaskModify");
        // With a card already open, the command only brings it forward; the card is not rebuilt
        // for the newly chosen task.
        QCOMPARE(card(), first.data());
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, List()->visualItemRect(Row(13)).center());
        // The replaced card goes away by deferred deletion, which is flushed here so that the
        // guarded pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(card() && card()->isVisible());
        QCOMPARE(gobjViewFilter->EditingTaskID, 13);
        QVERIFY(gobjViewFilter->EditingModeTask);
        // A double-click on empty space starts a new task.
        card()->Unload();
        const QPoint empty(5, List()->viewport()->height() - 3);
        // A click on empty space clears the selection before the double-click handler runs.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        TaskList()->lvwItem_DblClick();
        QVERIFY(!gobjViewFilter->EditingModeTask);
        QVERIFY(card());
    }

    void theTreesKeysOnTheRoot()
    {
        TaskList();
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_Return);
        // Enter on the root opens no folder dialog, because the root is not a folder.
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmTaskFolder")));
        m_fx->boxes.answer(vbOK);
        QTest::keyClick(Tree(), Qt::Key_Delete);
        // Delete on the root only shows a warning, and all six folders stay.
        QCOMPARE(boxes(), QStringList({"Non è possibile cancellare la radice"}));
        QCOMPARE(m_fx->boxes.boxes().last().icon, int(vbExclamation));
        QCOMPARE(Count(QStringLiteral("tab_taskFolder"), QStringLiteral("1")), 6);
    }

    void aSmallWindowGrowsToItsMinimum()
    {
        frmTaskList *list = TaskList();
        QMdiSubWindow *frame = list->mdiSubWindow();
        frame->showNormal();
        // The frame's own border is kept, so the form itself would be 2500 by 4000 twips.
        frame->resize(frame->size() - list->size() + QSize(TwipsToPixels(2500), TwipsToPixels(4000)));
        // The form grows to its minimum of 3000 by 6000 twips.
        QCOMPARE(list->size(), QSize(TwipsToPixels(3000), TwipsToPixels(6000)));
        // The panes follow the new size.
        QCOMPARE(List()->x() + List()->width(), list->width());
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Attività"));
    }

    void theSplitterStaysInsideTheWindow()
    {
        frmTaskList *list = TaskList();
        auto *splitter = Child<QWidget>("vSplitter");
        list->vSplitter_MouseDown();
        // The offset is chosen so that the splitter would land at 500 twips from the left edge.
        list->vSplitter_MouseMove(QPoint(TwipsToPixels(500) - splitter->x(), 0));
        list->vSplitter_MouseUp();
        // The splitter stops at 1000 twips, and the tree's width follows it.
        QCOMPARE(splitter->x(), TwipsToPixels(1000));
        QCOMPARE(Tree()->width(), TwipsToPixels(1000));
        // The list starts right after the splitter.
        QCOMPARE(List()->x(), splitter->x() + splitter->width());
        list->vSplitter_MouseDown();
        list->vSplitter_MouseMove(QPoint(list->width(), 0));
        list->vSplitter_MouseUp();
        // Dragging to the far right stops 1000 twips short of the form's right edge.
        QCOMPARE(splitter->x(), list->width() - TwipsToPixels(1000));
    }
};

QV_TEST(TestfrmTaskList)
#include "tst_frmTaskList.moc"
