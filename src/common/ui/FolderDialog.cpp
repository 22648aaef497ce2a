/*
 * Builds the widgets shared by every folder dialog and carries out its load and confirm steps,
 * while a subclass supplies the record, the tree and how a new node is added. Form_Load either
 * loads the folder being edited into the fields or takes the tree's selected node as the new
 * folder's parent. cmdOK_Click validates and copies the fields into the record, writes it, then
 * renames or adds the node and relists the view before unloading. Laying out the controls, with
 * ButtonRow and FixSize, is left to the subclass after construction.
 */
#include "common/ui/FolderDialog.h"

#include "common/FolderRecord.h"
#include "common/ui/ListViewItems.h"
#include "platform/ErrorReport.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/QvError.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"
#include "platform/ui/LongParagraphs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

FolderDialog::FolderDialog(const QString &name, const QString &caption, const QString &okText, const QString &closeText,
                           bool enterConfirms)
    : Form(name)
{
    setWindowTitle(caption);
    // A fixed-size dialog with only a title and a close button, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDescription = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the description rather than typing a tab character, so focus moves on to the
    // buttons.
    txtDescription->setTabChangesFocus(true);
    cmdOK = new QPushButton(okText, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(closeText, this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Esc anywhere in the dialog closes it without saving.
    setCancelButton(cmdClose);
    if (enterConfirms)
        connect(txtName, &QLineEdit::returnPressed, this, [this] { txtName_KeyDown(Qt::Key_Return); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Close copies nothing into the record, so whatever was typed is dropped.
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

QLayout *FolderDialog::ButtonRow()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOK);
    row->addWidget(cmdClose);
    return row;
}

void FolderDialog::FixSize(int widthTwips, int heightTwips)
{
    resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    // The layout's size hint can exceed the size given in twips. expandedTo keeps the larger of
    // each dimension before the size is fixed.
    setFixedSize(sizeHint().expandedTo(size()));
}

void FolderDialog::Form_Load()
{
    DialogPlacement::CentreOnMainWindow(this);
    Guarded(QStringLiteral("Form_Load"), [this] {
        FolderRecord *record = Record();
        if (record->EditingMode) {
            record->Load();
            LoadFolderFields();
        } else {
            // A new folder goes under the node selected in the tree when the dialog opens, and the
            // record keeps that node's id.
            record->FolderParentID = ItemKeyId(FirstSelectedItem(FolderTree()));
        }
    });
}

void FolderDialog::txtName_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
        cmdOK_Click();
}

void FolderDialog::LoadFolderFields()
{
    txtName->setText(Record()->FolderName);
    SetLongPlainText(txtDescription, Record()->FolderDescription);
}

bool FolderDialog::Validate()
{
    try {
        // A name made only of blanks counts as empty, but the name stored is the untrimmed text.
        if (txtName->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Attenzione è necessario associare un nome!"), vbInformation);
            return false;
        }
        // The fields reach the record only after the name check, so a refused name leaves the
        // record as it was.
        Record()->FolderName = txtName->text();
        Record()->FolderDescription = LongPlainText(txtDescription);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Validate"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void FolderDialog::cmdOK_Click()
{
    try {
        if (!Validate())
            return;
        FolderRecord *record = Record();
        QTreeWidget *tree = FolderTree();
        if (record->EditingMode) {
            // A failed write has shown its box; the node keeps its stored name and the dialog
            // stays open with what the user typed.
            if (record->Update() != 0)
                return;
            // Nodes are looked up by the folder id followed by " ID". If no node has that key, the
            // rename on screen is skipped without a message while the stored name has already
            // changed.
            if (QTreeWidgetItem *node = ItemByKey(tree, QString::number(record->FolderID) + QStringLiteral(" ID")))
                node->setText(0, record->FolderName);
        } else {
            // Save leaves FolderID alone when the row is not added: its box has been shown, and
            // the dialog stays open with what the user typed.
            record->FolderID = 0;
            record->Save();
            if (record->FolderID == 0)
                return;
            QTreeWidgetItem *parent = ItemByKey(tree, QString::number(record->FolderParentID) + QStringLiteral(" ID"));
            // The parent node can vanish while the dialog is open. This throws after the row is
            // stored, and the catch reports it and leaves the dialog open.
            if (!parent)
                throw QvError(QStringLiteral("La cartella superiore non è più nell'elenco."));
            AddNode(parent, record->FolderID, record->FolderName);
        }
        // Only a completed write reaches this point: the tree repaints, the chosen node is listed
        // again and the dialog closes.
        tree->update();
        RefreshView();
        Unload();
    } catch (...) {
        ReportError(QStringLiteral("cmdOK_Click"), CurrentErrorDescription(std::current_exception()));
    }
}
