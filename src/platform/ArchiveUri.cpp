#include "platform/ArchiveUri.h"

#include "platform/Archive.h"

#include <QUrl>

QString ArchiveUri::Of(const QString &absolutePath, bool readOnly)
{
    // SQLite decodes %HH in a URI path; "?", "#" and "%" in a file name would otherwise cut it.
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(absolutePath, "/"))
         + (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

QString ArchiveUri::Options(bool readOnly)
{
    return QStringLiteral("QSQLITE_OPEN_URI;") + (readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") : QString())
         + QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Archive::BusyTimeoutMs);
}
