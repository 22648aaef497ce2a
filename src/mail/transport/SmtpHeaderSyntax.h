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

// Longest line RFC 5322 allows, and the length folding keeps to where the blanks allow.
constexpr qsizetype MaxLineLength = 998;
constexpr qsizetype FoldLength = 78;
// The longest field name that carries header words, "Disposition-Notification-To: ".
constexpr qsizetype LongestFieldName = 29;
// One header field (name, ":", value; it may hold folds already) folded at blanks: a line
// ends before the last blank that keeps it within FoldLength, or before the first blank after
// that when none does. A fold only puts CRLF before a blank that follows a word of the value
// and comes before more, so removing every CRLF gives the field back unchanged (RFC 5322
// 2.2.3) and the value never starts on a line of its own.
QString FoldHeaderField(const QString &field);
// The longest piece between two places where FoldHeaderField may fold: the shortest line
// the text can be cut to.
qsizetype LongestUnfoldable(QStringView text);

} // namespace SmtpHeaderSyntax
