#include "mail/transport/SmtpMessageText.h"
#include <QMimeDatabase>
#include <QMimeType>

QString ContentTypeOf(const QString &fileName, const QString &strDefault)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return strDefault;
    const QString extension = fileName.mid(dot);
    // A "." that lies in a folder name gives no extension of the file itself.
    if (extension.size() < 2 || extension.contains(u'/') || extension.contains(u'\\'))
        return strDefault;
    // By name only: the file itself is never opened (it may be large or missing).
    static const QMimeDatabase db;
    const QList<QMimeType> types = db.mimeTypesForFileName(QStringLiteral("f") + extension);
    if (types.isEmpty() || !types.first().isValid())
        return strDefault;
    return types.first().name();
}

QString AttachmentFileName(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}
