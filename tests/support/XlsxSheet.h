// An .xlsx file as an independent reader sees it: openpyxl (Debian's python3-openpyxl, which
// loads only in /usr/bin/python3), its own decoding of the format's escapes ("_x000D_") applied.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace XlsxSheet {

// The workbook's sheet names, then the first sheet's rows, a missing cell as an empty text;
// what the reader says when it fails, as the one row.
QList<QStringList> Read(const QString &path);

} // namespace XlsxSheet
