/*
 * Configures the shared list editor for tab_profession and adds renaming. A click on a row copies
 * its text into the text box, the user edits it, and "Modifica elemento" writes it back by ID
 * before the list is filled again. AcceptInsert is the editor's check before an insert and refuses
 * a description already in the list.
 */
#include "contacts/ui/frmOptionsProfession.h"

#include "common/ui/ListViewItems.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

LookupListEditor::Table Professions()
{
    LookupListEditor::Table t;
    t.form = QStringLiteral("frmOptionsProfession");
    t.caption = QStringLiteral("Professioni");
    t.column = QStringLiteral("Professione");
    t.emptyWarning = QStringLiteral("Attenzione: nessuna professione definita");
    t.textBox = QStringLiteral("txtProfession");
    t.emptyTextWarning = QStringLiteral("Digitare una professione");
    t.fillSql = QStringLiteral("SELECT professionID, description FROM tab_profession ORDER BY description COLLATE NOCASE");
    t.insertSql = QStringLiteral("INSERT INTO tab_profession (description) VALUES (?)");
    t.deleteSql = QStringLiteral("DELETE FROM tab_profession WHERE professionID = ?");
    t.addName = QStringLiteral("AddProfession");
    t.deleteName = QStringLiteral("DeleteProfession");
    return t;
}

} // namespace

frmOptionsProfession::frmOptionsProfession()
    : LookupListEditor(Professions())
{
    // "Modifica elemento" stands before the insert button.
    QPushButton *cmdModify = pictureButton(QStringLiteral("cmdModify"), QStringLiteral("Modifica elemento"), QStyle::SP_FileDialogDetailedView);
    // The button is taken out of the text row, wherever it was first added, and put back at index
    // 1.
    textRow()->removeWidget(cmdModify);
    textRow()->insertWidget(1, cmdModify);
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    // Column 0 holds the description, so the text box gets the text to edit.
    connect(list(), &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { textBox()->setText(item->text(0)); });
}

bool frmOptionsProfession::AcceptInsert(const QString &text)
{
    for (int i = 0; i < list()->topLevelItemCount(); ++i) {
        // Compared without regard to case against every listed row: "medico" is refused when
        // "Medico" is listed. Only the rows shown at this moment count.
        if (list()->topLevelItem(i)->text(0).compare(text, Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("La professione '") + text + QStringLiteral("' indicata è già presente.\r\nUtilizzare un nome differente."),
                   vbExclamation);
            return false;
        }
    }
    return true;
}

void frmOptionsProfession::cmdModify_Click()
{
    QTreeWidgetItem *item = selectedItem();
    // With nothing selected, no question is asked and nothing changes.
    if (!item)
        return;
    const QString text = textBox()->text();
    // The second button, No, is the default, so pressing Enter does not rename.
    if (MsgBox(QStringLiteral("Vuoi modificare la descrizione della professione  '") + item->text(0) + QStringLiteral("' in : '") + text
                   + QStringLiteral("' ? "),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Conferma modifica "))
        != vbYes)
        return;
    // The row's key holds the profession ID, so the update finds the record whatever its current
    // description is.
    const qint64 id = ItemKeyId(item);
    const bool updated = Guarded(QStringLiteral("UpdateProfession"), [id, &text] {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("UPDATE tab_profession SET description = ? WHERE professionID = ?"), {text, id});
    });
    // Refilling the list shows the new description in its sorted place.
    if (updated)
        MakeLvwContents();
    else
        MsgBox(QStringLiteral("Impossibile modificare l'elemento"), vbCritical);
}
