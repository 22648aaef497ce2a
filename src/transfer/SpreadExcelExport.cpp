#include "transfer/SpreadExcelExport.h"

#include "platform/FileReplace.h"
#include "transfer/ContactListRawRows.h"
#include "transfer/ContactListRowSource.h"

#include <xlsxwriter.h>

namespace {

// Excel keeps line breaks as LF; a CR would come back as the escape "_x000D_".
QByteArray CellText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8();
}

// The same for UTF-8 bytes, copied into `buffer` (reused from cell to cell, so it allocates only
// when a cell is longer than any before): libxlsxwriter wants a NUL-terminated string.
const char *CellText(QByteArrayView text, QByteArray &buffer)
{
    buffer.resize(0);
    buffer.append(text.data(), text.size());
    if (buffer.contains('\r')) {
        buffer.replace("\r\n", "\n");
        buffer.replace('\r', '\n');
    }
    return buffer.constData();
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

// A workbook in constant memory (its rows go to a temporary file as they are written) with one sheet.
lxw_workbook *NewListWorkbook(const QString &path, const QString &sheetName, lxw_worksheet *&sheet)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (workbook)
        sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    return workbook;
}

bool WriteList(const SpreadRowSource &source, const QString &path, const QString &sheetName)
{
    lxw_worksheet *sheet = nullptr;
    lxw_workbook *workbook = NewListWorkbook(path, sheetName, sheet);
    if (!workbook)
        return false;
    bool ok = sheet != nullptr;
    const int columns = source.spreadColumnCount();
    const int rows = source.spreadRowCount();
    // Constant memory takes the cells row by row, left to right: row 0 is the header.
    for (int r = 0; ok && r <= rows; ++r) {
        for (int c = 1; ok && c <= columns; ++c) {
            const QByteArray text = CellText(r == 0 ? source.spreadCaption(c) : source.spreadCell(r, c));
            if (text.isEmpty())
                continue;
            ok = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c - 1), text.constData(), nullptr) ==
                 LXW_NO_ERROR;
        }
    }
    ok = ok && source.spreadError().isEmpty();
    return workbook_close(workbook) == LXW_NO_ERROR && ok;
}

// The contact list straight from the archive: cells handed to libxlsxwriter as the bytes SQLite
// gives, never through a QString.
bool WriteRawList(const ContactListRowSource &list, const QString &path, const QString &sheetName)
{
    lxw_worksheet *sheet = nullptr;
    lxw_workbook *workbook = NewListWorkbook(path, sheetName, sheet);
    if (!workbook)
        return false;
    bool ok = sheet != nullptr;
    // A read that fails throws: the workbook is still closed, which frees it and its temporary files.
    try {
        ContactListRawRows rows(list);
        const int columns = rows.columnCount();
        QByteArray buffer;
        for (int c = 1; ok && c <= columns; ++c) {
            const QByteArray caption = CellText(list.spreadCaption(c));
            ok = caption.isEmpty()
                 || worksheet_write_string(sheet, 0, lxw_col_t(c - 1), caption.constData(), nullptr) == LXW_NO_ERROR;
        }
        // Constant memory takes the cells row by row, left to right, below the header.
        for (lxw_row_t r = 1; ok && rows.next(); ++r) {
            for (int c = 1; ok && c <= columns; ++c) {
                const QByteArrayView text = rows.cell(c);
                if (text.isEmpty())
                    continue;
                ok = worksheet_write_string(sheet, r, lxw_col_t(c - 1), CellText(text, buffer), nullptr) == LXW_NO_ERROR;
            }
        }
    } catch (...) {
        ok = false;
    }
    return workbook_close(workbook) == LXW_NO_ERROR && ok;
}

template<typename Source, typename Write>
bool ReplaceWithWorkbook(const Source &source, const QString &fileName, const QString &sheetName, Write write)
{
    if (source.spreadRowCount() > SpreadSheetMaxDataRows)
        return false;
    try {
        SiblingTempFile temp(fileName, "xlsx");
        if (!write(source, temp.path(), sheetName))
            return false;
        ReplaceFile(temp, fileName, NewFilePermissions());
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

bool SpreadExportExcelList(const ContactListRowSource &list, const QString &fileName, const QString &sheetName)
{
    return ReplaceWithWorkbook(list, fileName, sheetName, WriteRawList);
}

bool SpreadExportExcelList(const SpreadRowSource &source, const QString &fileName, const QString &sheetName)
{
    return ReplaceWithWorkbook(source, fileName, sheetName, WriteList);
}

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
