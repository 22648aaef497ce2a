// Writes rows of a spreadsheet grid to an .xlsx file: one sheet of the given name, the chosen
// rows in the given order, the columns as shown, text cells, no header row. The file appears
// whole or not at all: it is written beside the target and renamed into place.
#pragma once
#include "transfer/SpreadRowSource.h"

#include <QString>
#include <vector>

// rows: row numbers from 1. False when the file could not be written; nothing is left behind.
bool SpreadExportExcel(const SpreadRowSource &source, const std::vector<int> &rows, const QString &fileName,
                       const QString &sheetName);
