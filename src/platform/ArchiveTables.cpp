#include "platform/ArchiveTables.h"

#include "platform/OtherArchive.h"

#include <QSet>

namespace ArchiveTables {

QStringList Missing(const QString &path, const QStringList &wanted)
{
    QSet<QString> present;
    {
        const OtherArchive archive(path);
        QSqlQuery q = archive.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (q.next())
            present.insert(q.value(0).toString().toLower());
    }
    QStringList missing;
    for (const QString &name : wanted) {
        if (!present.contains(name.toLower()))
            missing << name;
    }
    return missing;
}

} // namespace ArchiveTables
