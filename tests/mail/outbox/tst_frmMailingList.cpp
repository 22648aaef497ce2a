// The mailing lists window driven from the main window's commands: listing, deleting lists with
// their members, the pop-up's tools, and opening the editor for a new or an existing list.
#include "MailingListFixture.h"
#include "QvTest.h"

#include "platform/ui/UiHelpers.h"

#include <QMdiSubWindow>
#include <optional>

using namespace MailingListTest;

// The base class supplies m_fx and the helpers Find, List, Rows, Select, Release, Column and
// Control used below.
class TestfrmMailingList : public MailingListTestCase
{
    Q_OBJECT

    frmMailingList *Lists()
    {
        // Opens the window through the Outlook bar command; qobject_cast gives null if the form
        // found is not a frmMailingList.
        m_fx->click("barOutlook", "miMailingList");
        return qobject_cast<frmMailingList *>(Find("frmMailingList"));
    }

private slots:
    void emptyArchiveShowsTheHeaders()
    {
        frmMailingList *window = Lists();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Mailing List"));
        QCOMPARE(Control<QLabel>("frmMailingList", "lblFolderName")->text(), QStringLiteral(" Mailing List"));
        QTreeWidget *list = List("frmMailingList");
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(list->columnCount(), 3);
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Elementi"));
        // The "NUMBER" tag marks the third column to sort by value rather than by text.
        QCOMPARE(list->headerItem()->data(2, SortTagRole).toString(), QStringLiteral("NUMBER"));
        // When the window is open, its own bar is the only section bar shown.
        QVERIFY(m_fx->visibleSectionBars() == QStringList{QStringLiteral("barMailingList")});
    }

    void listsShowNameDescriptionAndStoredCount()
    {
        // Two lists share the name "Clienti". The NULL count must show as empty text, while 0
        // shows as "0".
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                               "VALUES (3, 'Clienti', 'tutti', 12), (7, 'Clienti', '', NULL), (9, 'Fornitori', 'x', 0)"));
        Lists();
        // Each entry joins the first three columns of a row with '|', in the order the rows were
        // inserted.
        QCOMPARE(Rows("frmMailingList", 3), QStringList({"Clienti|tutti|12", "Clienti||", "Fornitori|x|0"}));
        QTreeWidgetItem *second = List("frmMailingList")->topLevelItem(1);
        // The item key is the list id followed by " ItemID".
        QCOMPARE(ItemKey(second), QStringLiteral("7 ItemID"));
        QCOMPARE(ItemTag(second).toString(), QStringLiteral("mailingList"));
        // "Elementi" sorts by number: the first click descending.
        List("frmMailingList")->header()->sectionClicked(2);
        // Descending by count, the list with 12 elements comes first.
        QCOMPARE(Rows("frmMailingList", 1).first(), QStringLiteral("Clienti"));
        QCOMPARE(List("frmMailingList")->topLevelItem(0)->text(2), QStringLiteral("12"));
    }

    void deleteTakesTheListsWithTheirMembers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("listsLeft");
        QTest::addColumn<QStringList>("membersLeft");
        QTest::newRow("yes") << int(vbYes) << QStringList{"5"} << QStringList{"5"};
        // Rows 0 and 2 are lists 3 and 7. Yes removes both, together with the two member rows of
        // list 3 and the one of list 7, leaving only list 5; No keeps all four member rows.
        QTest::newRow("no") << int(vbNo) << QStringList{"3", "5", "7"} << QStringList{"3", "3", "5", "7"};
    }
    void deleteTakesTheListsWithTheirMembers()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, listsLeft);
        QFETCH(QStringList, membersLeft);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name, description) "
                                               "VALUES (3, 'a', ''), (5, 'b', ''), (7, 'c', '')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) "
                                               "VALUES (3, 1), (3, 2), (5, 1), (7, 4)"));
        Lists();
        Select("frmMailingList", {0, 2});
        m_fx->boxes.answer(answer);
        m_fx->click("barMailingList", "miMailingListDelete");
        // Exactly one question is asked whatever the reply, with no further box after Yes.
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall box = m_fx->boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "));
        QCOMPARE(box.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(box.buttons, int(vbYesNo));
        QCOMPARE(box.icon, int(vbQuestion));
        QCOMPARE(box.defaultButton, 2);
        QCOMPARE(Column(QStringLiteral("SELECT mailingListID FROM tab_mailingList ORDER BY 1")), listsLeft);
        QCOMPARE(Column(QStringLiteral("SELECT mailingListID FROM tab_contactMailingList ORDER BY 1")), membersLeft);
        // The window's rows must match the lists left in the table.
        QCOMPARE(List("frmMailingList")->topLevelItemCount(), listsLeft.size());
    }

    void deleteWithoutSelectionAsksNothing()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (name, description) VALUES ('a', '')"));
        Lists();
        // With nothing selected, neither the command nor the Delete key asks anything or deletes
        // anything.
        List("frmMailingList")->clearSelection();
        m_fx->click("barMailingList", "miMailingListDelete");
        QTest::keyClick(List("frmMailingList"), Qt::Key_Delete);
        QVERIFY(m_fx->boxes.boxes().isEmpty());
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_mailingList")), 1);
    }

    void failedDeleteKeepsListAndMembers()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name, description) VALUES (3, 'a', '')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactMailingList (mailingListID, contactID) VALUES (3, 1)"));
        // The trigger aborts the delete of the list row, so deleting the list fails.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON tab_mailingList "
                                               "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
        Lists();
        Select("frmMailingList", {0});
        // Three replies for three boxes: Yes to the question, then OK to the error box and OK to
        // the final critical box.
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        QTest::keyClick(List("frmMailingList"), Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.texts().size(), 3);
        // The second box names the failing method and carries the trigger's message.
        QVERIFY(m_fx->boxes.texts().at(1).startsWith(QStringLiteral("Error in DeleteSelectedItems: ")));
        QVERIFY(m_fx->boxes.texts().at(1).contains(QStringLiteral("disco pieno")));
        QCOMPARE(m_fx->boxes.texts().at(2), QStringLiteral("Impossibile eliminare gli elementi selezionati!"));
        QCOMPARE(m_fx->boxes.boxes().at(2).icon, int(vbCritical));
        // The member rows went back with the list row.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contactMailingList")), 1);
        QCOMPARE(List("frmMailingList")->topLevelItemCount(), 1);
    }

    void mouseReleaseSetsThePopUpTools_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        // The order is New, Modify, Delete. A right click on empty space leaves only New enabled
        // and clears the selection.
        QTest::addColumn<QList<bool>>("enabled");   // new, modify, delete
        QTest::addColumn<bool>("selectedAfter");
        QTest::newRow("left on a list") << 0 << int(Qt::LeftButton) << QList<bool>{true, true, true} << true;
        QTest::newRow("right on a list") << 0 << int(Qt::RightButton) << QList<bool>{true, true, true} << true;
        QTest::newRow("right on empty space") << -1 << int(Qt::RightButton) << QList<bool>{true, false, false} << false;
    }
    void mouseReleaseSetsThePopUpTools()
    {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(QList<bool>, enabled);
        QFETCH(bool, selectedAfter);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (name, description) VALUES ('a', '')"));
        Lists();
        for (const char *tool : {"miMailingListNew", "miMailingListModify", "miMailingListDelete"})
            m_fx->tool("mnuMailingList", tool)->setEnabled(false);
        Select("frmMailingList", {0});
        // Row -1 means the release lands on empty space below the rows.
        Release("frmMailingList", row, Qt::MouseButton(button));
        QList<bool> now;
        for (const char *tool : {"miMailingListNew", "miMailingListModify", "miMailingListDelete"})
            now << m_fx->tool("mnuMailingList", tool)->isEnabled();
        QCOMPARE(now, enabled);
        QCOMPARE(List("frmMailingList")->topLevelItem(0)->isSelected(), selectedAfter);
        // A right click can leave the pop-up open; it is closed so it does not carry over into the
        // next test.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    void newAndOpenShowTheEditor()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_mailingList (mailingListID, name, description) "
                                               "VALUES (4, 'Clienti', 'di Roma'), (6, 'Altri', '')"));
        Lists();
        m_fx->click("barMailingList", "miMailingListNew");
        QCOMPARE(Find("frmMailingListMembers")->windowTitle(), QStringLiteral("Mailing List - nuova"));
        Type("frmMailingListMembers", "txtName", QStringLiteral("bozza"));
        // New again: the open editor only comes to the front, with what it holds.
        DoubleClick("frmMailingList", -1);
        QCOMPARE(Control<QLineEdit>("frmMailingListMembers", "txtName")->text(), QStringLiteral("bozza"));
        // Open: the editor is closed without a question and opened on the current list.
        Select("frmMailingList", {0});
        QTest::keyClick(List("frmMailingList"), Qt::Key_Return);
        // The replaced editor is destroyed through deferred deletion; flushing it ensures Find
        // returns the new editor, not the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *editor = qobject_cast<frmMailingListMembers *>(Find("frmMailingListMembers"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Mailing List: Clienti"));
        // Row 0 is list 4, so the editor is opened on that id.
        QCOMPARE(editor->listId(), 4);
        QCOMPARE(Control<QLineEdit>("frmMailingListMembers", "txtName")->text(), QStringLiteral("Clienti"));
        QCOMPARE(Control<QPlainTextEdit>("frmMailingListMembers", "txtDescription")->toPlainText(), QStringLiteral("di Roma"));
        // A double click on the other list opens that one.
        DoubleClick("frmMailingList", 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Find("frmMailingListMembers")->windowTitle(), QStringLiteral("Mailing List: Altri"));
        m_fx->verifyNoUnexpected();
    }

    void aSmallWindowGrowsToItsLeast()
    {
        frmMailingList *window = Lists();
        QMdiSubWindow *frame = window->mdiSubWindow();
        // The window opens maximised, so it must be made normal before a resize can take effect.
        QVERIFY(frame && frame->isMaximized());
        frame->showNormal();
        frame->resize(TwipsToPixels(2000), TwipsToPixels(4000));
        // A request below 3000 by 6000 twips is raised to that least size.
        QCOMPARE(frame->size(), QSize(TwipsToPixels(3000), TwipsToPixels(6000)));
        // The columns follow the list's width.
        QTreeWidget *list = List("frmMailingList");
        // The first column takes 30% of the viewport width, with integer division: a 401-pixel
        // viewport gives 120.
        QCOMPARE(list->columnWidth(0), list->viewport()->width() * 30 / 100);
    }

    void maximisedColumnsFollowTheListsWidth()
    {
        m_fx->main->resize(1000, 700);
        frmMailingList *window = Lists();
        QVERIFY(window->mdiSubWindow()->isMaximized());
        QTreeWidget *list = List("frmMailingList");
        const auto shares = [list] {
            const int width = list->viewport()->width();
            // The shares are 30%, 59% and 10%, each rounded down, so their sum stays below the
            // full width.
            return QList<int>{width * 30 / 100, width * 59 / 100, width * 10 / 100};
        };
        const auto widths = [list] { return QList<int>{list->columnWidth(0), list->columnWidth(1), list->columnWidth(2)}; };
        QCOMPARE(widths(), shares());
        const int before = list->viewport()->width();
        m_fx->main->resize(m_fx->main->width() + 200, m_fx->main->height());
        // The layout settles later, so the test waits until the viewport width actually changes
        // before comparing the columns again.
        QTRY_VERIFY(list->viewport()->width() != before);
        QCOMPARE(widths(), shares());
    }

    void openWithoutAListDoesNothing()
    {
        Lists();
        // Modify with no list chosen opens no editor and shows no box.
        m_fx->click("mnuMailingList", "miMailingListModify");
        QVERIFY(!Find("frmMailingListMembers"));
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }
};

QV_TEST(TestfrmMailingList)
#include "tst_frmMailingList.moc"
