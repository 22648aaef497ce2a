// The SMTP client's own Base64 procedures (standard alphabet, "=" fill). The encoders also
// serve the message builder; the decoder reads server challenges (network input).
#pragma once
#include <QByteArray>
#include <QString>

// 76-character lines, each ending with CRLF; the output always ends with CRLF.
QByteArray EncodeBase64Lines(const QByteArray &bytes);
// Empty for an empty text; otherwise EncodeBase64Lines of the text's bytes as text. Latin-1
// when every character fits, UTF-8 otherwise.
QString EncodeBase64Text(const QString &text);
// Groups of four; "=" ends its group; a character outside the alphabet empties the result.
QByteArray DecodeBase64(const QByteArray &text);
