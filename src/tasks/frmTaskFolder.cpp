/*
 * Supplies the task-specific parts of the generic FolderDialog. The constructor lays out the name
 * and description fields, a folder picture and the dialog's button row. The overrides point the
 * dialog at gobjTaskFolder as its record and at the task list window's tree. AddNode builds new
 * folder nodes through frmTaskList::AddFolderNode and places them under their parent. RefreshView
 * reruns the list's node-click handler on its selected node so the shown tasks follow the change.
 */
#include "tasks/frmTaskFolder.h"

#include "common/ui/FolderIcons.h"
#include "platform/ui/Forms.h"
#include "tasks/cTaskFolder.h"
#include "tasks/frmTaskList.h"

#include <QCollator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

frmTaskFolder::frmTaskFolder()
    : FolderDialog(QStringLiteral("frmTaskFolder"), QStringLiteral("Categoria attività"), QStringLiteral("OK"),
                   QStringLiteral("Annulla"), true)
{
    auto *layout = new QGridLayout(this);
    auto *name = new QLabel(QStringLiteral("Nome:"), this);
    name->setBuddy(txtName);
    auto *description = new QLabel(QStringLiteral("Descrizione:"), this);
    description->setBuddy(txtDescription);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(FolderIcons::SmallIcon(QStringLiteral("openFolder")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(name, 0, 0);
    layout->addWidget(txtName, 0, 1);
    layout->addWidget(description, 1, 0, Qt::AlignTop);
    layout->addWidget(txtDescription, 1, 1, 2, 1);
    layout->addWidget(picture, 2, 0);
    layout->addLayout(ButtonRow(), 3, 0, 1, 2);
    FixSize(6315, 2205);
}

FolderRecord *frmTaskFolder::Record() const
{
    return gobjTaskFolder;
}

QTreeWidget *frmTaskFolder::FolderTree() const
{
    return Forms::get<frmTaskList>()->Tree();
}

void frmTaskFolder::AddNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name)
{
    // The node is requested with no parent and placed below.
    QTreeWidgetItem *node = Forms::get<frmTaskList>()->AddFolderNode(nullptr, folderId, name);
    // The root keeps its folders in name order; deeper folders keep the order they were added in.
    if (parent->parent()) {
        parent->addChild(node);
        return;
    }
    // This is a linear insertion that assumes the root's children are already sorted. Case is
    // ignored, and a new name goes after equal ones: among alfa, Beta and delta, a new beta lands
    // at index 2.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int at = 0;
    while (at < parent->childCount() && collator.compare(parent->child(at)->text(0), node->text(0)) <= 0)
        ++at;
    parent->insertChild(at, node);
}

void frmTaskFolder::RefreshView()
{
    frmTaskList *list = Forms::get<frmTaskList>();
    list->tvwFolder_NodeClick(list->SelectedNode());
}
