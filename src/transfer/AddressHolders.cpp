/*
 * Reads each contact whose e-mail equals the given address, joined to its contact source, and
 * makes one Holder per row in the order the query answers.
 */
#include "transfer/AddressHolders.h"

#include "platform/ArchiveQuery.h"

QList<AddressHolders::Holder> AddressHolders::Read(const QString &address)
{
    QList<Holder> holders;
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT tab_contact.contactID, tab_contact.firstName, tab_contact.lastName, "
                                  "tab_contact.company, tab_contact.email, tab_contactSource.name  as contactSource"
                                  " FROM tab_contactSource INNER JOIN tab_contact ON tab_contactSource.contactSourceID = "
                                  "tab_contact.contactSourceID "
                                  " WHERE tab_contact.email = ? "),
                   {address});
    while (q.next()) {
        // Column 2 is lastName and column 1 firstName, swapped to follow the field order of
        // Holder.
        holders.append({q.value(0).toLongLong(), q.value(2).toString(), q.value(1).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString()});
    }
    return holders;
}
