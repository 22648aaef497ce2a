// The name an attachment file gets, whatever the sender wrote: only its last component
// (split on "/" and "\"), control characters removed, "|" (the attachment list's separator)
// made "_", trailing blanks and dots dropped,
// "allegato" for an empty name, "." and ".."; with the "(n)" prefix of a name clash it stays
// within 255 bytes of UTF-8, shortened before its extension.
#pragma once
#include <QString>

namespace AttachmentFileName {

constexpr int kMaxBytes = 255;

// The safe name for clash number 0 (no prefix) or n ("(n)" + name).
QString Numbered(const QString &name, int number);
// Whether a name obeys the rule above (what the fuzzer checks of every name written).
bool IsSafe(const QString &name);

} // namespace AttachmentFileName
