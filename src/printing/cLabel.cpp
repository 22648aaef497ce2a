/*
 * Reads, writes, lists and deletes label-sheet types in tab_label through an archive connection.
 * Find builds a separate cLabel from one row, and Load copies that into the object, so the object
 * changes only once a whole row has been read. Save and Update send the current values as
 * parameters in the column order NumberValues fixes. Load, Save, Update and Delete catch any
 * exception and report it under their own names, while Find and List let it reach the caller.
 */
#include "printing/cLabel.h"

#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "printing/NumberBox.h"

cLabel *gobjLabel = nullptr;

namespace {

// The nine numbers in the column order of both the INSERT and the UPDATE: after code and
// description, before UPDATE's id. Reordering them here moves every value into another column.
QVariantList NumberValues(const cLabel &label)
{
    return {label.nRows,  label.nCols,  label.CellWidth, label.CellHeight, label.cellMargin,
            label.MargSx, label.MargDx, label.MargTop,   label.MargBottom};
}

} // namespace

qint32 cLabel::StoredNumber(const QVariant &value)
{
    // A Null column is 0 before any conversion; the rounding and the range check belong to
    // NumberBox::ToLong.
    if (value.isNull())
        return 0;
    return NumberBox::ToLong(value.toDouble());
}

std::optional<cLabel> cLabel::Find(qint32 labelID)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT code, description, nRows, nCols, cellWidth, cellHeight, cellMargin, "
                                  "margSx, margDx, margTop, margBottom FROM tab_label WHERE labelID = ?"),
                   {labelID});
    // No row of that id gives nothing, which Load takes as leaving the values as they are.
    if (!q.next())
        return std::nullopt;
    cLabel label;
    label.EditingID = labelID;
    label.Code = q.value(0).toString();
    label.Description = q.value(1).toString();
    // Pointers to the nine fields in the order of the SELECT's columns 2 to 10, so column i+2
    // lands in targets[i]; for example, column 4 (cellWidth) goes to CellWidth.
    qint32 *targets[9] = {&label.nRows,  &label.nCols,  &label.CellWidth, &label.CellHeight, &label.cellMargin,
                          &label.MargSx, &label.MargDx, &label.MargTop,   &label.MargBottom};
    for (int i = 0; i < 9; ++i)
        *targets[i] = StoredNumber(q.value(i + 2));
    return label;
}

bool cLabel::Load()
{
    try {
        // Read whole before anything is taken, so a bad value leaves the object as it was.
        if (const std::optional<cLabel> row = Find(EditingID)) {
            Code = row->Code;
            Description = row->Description;
            nRows = row->nRows;
            nCols = row->nCols;
            CellWidth = row->CellWidth;
            CellHeight = row->CellHeight;
            cellMargin = row->cellMargin;
            MargSx = row->MargSx;
            MargDx = row->MargDx;
            MargTop = row->MargTop;
            MargBottom = row->MargBottom;
        }
        // Reached also when no row matched, so true does not mean a row was found.
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Load"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

qint32 cLabel::Save()
{
    try {
        ArchiveConnection cn;
        const qint64 id = ArchiveInsert(cn,
                                        QStringLiteral("INSERT INTO tab_label (code, description, nRows, nCols, cellWidth, "
                                                       "cellHeight, cellMargin, margSx, margDx, margTop, margBottom) "
                                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                        QVariantList{Code, Description} + NumberValues(*this));
        // Set only after the insert has returned, so a failed insert leaves EditingID as it was.
        EditingID = qint32(id);
    } catch (...) {
        ReportError(QStringLiteral("Save"), CurrentErrorDescription(std::current_exception()));
    }
    // The result is 0 whether or not the insert succeeded; a failure shows only through the
    // report.
    return 0;
}

qint32 cLabel::Update()
{
    try {
        ArchiveConnection cn;
        // EditingID goes last, after the nine numbers, to fill the WHERE's placeholder.
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_label SET Code = ?, description = ?, nRows = ?, nCols = ?, cellWidth = ?, "
                                   "cellHeight = ?, cellMargin = ?, margSx = ?, margDx = ?, margTop = ?, margBottom = ? "
                                   "WHERE (tab_label.labelID = ?)"),
                    QVariantList{Code, Description} + NumberValues(*this) + QVariantList{EditingID});
    } catch (...) {
        ReportError(QStringLiteral("Update"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

qint32 cLabel::Delete(qint32 labelID)
{
    try {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_label WHERE tab_label.labelID = ?"), {labelID});
    } catch (...) {
        ReportError(QStringLiteral("delete"), CurrentErrorDescription(std::current_exception()));
    }
    return 0;
}

QList<cLabel::ListItem> cLabel::List()
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT labelID, code FROM tab_label ORDER BY code"));
    QList<ListItem> items;
    while (q.next())
        items.append({qint32(q.value(0).toLongLong()), q.value(1).toString()});
    return items;
}
