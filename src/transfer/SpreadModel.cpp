/*
 * Keeps each row as one encoded record in m_text and reaches it through m_rows, so sorting or
 * deleting rows moves only offsets, and deleting a column changes only m_columns and m_headers.
 * Readers walk a row's lengths with GetLength. SetText writes the changed row anew at the end of
 * the buffer and counts it as waste, which compactIfWasteful reclaims by copying the reachable
 * rows into a fresh buffer. Cell access counts from 1 and goes through checkCell, which throws
 * QvError.
 */
#include "transfer/SpreadModel.h"

#include "platform/QvError.h"
#include "platform/TextDecoding.h"
#include "platform/ui/PlainToolTip.h"
#include "transfer/SpreadRowCoding.h"

#include <algorithm>
#include <numeric>

namespace {

using namespace SpreadRowCoding;

// The count comes first, then each cell's length and bytes: the cells "ab" and "" encode as 02 02
// 'a' 'b' 00.
QByteArray EncodeRow(const std::vector<QByteArrayView> &cells)
{
    QByteArray row;
    PutLength(row, cells.size());
    for (const QByteArrayView cell : cells) {
        PutLength(row, quint64(cell.size()));
        row.append(cell.data(), cell.size());
    }
    return row;
}

} // namespace

SpreadModel::SpreadModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void SpreadModel::checkCell(int row, int column) const
{
    if (row < 1 || row > rows() || column < 1 || column > columns())
        throw QvError(QStringLiteral("Cella inesistente: riga %1, colonna %2").arg(row).arg(column));
}

void SpreadModel::RowUtf8(int row, std::vector<QByteArrayView> &cells) const
{
    // There is no bounds check here, so callers pass a row from 1 to rows(). The views point into
    // m_text.
    const char *p = m_text.constData() + m_rows[size_t(row - 1)];
    const quint64 n = GetLength(p);
    cells.resize(n);
    for (quint64 i = 0; i < n; ++i) {
        const quint64 length = GetLength(p);
        cells[i] = QByteArrayView(p, qsizetype(length));
        p += length;
    }
}

QByteArrayView SpreadModel::TextUtf8(int row, int column) const
{
    checkCell(row, column);
    // The shown column maps to a stored position. A row too short to reach that position reads as
    // an empty cell.
    const quint64 stored = quint64(m_columns[size_t(column - 1)]);
    const char *p = m_text.constData() + m_rows[size_t(row - 1)];
    const quint64 n = GetLength(p);
    if (stored >= n)
        return {};
    // Each GetLength moves p past the length bytes, and the addition then moves it past the cell's
    // bytes.
    for (quint64 i = 0; i < stored; ++i)
        p += GetLength(p);
    const quint64 length = GetLength(p);
    return QByteArrayView(p, qsizetype(length));
}

QString SpreadModel::Text(int row, int column) const
{
    // A byte-order mark that starts the cell is the cell's own character: the file's mark was
    // dropped when it was read.
    return TextDecoding::FromUtf8Text(TextUtf8(row, column));
}

QString SpreadModel::ShownText(int row, int column) const
{
    const QByteArrayView utf8 = TextUtf8(row, column);
    if (utf8.size() <= ShownLength)
        return TextDecoding::FromUtf8Text(utf8);
    // A character takes at most four bytes: the bytes past these cannot be shown. The cut
    // falls between two characters.
    qsizetype cut = qMin(utf8.size(), ShownLength * 4);
    // Steps back off continuation bytes (10xxxxxx) so the cut lands on a character's first byte. A
    // three-byte character at bytes 3999-4001 makes a cut of 4000 fall back to 3999, leaving that
    // character out whole.
    while (cut < utf8.size() && (uchar(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    QString text = TextDecoding::FromUtf8Text(utf8.first(cut));
    // The dots show when bytes were left out or when the decoded text is still too long: 4000
    // ASCII bytes of a longer cell decode to 4000 units, cut to 1000.
    const bool more = cut < utf8.size() || text.size() > ShownLength;
    if (text.size() > ShownLength)
        text.truncate(text[ShownLength - 1].isHighSurrogate() ? ShownLength - 1 : ShownLength);
    if (more)
        text += QChar(0x2026);
    return text;
}

void SpreadModel::SetText(int row, int column, const QString &text)
{
    checkCell(row, column);
    std::vector<QByteArrayView> cells;
    RowUtf8(row, cells);
    const size_t stored = size_t(m_columns[size_t(column - 1)]);
    const QByteArray utf8 = text.toUtf8();
    // A row shorter than the stored position gets empty cells up to it.
    if (cells.size() <= stored)
        cells.resize(stored + 1);
    cells[stored] = utf8;
    // Built apart first: the cells point into the buffer that the append may move.
    const QByteArray encoded = EncodeRow(cells);
    m_rows[size_t(row - 1)] = m_text.size();
    m_text.append(encoded);
    m_waste += encoded.size();   // about the size of the row it replaces
    const QModelIndex at = index(row - 1, column - 1);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    compactIfWasteful();
}

qint64 SpreadModel::appendRow(const std::vector<QByteArrayView> &cells)
{
    const qint64 start = m_text.size();
    m_text.append(EncodeRow(cells));
    return start;
}

void SpreadModel::compactIfWasteful()
{
    // Compacts only once waste is both at least 1 MiB and at least half the buffer. 2 MiB of waste
    // in a 3 MiB buffer compacts; in a 5 MiB buffer it does not.
    if (m_waste < (1 << 20) || m_waste < m_text.size() / 2)
        return;
    QByteArray text;
    text.reserve(m_text.size() - m_waste + 1024);
    std::vector<QByteArrayView> cells;
    // The rows are copied in shown order, so the bytes of replaced rows are left behind.
    for (int r = 1; r <= rows(); ++r) {
        RowUtf8(r, cells);
        m_rows[size_t(r - 1)] = text.size();
        text.append(EncodeRow(cells));
    }
    m_text = std::move(text);
    m_waste = 0;
}

void SpreadModel::SetRows(const QList<QStringList> &rowList)
{
    beginResetModel();
    m_text.clear();
    m_rows.clear();
    m_waste = 0;
    int widest = 0;
    std::vector<QByteArrayView> cells;
    for (const QStringList &row : rowList) {
        QList<QByteArray> utf8;
        for (const QString &cell : row)
            utf8 << cell.toUtf8();
        // The views point into utf8, which lives until appendRow has copied them.
        cells.assign(utf8.cbegin(), utf8.cend());
        m_rows.push_back(appendRow(cells));
        widest = std::max(widest, int(row.size()));
    }
    m_columns.resize(size_t(widest));
    std::iota(m_columns.begin(), m_columns.end(), 0);
    m_headers.assign(size_t(widest), Header());
    endResetModel();
}

void SpreadModel::SetTag(int column, const QString &tag)
{
    if (column < 1 || column > columns())
        throw QvError(QStringLiteral("Colonna inesistente: %1").arg(column));
    m_headers[size_t(column - 1)].tag = tag;
}

void SpreadModel::SetCaption(int column, const QString &caption)
{
    if (column < 1 || column > columns())
        throw QvError(QStringLiteral("Colonna inesistente: %1").arg(column));
    m_headers[size_t(column - 1)].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

void SpreadModel::SetHeaderColor(int column, const QColor &color)
{
    if (column < 1 || column > columns())
        throw QvError(QStringLiteral("Colonna inesistente: %1").arg(column));
    m_headers[size_t(column - 1)].color = color;
    Q_EMIT headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

void SpreadModel::DeleteRows(std::vector<int> doomed)
{
    if (doomed.empty())
        return;
    // Every number is checked before beginResetModel, so a bad one throws and leaves the rows as
    // they were. A repeated number marks the same row and removes it once.
    std::vector<bool> gone(m_rows.size(), false);
    for (const int r : doomed) {
        if (r < 1 || r > rows())
            throw QvError(QStringLiteral("Riga inesistente: %1").arg(r));
        gone[size_t(r - 1)] = true;
    }
    beginResetModel();
    size_t kept = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (gone[i])
            continue;
        // Keeps the remaining offsets in order by moving them down in place; the removed rows'
        // bytes stay in m_text.
        m_rows[kept++] = m_rows[i];
    }
    m_waste += qint64(m_rows.size() - kept) * 8;
    m_rows.resize(kept);
    endResetModel();
}

void SpreadModel::DeleteColumn(int column)
{
    if (column < 1 || column > columns())
        throw QvError(QStringLiteral("Colonna inesistente: %1").arg(column));
    // The rows' bytes stay as they are; the stored cell is simply no longer mapped to a shown
    // column.
    beginRemoveColumns(QModelIndex(), column - 1, column - 1);
    m_columns.erase(m_columns.begin() + (column - 1));
    m_headers.erase(m_headers.begin() + (column - 1));
    endRemoveColumns();
}

void SpreadModel::SortRows(int column, bool ascending)
{
    if (column < 1 || column > columns())
        throw QvError(QStringLiteral("Colonna inesistente: %1").arg(column));
    // Each key is computed once per row, so the sort compares prepared strings and does not decode
    // two cells at every comparison.
    std::vector<QString> keys(m_rows.size());
    for (int r = 1; r <= rows(); ++r)
        keys[size_t(r - 1)] = Text(r, column).toCaseFolded();
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        // Equal keys give false in both directions, so stable_sort keeps their order whether
        // ascending or descending.
        return ascending ? c < 0 : c > 0;
    });
    beginResetModel();
    std::vector<qint64> sorted(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = m_rows[size_t(order[i])];
    m_rows = std::move(sorted);
    endResetModel();
}

qint64 SpreadModel::MemoryUsed() const
{
    return m_text.capacity() + qint64(m_rows.capacity() * sizeof(qint64)) + qint64(m_columns.capacity() * sizeof(int));
}

int SpreadModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int SpreadModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant SpreadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QString text = ShownText(index.row() + 1, index.column() + 1);
    return role == Qt::ToolTipRole ? PlainToolTip(text) : text;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columns())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[size_t(section)].caption;
    if (role == Qt::ForegroundRole)
        return m_headers[size_t(section)].color;
    return {};
}
