/*
 * Reads and writes the tab_note row that the shared gobjNote names, opening a new
 * ArchiveConnection in each call. Each method catches every exception itself and reports it
 * through ReportError under its own name, so callers only see the return value. Delete and
 * SetColor return 0 even after such a report.
 */
#include "notes/cNote.h"

#include "common/DateText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"

cNote *gobjNote = nullptr;

namespace {

// An absent date is bound as a Null QVariant, a present one as the text FormatSqlDateTime makes.
QVariant DateValue(const std::optional<QDateTime> &date)
{
    return date ? QVariant(modCommon::FormatSqlDateTime(*date)) : QVariant();
}

} // namespace

bool cNote::Load()
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT content, noteDate, color FROM tab_note WHERE noteID = ?"), {EditingID});
        if (q.next()) {
            Content = q.value(0).toString();
            // A Null date empties NoteDate instead of keeping the previous note's date.
            NoteDate = q.isNull(1) ? std::nullopt : DateText::FromValue(q.value(1));
            color = q.value(2).toString();
        }
        return true;
    } catch (...) {
        ReportError(QStringLiteral("Load"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

qint32 cNote::Save()
{
    try {
        ArchiveConnection cn;
        const qint64 id = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_note (content, noteDate, color) VALUES (?, ?, ?)"),
                                        {Content, DateValue(NoteDate), color});
        // Assigned only after the insert returned, so a failed insert leaves the old EditingID in
        // place.
        EditingID = qint32(id);
    } catch (...) {
        ReportError(QStringLiteral("Save"), CurrentErrorDescription(std::current_exception()));
        return -1;
    }
    return 0;
}

qint32 cNote::Update()
{
    try {
        ArchiveConnection cn;
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_note SET content = ?, color = ?, noteDate = ? WHERE tab_note.noteID = ?"),
                    {Content, color, DateValue(NoteDate), EditingID});
    } catch (...) {
        ReportError(QStringLiteral("Update"), CurrentErrorDescription(std::current_exception()));
        return -1;
    }
    return 0;
}

qint32 cNote::Delete(const QString &strKeys)
{
    const QList<qint64> ids = ParseIdList(strKeys);
    // A list that yields no ids opens no connection and deletes nothing.
    if (ids.isEmpty())
        return 0;
    try {
        ArchiveConnection cn;
        // The ids go in as one bound value rather than being written into the SQL text.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_note WHERE tab_note.noteID ") + IdListIn(), {IdListValue(ids)});
    } catch (...) {
        ReportError(QStringLiteral("delete"), CurrentErrorDescription(std::current_exception()));
    }
    // 0 after a reported failure too; DeleteNote rebuilds the list either way.
    return 0;
}

qint32 cNote::SetColor()
{
    try {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("UPDATE tab_note SET color = ? WHERE tab_note.noteID = ?"), {color, EditingID});
    } catch (...) {
        ReportError(QStringLiteral("SetColor"), CurrentErrorDescription(std::current_exception()));
    }
    // Like Delete, 0 whether or not the write succeeded.
    return 0;
}
