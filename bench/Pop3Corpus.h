// Received messages for the parser benchmark, from a seed: single-part plain and HTML texts,
// alternatives, mixed messages with Base64 and quoted-printable attachments, related ones with
// inline pictures, nested mixed/related/alternative trees and embedded messages; subjects and
// names encoded in several charsets; CR LF line ends. Most are a few KB, some hundreds of KB
// and a few up to 5 MB, as a mailbox holds them.
#pragma once
#include "support/Random.h"

#include <QByteArray>
#include <QList>

namespace Pop3Corpus {

class Generator
{
public:
    explicit Generator(std::uint32_t seed) : m_random(seed) {}

    // One message of the corpus's mix.
    QByteArray next();
    // A mixed message of a short text and attachments making about totalBytes in all.
    QByteArray large(qsizetype totalBytes);

private:
    QByteArray randomBytes(qsizetype size);
    QByteArray words(qsizetype size);
    QByteArray subject();
    QByteArray headers(const QByteArray &contentType);
    QByteArray plainPart();
    QByteArray htmlSource(qsizetype size);
    QByteArray htmlPart();
    QByteArray alternative();
    QByteArray attachment(qsizetype size);
    QByteArray textAttachment(qsizetype size);
    QByteArray boundary();
    qsizetype pickSize();

    Random m_random;
    int m_count = 0;
};

QList<QByteArray> Make(int count, std::uint32_t seed);

} // namespace Pop3Corpus
