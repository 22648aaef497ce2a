// Base64 codec used by the POP3 mailbox to decode received attachments: Encode/Decode convert
// whole byte arrays, Span/UnSpan cut encoded text into lines and join them again.
// Decode reads network input: every offset is checked before it is read.
#pragma once
#include <QByteArray>
#include <QString>

class cBase64
{
public:
    cBase64();
    void Encode(const QByteArray &bIn, QByteArray &bOut) const;
    // Shows "Error in Decode: " on malformed input (a part before the padding that is not
    // whole groups of four, a padded input shorter than four characters); bOut keeps what was
    // decoded, the rest zero. Characters outside the alphabet count as "A".
    void Decode(const QByteArray &bIn, QByteArray &bOut) const;
    // Lines of 76 characters minus the break's length, each followed by the break. A break of
    // 76 characters or more leaves no room for a line: "Error in Span: ", bOut unchanged.
    void Span(const QByteArray &bIn, QByteArray &bOut,
              const QString &sBreak = QStringLiteral("\r\n")) const;
    // Drops every CR LF pair; a lone CR or LF stays.
    void UnSpan(const QByteArray &bIn, QByteArray &bOut) const;

    // The decoding itself, without any box: the failure's description, empty when none.
    QString DecodeBytes(const QByteArray &bIn, QByteArray &bOut) const;

private:
    unsigned char m_encode[65];
    unsigned char m_decode[256];
};
