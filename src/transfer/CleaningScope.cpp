#include "transfer/CleaningScope.h"

#include "common/ui/modCommonWindows.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ui/Forms.h"

const QString CleaningScope::AllWithAddress =
    QStringLiteral("SELECT contactID, email FROM tab_contact WHERE email <> '' ORDER BY email");

QList<qint64> CleaningScope::SelectedContacts()
{
    // Reading the selection of a list that is not open would open it with nothing selected.
    if (!modCommon::IsFormLoaded(QStringLiteral("frmContactList")))
        return {};
    return Forms::get<frmContactList>()->SelectedContactIDs();
}

SqlCondition CleaningScope::PairsQuery(Scope scope, const QList<qint64> &selectedIds)
{
    if (scope == Scope::All)
        return {AllWithAddress, {}};
    const SqlCondition contacts = scope == Scope::Selected ? ContactQuery::Selected(*gobjViewFilter, selectedIds)
                                                           : ContactQuery::CurrentFilter(*gobjViewFilter);
    // Only the two columns leave the contact list's statement; its rows and order stay.
    SqlCondition pairs{QStringLiteral("SELECT contactID, email FROM ("), {}};
    pairs.append(contacts);
    pairs.append(QStringLiteral(")"));
    return pairs;
}
