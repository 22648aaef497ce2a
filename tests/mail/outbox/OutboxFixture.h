// The outbox's tests: a main window on a fresh archive with a small folder tree, messages of
// every kind of cell, and the ways a user works the tree and the list.
//
//   alfa (7)          Clienti (1)            Fornitori (2)      Orfana (6, parent 99: never shown)
//                     ├ estero (5)
//                     └ Italia (3) └ Nord (4)
#pragma once
#include "HeaderClick.h"
#include "MainWindowFixture.h"
#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "mail/outbox/cFolder.h"
#include "mail/outbox/frmSendMail.h"

#include <QHeaderView>
#include <QLabel>
#include <optional>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace OutboxTest {

// Seeds the folder tree drawn above and six messages that cover the cell kinds: 11 has a null
// subject and body and two attachments, 13 is HTML, 14 sits two levels down under Nord, and 15
// belongs to folder 99, which does not exist. Messages 10 and 13 each get one send-history row.
inline void FillArchive()
{
    // Each string is one statement, passed to exec in turn.
    for (const char *sql : {
             "INSERT INTO tab_emailFolder (eMailFolderID, parentID, name, description) VALUES "
             "(1, 0, 'Clienti', 'Chi compra'), (2, 0, 'Fornitori', NULL), (3, 1, 'Italia', ''), (4, 3, 'Nord', ''),"
             "(5, 1, 'estero', ''), (6, 99, 'Orfana', ''), (7, 0, 'alfa', '')",
             "INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML, attach, creationDate, lastSend) VALUES "
             "(10, 1, 'Offerta', '', 0, '', '2026-03-05 10:00:00', NULL),"
             "(11, 1, NULL, NULL, 0, 'a.pdf;b.pdf', '2025-11-20 00:00:00', '2026-01-02 09:30:00'),"
             "(12, 1, 'Listino', 'Riga uno\nRiga due', 0, NULL, '2026-01-15 08:00:00', NULL),"
             "(13, 3, 'Nord', '<html><body>ciao</body></html>', 1, '', '2026-02-01 12:00:00', NULL),"
             "(14, 4, 'Profondo', 'x', 0, '', '2026-02-02 12:00:00', NULL),"
             "(15, 99, 'Perso', 'x', 0, '', '2026-02-03 12:00:00', NULL)",
             "INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) VALUES "
             "(10, 1, 'a@b.it', '2026-03-06 10:00:00'), (13, 2, 'c@d.it', '2026-03-06 10:00:00')",
         })
        MainWindowFixture::exec(QString::fromLatin1(sql));
}

// Each case: the main window shown on the filled archive, and afterwards no unscripted box.
inline void Start(std::optional<MainWindowFixture> &fx)
{
    fx.emplace();
    // A fixed size keeps the item rectangles that the click helpers aim at the same from run to
    // run.
    fx->main->resize(1280, 800);
    fx->main->show();
    FillArchive();
}

inline void Finish(std::optional<MainWindowFixture> &fx)
{
    // The unscripted boxes are read before reset destroys the fixture that records them. The check
    // comes last, so the fixture is gone even when QVERIFY fails and returns.
    const QStringList unexpected = fx->boxes.unexpected();
    fx.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
}

inline frmSendMail *Outbox()
{
    return Forms::get<frmSendMail>();
}

inline QTreeWidget *Tree()
{
    return Outbox()->Tree();
}

inline QTreeWidget *List()
{
    return Outbox()->List();
}

inline QTreeWidgetItem *Node(qint64 folderId)
{
    // Folder keys have the form "<id> ID", so folder 3 is looked up as "3 ID", the same form
    // TraverseTree takes.
    return Outbox()->NodeByKey(QString::number(folderId) + QStringLiteral(" ID"));
}

inline QStringList ChildTexts(const QTreeWidgetItem *node)
{
    // Only direct children, in the tree's current order, column 0.
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// A click on a node, as the user gives it (press chooses, release runs the tree's mouse-up).
inline void ClickNode(QTreeWidgetItem *node, Qt::MouseButton button = Qt::LeftButton)
{
    QTreeWidget *tree = Tree();
    // Scrolling first brings the node into the viewport, so the centre of its rect is a point that
    // can really be clicked.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, tree->visualItemRect(node).center());
}

inline QList<qint64> RowIds()
{
    QList<qint64> ids;
    // Ids in the list's current order, which a header sort changes.
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
        ids << ItemKeyId(List()->topLevelItem(i));
    return ids;
}

inline QTreeWidgetItem *Row(qint64 emailId)
{
    // A linear search over the top-level rows; it gives nullptr when the message is not listed.
    for (int i = 0; i < List()->topLevelItemCount(); ++i) {
        if (ItemKeyId(List()->topLevelItem(i)) == emailId)
            return List()->topLevelItem(i);
    }
    return nullptr;
}

inline void ClickRow(qint64 emailId, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTreeWidget *list = List();
    QTreeWidgetItem *row = Row(emailId);
    // On a missing row, QVERIFY records the failure and returns from this helper only, so the
    // click is skipped.
    QVERIFY(row);
    QTest::mouseClick(list->viewport(), button, modifiers, list->visualItemRect(row).center());
}

inline void ClickHeader(int column)
{
    ClickHeaderSection(List()->header(), column);
}

inline qint64 Count(const QString &table, const QString &condition)
{
    ArchiveConnection cn;
    // The table and the condition are spliced into the SQL as given; the condition "1" counts
    // every row. The result is -1 when the query yields no row.
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition);
    return q.next() ? q.value(0).toLongLong() : -1;
}

template <class W>
W *Child(const char *name)
{
    // Searches all descendants of the outbox by object name and gives null when none matches.
    return Outbox()->findChild<W *>(QLatin1String(name));
}

} // namespace OutboxTest
