// The working archive as every section sees it: its path and the options it keeps in tab_option,
// and the look-up of a contact by address.
#pragma once
#include <QString>
#include <QtGlobal>

extern QString gstrDbPath;            // absolute path of the open archive; empty when none
extern QString gstrConnectionString;  // set and cleared with gstrDbPath; only tested for emptiness
extern qint32 glngMaxPersonalFields;

namespace modQuorvanta {

// Sets the two path globals for an archive path (empty: no archive).
void SetArchiveGlobals(const QString &path);

// A failure of the archive is shown; then the numbers answer -1 and ReadExtraFields the empty
// text. GetMaxPersonalFields answers -1 for a missing row and 0 for a Null value.
qint32 GetMaxPersonalFields();
QString ReadExtraFields();
qint64 GetContactIDFromEmail(const QString &address);

} // namespace modQuorvanta
