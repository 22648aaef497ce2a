/*
 * Lists the contact sources through LookupListWindow, whose constructor arguments give the
 * window's name, captions, column titles, query, key suffix, tag and delete message. The overrides
 * supply the edit card, the check before a delete and the delete itself. Loading disables the
 * options window and unloading enables it again. A source is deleted only after a count finds no
 * contact naming it, and the delete statement repeats that condition.
 */
#include "contacts/ui/frmContactSource.h"

#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/ui/frmContactSourceEdit.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"

#include <QTreeWidgetItem>

frmContactSource::frmContactSource()
    : LookupListWindow({QStringLiteral("frmContactSource"), QStringLiteral("Fonte contatti"), QStringLiteral("nome"),
                        QStringLiteral("descrizione"),
                        QStringLiteral("SELECT contactSourceID, name, description FROM tab_contactSource"),
                        QStringLiteral(" ContactSourceID"), QStringLiteral("ContactSource"),
                        QStringLiteral("Impossibile cancellare la fonte contatti"), QSize(7600, 4200)})
{
}

void frmContactSource::Form_Load()
{
    // The options window is disabled before the base load fills the list.
    modCommon::SetTopMostWindow(this, true);
    setOptionsEnabled(false);
    LookupListWindow::Form_Load();
}

void frmContactSource::Form_Unload()
{
    setOptionsEnabled(true);
}

void frmContactSource::setOptionsEnabled(bool enabled)
{
    if (Form *options = Forms::find(QStringLiteral("frmOptions")))
        options->setEnabled(enabled);
}

void frmContactSource::ShowCard(bool editing, qint64 id)
{
    LookupRecordCard::OpenModal<frmContactSourceEdit>(editing, id);
}

bool frmContactSource::MayDelete(QTreeWidgetItem *item)
{
    // Contacts whose source is gone would drop out of every list built on the filter's join, so
    // a source still in use is refused before anything is asked.
    qint64 contacts = 0;
    // If counting fails, the delete is refused.
    if (!Guarded(QStringLiteral("cmdDelete_Click"), [&] { contacts = ContactsOfSource(ItemKeyId(item)); }))
        return false;
    if (contacts == 0)
        return true;
    // The message follows the count, e.g. 1 gives "1 contatto." and "questo contatto", 3 gives "3
    // contatti." and "questi contatti".
    const bool one = contacts == 1;
    MsgBox(QStringLiteral("Impossibile cancellare la fonte '") + item->text(0) + QStringLiteral("': è indicata da ")
               + QString::number(contacts) + (one ? QStringLiteral(" contatto.") : QStringLiteral(" contatti."))
               + QStringLiteral("\r\nAssegnare un'altra fonte a ")
               + (one ? QStringLiteral("questo contatto") : QStringLiteral("questi contatti"))
               + QStringLiteral(" prima di cancellarla."),
           vbExclamation, QString(), this);
    return false;
}

qint64 frmContactSource::ContactsOfSource(qint64 id)
{
    ArchiveConnection cn;
    ArchiveQuery used(cn, QStringLiteral("SELECT COUNT(*) FROM tab_contact WHERE contactSourceID = ?"), {id});
    // A query that returns no row counts as 0.
    return used.next() ? used.value(0).toLongLong() : 0;
}

bool frmContactSource::DeleteContactSource(qint64 id)
{
    return Guarded(QStringLiteral("DeleteContactSource"), [id] {
        ArchiveConnection cn;
        // Never a source that a contact names, whatever happened since the check.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactSource WHERE contactSourceID = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM tab_contact WHERE contactSourceID = ?)"),
                    {id, id});
    });
}
