/*
 * Turns a header value that holds RFC 2047 encoded words into text. DecodeEncodedWords finds each
 * "=?", and ReadWord checks and decodes one word with DecodeB or DecodeQ. The bytes of adjacent
 * words in one charset are collected and converted together, so a character split across two words
 * comes out whole. Plain text between words goes through DecodeMailText, and only whitespace
 * between two encoded words is dropped. A "=?" that starts no valid word stays as written.
 */
#include "mail/pop3/engine/EncodedWords.h"

#include "mail/pop3/engine/HexDigit.h"
#include "mail/pop3/engine/MimeCharset.h"

#include <QByteArray>

namespace {

struct Word {
    qsizetype end = 0;    // just past "?="
    QByteArray charset;
    QByteArray bytes;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool DecodeQ(QByteArrayView text, QByteArray &out)
{
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            out += ' ';
        } else if (c == '=') {
            // An '=' needs two hex digits after it: "=4" at the end fails the whole word, while
            // "=41" gives byte 4*16+1 = 65.
            if (i + 2 >= text.size())
                return false;
            const int hi = HexDigitValue(text[i + 1]), lo = HexDigitValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

bool DecodeB(QByteArrayView text, QByteArray &out)
{
    for (char c : text) {
        // Only the Base64 alphabet and padding are allowed, so a blank or any stray character
        // fails the word before decoding.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '+' || c == '/' || c == '=';
        if (!ok)
            return false;
    }
    auto result = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    out = std::move(result.decoded);
    return true;
}

// Reads the word starting at "=?" at position at; false when it is no well-formed word. Each
// scan stops at the first character a word cannot hold, so a value full of "=?" stays linear.
bool ReadWord(QByteArrayView value, qsizetype at, Word &word)
{
    const qsizetype n = value.size();
    const qsizetype charsetStart = at + 2;
    qsizetype q1 = charsetStart;
    while (q1 < n && value[q1] != '?' && value[q1] != '=' && !IsSpace(value[q1]))
        ++q1;
    // For "=?utf-8?Q?caf=C3=A9?=" the charset scan stops at index 7, index 9 is the second '?',
    // and the encoding letter Q sits between them.
    if (q1 == charsetStart || q1 + 2 >= n || value[q1] != '?' || value[q1 + 2] != '?')
        return false;
    const char encoding = value[q1 + 1];
    if (encoding != 'B' && encoding != 'b' && encoding != 'Q' && encoding != 'q')
        return false;
    QByteArrayView charset = value.sliced(charsetStart, q1 - charsetStart);
    const qsizetype textStart = q1 + 3;
    qsizetype close = textStart;
    // The encoded text may hold '=' for Q escapes. It ends at the first '?' or whitespace, and
    // that '?' must be followed by '='.
    while (close < n && value[close] != '?' && !IsSpace(value[close]))
        ++close;
    if (close + 1 >= n || value[close] != '?' || value[close + 1] != '=')
        return false;
    const QByteArrayView text = value.sliced(textStart, close - textStart);
    // RFC 2231 lets a language follow the charset after "*".
    const qsizetype star = charset.indexOf('*');
    if (star >= 0)
        charset = charset.first(star);
    // Lowercased, so "UTF-8" and "utf-8" words count as one charset when their bytes are joined.
    word.charset = charset.toByteArray().toLower();
    word.bytes.clear();
    const bool ok = (encoding == 'B' || encoding == 'b') ? DecodeB(text, word.bytes) : DecodeQ(text, word.bytes);
    // In the example above the word ends at 21, just past "?=" at indices 19 and 20.
    word.end = close + 2;
    return ok;
}

} // namespace

QString DecodeEncodedWords(QByteArrayView value)
{
    qsizetype start = value.indexOf("=?");
    // With no marker, the whole value is plain text in the default conversion.
    if (start < 0)
        return DecodeMailText(value);

    QString out;
    qsizetype plainFrom = 0;      // start of text not yet written
    QByteArray pendingCharset;    // adjacent words of one charset, joined before conversion
    QByteArray pendingBytes;
    bool havePending = false;
    auto flushPending = [&] {
        if (havePending)
            out += DecodeMailText(pendingBytes, pendingCharset);
        havePending = false;
        pendingBytes.clear();
    };

    while (start >= 0) {
        Word word;
        if (!ReadWord(value, start, word)) {
            // A malformed word is kept as plain text. The search resumes two characters on, and
            // plainFrom does not move, so the skipped text is written with the next gap.
            start = value.indexOf("=?", start + 2);
            continue;
        }
        const QByteArrayView between = value.sliced(plainFrom, start - plainFrom);
        bool onlySpace = true;
        for (char c : between)
            onlySpace = onlySpace && IsSpace(c);
        // Whitespace between two encoded words is dropped: "=?utf-8?Q?a?= =?utf-8?Q?b?=" gives
        // "ab". Any other gap first flushes the pending words and is then written as plain text.
        if (!(havePending && onlySpace)) {
            flushPending();
            out += DecodeMailText(between);
        }
        // A different charset ends the pending run, so each run is converted with its own charset.
        if (havePending && word.charset != pendingCharset)
            flushPending();
        pendingCharset = word.charset;
        pendingBytes += word.bytes;
        havePending = true;
        plainFrom = word.end;
        start = value.indexOf("=?", plainFrom);
    }
    flushPending();
    // Text after the last word is written as plain text.
    out += DecodeMailText(value.sliced(plainFrom));
    return out;
}
