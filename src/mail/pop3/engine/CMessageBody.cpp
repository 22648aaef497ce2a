// The body of a received message: its MIME tree, the texts shown and the attachments written.
#include "mail/pop3/engine/CMessage.h"

#include "mail/pop3/engine/AttachmentSink.h"
#include "mail/pop3/engine/MimeCharset.h"
#include "mail/pop3/engine/MimePart.h"
#include "platform/ErrorReport.h"

#include <exception>

namespace {

// Name given to an embedded message that carries no file name of its own, both for the sink and
// for AttachmentPath.
const QString kEmbeddedName = QStringLiteral("allegato.eml");

bool IsEmbeddedMessage(const MimePart &part)
{
    const QByteArray type = part.contentType.type();
    return type == "message/rfc822" || type == "message/global";
}

bool IsAttachmentLike(const MimePart &part)
{
    // Either mark is enough: an inline part that has a file name still counts as an attachment.
    return part.disposition.type() == "attachment" || !part.fileName().isEmpty();
}

bool IsLeaf(const MimePart &part)
{
    return !part.isMultipart();
}

QString TextOf(const MimePart &part)
{
    // The charset parameter of the part's Content-Type picks how the decoded bytes are converted.
    return DecodeMailText(part.decodedBody(), part.contentType.raw("charset"));
}

QString ErrorText(const std::exception &error)
{
    return QString::fromLocal8Bit(error.what());
}

} // namespace

bool CMessage::CreateBodyFromText(const QString &vsData)
{
    // One character per byte, as in the header overload.
    return CreateBodyFromText(vsData.toLatin1());
}

bool CMessage::CreateBodyFromText(const QByteArray &vsData)
{
    try {
        QStringList notes;
        const MimePart root = ParseMimeEntity(vsData, notes);
        // A text without header fields is reported, and the earlier parse, texts and attachment
        // list stay as they were.
        if (!root.headers.hasField()) {
            ReportError(QStringLiteral("CreateBodyFromText"), QStringLiteral("Invalid message format"));
            return false;
        }
        m_raw = vsData;
        // Offset of the body within the parsed bytes. m_raw holds the same bytes, so MessageBody
        // can later slice it at this point.
        m_bodyOffset = root.headers.body.data() - vsData.constData();
        // Clearing the flag hands MessageBody back to the raw text of this parse.
        m_messageBodySet = false;
        m_messageBody.clear();
        // Parser notes go to the error log, joined by "; ", and are not shown to the user.
        if (!notes.isEmpty())
            WriteErrorLog(QStringLiteral("ERRORE in CreateBodyFromText: "), notes.join(QStringLiteral("; ")));

        QString plain, html;
        bool havePlain = false, haveHtml = false;
        TakeTexts(root, plain, html, havePlain, haveHtml);
        m_messageStringText = plain;
        m_messageStringHtml = html;
        // MessageText prefers the plain text. A message with only HTML shows its source, and one
        // with neither gets the empty text.
        m_messageText = havePlain ? plain : html;

        QStringList paths;
        // Inner try: a failing sink keeps the texts already set, and the paths written before the
        // failure still go into AttachmentList.
        try {
            m_attachmentPath.clear();
            TakeAttachments(root, paths);
            m_attachmentList = paths.join(QLatin1Char('|'));
        } catch (const std::exception &error) {
            m_attachmentList = paths.join(QLatin1Char('|'));
            ReportError(QStringLiteral("RetriveAttachments"), ErrorText(error));
        }
    } catch (const std::exception &error) {
        ReportError(QStringLiteral("CreateBodyFromText"), ErrorText(error));
    }
    // Every path answers false, success included.
    return false;
}

QString CMessage::CreateMessageText(const QByteArray &strMessage)
{
    QStringList notes;
    // The notes of this parse are dropped. MessageText, m_raw and the attachment list stay as they
    // were.
    const MimePart root = ParseMimeEntity(strMessage, notes);
    QString plain, html;
    bool havePlain = false, haveHtml = false;
    TakeTexts(root, plain, html, havePlain, haveHtml);
    m_messageStringText = plain;
    m_messageStringHtml = html;
    return havePlain ? plain : html;
}

void CMessage::RetriveAttachments(const QByteArray &vsAttachmentData)
{
    QStringList paths;
    try {
        QStringList notes;
        const MimePart root = ParseMimeEntity(vsAttachmentData, notes);
        m_attachmentPath.clear();
        // A parse or sink failure is reported. Paths written before it still make up
        // AttachmentList, which is empty when the parse itself failed.
        TakeAttachments(root, paths);
    } catch (const std::exception &error) {
        ReportError(QStringLiteral("RetriveAttachments"), ErrorText(error));
    }
    m_attachmentList = paths.join(QLatin1Char('|'));
}

// The first plain-text and the first HTML leaf that is no attachment, in part order (so the
// plain one of an alternative).
void CMessage::TakeTexts(const MimePart &part, QString &plain, QString &html, bool &havePlain,
                         bool &haveHtml) const
{
    // Containers are walked child by child, depth first, so the first text found is the earliest
    // in the message.
    if (!IsLeaf(part)) {
        for (const MimePart &child : part.parts)
            TakeTexts(child, plain, html, havePlain, haveHtml);
        return;
    }
    // Attachments and embedded messages never become the shown text, even when their type is
    // text/plain.
    if (IsAttachmentLike(part) || IsEmbeddedMessage(part))
        return;
    const QByteArray type = part.contentType.type();
    if (type == "text/plain" && !havePlain) {
        plain = TextOf(part);
        havePlain = true;
    } else if (type == "text/html" && !haveHtml) {
        html = TextOf(part);
        haveHtml = true;
    }
}

// Every leaf with a disposition "attachment" or a file name, and every embedded message, in
// part order; the texts shown are neither. Uuencoded parts write nothing.
void CMessage::TakeAttachments(const MimePart &part, QStringList &paths)
{
    if (!IsLeaf(part)) {
        for (const MimePart &child : part.parts)
            TakeAttachments(child, paths);
        return;
    }
    const bool embedded = IsEmbeddedMessage(part);
    // Only embedded messages and attachment-like leaves are written. Without a sink nothing is
    // written, and uuencoded parts are skipped.
    if ((!embedded && !IsAttachmentLike(part)) || part.isUuencoded() || !m_sink)
        return;
    QString name = part.fileName();
    if (embedded) {
        if (name.isEmpty())
            name = kEmbeddedName;
        // Only embedded messages are named in AttachmentPath, joined by ';'. A blank earlier value
        // is replaced rather than extended.
        if (m_attachmentPath.trimmed().isEmpty())
            m_attachmentPath = name;
        else
            m_attachmentPath += QLatin1Char(';') + name;
    }
    // Base64 bodies go to the sink as received, and the sink drops the line breaks before
    // decoding; other bodies go already decoded. Every answer is listed, including an empty one
    // when nothing was written.
    if (part.isBase64())
        paths << m_sink->PersistAttachmentBase64(name, part.headers.body);
    else
        paths << m_sink->PersistAttachment(name, part.decodedBody());
}
