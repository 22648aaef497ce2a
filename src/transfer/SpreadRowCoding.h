// How the spreadsheet grid stores a row: its cell count, then each cell's length and UTF-8
// bytes, counts and lengths written seven bits to a byte (a short cell costs one byte more).
#pragma once
#include <QByteArray>

namespace SpreadRowCoding {

inline void PutLength(QByteArray &out, quint64 v)
{
    while (v >= 0x80) {
        out.append(char(v | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

inline quint64 GetLength(const char *&p)
{
    quint64 v = 0;
    int shift = 0;
    unsigned char c;
    do {
        c = static_cast<unsigned char>(*p++);
        v |= quint64(c & 0x7F) << shift;
        shift += 7;
    } while (c & 0x80);
    return v;
}

} // namespace SpreadRowCoding
