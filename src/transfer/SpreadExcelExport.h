// Writes rows of a spreadsheet grid to an .xlsx file: one sheet of the given name, the chosen
// rows in the given order, the columns as shown, text cells, no header row. The file appears
// whole or not at all: it is written beside the target and renamed into place.
#pragma once
#include "transfer/SpreadRowSource.h"

#include <QString>
#include <vector>

class ContactListRowSource;

// rows: row numbers from 1. False when the file could not be written; nothing is left behind.
bool SpreadExportExcel(const SpreadRowSource &source, const std::vector<int> &rows, const QString &fileName,
                       const QString &sheetName);

// The rows a sheet holds below its header row.
constexpr int SpreadSheetMaxDataRows = 1048575;

// Every row of the grid in order under a header row of the column captions, written in constant
// memory (row by row to a temporary file, never a whole sheet in memory). A grid of more rows
// than SpreadSheetMaxDataRows, or a row that cannot be read, gives false and no file.
bool SpreadExportExcelList(const SpreadRowSource &source, const QString &fileName, const QString &sheetName);
// The contact list read straight from the archive (ContactListRawRows): the same file as the
// source's cells would give, without a text copy per cell.
bool SpreadExportExcelList(const ContactListRowSource &list, const QString &fileName, const QString &sheetName);
