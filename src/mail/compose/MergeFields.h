// The five merge fields of a personalised message ("%EMAIL%", "%NOME%", "%COGNOME%",
// "%RAGIONESOCIALE%", "%TITOLO%", any letter case) and the contact data that fills them.
#pragma once
#include <QString>
#include <QtGlobal>

struct RecipientData
{
    QString firstName, lastName, company, title;
};

namespace MergeFields {

// Every field replaced in one pass, so a value that itself reads "%NOME%" stays as it is. In
// an HTML body the values are escaped, so a name never becomes markup.
QString Apply(const QString &body, const QString &address, const RecipientData &data, bool html);
// Whether the body holds any of the five fields.
bool Contains(const QString &body);

} // namespace MergeFields

// Reads the contact's names, company and title (Null reads as empty). "OK" when the contact
// was found; the empty text, with data left as it was, when no contact has that id. An archive
// error shows "Error in GetRecipientData: " and answers the empty text.
QString GetRecipientData(qint64 contactId, RecipientData &data);
