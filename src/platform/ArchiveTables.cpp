#include "platform/ArchiveTables.h"

#include "platform/OtherArchive.h"

#include <QHash>
#include <QSet>

namespace ArchiveTables {

Lacking Missing(const QString &path, const QList<Table> &wanted)
{
    QHash<QString, QSet<QString>> present;   // lower-case table name -> its lower-case columns
    {
        const OtherArchive archive(path);
        QSqlQuery q = archive.query(QStringLiteral("SELECT m.name, c.name FROM sqlite_master AS m "
                                                   "LEFT JOIN pragma_table_info(m.name) AS c WHERE m.type = 'table'"));
        while (q.next()) {
            QSet<QString> &columns = present[q.value(0).toString().toLower()];
            if (!q.value(1).isNull())
                columns.insert(q.value(1).toString().toLower());
        }
    }
    Lacking lacking;
    for (const Table &table : wanted) {
        const auto found = present.constFind(table.name.toLower());
        if (found == present.constEnd()) {
            lacking.tables << table.name;
            continue;
        }
        for (const QString &column : table.columns) {
            if (!found->contains(column.toLower()))
                lacking.columns << Column{table.name, column};
        }
    }
    return lacking;
}

} // namespace ArchiveTables
