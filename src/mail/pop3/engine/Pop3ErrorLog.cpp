#include "mail/pop3/engine/Pop3ErrorLog.h"

#include "platform/ProgramDir.h"

#include <QFile>

bool AppendPop3ErrorLog(const QString &entry)
{
    QFile log(ProgramFile(QStringLiteral("Pop3LogErr.txt")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = entry.toUtf8();
    // A full disk shows only when the buffered line is flushed.
    return log.write(bytes) == bytes.size() && log.flush();
}
