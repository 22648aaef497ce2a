/*
 * Fits FolderDialog to mail folders. The grid holds the base's name and description fields and
 * button row. gobjPop3Folder is the record, and the folder tree is the mailbox form's. After
 * storing, it re-clicks the selected tree node so the mailbox reloads the view.
 */
#include "mail/pop3/frmPop3Folder.h"

#include "mail/pop3/Pop3FolderTree.h"
#include "mail/pop3/cPop3Folder.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ui/Forms.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

frmPop3Folder::frmPop3Folder()
    : FolderDialog(QStringLiteral("frmPop3Folder"), QStringLiteral("Cartella"), QStringLiteral("OK"),
                   QStringLiteral("Annulla"), true)
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Nome:"), this), 0, 0);
    // txtName and txtDescription are created by FolderDialog; here they are only placed in the
    // grid.
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), 1, 0, Qt::AlignTop);
    grid->addWidget(txtDescription, 1, 1);
    grid->addLayout(ButtonRow(), 2, 0, 1, 2);
    FixSize(6000, 2400);
}

FolderRecord *frmPop3Folder::Record() const
{
    return gobjPop3Folder;
}

QTreeWidget *frmPop3Folder::FolderTree() const
{
    return Forms::get<frmPop3List>()->FolderTree();
}

void frmPop3Folder::AddNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name)
{
    // Put in order among its siblings only by the next rebuild.
    Pop3FolderTree::AddFolderNode(parent, folderId, name, false);
}

void frmPop3Folder::RefreshView()
{
    frmPop3List *mailbox = Forms::get<frmPop3List>();
    // Runs the same handler as a user's click on the selected node, which reloads the mailbox's
    // view for that folder.
    mailbox->tvwPop3_NodeClick(Pop3FolderTree::SelectedNode(mailbox->FolderTree()));
}
