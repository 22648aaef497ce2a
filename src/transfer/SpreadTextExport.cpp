/*
 * Writes either a generic row source or the contact list's raw rows as delimited text. Each public
 * function hands SpreadWriteFile a callback, and the callback feeds one DelimitedWriter. The
 * caption row goes first, then every data row, one field at a time, with endRow after each row.
 * The writer gathers UTF-8 bytes in a single block and writes it to the device whenever the block
 * reaches BlockBytes, and once more at the end. A failed write stops the rows.
 */
#include "transfer/SpreadTextExport.h"

#include "platform/QvError.h"
#include "transfer/ContactListRawRows.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SpreadFileWrite.h"

#include <QIODevice>

#include <array>

namespace {

// Rows are gathered into blocks this large before they are written.
constexpr qsizetype BlockBytes = 1 << 20;

// The file as UTF-8 bytes: fields quoted where they must be, rows gathered into large blocks.
class DelimitedWriter
{
public:
    // The separator is kept as UTF-8 bytes. Only a one-byte separator can be marked in the byte
    // table; a longer one is searched for as a substring in needsQuotes.
    DelimitedWriter(QIODevice &file, QChar separator, const QString &rowEnd)
        : m_file(file), m_separator(QString(separator).toUtf8()), m_rowEnd(rowEnd.toUtf8())
    {
        // Quote, CR and LF force quoting whatever the separator is.
        m_special['"'] = m_special['\r'] = m_special['\n'] = true;
        m_oneByteSeparator = m_separator.size() == 1;
        if (m_oneByteSeparator)
            m_special[static_cast<unsigned char>(m_separator.at(0))] = true;
        // endRow flushes only after a row has pushed the block past BlockBytes, so the block
        // usually overshoots by about one row; the extra quarter covers that, and longer rows
        // still make it grow.
        m_block.reserve(BlockBytes + BlockBytes / 4);
        // Appended once, before the caption row, so these bytes lead the file; flush empties the
        // block afterwards, so they are never repeated.
        m_block.append("\xEF\xBB\xBF");
    }

    // A quoted field gets every quote doubled: for a"b the loop copies a" then adds another quote,
    // then copies b, which gives "a""b".
    void field(QByteArrayView text)
    {
        // Counts the fields since the last endRow; the post-increment means a row's first field
        // gets no separator.
        if (m_fieldsInRow++ > 0)
            m_block.append(m_separator);
        if (!needsQuotes(text)) {
            m_block.append(text);
            return;
        }
        m_block.append('"');
        // Each pass copies up to and including the next quote and adds a second one; from then
        // moves past it, so the same quote is not found again.
        for (qsizetype from = 0;;) {
            const qsizetype quote = text.indexOf('"', from);
            if (quote < 0) {
                m_block.append(text.sliced(from));
                break;
            }
            m_block.append(text.sliced(from, quote + 1 - from));
            m_block.append('"');
            from = quote + 1;
        }
        m_block.append('"');
    }

    // Returns false only when a flush was due and failed; below BlockBytes the short-circuit skips
    // the write entirely.
    bool endRow()
    {
        m_block.append(m_rowEnd);
        m_fieldsInRow = 0;
        return m_block.size() < BlockBytes || flush();
    }

    // Success means the device took every byte. The block is emptied either way, so a later flush
    // does not resend it.
    bool flush()
    {
        const bool ok = m_file.write(m_block) == m_block.size();
        m_block.resize(0);
        return ok;
    }

private:
    bool needsQuotes(QByteArrayView text) const
    {
        for (const char c : text) {
            if (m_special[static_cast<unsigned char>(c)])
                return true;
        }
        // A multi-byte separator forces quoting only when its whole byte sequence occurs in the
        // field.
        return !m_oneByteSeparator && text.contains(m_separator);
    }

    QIODevice &m_file;
    const QByteArray m_separator;
    const QByteArray m_rowEnd;
    bool m_oneByteSeparator = true;
    std::array<bool, 256> m_special{};
    QByteArray m_block;
    int m_fieldsInRow = 0;
};

// A write that fails ends the rows early: the file's commit gives its reason.
void WriteText(const SpreadRowSource &source, QIODevice &file, QChar separator, const QString &rowEnd)
{
    DelimitedWriter out(file, separator, rowEnd);
    const int columns = source.spreadColumnCount();
    const int rows = source.spreadRowCount();
    // Row 0 is the caption row and rows 1 to rows are the cells, hence <=; columns are numbered
    // from 1.
    for (int r = 0; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c)
            out.field((r == 0 ? source.spreadCaption(c) : source.spreadCell(r, c)).toUtf8());
        if (!out.endRow())
            return;
    }
    // The source's error is checked only after every row is out and the last flush succeeded; the
    // throw then leaves through SpreadWriteFile's callback.
    if (out.flush() && !source.spreadError().isEmpty())
        throw QvError(source.spreadError());
}

// A read that fails throws (ContactListRawRows).
void WriteList(const ContactListRowSource &list, QIODevice &file, QChar separator, const QString &rowEnd)
{
    // The cells come as bytes and go to field unconverted; only the captions pass through QString.
    ContactListRawRows rows(list);
    DelimitedWriter out(file, separator, rowEnd);
    const int columns = rows.columnCount();
    for (int c = 1; c <= columns; ++c)
        out.field(list.spreadCaption(c).toUtf8());
    if (!out.endRow())
        return;
    // No row count is known in advance; next() advances until it answers false.
    while (rows.next()) {
        for (int c = 1; c <= columns; ++c)
            out.field(rows.cell(c));
        if (!out.endRow())
            return;
    }
    out.flush();
}

} // namespace

SpreadExportResult SpreadExportText(const SpreadRowSource &source, const QString &fileName, QChar separator,
                                    const QString &rowEnd)
{
    return SpreadWriteFile(fileName, [&](QIODevice &file) { WriteText(source, file, separator, rowEnd); });
}

SpreadExportResult SpreadExportText(const ContactListRowSource &list, const QString &fileName, QChar separator,
                                    const QString &rowEnd)
{
    return SpreadWriteFile(fileName, [&](QIODevice &file) { WriteList(list, file, separator, rowEnd); });
}
