/*
 * Appends one UTF-8 entry to the receive error log through AppendWholeEntry.
 */
#include "mail/pop3/engine/Pop3ErrorLog.h"

#include "platform/FileWrite.h"
#include "platform/ProgramDir.h"

void AppendPop3ErrorLog(const QString &entry)
{
    AppendWholeEntry(ProgramFile(QStringLiteral("Pop3LogErr.txt")), entry.toUtf8(),
                     QStringLiteral("il registro degli errori di ricezione"));
}
