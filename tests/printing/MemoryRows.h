// A small grid for the print tests: cell (r, c) reads "r<r>c<c>", captions "Col<c>"; it counts
// the cells read so that a test sees which rows a page needed.
#pragma once
#include "transfer/SpreadRowSource.h"

class MemoryRows : public SpreadRowSource
{
public:
    MemoryRows(int rows, int columns) : m_rows(rows), m_columns(columns) {}

    int spreadRowCount() const override { return m_rows; }
    int spreadColumnCount() const override { return m_columns; }
    QString spreadCell(int row, int column) const override
    {
        ++reads;
        lastRow = row;
        return QStringLiteral("r%1c%2").arg(row).arg(column);
    }
    QString spreadCaption(int column) const override { return QStringLiteral("Col%1").arg(column); }
    QString spreadError() const override { return error; }

    mutable int reads = 0;
    mutable int lastRow = 0;
    QString error;   // as a source whose archive failed under it

private:
    int m_rows;
    int m_columns;
};
