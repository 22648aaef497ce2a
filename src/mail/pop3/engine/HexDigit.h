// The value of one hexadecimal digit in either letter case, -1 for any other character: the
// "=XX" of quoted-printable and Q words and the "%XX" of RFC 2231 values.
#pragma once

inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
