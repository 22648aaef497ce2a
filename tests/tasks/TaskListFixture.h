// The task list's tests: a main window on a fresh archive with a folder tree three deep, tasks of
// every kind of cell, links of tasks to contacts, and a clock fixed on 10 March 2026.
//
//   alfa (2, no task)    Clienti (1: tasks 10-14)        Orfana (6, parent 99: never shown)
//                        ├ estero (5)
//                        └ Italia (3: task 20) └ Nord (4: task 21)
//   the root: task 30; task 40 lies in folder 99, which does not exist.
#pragma once
#include "MainWindowFixture.h"
#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "tasks/cTaskFolder.h"
#include "tasks/TaskListText.h"
#include "tasks/frmTaskList.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <optional>

namespace TaskListTest {

inline void FillArchive()
{
    for (const char *sql : {
             "INSERT INTO tab_taskFolder (taskFolderID, parentID, name, description) VALUES "
             "(1, 0, 'Clienti', 'Chi compra'), (2, 0, 'alfa', NULL), (3, 1, 'Italia', ''), (4, 3, 'Nord', ''),"
             "(5, 1, 'estero', ''), (6, 99, 'Orfana', '')",
             "INSERT INTO tab_task (taskID, taskFolderID, name, startDate, endDate, priority, percentComplete, alarmOn, alarmDate) VALUES "
             "(10, 1, 'Offerta', '2026-03-01 09:00:00', NULL, 1, 20, 1, '2026-03-11 08:00:00'),"
             "(11, 1, 'Chiamata', NULL, '2026-04-01 00:00:00', 3, 100, 1, '2026-03-10 07:00:00'),"
             "(12, 1, 'Listino', NULL, '2026-03-15 00:00:00', 2, NULL, 1, '2026-03-09 23:59:00'),"
             "(13, 1, 'Visita', NULL, '2026-03-20 00:00:00', 7, 0, 0, '2026-03-12 10:00:00'),"
             "(14, 1, 'Nota', NULL, NULL, NULL, 50, 1, NULL),"
             "(20, 3, 'Italiana', NULL, NULL, 2, 0, 0, NULL), (21, 4, 'Profonda', NULL, NULL, 2, 0, 0, NULL),"
             "(30, 0, 'Radice', NULL, NULL, 2, 0, 0, NULL), (40, 99, 'Persa', NULL, NULL, 2, 0, 0, NULL)",
             "INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (1, 10, 0), (2, 10, 1), (1, 12, 0),"
             "(1, 20, 0), (2, 21, 0), (1, 30, 0)",
         })
        MainWindowFixture::exec(QString::fromLatin1(sql));
}

// Each case: the main window shown on the filled archive, and afterwards no unscripted box.
inline void Start(std::optional<MainWindowFixture> &fx)
{
    TaskListText::SetToday(QDate(2026, 3, 10));
    fx.emplace();
    fx->main->resize(1280, 800);
    fx->main->show();
    FillArchive();
}

inline void Finish(std::optional<MainWindowFixture> &fx)
{
    const QStringList unexpected = fx->boxes.unexpected();
    fx.reset();
    TaskListText::SetToday(QDate());
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
}

inline frmTaskList *TaskList()
{
    return Forms::get<frmTaskList>();
}

inline QTreeWidget *Tree()
{
    return TaskList()->Tree();
}

inline QTreeWidget *List()
{
    return TaskList()->List();
}

inline QTreeWidgetItem *Root()
{
    return Tree()->topLevelItem(0);
}

inline QTreeWidgetItem *Node(qint64 folderId)
{
    return TaskList()->NodeByKey(QString::number(folderId) + QStringLiteral(" ID"));
}

inline QStringList ChildTexts(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// A click on a node, as the user gives it (press chooses, release runs the tree's mouse-up).
inline void ClickNode(QTreeWidgetItem *node, Qt::MouseButton button = Qt::LeftButton)
{
    QTreeWidget *tree = Tree();
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, tree->visualItemRect(node).center());
}

inline QList<qint64> RowIds()
{
    QList<qint64> ids;
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
        ids << ItemKeyId(List()->topLevelItem(i));
    return ids;
}

inline QTreeWidgetItem *Row(qint64 taskId)
{
    return TaskList()->ItemByKey(QString::number(taskId) + QStringLiteral(" ItemID"));
}

inline void ClickRow(qint64 taskId, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTreeWidget *list = List();
    QTreeWidgetItem *row = Row(taskId);
    QVERIFY(row);
    QTest::mouseClick(list->viewport(), button, modifiers, list->visualItemRect(row).center());
}

inline qint64 Count(const QString &table, const QString &condition)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The ids of a table's rows, in id order.
inline QList<qint64> Ids(const QString &table, const QString &column)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY 1"));
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

template <class W>
W *Child(const char *name)
{
    return TaskList()->findChild<W *>(QLatin1String(name));
}

} // namespace TaskListTest
