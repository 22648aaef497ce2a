// What the recipients picker writes into the composer's To field: the tokens the send command
// understands (the current filter, a mailing list by name, one archived address), appended one
// after the other, and the mailing lists it offers.
#pragma once
#include <QList>
#include <QString>

namespace RecipientPicking {

// The token that stands for every contact of the current filter.
inline const QString FilterToken = QStringLiteral("FiltroContatti");

// The field after appending token: the token alone when the field holds only blanks (the filter
// token keeps those blanks before it), else the field, "; " and the token. Repeats are allowed.
QString Append(const QString &field, const QString &token);

struct MailingList {
    qint64 mailingListID = 0;
    QString name;
};

// Every mailing list, by name.
QList<MailingList> MailingLists();

} // namespace RecipientPicking
