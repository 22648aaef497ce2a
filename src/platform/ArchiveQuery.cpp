#include "platform/ArchiveQuery.h"

#include <QMetaType>

namespace {

constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;

QVariant Bindable(const QVariant &value)
{
    // The driver binds a null QString as NULL; text from the user must stay text.
    if (value.metaType() == QMetaType::fromType<QString>() && value.toString().isNull())
        return QVariant(QString(QLatin1String("")));
    return value;
}

} // namespace

QvError ArchiveError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Refusals of the driver itself (several statements in one text) carry SQLite's "not an
    // error" as database text: then the driver's own text is the one that explains.
    QString text = error.databaseText();
    if (text.isEmpty() || text == QLatin1String("not an error"))
        text = error.driverText();
    if (text.isEmpty())
        text = error.text();
    const int primary = ok ? (code & 0xff) : 0;
    if (primary == SqliteBusy || primary == SqliteLocked)
        text = QStringLiteral("L'archivio è in uso da un altro programma ed è bloccato; riprovare più tardi (")
             + text + QStringLiteral(")");
    else if (primary == SqliteReadOnly)
        text = QStringLiteral("L'archivio è in sola lettura: le modifiche non possono essere salvate (")
             + text + QStringLiteral(")");
    return QvError(text, ok ? code : 0);
}

ArchiveQuery::ArchiveQuery(const ArchiveConnection &cn, const QString &sql, const QVariantList &values)
    : m_cn(cn), m_query(cn.db())
{
    m_cn.ensureOpen();
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw ArchiveError(m_query.lastError());
    for (const QVariant &value : values)
        m_query.addBindValue(Bindable(value));
    if (!m_query.exec())
        throw ArchiveError(m_query.lastError());
}

bool ArchiveQuery::next()
{
    if (m_query.next())
        return true;
    m_cn.ensureOpen();
    if (m_query.lastError().isValid())
        throw ArchiveError(m_query.lastError());
    return false;
}

qint64 ArchiveExec(const ArchiveConnection &cn, const QString &sql, const QVariantList &values)
{
    ArchiveQuery q(cn, sql, values);
    return q.rowsAffected();
}

qint64 ArchiveInsert(const ArchiveConnection &cn, const QString &sql, const QVariantList &values)
{
    ArchiveQuery q(cn, sql, values);
    return q.lastInsertId();
}
