/*
 * Reads table and column names out of SQLite catalogues. Missing reads another archive's catalogue
 * through OtherArchive and compares the names, case-folded, with the tables wanted. OfScript runs
 * a script on an empty database in memory and reads its tables back in the order they were made.
 * Each throws QvError when SQLite refuses.
 */
#include "platform/ArchiveTables.h"

#include "platform/OtherArchive.h"
#include "platform/QvError.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <sqlite3.h>

namespace ArchiveTables {

Lacking Missing(const QString &path, const QList<Table> &wanted)
{
    QHash<QString, QSet<QString>> present;   // lower-case table name -> its lower-case columns
    {
        // The inner scope ends the archive and its query as soon as the catalogue is read, before
        // any comparing.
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
        // For instance, wanting Table{"Clienti", {"Id", "Nome"}} from a file holding clienti(id)
        // adds only Column{"Clienti", "Nome"}, named as the caller spelled it.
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

QList<Table> OfScript(const QByteArray &sql)
{
    sqlite3 *opened = nullptr;
    const int openCode = sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE, nullptr);
    // db owns the handle from here, so refuse() can read its message and the handle is closed on
    // every way out, the throw included.
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(opened, sqlite3_close);
    const auto refuse = [&db] { throw QvError(QStringLiteral("Script SQL non valido: ") + QString::fromUtf8(sqlite3_errmsg(db.get()))); };
    if (openCode != SQLITE_OK || sqlite3_exec(db.get(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        refuse();
    // SQLite's own tables (sqlite_sequence, made by AUTOINCREMENT) are no part of the script.
    const char *catalogue = "SELECT m.name, c.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS c "
                            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.rowid, c.cid";
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), catalogue, -1, &prepared, nullptr) != SQLITE_OK)
        refuse();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(prepared, sqlite3_finalize);
    QList<Table> tables;
    int step;
    // Rows come ordered by table rowid, then column cid, so a table's columns arrive together and
    // a change of name starts the next table.
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto text = [&statement](int column) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), column)));
        };
        const QString table = text(0);
        if (tables.isEmpty() || tables.constLast().name != table)
            tables.append(Table{table, {}});
        tables.last().columns << text(1);
    }
    // Any end other than SQLITE_DONE means reading the catalogue failed.
    if (step != SQLITE_DONE)
        refuse();
    return tables;
}

} // namespace ArchiveTables
