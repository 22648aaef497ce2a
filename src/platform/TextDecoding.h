// Text files written by other programs (settings files, import files): one rule for their
// encoding. A UTF-8 byte-order mark is dropped; a UTF-16 mark is honoured; otherwise the whole
// file is UTF-8 when it is valid UTF-8, else Windows-1252 (what Windows editors save).
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace TextDecoding {

enum class Source { Utf8, Utf16, Windows1252 };

// The file's text.
QString Decode(QByteArrayView bytes, Source *source = nullptr);
// The same text as UTF-8 without a byte-order mark. A valid UTF-8 file comes back as it is,
// without a copy of its bytes.
QByteArray ToUtf8(const QByteArray &bytes, Source *source = nullptr);
bool IsValidUtf8(QByteArrayView bytes);
// Text that is UTF-8 already (a cell, a stored value), every character kept: a byte-order mark
// that starts it is a character of the text, which QString::fromUtf8 would drop.
QString FromUtf8Text(QByteArrayView utf8);

} // namespace TextDecoding
