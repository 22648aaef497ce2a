#include "mail/outbox/frmFolder.h"

#include "common/ListViewItems.h"
#include "common/ui/FolderIcons.h"
#include "mail/outbox/cFolder.h"
#include "mail/outbox/frmSendMail.h"
#include "platform/ErrorReport.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/QvError.h"
#include "platform/UiHelpers.h"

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

// A new folder takes its place among its siblings by name.
void InsertSorted(QTreeWidgetItem *parent, QTreeWidgetItem *node)
{
    int at = 0;
    while (at < parent->childCount() && parent->child(at)->text(0).compare(node->text(0), Qt::CaseInsensitive) <= 0)
        ++at;
    parent->insertChild(at, node);
}

} // namespace

frmFolder::frmFolder()
    : Form(QStringLiteral("frmFolder"))
{
    setWindowTitle(QStringLiteral("Cartella"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QGridLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(FolderIcons::SmallIcon(QStringLiteral("openFolder")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    layout->addWidget(picture, 0, 0, 4, 1);
    auto *name = new QLabel(QStringLiteral("Nome"), this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    name->setBuddy(txtName);
    auto *description = new QLabel(QStringLiteral("Descrizione"), this);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    description->setBuddy(txtDescription);
    layout->addWidget(name, 0, 1);
    layout->addWidget(txtName, 1, 1);
    layout->addWidget(description, 2, 1);
    layout->addWidget(txtDescription, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("Conferma"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 4, 0, 1, 2);
    resize(TwipsToPixels(5400), TwipsToPixels(3600));
    setFixedSize(sizeHint().expandedTo(size()));
    // Esc anywhere in the dialog closes it.
    setCancelButton(cmdClose);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmFolder::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Guarded(QStringLiteral("Form_Load"), [this] {
        if (gobjFolder->EditingMode) {
            gobjFolder->Load();
            txtName->setText(gobjFolder->FolderName);
            txtDescription->setPlainText(gobjFolder->FolderDescription);
        } else {
            gobjFolder->FolderParentID = ItemKeyId(Forms::get<frmSendMail>()->SelectedNode());
        }
    });
}

bool frmFolder::Validate()
{
    try {
        if (txtName->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Attenzione è necessario associare un nome!"), vbInformation);
            return false;
        }
        gobjFolder->FolderName = txtName->text();
        gobjFolder->FolderDescription = txtDescription->toPlainText();
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Validate"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmFolder::cmdOK_Click()
{
    try {
        if (!Validate())
            return;
        frmSendMail *outbox = Forms::get<frmSendMail>();
        if (gobjFolder->EditingMode) {
            gobjFolder->Update();
            if (QTreeWidgetItem *node = outbox->NodeByKey(QString::number(gobjFolder->FolderID) + QStringLiteral(" ID")))
                node->setText(0, gobjFolder->FolderName);
        } else {
            // Save leaves FolderID alone when the row is not added: its box has been shown.
            gobjFolder->FolderID = 0;
            gobjFolder->Save();
            if (gobjFolder->FolderID == 0)
                return;
            QTreeWidgetItem *parent = outbox->NodeByKey(QString::number(gobjFolder->FolderParentID) + QStringLiteral(" ID"));
            if (!parent)
                throw QvError(QStringLiteral("La cartella superiore non è più nell'elenco."));
            QTreeWidgetItem *node = outbox->AddFolderNode(nullptr, gobjFolder->FolderID, gobjFolder->FolderName);
            InsertSorted(parent, node);
        }
        outbox->Tree()->update();
        outbox->tvwFolder_NodeClick(outbox->SelectedNode());
        Unload();
    } catch (...) {
        ReportError(QStringLiteral("cmdOK_Click"), CurrentErrorDescription(std::current_exception()));
    }
}
