// Rows as a spreadsheet export reads them: a grid of text cells counted from 1, with a caption
// per column. The import grid is one; the contact list can be another.
#pragma once
#include <QString>

class SpreadRowSource
{
public:
    virtual ~SpreadRowSource() = default;
    virtual int spreadRowCount() const = 0;
    virtual int spreadColumnCount() const = 0;
    // Row and column from 1.
    virtual QString spreadCell(int row, int column) const = 0;
    virtual QString spreadCaption(int column) const = 0;
    // Why a cell could not be read (the archive behind the rows failed), empty while every read
    // succeeded: a writer checks it before it keeps a file.
    virtual QString spreadError() const { return {}; }
};
