// The SMTP client's own Base64 procedures (standard alphabet, "=" fill). The encoders also
// serve the message builder; the decoder reads server challenges (network input).
#pragma once
#include <QByteArray>
#include <QString>

// 76-character lines, each ending with CRLF; the output always ends with CRLF (an empty input
// gives CRLF alone). 57 input bytes fill one line, so 11,400 bytes give exactly 200 lines.
QByteArray EncodeBase64Lines(const QByteArray &bytes);
// Empty for an empty text; otherwise EncodeBase64Lines of the text's bytes as text. Latin-1
// when every character fits, UTF-8 otherwise (SmtpTextBytes).
QString EncodeBase64Text(const QString &text);
// Standard Base64 on one line: no line breaks and no CRLF. The AUTH LOGIN answers go out this
// way (a long user name or password must stay one line), over SmtpTextBytes of the value.
QByteArray EncodeBase64Line(const QByteArray &bytes);
// A text's bytes for the wire: Latin-1 when every character fits, UTF-8 otherwise.
QByteArray SmtpTextBytes(const QString &text);
// Groups of four; "=" ends its group (two bytes when it stands fourth, one when third);
// positions past the end count as "A"; a character outside the alphabet empties the result.
QByteArray DecodeBase64(const QByteArray &text);
