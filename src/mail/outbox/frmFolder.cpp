/*
 * Gives the shared folder dialog its outbox side: a grid with a picture, the name and the
 * description, plus the record and tree the dialog works on. The protected overrides point it at
 * gobjFolder and at the outbox window's folder tree. AddNode places a new folder's node in that
 * tree, and RefreshView redraws the outbox by replaying a click on the selected node. All lookups
 * of the outbox go through Forms::get<frmSendMail>().
 */
#include "mail/outbox/frmFolder.h"

#include "common/ui/FolderIcons.h"
#include "mail/outbox/cFolder.h"
#include "mail/outbox/frmSendMail.h"
#include "platform/ui/Forms.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

frmFolder::frmFolder()
    : FolderDialog(QStringLiteral("frmFolder"), QStringLiteral("Cartella"), QStringLiteral("Conferma"),
                   QStringLiteral("Chiudi"), false)
{
    auto *layout = new QGridLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(FolderIcons::SmallIcon(QStringLiteral("openFolder")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    // The picture spans the four label and field rows in column 0, so the fields line up to its
    // right.
    layout->addWidget(picture, 0, 0, 4, 1);
    auto *name = new QLabel(QStringLiteral("Nome"), this);
    // txtName and txtDescription come from the base dialog; the buddies send each label's focus to
    // its field.
    name->setBuddy(txtName);
    auto *description = new QLabel(QStringLiteral("Descrizione"), this);
    description->setBuddy(txtDescription);
    layout->addWidget(name, 0, 1);
    layout->addWidget(txtName, 1, 1);
    layout->addWidget(description, 2, 1);
    layout->addWidget(txtDescription, 3, 1);
    // The button row spans both columns below the fields.
    layout->addLayout(ButtonRow(), 4, 0, 1, 2);
    FixSize(5400, 3600);
}

FolderRecord *frmFolder::Record() const
{
    return gobjFolder;
}

QTreeWidget *frmFolder::FolderTree() const
{
    return Forms::get<frmSendMail>()->Tree();
}

void frmFolder::AddNode(QTreeWidgetItem *parent, qint64 folderId, const QString &name)
{
    // A new folder takes its place among its siblings by name.
    QTreeWidgetItem *node = Forms::get<frmSendMail>()->AddFolderNode(nullptr, folderId, name);
    // The loop moves past each sibling whose text sorts at or before the new name, ignoring case,
    // so a duplicate lands after its equals. For example, with siblings Alfa, beta and Delta, a
    // new Carta stops at 2 and goes between beta and Delta.
    int at = 0;
    while (at < parent->childCount() && parent->child(at)->text(0).compare(node->text(0), Qt::CaseInsensitive) <= 0)
        ++at;
    parent->insertChild(at, node);
}

void frmFolder::RefreshView()
{
    frmSendMail *outbox = Forms::get<frmSendMail>();
    // Redraws by replaying the node click on whichever node the outbox has selected, so the outbox
    // shows what it would after that click.
    outbox->tvwFolder_NodeClick(outbox->SelectedNode());
}
