#include "tasks/frmTaskFolder.h"

#include "common/ListViewItems.h"
#include "tasks/cTaskFolder.h"
#include "platform/ErrorReport.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/QvError.h"
#include "platform/UiHelpers.h"
#include "common/ui/FolderIcons.h"
#include "tasks/frmTaskList.h"

#include <QCollator>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

// The root keeps its folders in name order; deeper folders keep the order they were added in.
void InsertNode(QTreeWidgetItem *parent, QTreeWidgetItem *node)
{
    if (parent->parent()) {
        parent->addChild(node);
        return;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int at = 0;
    while (at < parent->childCount() && collator.compare(parent->child(at)->text(0), node->text(0)) <= 0)
        ++at;
    parent->insertChild(at, node);
}

} // namespace

frmTaskFolder::frmTaskFolder()
    : Form(QStringLiteral("frmTaskFolder"))
{
    setWindowTitle(QStringLiteral("Categoria attività"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QGridLayout(this);
    auto *name = new QLabel(QStringLiteral("Nome:"), this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    name->setBuddy(txtName);
    auto *description = new QLabel(QStringLiteral("Descrizione:"), this);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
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
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Annulla"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 3, 0, 1, 2);
    resize(TwipsToPixels(6315), TwipsToPixels(2205));
    setFixedSize(sizeHint().expandedTo(size()));
    // Esc anywhere in the dialog closes it; Enter in the name box confirms, in the description
    // it starts a new line.
    setCancelButton(cmdClose);
    connect(txtName, &QLineEdit::returnPressed, this, [this] { txtName_KeyDown(13); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmTaskFolder::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Guarded(QStringLiteral("Form_Load"), [this] {
        if (gobjTaskFolder->EditingMode) {
            gobjTaskFolder->Load();
            LoadFolderFields();
        } else {
            gobjTaskFolder->FolderParentID = ItemKeyId(Forms::get<frmTaskList>()->SelectedNode());
        }
    });
}

void frmTaskFolder::txtName_KeyDown(int keyCode)
{
    if (keyCode == 13)
        cmdOK_Click();
}

void frmTaskFolder::LoadFolderFields()
{
    txtName->setText(gobjTaskFolder->FolderName);
    txtDescription->setPlainText(gobjTaskFolder->FolderDescription);
}

bool frmTaskFolder::Validate()
{
    try {
        if (txtName->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Attenzione è necessario associare un nome!"), vbInformation);
            return false;
        }
        gobjTaskFolder->FolderName = txtName->text();
        gobjTaskFolder->FolderDescription = txtDescription->toPlainText();
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Validate"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmTaskFolder::cmdOK_Click()
{
    try {
        if (!Validate())
            return;
        frmTaskList *list = Forms::get<frmTaskList>();
        if (gobjTaskFolder->EditingMode) {
            // A failed write keeps the dialog open and the node as it was.
            if (gobjTaskFolder->Update() != 0)
                return;
            if (QTreeWidgetItem *node = list->NodeByKey(QString::number(gobjTaskFolder->FolderID) + QStringLiteral(" ID")))
                node->setText(0, gobjTaskFolder->FolderName);
        } else {
            // Save leaves FolderID alone when the row is not added: its box has been shown, and
            // the dialog stays open with what the user typed.
            gobjTaskFolder->FolderID = 0;
            gobjTaskFolder->Save();
            if (gobjTaskFolder->FolderID == 0)
                return;
            QTreeWidgetItem *parent = list->NodeByKey(QString::number(gobjTaskFolder->FolderParentID) + QStringLiteral(" ID"));
            if (!parent)
                throw QvError(QStringLiteral("La cartella superiore non è più nell'elenco."));
            InsertNode(parent, list->AddFolderNode(nullptr, gobjTaskFolder->FolderID, gobjTaskFolder->FolderName));
        }
        list->Tree()->update();
        list->tvwFolder_NodeClick(list->SelectedNode());
        Unload();
    } catch (...) {
        ReportError(QStringLiteral("cmdOK_Click"), CurrentErrorDescription(std::current_exception()));
    }
}
