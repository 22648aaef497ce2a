/*
 * Supplies the shared list editor with the table, SQL and messages for the predefined contact
 * titles; the editor does the filling, inserting and deleting.
 */
#include "contacts/ui/frmOptionsContactTitle.h"

namespace {

LookupListEditor::Table Titles()
{
    // The fill query returns the ID first and the title second, sorted without regard to case.
    // Insert adds by title text and delete removes by that ID.
    LookupListEditor::Table t;
    t.form = QStringLiteral("frmOptionsContactTitle");
    t.caption = QStringLiteral("Titoli predefiniti ");
    t.column = QStringLiteral("Titolo");
    t.emptyWarning = QStringLiteral("Attenzione: nessun titolo definito");
    t.textBox = QStringLiteral("txtTitle");
    t.emptyTextWarning = QStringLiteral("Digitare un titolo");
    t.fillSql = QStringLiteral("SELECT contactTitleID, title FROM tab_contactTitle ORDER BY title COLLATE NOCASE");
    t.insertSql = QStringLiteral("INSERT INTO tab_contactTitle (title) VALUES (?)");
    t.deleteSql = QStringLiteral("DELETE FROM tab_contactTitle WHERE contactTitleID = ?");
    t.addName = QStringLiteral("AddTitle");
    t.deleteName = QStringLiteral("DeleteTitle");
    return t;
}

} // namespace

frmOptionsContactTitle::frmOptionsContactTitle()
    : LookupListEditor(Titles())
{
}
