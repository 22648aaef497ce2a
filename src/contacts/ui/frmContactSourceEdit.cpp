#include "contacts/ui/frmContactSourceEdit.h"

#include "common/ListViewItems.h"
#include "common/modCommon.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactSource.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "shell/DialogPlacement.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmContactSource *SourceList()
{
    return static_cast<frmContactSource *>(Forms::find(QStringLiteral("frmContactSource")));
}

} // namespace

frmContactSourceEdit::frmContactSourceEdit()
    : Form(QStringLiteral("frmContactSourceEdit"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    cmdOK = new QPushButton(QStringLiteral("Conferma"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 1, 0, Qt::AlignTop);
    grid->addWidget(txtDescription, 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setFixedSize(440, 260);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmContactSourceEdit::Form_Load()
{
    modCommon::SetTopMostWindow(this, true);
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
        QApplication::restoreOverrideCursor();
    frmContactSource *list = SourceList();
    if (list)
        list->setEnabled(false);
    DialogPlacement::CentreOn(this, list);
    if (gobjViewFilter && gobjViewFilter->EditingMode) {
        setWindowTitle(QStringLiteral("Fonte contatti - modifica"));
        lngContactSourceID = list ? ItemKeyId(list->selectedItem()) : 0;
        LoadContactSource(lngContactSourceID);
    } else {
        setWindowTitle(QStringLiteral("Fonte contatti - nuovo"));
        lngContactSourceID = 0;
    }
}

void frmContactSourceEdit::Form_Unload()
{
    if (frmContactSource *list = SourceList())
        list->setEnabled(true);
}

bool frmContactSourceEdit::LoadContactSource(qint64 id)
{
    return Guarded(QStringLiteral("LoadContactSource"), [this, id] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT name, description FROM tab_contactSource WHERE contactSourceID = ?"), {id});
        if (q.next()) {
            txtName->setText(q.value(0).toString());
            if (!q.isNull(1))
                txtDescription->setPlainText(q.value(1).toString());
        }
    });
}

bool frmContactSourceEdit::AddContactSource()
{
    return Guarded(QStringLiteral("AddContactSource"), [this] {
        ArchiveConnection cn;
        lngContactSourceID = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_contactSource (name, description) VALUES (?, ?)"),
                                           {txtName->text(), txtDescription->toPlainText()});
    });
}

bool frmContactSourceEdit::UpdateContactSource(qint64 id)
{
    return Guarded(QStringLiteral("UpdateContactSource"), [this, id] {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("UPDATE tab_contactSource SET name = ?, description = ? WHERE contactSourceID = ?"),
                    {txtName->text(), txtDescription->toPlainText(), id});
    });
}

bool frmContactSourceEdit::Validate()
{
    if (txtName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il nome è obbligatorio"), vbOKOnly);
        return false;
    }
    return true;
}

void frmContactSourceEdit::cmdOK_Click()
{
    if (!Validate())
        return;
    const bool saved = lngContactSourceID == 0 ? AddContactSource() : UpdateContactSource(lngContactSourceID);
    if (!saved)
        return;
    if (frmContactSource *list = SourceList())
        list->MakeLvwContents();
    Unload();
}
