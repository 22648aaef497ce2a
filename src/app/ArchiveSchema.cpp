/*
 * Reads the schema script built into the program once, turns it into tables with their columns,
 * and checks an archive file against it. Tables keeps the parsed list in a function-local static,
 * so only the first call reads the resource. IsIncomplete gets the lacking tables and columns from
 * ArchiveTables::Missing and writes them into one Italian message.
 */
#include "app/ArchiveSchema.h"

#include "platform/QvError.h"

#include <QFile>

namespace {

// How many missing tables or columns the message names before it only counts them.
constexpr int kNamed = 3;

QList<ArchiveTables::Table> ReadTables()
{
    QFile schema(QStringLiteral(":/data/schema.sql"));
    // qFatal ends the program here rather than letting an empty list be returned.
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("the archive schema is not built into the program");
    return ArchiveTables::OfScript(schema.readAll());
}

// Several names: "mancano le tabelle a, b", or past kNamed "mancano 9 tabelle, tra cui a, b, c".
QString LacksSeveral(const QStringList &names, const QString &kind)
{
    if (names.size() <= kNamed)
        return QStringLiteral("mancano le %1 ").arg(kind) + names.join(QStringLiteral(", "));
    // Example: five names of kind "tabelle" give "mancano 5 tabelle, tra cui a, b, c".
    return QStringLiteral("mancano %1 %2, tra cui ").arg(names.size()).arg(kind)
           + names.mid(0, kNamed).join(QStringLiteral(", "));
}

} // namespace

namespace ArchiveSchema {

const QList<ArchiveTables::Table> &Tables()
{
    static const QList<ArchiveTables::Table> tables = ReadTables();
    return tables;
}

bool IsIncomplete(const QString &path, QString *why)
{
    ArchiveTables::Lacking lacking;
    try {
        lacking = ArchiveTables::Missing(path, Tables());
    } catch (const QvError &) {
        return false;
    }
    if (lacking.isEmpty())
        return false;
    if (why) {
        QStringList lacks;
        // A single name takes the singular wording. Tables and columns each add at most one part,
        // and the parts are joined by "; ".
        if (lacking.tables.size() == 1)
            lacks << QStringLiteral("manca la tabella ") + lacking.tables.first();
        else if (!lacking.tables.isEmpty())
            lacks << LacksSeveral(lacking.tables, QStringLiteral("tabelle"));
        if (lacking.columns.size() == 1) {
            lacks << QStringLiteral("manca la colonna ") + lacking.columns.first().name + QStringLiteral(" della tabella ")
                         + lacking.columns.first().table;
        } else if (!lacking.columns.isEmpty()) {
            QStringList columns;
            // Columns of several tables can be listed together, so each one is written as
            // table.column.
            for (const ArchiveTables::Column &column : std::as_const(lacking.columns))
                columns << column.table + QLatin1Char('.') + column.name;
            lacks << LacksSeveral(columns, QStringLiteral("colonne"));
        }
        *why = QStringLiteral("Il file non è un archivio di Quorvanta completo: ") + path + QStringLiteral(" (")
               + lacks.join(QStringLiteral("; ")) + QStringLiteral(").");
    }
    return true;
}

} // namespace ArchiveSchema
