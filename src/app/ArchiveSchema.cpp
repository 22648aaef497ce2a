#include "app/ArchiveSchema.h"

#include "platform/QvError.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// How many missing tables or columns the message names before it only counts them.
constexpr int kNamed = 3;

// The name a column definition (or a table constraint) starts with, unquoted.
QString LeadingName(const QString &definition)
{
    static const QRegularExpression name(QStringLiteral("^\\s*(?:\"([^\"]+)\"|(\\w+))"));
    const QRegularExpressionMatch match = name.match(definition);
    return match.hasCaptured(1) ? match.captured(1) : match.captured(2);
}

// The column names of a table's body: the definitions between its parentheses, split at the
// commas outside nested parentheses, without the table constraints.
QStringList ColumnsOf(QStringView body)
{
    static const QRegularExpression constraint(QStringLiteral("^\\s*(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList columns;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= body.size(); ++i) {
        const QChar c = i < body.size() ? body.at(i) : QLatin1Char(',');
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            const QString definition = body.mid(start, i - start).toString();
            if (!constraint.match(definition).hasMatch() && !LeadingName(definition).isEmpty())
                columns << LeadingName(definition);
            start = i + 1;
        }
    }
    return columns;
}

QList<ArchiveTables::Table> ReadTables()
{
    QFile schema(QStringLiteral(":/data/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("the archive schema is not built into the program");
    QString text = QString::fromUtf8(schema.readAll());
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    text.remove(comment);
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s*\\("),
                                                QRegularExpression::MultilineOption
                                                    | QRegularExpression::CaseInsensitiveOption);
    QList<ArchiveTables::Table> tables;
    for (const QRegularExpressionMatch &match : createTable.globalMatch(text)) {
        // The body ends at the parenthesis that closes the one the match ends with.
        qsizetype end = match.capturedEnd();
        for (int depth = 1; end < text.size(); ++end) {
            if (text.at(end) == QLatin1Char('('))
                ++depth;
            else if (text.at(end) == QLatin1Char(')') && --depth == 0)
                break;
        }
        tables << ArchiveTables::Table{match.captured(1),
                                       ColumnsOf(QStringView(text).mid(match.capturedEnd(), end - match.capturedEnd()))};
    }
    return tables;
}

// Several names: "mancano le tabelle a, b", or past kNamed "mancano 9 tabelle, tra cui a, b, c".
QString LacksSeveral(const QStringList &names, const QString &kind)
{
    if (names.size() <= kNamed)
        return QStringLiteral("mancano le %1 ").arg(kind) + names.join(QStringLiteral(", "));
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
        if (lacking.tables.size() == 1)
            lacks << QStringLiteral("manca la tabella ") + lacking.tables.first();
        else if (!lacking.tables.isEmpty())
            lacks << LacksSeveral(lacking.tables, QStringLiteral("tabelle"));
        if (lacking.columns.size() == 1) {
            lacks << QStringLiteral("manca la colonna ") + lacking.columns.first().name + QStringLiteral(" della tabella ")
                         + lacking.columns.first().table;
        } else if (!lacking.columns.isEmpty()) {
            QStringList columns;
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
