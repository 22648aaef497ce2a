// The spreadsheet grid's cells: rows of text cells held compactly enough for a million rows.
// All cells live in one UTF-8 buffer, a row being its cell count and then each cell's length and
// bytes; a row is found through one offset. A changed row is written again at the end of the
// buffer. Rows and columns are counted from 1; row 0 is the header row, whose cells carry a
// hidden tag, a caption and a font colour per column.
#pragma once
#include "transfer/SpreadRowSource.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <vector>

class SpreadModel : public QAbstractTableModel, public SpreadRowSource
{
    Q_OBJECT

public:
    explicit SpreadModel(QObject *parent = nullptr);

    int rows() const { return int(m_rows.size()); }
    int columns() const { return int(m_columns.size()); }

    // Replaces the content by the delimited text file: one row per line, one column per field
    // (short rows read as empty cells), headers blank. Throws QvError with the reason when the
    // file cannot be read; the content then stays as it was. The file is read pieceBytes at a
    // time (tests cut it small).
    void LoadTextFile(const QString &fileName, char separator, qsizetype pieceBytes = 1 << 20);
    // The same from bytes already read.
    void LoadText(const QByteArray &bytes, char separator);
    // Rows given directly (tests, benchmarks): each inner list is one row.
    void SetRows(const QList<QStringList> &rows);

    // Cells, row and column from 1.
    QString Text(int row, int column) const;
    // What the grid shows of a cell: its first ShownLength characters (UTF-16 units), and "…"
    // when the text goes on. A field can hold megabytes, and the cell, its tool tip and the fit
    // of its column would lay out all of it at every paint; the stored text stays whole.
    static constexpr qsizetype ShownLength = 1000;
    QString ShownText(int row, int column) const;
    QByteArrayView TextUtf8(int row, int column) const;
    void SetText(int row, int column, const QString &text);
    // Every cell of one row as UTF-8, by stored position; cells past the row's end are missing.
    void RowUtf8(int row, std::vector<QByteArrayView> &cells) const;
    // The stored position of a shown column, for RowUtf8.
    int StoredColumn(int column) const { return m_columns[column - 1]; }

    // Header cells (row 0), column from 1.
    QString Tag(int column) const { return m_headers[column - 1].tag; }
    void SetTag(int column, const QString &tag);
    QString Caption(int column) const { return m_headers[column - 1].caption; }
    void SetCaption(int column, const QString &caption);
    QColor HeaderColor(int column) const { return m_headers[column - 1].color; }
    void SetHeaderColor(int column, const QColor &color);

    // Removes the rows (numbers from 1, any order, no repeats).
    void DeleteRows(std::vector<int> rows);
    // Removes the column; later columns move left with their header cells.
    void DeleteColumn(int column);
    // Sorts the data rows by the column's cells, letter case aside; equal cells keep their order.
    void SortRows(int column, bool ascending);

    // Bytes the cells hold (the buffer and the row offsets).
    qint64 MemoryUsed() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int spreadRowCount() const override { return rows(); }
    int spreadColumnCount() const override { return columns(); }
    QString spreadCell(int row, int column) const override { return Text(row, column); }
    QString spreadCaption(int column) const override { return Caption(column); }

private:
    struct Header {
        QString tag;
        QString caption = QStringLiteral(" ");
        QColor color = Qt::black;
    };

    void checkCell(int row, int column) const;
    // Takes the rows a load wrote (the buffer, each row's offset in it, the widest row's cells).
    void adoptRows(QByteArray &text, std::vector<qint64> &rows, int widest);
    qint64 appendRow(const std::vector<QByteArrayView> &cells);
    void compactIfWasteful();

    QByteArray m_text;
    std::vector<qint64> m_rows;      // shown row - 1 -> offset of the row in m_text
    std::vector<int> m_columns;      // shown column - 1 -> stored position in a row
    std::vector<Header> m_headers;   // shown column - 1
    qint64 m_waste = 0;              // bytes of rows written again elsewhere
};
