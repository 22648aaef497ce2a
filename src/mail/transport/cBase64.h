// Base64 codec used by the POP3 mailbox to decode received attachments: Encode/Decode convert
// whole byte arrays, Span/UnSpan cut encoded text into lines and join them again.
#pragma once
#include <QByteArray>
#include <QString>

class cBase64
{
public:
    cBase64();
    void Encode(const QByteArray &bIn, QByteArray &bOut) const;
    // Shows "Error in Decode: " on malformed input; bOut keeps what was decoded, the rest zero.
    void Decode(const QByteArray &bIn, QByteArray &bOut) const;
    void Span(const QByteArray &bIn, QByteArray &bOut,
              const QString &sBreak = QStringLiteral("\r\n")) const;
    void UnSpan(const QByteArray &bIn, QByteArray &bOut) const;

private:
    unsigned char m_encode[65];
    unsigned char m_decode[256];
};
