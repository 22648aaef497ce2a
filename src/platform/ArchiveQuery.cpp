/*
 * Wraps QSqlQuery for the working archive. Values are bound by position after ArchiveBindable
 * keeps null text as text. Each failure to prepare, execute or read becomes a QvError through
 * ArchiveError. ArchiveExec and ArchiveInsert run one statement and answer its count of changed
 * rows or its new id.
 */
#include "platform/ArchiveQuery.h"

#include "platform/ArchiveReason.h"

#include <QMetaType>

QVariant ArchiveBindable(const QVariant &value)
{
    // The driver binds a null QString as NULL; text from the user must stay text.
    if (value.metaType() == QMetaType::fromType<QString>() && value.toString().isNull())
        return QVariant(QString(QLatin1String("")));
    return value;
}

QvError ArchiveError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // A code that parses to a nonzero number picks the reason through ArchiveReason and is kept in
    // the QvError; an empty or non-numeric code, or 0, falls back to Qt's text.
    if (ok && code != 0)
        return QvError(ArchiveReason(code, error.databaseText()), code);
    // No code of SQLite: the driver's own text (Qt's, in Italian with its catalogue) explains.
    QString text = error.driverText();
    // The driver text can be empty; QSqlError::text() then gives Qt's combined description.
    if (text.isEmpty())
        text = error.text();
    return QvError(text, 0);
}

ArchiveQuery::ArchiveQuery(const ArchiveConnection &cn, const QString &sql, const QVariantList &values)
    : m_cn(cn), m_query(cn.db())
{
    m_cn.ensureOpen();
    // Forward-only lets the driver step through rows without caching them for moves back.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw ArchiveError(m_query.lastError());
    for (const QVariant &value : values)
        m_query.addBindValue(ArchiveBindable(value));
    if (!m_query.exec())
        throw ArchiveError(m_query.lastError());
}

bool ArchiveQuery::next()
{
    if (m_query.next())
        return true;
    // When no row came, the connection is checked first, so a closed archive throws instead of
    // looking like the end of the rows.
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
