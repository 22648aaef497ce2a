// Loading a delimited text file into the grid. Rows end at CR LF or a lone LF, and a final line
// break adds no row. A field that starts with a quote is read as RFC 4180 quotes it ("" is one
// quote; separators and line breaks inside are data); a quote never closed is an ordinary
// character.
//
// A UTF-8 file is read a piece at a time and its cells go straight into the grid's buffer, so
// that loading costs about what reading the file costs, however long its fields: the file's
// bytes are never held whole beside the grid. A file in another encoding is read whole and
// converted first.
#include "transfer/SpreadModel.h"

#include "platform/QvError.h"
#include "platform/TextDecoding.h"
#include "transfer/SpreadRowCoding.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstring>
#include <numeric>

namespace {

using namespace SpreadRowCoding;

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// A count or a length written in the one byte kept for it before what it counts, widened when
// it does not fit there.
void PutLengthAt(QByteArray &out, qint64 at, quint64 length)
{
    if (length < 0x80) {
        out[at] = char(length);
        return;
    }
    QByteArray coded;
    PutLength(coded, length);
    out.replace(at, 1, coded);
}

// The rows of a text given piece by piece, written into a buffer as the grid keeps them.
class Parser
{
public:
    Parser(char separator, qint64 expected) : m_sep(separator)
    {
        text.reserve(qsizetype(expected + expected / 8 + 64));
    }

    // The next piece of the text.
    void feed(const char *p, qsizetype size)
    {
        const char *const begin = p;
        const char *const end = p + size;
        m_lineEnd = nullptr;
        while (p < end) {
            switch (m_state) {
            case State::RowStart:
                beginRow();
                m_state = State::FieldStart;
                break;
            case State::FieldStart:
                beginCell();
                if (*p == '"' && m_offset + (p - begin) != m_literalQuoteAt) {
                    m_quoteAt = m_offset + (p - begin);
                    ++p;
                    m_state = State::Quoted;
                } else {
                    startPlain();
                }
                break;
            case State::Plain:
                p = plain(p, end);
                break;
            case State::Quoted: {
                const char *quote = static_cast<const char *>(memchr(p, '"', size_t(end - p)));
                const char *stop = quote ? quote : end;
                text.append(p, stop - p);
                p = stop;
                if (quote) {
                    ++p;
                    m_state = State::QuoteSeen;
                }
                break;
            }
            case State::QuoteSeen:
                // A second quote is one quote of the text; anything else closes the quotes, and
                // what follows up to the separator belongs to the field as written.
                if (*p == '"') {
                    text.append('"');
                    ++p;
                    m_state = State::Quoted;
                } else {
                    startPlain();
                }
                break;
            }
        }
        m_offset += size;
    }

    // The end of the text. False when a quote opened a field and was never closed: the text is
    // then to be given again from resumeAt(), where that quote is an ordinary character.
    bool finish()
    {
        switch (m_state) {
        case State::RowStart:
            return true;
        case State::FieldStart:   // a separator ended the text: one more, empty, cell
            beginCell();
            break;
        case State::Plain:
        case State::QuoteSeen:
            break;
        case State::Quoted:
            text.truncate(m_cellAt);
            --m_count;
            m_literalQuoteAt = m_quoteAt;
            m_offset = m_quoteAt;
            m_state = State::FieldStart;
            return false;
        }
        endCell();
        endRow();
        m_state = State::RowStart;
        return true;
    }
    qint64 resumeAt() const { return m_quoteAt; }

    QByteArray text;
    std::vector<qint64> rows;
    int widest = 0;

private:
    enum class State { RowStart, FieldStart, Plain, Quoted, QuoteSeen };

    void startPlain()
    {
        m_plainFrom = text.size();
        m_state = State::Plain;
    }

    // Unquoted text up to the separator or the line end.
    const char *plain(const char *p, const char *end)
    {
        if (!m_lineEnd || m_lineEnd < p) {
            m_lineEnd = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
            if (!m_lineEnd)
                m_lineEnd = end;
        }
        const char *separator = static_cast<const char *>(memchr(p, m_sep, size_t(m_lineEnd - p)));
        const char *stop = separator ? separator : m_lineEnd;
        text.append(p, stop - p);
        if (stop == end)
            return end;
        if (*stop == '\n') {
            // The CR of a CR LF, when it is not inside the quotes.
            if (text.size() > m_plainFrom && text.back() == '\r')
                text.chop(1);
            endCell();
            endRow();
            m_state = State::RowStart;
        } else {
            endCell();
            m_state = State::FieldStart;
        }
        return stop + 1;
    }

    void beginRow()
    {
        if (rows.size() >= size_t(INT_MAX))
            throw QvError(QStringLiteral("il file contiene troppe righe."));
        m_rowAt = text.size();
        rows.push_back(m_rowAt);
        text.append('\0');
        m_count = 0;
    }
    void endRow()
    {
        PutLengthAt(text, m_rowAt, m_count);
        if (m_count > quint64(widest))
            widest = m_count > quint64(INT_MAX) ? INT_MAX : int(m_count);
    }
    void beginCell()
    {
        m_cellAt = text.size();
        text.append('\0');
        ++m_count;
    }
    void endCell() { PutLengthAt(text, m_cellAt, quint64(text.size() - m_cellAt - 1)); }

    const char m_sep;
    State m_state = State::RowStart;
    qint64 m_literalQuoteAt = -1;   // a quote found never closed, read again as a character
    qint64 m_offset = 0;            // where the piece in hand starts in the text
    qint64 m_quoteAt = 0;           // where the quote of the quoted field in hand stands
    qint64 m_rowAt = 0;
    qint64 m_cellAt = 0;
    qint64 m_plainFrom = 0;         // where the cell's unquoted text starts in the buffer
    quint64 m_count = 0;            // cells of the row in hand
    const char *m_lineEnd = nullptr;   // the next line end in the piece, or its end
};

// How many bytes at the end of the n bytes start a character that they do not hold whole.
qsizetype CutCharacter(const char *p, qsizetype n)
{
    for (qsizetype back = 1; back <= 4 && back <= n; ++back) {
        const uchar c = uchar(p[n - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

QvError ReadError(const QFile &file)
{
    return QvError(QStringLiteral("impossibile leggere il file ") + file.fileName() + QStringLiteral(" (") +
                   file.errorString() + QLatin1Char(')'));
}

// Gives the parser the file from the offset to its end, in pieces that end between two
// characters; false, having given part of it, when the bytes are not UTF-8.
bool FeedFile(QFile &file, qint64 from, Parser &parser, qsizetype pieceBytes)
{
    if (!file.seek(from))
        throw ReadError(file);
    QByteArray piece(pieceBytes + 4, Qt::Uninitialized);
    qsizetype kept = 0;   // the start of a character that the last piece cut
    for (;;) {
        const qint64 got = file.read(piece.data() + kept, pieceBytes);
        if (got < 0)
            throw ReadError(file);
        if (got == 0)
            return kept == 0;
        const qsizetype held = kept + qsizetype(got);
        kept = CutCharacter(piece.constData(), held);
        const QByteArrayView whole(piece.constData(), held - kept);
        if (!TextDecoding::IsValidUtf8(whole))
            return false;
        parser.feed(whole.data(), whole.size());
        memmove(piece.data(), piece.constData() + whole.size(), size_t(kept));
    }
}

} // namespace

void SpreadModel::LoadText(const QByteArray &bytes, char separator)
{
    const QByteArray src = TextDecoding::ToUtf8(bytes);
    Parser parser(separator, src.size());
    parser.feed(src.constData(), src.size());
    while (!parser.finish())
        parser.feed(src.constData() + parser.resumeAt(), src.size() - qsizetype(parser.resumeAt()));
    adoptRows(parser.text, parser.rows, parser.widest);
}

void SpreadModel::LoadTextFile(const QString &fileName, char separator, qsizetype pieceBytes)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        throw QvError(QStringLiteral("il percorso indica una cartella, non un file: ") + fileName);
    QFile file(fileName);
    if (!info.exists())
        throw QvError(QStringLiteral("file non trovato: ") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ReadError(file);
    char head[3];
    const qint64 got = file.read(head, sizeof head);
    if (got < 0)
        throw ReadError(file);
    // A UTF-16 file, whose mark is no UTF-8, is read whole below.
    const qint64 start = QByteArrayView(head, got) == Utf8Bom ? Utf8Bom.size() : 0;
    {
        // Scoped so a failed attempt frees its buffer before the file is read whole.
        Parser parser(separator, file.size());
        bool utf8 = FeedFile(file, start, parser, pieceBytes);
        while (utf8 && !parser.finish())
            utf8 = FeedFile(file, start + parser.resumeAt(), parser, pieceBytes);
        if (utf8) {
            adoptRows(parser.text, parser.rows, parser.widest);
            return;
        }
    }
    if (!file.seek(0))
        throw ReadError(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ReadError(file);
    LoadText(bytes, separator);
}

void SpreadModel::adoptRows(QByteArray &text, std::vector<qint64> &rows, int widest)
{
    text.squeeze();
    rows.shrink_to_fit();
    beginResetModel();
    m_text = std::move(text);
    m_rows = std::move(rows);
    m_waste = 0;
    m_columns.resize(size_t(widest));
    std::iota(m_columns.begin(), m_columns.end(), 0);
    m_headers.assign(size_t(widest), Header());
    endResetModel();
}
