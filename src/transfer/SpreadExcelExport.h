// Writes rows of a spreadsheet grid to an .xlsx file: one sheet of the given name, the columns as
// shown, text cells, each character as it is (SheetCellText). The workbook is built in constant
// memory (row by row to the temporary folder, never a whole sheet in memory) and then written in
// the target's place through FileWrite: the file appears whole or not at all.
//
// A cell longer than a sheet's cell holds is cut to that length; where the caller asks, each cut
// cell is reported by its row and column in the sheet, so that the user can be told.
#pragma once
#include "transfer/SpreadFileWrite.h"
#include "transfer/SpreadRowSource.h"

#include <QString>
#include <vector>

class ContactListRowSource;

// A cell of the sheet, row and column counted from 1 as the sheet shows them.
struct SpreadSheetCell {
    int row = 0;
    int column = 0;
    bool operator==(const SpreadSheetCell &) const = default;
};
using SpreadSheetCuts = std::vector<SpreadSheetCell>;

// The chosen rows (numbers from 1) in the given order, no header row. False, with the reason, when
// the file could not be written; nothing is left behind and a file already there stays as it was.
SpreadExportResult SpreadExportExcel(const SpreadRowSource &source, const std::vector<int> &rows,
                                     const QString &fileName, const QString &sheetName, SpreadSheetCuts *cuts = nullptr);

// The rows a sheet holds below its header row.
constexpr int SpreadSheetMaxDataRows = 1048575;

// Every row of the grid in order under a header row of the column captions. A grid of more rows
// than SpreadSheetMaxDataRows, or a row that cannot be read, gives false and no file.
SpreadExportResult SpreadExportExcelList(const SpreadRowSource &source, const QString &fileName,
                                         const QString &sheetName, SpreadSheetCuts *cuts = nullptr);
// The contact list read straight from the archive (ContactListRawRows): the same file as the
// source's cells would give, without a text copy per cell.
SpreadExportResult SpreadExportExcelList(const ContactListRowSource &list, const QString &fileName,
                                         const QString &sheetName, SpreadSheetCuts *cuts = nullptr);

// The warning that tells the user which cells were cut, by row, column letter and the column's
// caption in the source; empty when none was.
QString SpreadSheetCutsWarning(const SpreadSheetCuts &cuts, const SpreadRowSource &source);
// The same for a file of the grid's chosen rows (SpreadExportExcel with those rows), naming each
// cell as the grid shows it: the row's number in the grid, the column's place from the left and
// its caption.
QString SpreadGridCutsWarning(const SpreadSheetCuts &cuts, const std::vector<int> &rows, const SpreadRowSource &source);
