#include "app/ArchiveSchema.h"

#include "platform/ArchiveTables.h"
#include "platform/QvError.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// How many missing tables the message names before it only counts them.
constexpr int kNamedTables = 3;

QStringList ReadTables()
{
    QFile schema(QStringLiteral(":/data/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("the archive schema is not built into the program");
    const QString text = QString::fromUtf8(schema.readAll());
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                                QRegularExpression::MultilineOption
                                                    | QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (const QRegularExpressionMatch &match : createTable.globalMatch(text))
        tables << match.captured(1);
    return tables;
}

} // namespace

namespace ArchiveSchema {

const QStringList &Tables()
{
    static const QStringList tables = ReadTables();
    return tables;
}

bool IsIncomplete(const QString &path, QString *why)
{
    QStringList missing;
    try {
        missing = ArchiveTables::Missing(path, Tables());
    } catch (const QvError &) {
        return false;
    }
    if (missing.isEmpty())
        return false;
    if (why) {
        const QString lacks = missing.size() == 1
                                  ? QStringLiteral("manca la tabella ") + missing.first()
                              : missing.size() <= kNamedTables
                                  ? QStringLiteral("mancano le tabelle ") + missing.join(QStringLiteral(", "))
                                  : QStringLiteral("mancano %1 tabelle, tra cui ").arg(missing.size())
                                        + missing.mid(0, kNamedTables).join(QStringLiteral(", "));
        *why = QStringLiteral("Il file non è un archivio di Quorvanta completo: ") + path + QStringLiteral(" (") + lacks
               + QStringLiteral(").");
    }
    return true;
}

} // namespace ArchiveSchema
