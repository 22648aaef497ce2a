// The outbox's folder tree: building it, choosing a folder, the mouse release over it and the
// summary panel shown while its root is chosen.
#include "mail/outbox/frmSendMail.h"

#include "common/ListViewItems.h"
#include "common/ui/FolderIcons.h"
#include "mail/outbox/OutboxStore.h"
#include "platform/ArchiveQuery.h"
#include "platform/CommandBar.h"
#include "platform/CommandBarBand.h"
#include "platform/CommandBarTool.h"
#include "platform/ErrorReport.h"
#include "platform/MsgBox.h"
#include "platform/UiHelpers.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

// The first selected node of tvwFolder, or null when none is selected.
QTreeWidgetItem *frmSendMail::SelectedNode() const
{
    return FirstSelectedItem(tvwFolder);
}

QTreeWidgetItem *frmSendMail::NodeByKey(const QString &key) const
{
    return ItemByKey(tvwFolder, key);
}

// The node's key is "<folderId> ID" (folder 12 gets "12 ID"), and its tag "folder" is what
// IsFolderNode and tvwFolder_MouseUp test.
QTreeWidgetItem *frmSendMail::AddFolderNode(QTreeWidgetItem *parentNode, qint64 folderId, const QString &name)
{
    auto *node = new QTreeWidgetItem(parentNode, {name});
    node->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("folder")));
    SetItemKey(node, QString::number(folderId) + QStringLiteral(" ID"));
    SetItemTag(node, 0, QStringLiteral("folder"));
    return node;
}

// The tree is rebuilt under a signal blocker, so clearing it and setting the current item fire no
// handlers. The list is filled afterwards by calling tvwFolder_NodeClick on the root directly.
void frmSendMail::LoadTreeView()
{
    try {
        {
            const QSignalBlocker quiet(tvwFolder);
            tvwFolder->clear();
            lvwEmail->clear();
            // clear() has just deleted the old root, so m_root must not keep pointing at it.
            m_root = nullptr;
            tvwFolder->update();
            m_root = new QTreeWidgetItem(tvwFolder, {QStringLiteral(" Posta in Uscita")});
            m_root->setIcon(0, FolderIcons::SmallIcon(QStringLiteral("root")));
            SetItemKey(m_root, QStringLiteral("0 ID"));
            SetItemTag(m_root, 0, QStringLiteral("root"));
            tvwFolder->setCurrentItem(m_root);
            // One connection serves the whole recursive build, passed down to every OutputChildren
            // call.
            ArchiveConnection cn;
            for (const OutboxStore::FolderRow &row : OutboxStore::ChildFolders(cn, 0))
                OutputChildren(cn, row.id, AddFolderNode(m_root, row.id, row.name));
            SortChildrenByText(m_root);
            m_root->setExpanded(true);
        }
        // Called after the blocker's scope has ended, to fill the message list and caption for the
        // root.
        tvwFolder_NodeClick(m_root);
        tvwFolder->update();
    } catch (...) {
        // On failure the tree and the list are emptied and m_root is nulled, again without
        // signals, before the message box.
        const QString description = CurrentErrorDescription(std::current_exception());
        const QSignalBlocker quiet(tvwFolder);
        tvwFolder->clear();
        lvwEmail->clear();
        m_root = nullptr;
        MsgBox(QStringLiteral("Errore di caricamento: ") + description, vbCritical);
    }
}

// Recurses depth-first; the depth follows the folder nesting, and each level reads its children on
// the caller's connection.
void frmSendMail::OutputChildren(const ArchiveConnection &cn, qint64 idParent, QTreeWidgetItem *node)
{
    // A failure skips the rest of this folder's subfolders; the build goes on with the next one.
    try {
        for (const OutboxStore::FolderRow &row : OutboxStore::ChildFolders(cn, idParent))
            OutputChildren(cn, row.id, AddFolderNode(node, row.id, row.name));
    } catch (...) {
        ReportError(QStringLiteral("OutputChildren"), CurrentErrorDescription(std::current_exception()));
    }
}

// A null node is ignored. The wait cursor and the list's drawing lock are released before the
// message box, so the box does not appear under them.
void frmSendMail::tvwFolder_NodeClick(QTreeWidgetItem *Node)
{
    if (!Node)
        return;
    WaitCursor wait;
    DrawingLock lock(lvwEmail);
    try {
        MakeLvwColumns();
        MakeLvwContents(ItemKeyId(Node));
        lblFolderName->setText(ItemPath(Node));
    } catch (...) {
        const QString description = CurrentErrorDescription(std::current_exception());
        lock.release();
        wait.release();
        MsgBox(description);
    }
}

// A release over empty space does nothing. The root shows the welcome panel and empties the list;
// a folder hides the panel and shows its path. Tools change only for these two tags, and the right
// button also pops up the folder menu when a shell exists.
void frmSendMail::tvwFolder_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    m_lastMouse = pos;
    try {
        if (!tvwFolder->itemAt(pos))
            return;
        QTreeWidgetItem *node = SelectedNode();
        if (!node)
            return;
        const QString tag = ItemTag(node).toString();
        const bool onFolder = tag == QLatin1String("folder");
        if (tag == QLatin1String("root")) {
            lblFolderName->setText(QStringLiteral(" Posta in Uscita"));
            ShowWelcome(true);
            lvwEmail->clear();
        } else if (onFolder) {
            ShowWelcome(false);
            lblFolderName->setText(QStringLiteral(" ") + ItemPath(node));
        }
        if (tag == QLatin1String("root") || onFolder)
            EnableFolderTools(onFolder);
        if (button == Qt::RightButton && MainShell())
            MainShell()->ActiveBar21()->band(QStringLiteral("mnuSendMailFolder"))->popUp();
    } catch (...) {
        ReportError(QStringLiteral("tvwFolder_MouseUp"), CurrentErrorDescription(std::current_exception()));
    }
}

// The folder pop-up's tools as the chosen node allows them.
void frmSendMail::EnableFolderTools(bool onFolder)
{
    // Without a main shell there is no command bar to change.
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    const QString band = QStringLiteral("mnuSendMailFolder");
    // New folder stays enabled everywhere; open, delete and new message are enabled only on a
    // folder, so at the root they are off.
    bar->tool(band, QStringLiteral("miSendMailFolderNew"))->setEnabled(true);
    for (const char *name : {"miSendMailFolderOpen", "miSendMailFolderDelete", "miSendMailNew"})
        bar->tool(band, QLatin1String(name))->setEnabled(onFolder);
}

// Swaps the splitter area for the welcome panel and back. The summary is counted only when the
// panel is shown; a failed count is reported and the label keeps its previous text.
void frmSendMail::ShowWelcome(bool show)
{
    hSplitter->setVisible(!show);
    picWelcome->setVisible(show);
    if (show)
        picWelcome->raise();
    lvwEmail->header()->setVisible(!show);
    if (!show)
        return;
    try {
        const OutboxStore::Summary summary = OutboxStore::Count();
        lblSummary->setText(QStringLiteral("Email presenti: ") + QString::number(summary.messages) + QStringLiteral(" in ")
                            + QString::number(summary.folders) + QStringLiteral(" cartelle"));
        lblSummary->adjustSize();
    } catch (...) {
        ReportError(QStringLiteral("ShowWelcome"), CurrentErrorDescription(std::current_exception()));
    }
}
