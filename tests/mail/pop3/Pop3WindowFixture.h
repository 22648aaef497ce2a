// The mailbox window on a fresh archive, for the tests of its local side: folders and stored
// messages made by statements, downloaded messages made by the parser from real message texts
// and put into the remote list as the POP3 session leaves them.
#pragma once
#include "MainWindowFixture.h"
#include "ParsedMessages.h"
#include "common/ui/ListViewItems.h"
#include "mail/pop3/cPop3Folder.h"
#include "mail/pop3/Pop3FolderTree.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/frmPop3List.h"

#include <QTimer>
#include <QTreeWidget>
#include <optional>

struct Pop3WindowFixture : MainWindowFixture {
    frmPop3List *window() const { return Forms::get<frmPop3List>(); }
    QTreeWidget *tree() const { return window()->FolderTree(); }
    QTreeWidget *list() const { return window()->LocalList(); }
    QTreeWidgetItem *root() const { return tree()->topLevelItem(0); }
    QTreeWidgetItem *node(qint64 id) const
    {
        return Pop3FolderTree::NodeByKey(tree(), QString::number(id) + QStringLiteral(" ID"));
    }

    // A click on a node: it becomes the selected node and the list shows its messages.
    void click(QTreeWidgetItem *n) const
    {
        tree()->setCurrentItem(n);
        window()->tvwPop3_NodeClick(n);
    }
    void release(QTreeWidgetItem *n, Qt::MouseButton button = Qt::LeftButton) const
    {
        tree()->setCurrentItem(n);
        window()->tvwPop3_MouseUp(button, tree()->visualItemRect(n).center());
    }

    // A header listed by the session, and downloaded when `downloaded`.
    QTreeWidgetItem *remote(qint64 number, const QString &file, bool downloaded) const
    {
        const auto message = ParsedMessages::Load(file);
        QTreeWidgetItem *row = RemoteRows::AddHeaderRow(window()->RemoteList(), number, *message);
        if (downloaded) {
            window()->m_colMessages.Add(message, RemoteRows::KeyForNumber(number));
            RemoteRows::MarkDownloaded(row);
        }
        return row;
    }

    QList<qint64> rowIds() const
    {
        QList<qint64> ids;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            ids << ItemKeyId(list()->topLevelItem(i));
        return ids;
    }
    static QList<qint64> storedIn(qint64 folder)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT pop3ID FROM tab_pop3 WHERE pop3FolderID = ? ORDER BY pop3ID"), {folder});
        QList<qint64> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }
    static qint64 count(const QString &table)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Runs a command that shows a modal window, which `work` fills and confirms or leaves.
    template <class F>
    bool withModal(const QString &name, const std::function<void()> &command, const std::function<void(F *)> &work)
    {
        bool reached = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = static_cast<F *>(Forms::find(name));
            if (!dialog || !dialog->isShownModal())
                return;
            reached = true;
            work(dialog);
            if (QPointer<Form> open = Forms::find(name))
                open->Unload();
        });
        command();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return reached;
    }
};
