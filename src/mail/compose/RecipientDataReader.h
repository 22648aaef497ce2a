// The contact data of a run's recipients, read at each message through one statement prepared for
// the whole run, so that ten thousand messages do not prepare the same query ten thousand times.
// Each read sees the contact as it is at that moment.
#pragma once
#include "mail/compose/MergeFields.h"
#include "platform/Archive.h"
#include "platform/ArchiveStatement.h"

#include <optional>

class RecipientDataReader
{
public:
    // The answers of GetRecipientData: "OK" when the contact was found; the empty text, with
    // data left as it was, when no contact has that id; an archive error shows
    // "Error in GetRecipientData: " and answers the empty text.
    QString Read(qint64 contactId, RecipientData &data);

private:
    void ReadRow(qint64 contactId, RecipientData &data, bool &found);

    std::optional<ArchiveConnection> m_cn;
    std::optional<ArchiveStatement> m_select;
};
