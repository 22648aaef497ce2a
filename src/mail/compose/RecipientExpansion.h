// The composer's To field turned into recipient entries. The field is split at every ";" (one
// ";" at its end is dropped first); each token is a contact's address (it holds "@"), the
// current contact filter ("FiltroContatti", any letter case) or a mailing list's name (any
// letter case). Entries keep the order of the tokens and are not de-duplicated. Every value
// reaches the archive bound, so an apostrophe in an address or a list name is plain data.
#pragma once
#include <QString>
#include <QStringList>

namespace RecipientExpansion {

inline const QString FilterToken = QStringLiteral("FiltroContatti");

// The tokens of a To text, untrimmed; empty tokens stay (they match nothing).
QStringList Tokens(const QString &toText);

// One entry per contact of the current filter (gobjViewFilter) that has an address, in the
// order the filter's statement returns them. False after an archive error (its box shown).
bool AddEmailFilter(QStringList &recipients);
// One entry per member with an address of the list of that name; a name of no list adds
// nothing and is no error. False after an archive error (its box shown).
bool AddEmailList(const QString &listName, QStringList &recipients);

struct Result
{
    enum Kind { Ok, UnknownAddress, FilterFailed, ListFailed };
    Kind kind = Ok;
    QString token;   // the token that stopped the expansion, as split
};

// Appends the entries of every token in order; stops at the first token that fails. A typed
// address must belong to a contact (looked up trimmed); the entry holds it trimmed.
Result Expand(const QString &toText, QStringList &recipients);

} // namespace RecipientExpansion
