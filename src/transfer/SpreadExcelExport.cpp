#include "transfer/SpreadExcelExport.h"

#include "platform/FileWrite.h"
#include "platform/QvError.h"
#include "transfer/ContactListRawRows.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SheetCellText.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>

namespace {

// Why libxlsxwriter failed, in the program's words (its own texts are English): a file's failure
// by the system's reason, read at once after the call that failed.
QString WorkbookReason(lxw_error error, int systemError)
{
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED || systemError == ENOMEM)
        return QStringLiteral("Impossibile preparare il file Excel: memoria insufficiente.");
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("Impossibile preparare il file Excel nella cartella temporanea \"%1\": %2.")
            .arg(QDir::toNativeSeparators(QDir::tempPath()),
                 systemError ? FileErrorReason(systemError) : QStringLiteral("errore di lettura o scrittura sul disco"));
    default:
        return QStringLiteral("Impossibile preparare il file Excel: errore %1 della libreria che lo scrive.").arg(int(error));
    }
}

// One sheet of a workbook in constant memory: its rows go to a temporary file as they are
// written, so they must come in order, each left to right.
class Sheet
{
public:
    Sheet(const QString &path, const QString &sheetName, SpreadSheetCuts *cuts) : m_cuts(cuts)
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        errno = 0;
        m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (m_workbook)
            m_sheet = workbook_add_worksheet(m_workbook, sheetName.toUtf8().constData());
        if (!m_sheet)
            // Refused for want of memory or of the sheet's temporary file (errno tells), or for
            // its name.
            failed(errno ? LXW_ERROR_CREATING_TMPFILE : LXW_ERROR_PARAMETER_VALIDATION);
    }
    ~Sheet() { close(); }

    bool ok() const { return m_error == LXW_NO_ERROR; }

    // Row and column from 0.
    void put(int row, int column, QByteArrayView utf8)
    {
        if (!ok() || utf8.isEmpty())
            return;
        if (SheetCellText::Encode(utf8, m_buffer) && m_cuts)
            m_cuts->push_back({row + 1, column + 1});
        errno = 0;
        const lxw_error error = worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), m_buffer.constData(), nullptr);
        if (error != LXW_NO_ERROR)
            failed(error);
    }
    void put(int row, int column, const QString &text) { put(row, column, QByteArrayView(text.toUtf8())); }

    // Writes the file, and frees the workbook and its temporary files, after a failure too.
    void close()
    {
        if (m_workbook) {
            errno = 0;
            const lxw_error error = workbook_close(m_workbook);
            m_workbook = nullptr;
            if (error != LXW_NO_ERROR)
                failed(error);
        }
    }
    // Closes, then throws QvError with the reason when a cell or the file failed.
    void finish()
    {
        close();
        if (!ok())
            throw QvError(WorkbookReason(m_error, m_errno));
    }

private:
    void failed(lxw_error error)
    {
        const int systemError = errno;
        if (ok()) {
            m_error = error;
            m_errno = systemError;
        }
    }

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    SpreadSheetCuts *m_cuts;
    QByteArray m_buffer;   // reused from cell to cell
    lxw_error m_error = LXW_NO_ERROR;
    int m_errno = 0;
};

void WriteRows(const SpreadRowSource &source, const std::vector<int> &rows, const QString &path,
               const QString &sheetName, SpreadSheetCuts *cuts)
{
    Sheet sheet(path, sheetName, cuts);
    const int columns = source.spreadColumnCount();
    for (size_t i = 0; sheet.ok() && i < rows.size(); ++i) {
        for (int c = 1; c <= columns; ++c)
            sheet.put(int(i), c - 1, source.spreadCell(rows[i], c));
    }
    if (!source.spreadError().isEmpty())
        throw QvError(source.spreadError());
    sheet.finish();
}

void WriteList(const SpreadRowSource &source, const QString &path, const QString &sheetName, SpreadSheetCuts *cuts)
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
        throw QvError(source.spreadError());
    sheet.finish();
}

// The contact list straight from the archive: cells handed to libxlsxwriter as the bytes SQLite
// gives, never through a QString. A read that fails throws: the sheet still closes, which frees
// the workbook and its temporary files.
void WriteRawList(const ContactListRowSource &list, const QString &path, const QString &sheetName,
                  SpreadSheetCuts *cuts)
{
    Sheet sheet(path, sheetName, cuts);
    ContactListRawRows rows(list);
    const int columns = rows.columnCount();
    for (int c = 1; c <= columns; ++c)
        sheet.put(0, c - 1, list.spreadCaption(c));
    for (int r = 1; sheet.ok() && rows.next(); ++r) {
        for (int c = 1; c <= columns; ++c)
            sheet.put(r, c - 1, rows.cell(c));
    }
    sheet.finish();
}

// libxlsxwriter writes a file of its own: the workbook is built in the temporary folder, beside
// the rows it keeps there, and copied into place through FileWrite, so the target's folder never
// holds a second copy and a failure there leaves the target as it was.
template<typename Write>
SpreadExportResult ReplaceWithWorkbook(const QString &fileName, SpreadSheetCuts *cuts, Write write)
{
    SpreadSheetCuts found;
    try {
        QTemporaryFile built(QDir::tempPath() + QStringLiteral("/quorvanta-XXXXXX.xlsx"));
        errno = 0;
        if (!built.open())
            throw QvError(QStringLiteral("Impossibile creare un file temporaneo nella cartella \"%1\": %2.")
                              .arg(QDir::toNativeSeparators(QDir::tempPath()),
                                   errno ? FileErrorReason(errno) : built.errorString()));
        built.close();
        write(built.fileName(), &found);
        const SpreadExportResult result = SpreadWriteFile(fileName, [&built](QIODevice &file) {
            QFile workbook(built.fileName());
            const auto unreadable = [&built](const QString &reason) {
                return QvError(QStringLiteral("Impossibile leggere il file Excel preparato \"%1\": %2.")
                                   .arg(built.fileName(), reason));
            };
            errno = 0;
            if (!workbook.open(QIODevice::ReadOnly))
                throw unreadable(FileErrorReason(errno));
            for (QByteArray chunk; !(chunk = workbook.read(1 << 20)).isEmpty();) {
                if (file.write(chunk) != chunk.size())
                    return;
            }
            if (workbook.error() != QFileDevice::NoError)
                throw unreadable(workbook.errorString());
        });
        if (!result)
            return result;
    } catch (...) {
        return SpreadCurrentFailure();
    }
    if (cuts)
        *cuts = std::move(found);
    return {};
}

// "A" for column 1, "Z" for 26, "AA" for 27.
QString ColumnLetters(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

// A sheet holds so many rows: a longer list is refused before anything is written.
SpreadExportResult RowsThatDoNotFit(int rows)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    return SpreadExportResult::Failed(
        QStringLiteral("Un foglio di Excel contiene al massimo %1 righe oltre a quella delle intestazioni; l'elenco ne ha %2.")
            .arg(italian.toString(SpreadSheetMaxDataRows), italian.toString(rows)));
}

} // namespace

SpreadExportResult SpreadExportExcelList(const ContactListRowSource &list, const QString &fileName,
                                         const QString &sheetName, SpreadSheetCuts *cuts)
{
    if (list.spreadRowCount() > SpreadSheetMaxDataRows)
        return RowsThatDoNotFit(list.spreadRowCount());
    return ReplaceWithWorkbook(fileName, cuts, [&](const QString &path, SpreadSheetCuts *found) {
        WriteRawList(list, path, sheetName, found);
    });
}

SpreadExportResult SpreadExportExcelList(const SpreadRowSource &source, const QString &fileName,
                                         const QString &sheetName, SpreadSheetCuts *cuts)
{
    if (source.spreadRowCount() > SpreadSheetMaxDataRows)
        return RowsThatDoNotFit(source.spreadRowCount());
    return ReplaceWithWorkbook(fileName, cuts, [&](const QString &path, SpreadSheetCuts *found) {
        WriteList(source, path, sheetName, found);
    });
}

SpreadExportResult SpreadExportExcel(const SpreadRowSource &source, const std::vector<int> &rows,
                                     const QString &fileName, const QString &sheetName, SpreadSheetCuts *cuts)
{
    return ReplaceWithWorkbook(fileName, cuts, [&](const QString &path, SpreadSheetCuts *found) {
        WriteRows(source, rows, path, sheetName, found);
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
