/*
 * Edits one row of tab_contactSource through LookupRecordCard. The constructor builds a name box,
 * a wrapping description box and the OK/close row. The overrides load the row, check the name, and
 * insert or update through the private methods. An insert stores the new row's id in
 * lngContactSourceID.
 */
#include "contacts/ui/frmContactSourceEdit.h"

#include "common/ui/modCommonWindows.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "shell/DialogPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmContactSourceEdit::frmContactSourceEdit()
    : LookupRecordCard({QStringLiteral("frmContactSourceEdit"), QStringLiteral("Fonte contatti - nuovo"),
                        QStringLiteral("Fonte contatti - modifica"),
                        QStringLiteral("frmContactSource"), false},
                       lngContactSourceID)
{
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDescription = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the description box instead of typing a tab, so the keyboard can reach the
    // buttons.
    txtDescription->setTabChangesFocus(true);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 1, 0, Qt::AlignTop);
    grid->addWidget(txtDescription, 1, 1);
    layout->addLayout(grid);
    layout->addLayout(OkCloseRow());
    setFixedSize(440, 260);
}

void frmContactSourceEdit::PrepareLoad()
{
    modCommon::SetTopMostWindow(this, true);
    // The dialog is kept on top and centred on the window that opened it.
    DialogPlacement::CentreOn(this, Opener());
}

bool frmContactSourceEdit::LoadContactSource(qint64 id)
{
    return Guarded(QStringLiteral("LoadContactSource"), [this, id] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT name, description FROM tab_contactSource WHERE contactSourceID = ?"), {id});
        // An id with no row leaves both boxes empty and still counts as success; a null
        // description keeps its box empty.
        if (q.next()) {
            txtName->setText(q.value(0).toString());
            if (!q.isNull(1))
                SetLongPlainText(txtDescription, q.value(1).toString());
        }
    });
}

bool frmContactSourceEdit::AddContactSource()
{
    return Guarded(QStringLiteral("AddContactSource"), [this] {
        ArchiveConnection cn;
        // The new row's id is kept in lngContactSourceID.
        lngContactSourceID = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_contactSource (name, description) VALUES (?, ?)"),
                                           {txtName->text(), LongPlainText(txtDescription)});
    });
}

bool frmContactSourceEdit::UpdateContactSource(qint64 id)
{
    return Guarded(QStringLiteral("UpdateContactSource"), [this, id] {
        ArchiveConnection cn;
        // Both name and description are replaced by the boxes' contents.
        ArchiveExec(cn, QStringLiteral("UPDATE tab_contactSource SET name = ?, description = ? WHERE contactSourceID = ?"),
                    {txtName->text(), LongPlainText(txtDescription), id});
    });
}

bool frmContactSourceEdit::Validate()
{
    // A name of only spaces counts as empty, though a valid name is saved untrimmed.
    if (txtName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il nome è obbligatorio"), vbOKOnly);
        return false;
    }
    return true;
}
