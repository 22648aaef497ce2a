/*
 * Locates, starts and appends to the send log. Start deletes any earlier file and writes a
 * timestamped header line and a version line; AppendLog opens a SendLogFile for a single line.
 */
#include "mail/compose/SendLog.h"

#include "mail/compose/SendLogFile.h"
#include "platform/ProgramVersion.h"
#include "common/DateText.h"
#include "platform/ProgramDir.h"
#include "platform/QvError.h"

#include <QFile>
#include <QFileInfo>

QString SendLog::DefaultPath()
{
    return ProgramFile(FileName);
}

void SendLog::AppendLog(const QString &path, const QString &text)
{
    SendLogFile(path).Append(text);
}

void SendLog::Start(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link to a missing file reports false; isSymLink catches it too.
    // A failed removal throws instead of appending to the old log.
    if (info.exists() || info.isSymLink()) {
        QFile file(path);
        if (!file.remove())
            throw QvError(QStringLiteral("Impossibile eliminare il file ") + path + QStringLiteral(": ") + file.errorString());
    }
    AppendLog(path, QStringLiteral("REGISTRAZIONE ATTIVITA' INVIO MAIL - ") + NowText());
    AppendLog(path, QStringLiteral("Quorvanta - Ver. ") + ProgramVersion::Version() + QStringLiteral(" Build: ")
                        + ProgramVersion::Build());
}

QString SendLog::NowText(const QDateTime &moment)
{
    return DateText::General(moment);
}
