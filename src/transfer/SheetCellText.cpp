#include "transfer/SheetCellText.h"

#include <cstring>

namespace {

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the text at p (before end) reads as an escape "_xHHHH_".
bool ReadsAsEscape(const char *p, const char *end)
{
    return end - p >= 7 && p[0] == '_' && p[1] == 'x' && IsHex(p[2]) && IsHex(p[3]) && IsHex(p[4]) && IsHex(p[5])
           && p[6] == '_';
}

// The bytes of the character that starts with this byte; a stray byte stands alone.
int CharBytes(uchar c)
{
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

bool NeedsEscape(QByteArrayView utf8)
{
    const char *p = utf8.data();
    const char *const end = p + utf8.size();
    if (std::memchr(p, '\0', size_t(utf8.size())))
        return true;
    while (const char *u = static_cast<const char *>(std::memchr(p, '_', size_t(end - p)))) {
        if (ReadsAsEscape(u, end))
            return true;
        p = u + 1;
    }
    return false;
}

} // namespace

bool SheetCellText::Encode(QByteArrayView utf8, QByteArray &buffer)
{
    buffer.resize(0);
    // The common cell: short enough whatever its characters, nothing to escape.
    if (utf8.size() <= MaxLength && !NeedsEscape(utf8)) {
        buffer.append(utf8.data(), utf8.size());
        return false;
    }
    const char *p = utf8.data();
    const char *const end = p + utf8.size();
    qsizetype units = 0;
    while (p < end) {
        const char *escape = *p == '\0' ? "_x0000_" : ReadsAsEscape(p, end) ? "_x005F_" : nullptr;
        if (escape) {
            if (units + 7 > MaxLength)
                return true;
            buffer.append(escape, 7);
            units += 7;
            ++p;
            continue;
        }
        const qsizetype bytes = qMin<qsizetype>(CharBytes(uchar(*p)), end - p);
        const qsizetype charUnits = bytes == 4 ? 2 : 1;
        if (units + charUnits > MaxLength)
            return true;
        buffer.append(p, bytes);
        units += charUnits;
        p += bytes;
    }
    return false;
}
