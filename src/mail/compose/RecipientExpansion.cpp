/*
 * Turns the To text into "address|contactID" entries appended to the caller's list. Expand walks
 * the tokens in order: a token with "@" is looked up as a contact, and every token is then tried
 * as the filter token or as a mailing-list name, whose member rows AppendRows converts. The first
 * failure stops the walk and reports its kind and token; entries appended before it stay in the
 * list.
 */
#include "mail/compose/RecipientExpansion.h"

#include "settings/modQuorvantaArchive.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/RecipientEntry.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"

namespace {

// Appends the rows' addresses (trimmed) with their contact ids; rows without an address are
// skipped.
void AppendRows(ArchiveQuery &rows, QStringList &recipients)
{
    while (rows.next()) {
        if (rows.isNull(QStringLiteral("email")))
            continue;
        const QString email = rows.value(QStringLiteral("email")).toString();
        if (email.isEmpty())
            continue;
        // Columns are read by name, so both the filter's statement and the list query must return
        // columns called email and contactID.
        recipients << RecipientEntry::Make(email.trimmed(), rows.value(QStringLiteral("contactID")).toLongLong());
    }
}

} // namespace

QStringList RecipientExpansion::Tokens(const QString &toText)
{
    QString text = toText.trimmed();
    // Only one trailing ";" is dropped: "a@x; b;" gives "a@x" and " b", while ";;" gives two empty
    // tokens.
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text.split(QLatin1Char(';'));
}

bool RecipientExpansion::AddEmailFilter(QStringList &recipients)
{
    try {
        // A missing filter is thrown as an error, so it reaches the same report and false answer
        // as an archive failure.
        if (!gobjViewFilter)
            throw QvError(QStringLiteral("Filtro contatti non disponibile"));
        // The filter's statement text and its bound values come from ContactQuery and are run here
        // as they are.
        const SqlCondition statement = ContactQuery::CurrentFilter(*gobjViewFilter);
        ArchiveConnection cn;
        ArchiveQuery rows(cn, statement.text, statement.values);
        AppendRows(rows, recipients);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("AddEmailFilter"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

bool RecipientExpansion::AddEmailList(const QString &listName, QStringList &recipients)
{
    try {
        ArchiveConnection cn;
        // tab_mailingList.name compares without regard to case (its collation).
        ArchiveQuery rows(cn,
                          QStringLiteral("SELECT tab_mailingList.mailingListID, tab_mailingList.name, tab_contact.contactID, "
                                         "tab_contact.firstName, tab_contact.lastName, tab_contact.email "
                                         " FROM (tab_mailingList INNER JOIN tab_contactMailingList ON "
                                         "tab_mailingList.mailingListID = tab_contactMailingList.mailingListID) "
                                         "INNER JOIN tab_contact ON tab_contactMailingList.contactID = tab_contact.contactID "
                                         " WHERE ( tab_mailingList.name = ?)"),
                          {listName});
        AppendRows(rows, recipients);
        return true;
    } catch (...) {
        ReportError(QStringLiteral("AddEmailList"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

RecipientExpansion::Result RecipientExpansion::Expand(const QString &toText, QStringList &recipients)
{
    for (const QString &token : Tokens(toText)) {
        const QString trimmed = token.trimmed();
        // The "@" test uses the untrimmed token; the lookup and the entry use the trimmed one.
        if (token.contains(QLatin1Char('@'))) {
            const qint64 id = modQuorvanta::GetContactIDFromEmail(trimmed);
            // -1 means no contact has that address, and the whole expansion stops at this token.
            if (id == -1)
                return {Result::UnknownAddress, token};
            recipients << RecipientEntry::Make(trimmed, id);
        }
        // Every token is also looked for as the filter or a list: an address names no list.
        if (trimmed.compare(FilterToken, Qt::CaseInsensitive) == 0) {
            if (!AddEmailFilter(recipients))
                return {Result::FilterFailed, token};
        } else if (!AddEmailList(trimmed, recipients)) {
            return {Result::ListFailed, token};
        }
    }
    // The default Result: kind Ok with an empty token.
    return {};
}
