// RFC 2047 encoded words in a received header value: "=?charset?B?...?=" and "=?charset?Q?...?="
// decoded, the blanks between two adjacent words dropped and adjacent words of one charset
// joined before conversion (a character may be split between them). A malformed word stays as
// written; the text around the words is read as DecodeMailText reads unlabelled bytes.
#pragma once
#include <QByteArrayView>
#include <QString>

QString DecodeEncodedWords(QByteArrayView value);
