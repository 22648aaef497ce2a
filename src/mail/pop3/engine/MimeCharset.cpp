/*
 * Turns received bytes into text. Pure ASCII is read directly. A declared charset that
 * QStringDecoder knows goes through that decoder, with Latin-1 labels read as Windows-1252. A
 * missing, ASCII, UTF-8 or unknown label goes through Fallback, which tries strict UTF-8, then
 * Windows-1252, then Latin-1.
 */
#include "mail/pop3/engine/MimeCharset.h"

#include <QStringDecoder>

namespace {

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

QString Fallback(QByteArrayView bytes)
{
    // Stateless, so each call decodes only these bytes and hasError speaks for this input alone; a
    // lone 0xE9 byte, for instance, is invalid UTF-8 and moves on to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252", QStringDecoder::Flag::Stateless);
    if (windows.isValid())
        return windows(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

QString DecodeMailText(QByteArrayView bytes, QByteArrayView charset)
{
    // Bytes all below 0x80 are read as ASCII whatever the label says, and no decoder is built.
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    const QByteArray name = charset.trimmed().toByteArray().toLower();
    // UTF-8 labels also go through Fallback, so 8-bit text wrongly labelled UTF-8 still comes out
    // as Windows-1252.
    if (name.isEmpty() || name == "us-ascii" || name == "utf-8" || name == "utf8")
        return Fallback(bytes);
    // Mail labelled Latin-1 is written in Windows-1252 more often than not; the two differ
    // only where Latin-1 has control characters.
    const bool latin1 = name == "iso-8859-1" || name == "latin1" || name == "iso_8859-1";
    QStringDecoder decoder(latin1 ? "windows-1252" : name.constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return Fallback(bytes);
    return decoder(bytes);
}
