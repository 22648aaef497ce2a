#include "transfer/SpreadExcelExport.h"

#include "platform/FileReplace.h"
#include "transfer/ContactListRawRows.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SheetCellText.h"

#include <xlsxwriter.h>

namespace {

// One sheet of a workbook in constant memory: its rows go to a temporary file as they are
// written, so they must come in order, each left to right.
class Sheet
{
public:
    Sheet(const QString &path, const QString &sheetName, SpreadSheetCuts *cuts) : m_cuts(cuts)
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (m_workbook)
            m_sheet = workbook_add_worksheet(m_workbook, sheetName.toUtf8().constData());
        m_ok = m_sheet != nullptr;
    }
    ~Sheet() { close(); }

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    // Row and column from 0.
    void put(int row, int column, QByteArrayView utf8)
    {
        if (!m_ok || utf8.isEmpty())
            return;
        if (SheetCellText::Encode(utf8, m_buffer) && m_cuts)
            m_cuts->push_back({row + 1, column + 1});
        m_ok = worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), m_buffer.constData(), nullptr)
               == LXW_NO_ERROR;
    }
    void put(int row, int column, const QString &text) { put(row, column, QByteArrayView(text.toUtf8())); }

    // Writes the file; true when every cell and the file went well. Closing also frees the
    // workbook and its temporary files after a failure.
    bool close()
    {
        if (m_workbook) {
            m_ok = workbook_close(m_workbook) == LXW_NO_ERROR && m_ok;
            m_workbook = nullptr;
        }
        return m_ok;
    }

private:
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    SpreadSheetCuts *m_cuts;
    QByteArray m_buffer;   // reused from cell to cell
    bool m_ok = false;
};

bool WriteRows(const SpreadRowSource &source, const std::vector<int> &rows, const QString &path,
               const QString &sheetName, SpreadSheetCuts *cuts)
{
    Sheet sheet(path, sheetName, cuts);
    const int columns = source.spreadColumnCount();
    for (size_t i = 0; sheet.ok() && i < rows.size(); ++i) {
        for (int c = 1; c <= columns; ++c)
            sheet.put(int(i), c - 1, source.spreadCell(rows[i], c));
    }
    return sheet.close();
}

bool WriteList(const SpreadRowSource &source, const QString &path, const QString &sheetName, SpreadSheetCuts *cuts)
{
    Sheet sheet(path, sheetName, cuts);
    const int columns = source.spreadColumnCount();
    const int rows = source.spreadRowCount();
    // Row 0 is the header.
    for (int r = 0; sheet.ok() && r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c)
            sheet.put(r, c - 1, r == 0 ? source.spreadCaption(c) : source.spreadCell(r, c));
    }
    if (!source.spreadError().isEmpty())
        sheet.fail();
    return sheet.close();
}

// The contact list straight from the archive: cells handed to libxlsxwriter as the bytes SQLite
// gives, never through a QString.
bool WriteRawList(const ContactListRowSource &list, const QString &path, const QString &sheetName,
                  SpreadSheetCuts *cuts)
{
    Sheet sheet(path, sheetName, cuts);
    // A read that fails throws: the workbook is still closed, which frees it and its temporary files.
    try {
        ContactListRawRows rows(list);
        const int columns = rows.columnCount();
        for (int c = 1; c <= columns; ++c)
            sheet.put(0, c - 1, list.spreadCaption(c));
        for (int r = 1; sheet.ok() && rows.next(); ++r) {
            for (int c = 1; c <= columns; ++c)
                sheet.put(r, c - 1, rows.cell(c));
        }
    } catch (...) {
        sheet.fail();
    }
    return sheet.close();
}

template<typename Write>
bool ReplaceWithWorkbook(const QString &fileName, SpreadSheetCuts *cuts, Write write)
{
    SpreadSheetCuts found;
    try {
        SiblingTempFile temp(fileName, "xlsx");
        if (!write(temp.path(), &found))
            return false;
        ReplaceFile(temp, fileName, NewFilePermissions());
    } catch (...) {
        return false;
    }
    if (cuts)
        *cuts = std::move(found);
    return true;
}

// "A" for column 1, "Z" for 26, "AA" for 27.
QString ColumnLetters(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

} // namespace

bool SpreadExportExcelList(const ContactListRowSource &list, const QString &fileName, const QString &sheetName,
                           SpreadSheetCuts *cuts)
{
    if (list.spreadRowCount() > SpreadSheetMaxDataRows)
        return false;
    return ReplaceWithWorkbook(fileName, cuts, [&](const QString &path, SpreadSheetCuts *found) {
        return WriteRawList(list, path, sheetName, found);
    });
}

bool SpreadExportExcelList(const SpreadRowSource &source, const QString &fileName, const QString &sheetName,
                           SpreadSheetCuts *cuts)
{
    if (source.spreadRowCount() > SpreadSheetMaxDataRows)
        return false;
    return ReplaceWithWorkbook(fileName, cuts, [&](const QString &path, SpreadSheetCuts *found) {
        return WriteList(source, path, sheetName, found);
    });
}

bool SpreadExportExcel(const SpreadRowSource &source, const std::vector<int> &rows, const QString &fileName,
                       const QString &sheetName, SpreadSheetCuts *cuts)
{
    return ReplaceWithWorkbook(fileName, cuts, [&](const QString &path, SpreadSheetCuts *found) {
        return WriteRows(source, rows, path, sheetName, found);
    });
}

namespace {

// The cut cells' warning, each cell named by name(cell).
template<typename Name>
QString CutsWarning(const SpreadSheetCuts &cuts, Name name)
{
    if (cuts.empty())
        return QString();
    constexpr size_t kListed = 10;
    static_assert(SheetCellText::MaxLength == 32767, "the warning names the length");
    QString text = QStringLiteral("Attenzione: una cella di Excel contiene al massimo 32.767 caratteri; "
                                  "nel file sono state troncate le celle seguenti:");
    for (size_t i = 0; i < cuts.size() && i < kListed; ++i)
        text += QStringLiteral("\r\n") + name(cuts[i]);
    if (cuts.size() > kListed)
        text += QStringLiteral("\r\ne altre %1 celle.").arg(cuts.size() - kListed);
    return text;
}

// " (Note)" for a column with a caption, nothing for one without.
QString CaptionOf(const SpreadRowSource &source, int column)
{
    const QString caption = source.spreadCaption(column).trimmed();
    return caption.isEmpty() ? QString() : QStringLiteral(" (") + caption + QLatin1Char(')');
}

} // namespace

QString SpreadSheetCutsWarning(const SpreadSheetCuts &cuts, const SpreadRowSource &source)
{
    return CutsWarning(cuts, [&source](const SpreadSheetCell &cell) -> QString {
        return QStringLiteral("riga %1, colonna %2").arg(cell.row).arg(ColumnLetters(cell.column)) + CaptionOf(source, cell.column);
    });
}

QString SpreadGridCutsWarning(const SpreadSheetCuts &cuts, const std::vector<int> &rows, const SpreadRowSource &source)
{
    return CutsWarning(cuts, [&](const SpreadSheetCell &cell) -> QString {
        // The sheet's row n holds the n-th row written; its columns are the grid's, in order.
        const int row = cell.row >= 1 && size_t(cell.row) <= rows.size() ? rows[size_t(cell.row - 1)] : cell.row;
        return QStringLiteral("riga %1, colonna %2").arg(row).arg(cell.column) + CaptionOf(source, cell.column);
    });
}
