// Small pieces of header syntax shared by the message-text builders.
#pragma once
#include <QString>
#include <QStringView>

namespace SmtpHeaderSyntax {

// True when every character of the text has a Latin-1 code.
bool FitsLatin1(QStringView text);
// CR and LF become blanks, so a value can never start a header line of its own.
QString OneLine(const QString &text);
// The text between double quotes, with '"' and "\" escaped by "\" (a quoted string).
QString Quoted(const QString &text);
// Octets of one UTF-16 unit in UTF-8: a surrogate of a pair counts half of its four octets;
// a lone surrogate counts as the three of its replacement character.
int Utf8Octets(QStringView text, qsizetype i);

} // namespace SmtpHeaderSyntax
