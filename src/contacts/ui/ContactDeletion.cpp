/*
 * Deletes a batch of contacts and their dependent rows inside one archive transaction. The whole
 * id list is bound as a single value through IdListValue and IdListIn. The returned count comes
 * only from the tab_contact delete.
 */
#include "contacts/ui/ContactDeletion.h"

#include "contacts/store/cContactAlarm.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/IdList.h"

qint64 ContactDeletion::DeleteContacts(const QList<qint64> &contactIds)
{
    // An empty list returns before any connection or transaction is opened.
    if (contactIds.isEmpty())
        return 0;
    static const char *const satellites[] = {"tab_contactProducts", "tab_contactPersonalField", "tab_contactTask",
                                             "tab_contactMailingList"};
    const QVariantList ids = {IdListValue(contactIds)};
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    const qint64 deleted =
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contact WHERE contactID ") + IdListIn(), ids);
    for (const char *table : satellites) {
        ArchiveExec(cn, QStringLiteral("DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE contactID ")
                            + IdListIn(),
                    ids);
    }
    // Reminders are removed through cContactAlarm, not with the plain DELETE loop above.
    cContactAlarm::DeleteForContacts(cn, contactIds);
    // Any throw above skips this commit.
    tx.commit();
    return deleted;
}
