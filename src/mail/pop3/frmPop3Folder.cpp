#include "mail/pop3/frmPop3Folder.h"

#include "common/ListViewItems.h"
#include "mail/pop3/Pop3FolderTree.h"
#include "mail/pop3/cPop3Folder.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

frmPop3Folder::frmPop3Folder()
    : Form(QStringLiteral("frmPop3Folder"))
{
    setWindowTitle(QStringLiteral("Cartella"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    grid->addWidget(new QLabel(QStringLiteral("Nome:"), this), 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), 1, 0, Qt::AlignTop);
    grid->addWidget(txtDescription, 1, 1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Annulla"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOK);
    row->addWidget(cmdClose);
    grid->addLayout(row, 2, 0, 1, 2);
    resize(TwipsToPixels(6000), TwipsToPixels(2400));
    setFixedSize(sizeHint().expandedTo(size()));
    // Esc closes without saving; Enter in the name confirms, in the description it breaks the line.
    setCancelButton(cmdClose);
    connect(txtName, &QLineEdit::returnPressed, this, [this] { txtName_KeyDown(13); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmPop3Folder::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Guarded(QStringLiteral("Form_Load"), [this] {
        if (gobjPop3Folder->EditingMode) {
            gobjPop3Folder->Load();
            LoadFolderFields();
        } else {
            gobjPop3Folder->FolderParentID = ItemKeyId(Pop3FolderTree::SelectedNode(Forms::get<frmPop3List>()->FolderTree()));
        }
    });
}

void frmPop3Folder::txtName_KeyDown(int keyCode)
{
    if (keyCode == 13)
        cmdOK_Click();
}

void frmPop3Folder::LoadFolderFields()
{
    txtName->setText(gobjPop3Folder->FolderName);
    txtDescription->setPlainText(gobjPop3Folder->FolderDescription);
}

bool frmPop3Folder::Validate()
{
    try {
        if (txtName->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Attenzione è necessario associare un nome!"), vbInformation);
            return false;
        }
        gobjPop3Folder->FolderName = txtName->text();
        gobjPop3Folder->FolderDescription = txtDescription->toPlainText();
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Validate"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmPop3Folder::cmdOK_Click()
{
    try {
        if (!Validate())
            return;
        QTreeWidget *tree = Forms::get<frmPop3List>()->FolderTree();
        if (gobjPop3Folder->EditingMode) {
            // A failed write keeps the dialog open and the node as it was.
            if (gobjPop3Folder->Update() != 0)
                return;
            if (QTreeWidgetItem *node = Pop3FolderTree::NodeByKey(tree, QString::number(gobjPop3Folder->FolderID) + QStringLiteral(" ID")))
                node->setText(0, gobjPop3Folder->FolderName);
        } else {
            // Save leaves FolderID alone when no row was added (its box has been shown): the
            // dialog stays open with what was typed and the tree is not touched.
            gobjPop3Folder->FolderID = 0;
            gobjPop3Folder->Save();
            if (gobjPop3Folder->FolderID == 0)
                return;
            QTreeWidgetItem *parent = Pop3FolderTree::NodeByKey(tree, QString::number(gobjPop3Folder->FolderParentID) + QStringLiteral(" ID"));
            if (!parent)
                throw QvError(QStringLiteral("La cartella superiore non è più nell'elenco."));
            // Put in order among its siblings only by the next rebuild.
            Pop3FolderTree::AddFolderNode(parent, gobjPop3Folder->FolderID, gobjPop3Folder->FolderName, false);
        }
        tree->update();
        Forms::get<frmPop3List>()->tvwPop3_NodeClick(Pop3FolderTree::SelectedNode(tree));
        Unload();
    } catch (...) {
        ReportError(QStringLiteral("cmdOK_Click"), CurrentErrorDescription(std::current_exception()));
    }
}
