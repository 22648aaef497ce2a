// The send log "QVmailLog.txt" in the program's directory: deleted when a run starts, then one
// line per event, each written to the file at once (AppendLog opens and closes it; a run keeps it
// open, SendLogFile), so the file is complete after every line even when the program ends during
// a run. Lines end with CR LF; texts are written
// as they are (UTF-8), so a text holding CR LF spans several lines.
#pragma once
#include <QDateTime>
#include <QString>

namespace SendLog {

inline const QString FileName = QStringLiteral("QVmailLog.txt");

// The log's path in the program's directory.
QString DefaultPath();

// Appends the text and CR LF, creating the file when missing; throws QvError when the file
// cannot be written.
void AppendLog(const QString &path, const QString &text);

// Deletes the old log (throws when it stays) and writes the header and version lines.
void Start(const QString &path);

// The date and time as the user's regional settings write them (short date, a blank, the time).
QString NowText(const QDateTime &moment = QDateTime::currentDateTime());

} // namespace SendLog
