/*
 * Keeps each persisted attachment in memory as a name and its bytes. Both persist calls decode or
 * copy the content and hand it to Keep. Keep picks the first free numbered name and records it in
 * the taken set, so later clashes move on to the next number. clear empties both lists together.
 */
#include "mail/pop3/engine/MemoryAttachmentSink.h"

#include "mail/pop3/engine/AttachmentBase64.h"
#include "mail/pop3/engine/AttachmentFileName.h"

QString MemoryAttachmentSink::Keep(const QString &strFileName, QByteArray bytes)
{
    QString name;
    // Tries numbers 0, 1, 2… in turn and stops at the first name AttachmentFileName::Numbered
    // gives that is not yet in m_taken.
    for (int number = 0;; ++number) {
        name = AttachmentFileName::Numbered(strFileName, number);
        if (!m_taken.contains(name))
            break;
    }
    m_taken.insert(name);
    m_files.append({name, std::move(bytes)});
    return QStringLiteral("mem:/") + name;
}

QString MemoryAttachmentSink::PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent)
{
    // Empty content stores nothing and answers an empty path, as PersistAttachment does.
    if (strFileContent.isEmpty())
        return QString();
    QByteArray bytes;
    DecodeAttachmentBase64(strFileContent, [&bytes](QByteArrayView slice) {
        bytes.append(slice);
        return true;
    });
    return Keep(strFileName, std::move(bytes));
}

QString MemoryAttachmentSink::PersistAttachment(const QString &strFileName, QByteArrayView strFileContent)
{
    if (strFileContent.isEmpty())
        return QString();
    return Keep(strFileName, strFileContent.toByteArray());
}

void MemoryAttachmentSink::clear()
{
    m_files.clear();
    m_taken.clear();
}
