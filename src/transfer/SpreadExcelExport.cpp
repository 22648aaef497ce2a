#include "transfer/SpreadExcelExport.h"

#include "platform/FileReplace.h"

#include <xlsxwriter.h>

namespace {

// Excel keeps line breaks as LF; a CR would come back as the escape "_x000D_".
QByteArray CellText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8();
}

bool WriteWorkbook(const SpreadRowSource &source, const std::vector<int> &rows, const QString &path,
                   const QString &sheetName)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    bool ok = true;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    if (!sheet)
        ok = false;
    const int columns = source.spreadColumnCount();
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        for (int c = 1; ok && c <= columns; ++c) {
            const QByteArray text = CellText(source.spreadCell(rows[i], c));
            if (text.isEmpty())
                continue;
            ok = worksheet_write_string(sheet, lxw_row_t(i), lxw_col_t(c - 1), text.constData(), nullptr) ==
                 LXW_NO_ERROR;
        }
    }
    // Closing writes the file; it also frees the workbook after a failure.
    return workbook_close(workbook) == LXW_NO_ERROR && ok;
}

} // namespace

bool SpreadExportExcel(const SpreadRowSource &source, const std::vector<int> &rows, const QString &fileName,
                       const QString &sheetName)
{
    try {
        SiblingTempFile temp(fileName, "xlsx");
        if (!WriteWorkbook(source, rows, temp.path(), sheetName))
            return false;
        ReplaceFile(temp, fileName, NewFilePermissions());
        return true;
    } catch (...) {
        return false;
    }
}
