/*
 * Maps each Qt value type to one sqlite3_bind_* call: integer kinds bind as 64-bit integers,
 * floating kinds as doubles, byte arrays as blobs, dates and times as ISO text, and any other type
 * as its string form. The switch picks by the variant's type id, and every case except QString
 * binds NULL when the value is null.
 */
#include "platform/ArchiveBind.h"

#include <QDateTime>

#include <sqlite3.h>

namespace {

int BindText(sqlite3_stmt *statement, int index, const QString &text)
{
    // A null QString gives a null QByteArray, whose null pointer would bind NULL, so an empty
    // literal keeps it text; SQLITE_TRANSIENT makes SQLite copy the bytes before this local array
    // goes.
    const QByteArray bytes = text.toUtf8();
    return sqlite3_bind_text64(statement, index, bytes.isNull() ? "" : bytes.constData(), sqlite3_uint64(bytes.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

int ArchiveBindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    const QMetaType type = value.metaType();
    switch (type.id()) {
    // An invalid QVariant, which carries no type at all.
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(statement, index);
        break;
    case QMetaType::QString:
        rc = BindText(statement, index, value.toString());
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        rc = value.isNull() ? sqlite3_bind_null(statement, index) : sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = value.isNull() ? sqlite3_bind_null(statement, index) : sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        rc = bytes.isNull() ? sqlite3_bind_null(statement, index)
                            : sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                                  SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        rc = moment.isNull() ? sqlite3_bind_null(statement, index) : BindText(statement, index, moment.toString(Qt::ISODateWithMs));
        break;
    }
    case QMetaType::QDate: {
        const QDate day = value.toDate();
        rc = day.isNull() ? sqlite3_bind_null(statement, index) : BindText(statement, index, day.toString(Qt::ISODate));
        break;
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        rc = time.isNull() ? sqlite3_bind_null(statement, index)
                           : BindText(statement, index, time.toString(QStringLiteral("hh:mm:ss.zzz")));
        break;
    }
    default:
        rc = value.isNull() ? sqlite3_bind_null(statement, index) : BindText(statement, index, value.toString());
        break;
    }
    return rc;
}
