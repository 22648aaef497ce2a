// Loading a delimited text file into the grid. Rows end at CR LF or a lone LF, and a final line
// break adds no row. A field that starts with a quote is read as RFC 4180 quotes it ("" is one
// quote; separators and line breaks inside are data); a quote never closed is an ordinary
// character. The cells are copied as UTF-8 straight into the grid's buffer.
#include "transfer/SpreadModel.h"

#include "platform/QvError.h"
#include "transfer/SpreadRowCoding.h"
#include "platform/TextDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstring>
#include <numeric>

namespace {

using namespace SpreadRowCoding;

inline void PutCell(QByteArray &out, const char *from, qsizetype size)
{
    PutLength(out, quint64(size));
    out.append(from, size);
}

// The row's cell count goes before its cells, in the one byte kept for it when it fits.
void PutCount(QByteArray &out, qint64 rowStart, quint64 count)
{
    if (count < 0x80) {
        out[rowStart] = char(count);
        return;
    }
    QByteArray length;
    PutLength(length, count);
    out.replace(rowStart, 1, length);
}

class Parser
{
public:
    Parser(const QByteArray &src, char separator) : m_p(src.constData()), m_end(m_p + src.size()), m_sep(separator) {}

    void run(QByteArray &text, std::vector<qint64> &rows, int &widest)
    {
        while (m_p < m_end) {
            const qint64 rowStart = text.size();
            if (rows.size() >= size_t(INT_MAX))
                throw QvError(QStringLiteral("il file contiene troppe righe."));
            rows.push_back(rowStart);
            text.append('\0');
            quint64 count = 0;
            bool more = true;
            while (more) {
                more = field(text);
                ++count;
            }
            PutCount(text, rowStart, count);
            if (count > quint64(widest))
                widest = count > quint64(INT_MAX) ? INT_MAX : int(count);
        }
    }

private:
    // Reads one field and what ends it; true when another field of the same row follows.
    bool field(QByteArray &text)
    {
        if (m_p < m_end && *m_p == '"' && quoted(text))
            return ending();
        const char *stop = scan(m_p);
        const char *last = stop;
        if (stop < m_end && *stop == '\n' && last > m_p && last[-1] == '\r')
            --last;
        PutCell(text, m_p, last - m_p);
        m_p = stop;
        return ending();
    }

    // The separator or the line end at m_p: steps over it.
    bool ending()
    {
        if (m_p >= m_end)
            return false;
        const char c = *m_p++;
        return c == m_sep;
    }

    const char *scan(const char *from) const
    {
        const char *p = from;
        while (p < m_end && *p != m_sep && *p != '\n')
            ++p;
        return p;
    }

    // A quoted field; false, with nothing read, when its quote is never closed.
    bool quoted(QByteArray &text)
    {
        m_field.clear();
        const char *p = m_p + 1;
        for (;;) {
            const char *quote = static_cast<const char *>(memchr(p, '"', size_t(m_end - p)));
            if (!quote)
                return false;
            m_field.append(p, quote - p);
            if (quote + 1 < m_end && quote[1] == '"') {
                m_field.append('"');
                p = quote + 2;
                continue;
            }
            p = quote + 1;
            break;
        }
        // Anything between the closing quote and the separator belongs to the field as written.
        const char *stop = scan(p);
        const char *last = stop;
        if (stop < m_end && *stop == '\n' && last > p && last[-1] == '\r')
            --last;
        m_field.append(p, last - p);
        PutCell(text, m_field.constData(), m_field.size());
        m_p = stop;
        return true;
    }

    const char *m_p;
    const char *m_end;
    const char m_sep;
    QByteArray m_field;
};

} // namespace

void SpreadModel::LoadText(const QByteArray &bytes, char separator)
{
    const QByteArray src = TextDecoding::ToUtf8(bytes);
    QByteArray text;
    text.reserve(src.size() + src.size() / 8 + 64);
    std::vector<qint64> rowOffsets;
    int widest = 0;
    Parser(src, separator).run(text, rowOffsets, widest);
    text.squeeze();
    rowOffsets.shrink_to_fit();

    beginResetModel();
    m_text = std::move(text);
    m_rows = std::move(rowOffsets);
    m_waste = 0;
    m_columns.resize(size_t(widest));
    std::iota(m_columns.begin(), m_columns.end(), 0);
    m_headers.assign(size_t(widest), Header());
    endResetModel();
}

void SpreadModel::LoadTextFile(const QString &fileName, char separator)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        throw QvError(QStringLiteral("il percorso indica una cartella, non un file: ") + fileName);
    QFile file(fileName);
    if (!info.exists())
        throw QvError(QStringLiteral("file non trovato: ") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw QvError(QStringLiteral("impossibile leggere il file ") + fileName + QStringLiteral(" (") +
                      file.errorString() + QLatin1Char(')'));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw QvError(QStringLiteral("impossibile leggere il file ") + fileName + QStringLiteral(" (") +
                      file.errorString() + QLatin1Char(')'));
    file.close();
    LoadText(bytes, separator);
}
