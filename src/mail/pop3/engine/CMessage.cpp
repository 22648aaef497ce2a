/*
 * Fills a CMessage from the header block of a downloaded message and keeps the body bytes for
 * decoding on demand. CreateHeaderFromText reads the fields once through ReadMimeHeaders and
 * copies each known name into its member. Only the fields shown to the user get their encoded
 * words decoded. MessageBody decodes the stored raw bytes only when no value was set by hand.
 * WriteErrorLog appends entries that carry whatever m_headers holds at that moment.
 */
#include "mail/pop3/engine/CMessage.h"

#include "mail/pop3/engine/EncodedWords.h"
#include "mail/pop3/engine/MimeCharset.h"
#include "mail/pop3/engine/MimeHeaders.h"
#include "mail/pop3/engine/MimeLimits.h"
#include "mail/pop3/engine/MimeParams.h"
#include "mail/pop3/engine/Pop3ErrorLog.h"
#include "mail/pop3/engine/Pop3Notice.h"
#include "platform/QvError.h"

#include <utility>

namespace {

// Separates the parts of an error-log entry and of the user notice.
const QString kCrLf = QStringLiteral("\r\n");

// Content types kept whole in ContentType; "multipart/mixed" is kept bare.
bool KeptWhole(const QByteArray &type)
{
    return type == "multipart/related" || type == "multipart/alternative" || type == "text/html"
        || type == "text/plain";
}

// "messageunread": a number (non-zero is yes) or true/false.
bool ReadYesNo(const QByteArray &value, bool &ok)
{
    const QByteArray word = value.trimmed().toLower();
    ok = true;
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    const double number = word.toDouble(&ok);
    return ok && number != 0;
}

} // namespace

void CMessage::CreateHeaderFromText(const QString &strMessage)
{
    // Each character becomes one byte, so a Latin-1 text maps back to the octets received.
    CreateHeaderFromText(strMessage.toLatin1());
}

void CMessage::CreateHeaderFromText(const QByteArray &strMessage)
{
    const MimeHeaders headers = ReadMimeHeaders(strMessage);
    // A text with no field at all leaves every member untouched, m_headers included.
    if (!headers.hasField()) {
        ShowPop3Notice(QStringLiteral("CreateHeaderFromText - Invalid message format"));
        return;
    }
    // Stored before the fields are read, so any log entry written below already carries the header
    // block.
    m_headers = DecodeMailText(headers.block);
    if (headers.truncated) {
        WriteErrorLog(QStringLiteral("ERRORE in CreateHeaderFromText: "),
                      QStringLiteral("intestazioni oltre %1 byte ignorate").arg(MimeLimits::kMaxHeaderBlock));
    }
    // Fields are taken in the order read, so a name given twice keeps its last value; with several
    // Received fields only the last one stays. Names not listed here are ignored.
    for (const MimeField &field : headers.fields) {
        const QByteArray &name = field.name;
        const QByteArray &value = field.value;
        if (name == "mime-version") {
            m_mimeVersion = DecodeMailText(value);
        } else if (name == "return-path") {
            m_returnPath = DecodeMailText(value);
        } else if (name == "received") {
            m_received = DecodeMailText(value);
        } else if (name == "from") {
            // Address and display fields go through DecodeEncodedWords so encoded words show as
            // text; identifiers and trace fields only pass DecodeMailText.
            m_from = DecodeEncodedWords(value);
        } else if (name == "sender") {
            m_sender = DecodeEncodedWords(value);
        } else if (name == "reply-to") {
            m_replyTo = DecodeEncodedWords(value);
        } else if (name == "to") {
            m_messageTo = DecodeEncodedWords(value);
        } else if (name == "cc") {
            m_cc = DecodeEncodedWords(value);
        } else if (name == "bcc") {
            m_bcc = DecodeEncodedWords(value);
        } else if (name == "message-id") {
            m_messageId = DecodeMailText(value);
        } else if (name == "in-reply-to") {
            m_inReplyTo = DecodeMailText(value);
        } else if (name == "references") {
            m_references = DecodeMailText(value);
        } else if (name == "keywords") {
            m_keywords = DecodeEncodedWords(value);
        } else if (name == "subject") {
            m_subject = DecodeEncodedWords(value);
        } else if (name == "comments") {
            m_comments = DecodeEncodedWords(value);
        } else if (name == "encrypted") {
            m_encrypted = DecodeMailText(value);
        } else if (name == "date") {
            // setSendDate drops a leading weekday: "Tue, 5 Mar" keeps " 5 Mar".
            setSendDate(DecodeMailText(value));
        } else if (name == "content-type") {
            const MimeParams params = MimeParams::Parse(value);
            // Only multipart/mixed and the four types in KeptWhole change m_contentType; any other
            // type leaves the previous value. The boundary is taken from every Content-Type field,
            // whatever its type.
            if (params.type() == "multipart/mixed")
                m_contentType = QStringLiteral("multipart/mixed");
            else if (KeptWhole(params.type()))
                m_contentType = DecodeMailText(value);
            m_boundary = params.raw("boundary");
        } else if (name == "x-msmail-priority") {
            m_priority = DecodeMailText(value);
        } else if (name == "messageunread") {
            bool ok = false;
            const bool unread = ReadYesNo(value, ok);
            // A value that is neither a number nor true/false keeps m_unread as it was and is
            // logged instead.
            if (ok)
                m_unread = unread;
            else
                WriteErrorLog(QStringLiteral("ERRORE in CreateHeaderFromText: "),
                              QStringLiteral("valore non valido per messageunread: ") + DecodeMailText(value));
        }
    }
}

void CMessage::setSendDate(const QString &value)
{
    // The comma is found in the trimmed text and the slice is taken from that same trimmed text,
    // so leading blanks cannot shift the position. With no comma the value is kept untrimmed.
    const qsizetype comma = value.trimmed().indexOf(QLatin1Char(','));
    m_sendDate = comma < 0 ? value : value.trimmed().sliced(comma + 1);
}

void CMessage::setMessageBody(const QString &value)
{
    m_messageBody = value;
    // Marks the body as set, so MessageBody answers this value, even an empty one, instead of
    // decoding m_raw.
    m_messageBodySet = true;
}

QString CMessage::MessageBody() const
{
    // An offset of -1 means no body parse has succeeded yet, so the stored text answers. Otherwise
    // the bytes after the header block are decoded again on every call.
    if (m_messageBodySet || m_bodyOffset < 0)
        return m_messageBody;
    return DecodeMailText(QByteArrayView(m_raw).sliced(m_bodyOffset));
}

void CMessage::WriteErrorLog(const QString &heading, const QString &description) const
{
    const QString entry = heading + description + kCrLf
        + kCrLf + m_headers + kCrLf;
    // A log that cannot be written must not stop the download it describes; the user learns why
    // the entry is missing.
    try {
        AppendPop3ErrorLog(entry);
    } catch (const QvError &e) {
        // When a shared flag is given, one notice covers every message holding it; otherwise this
        // message's own flag counts. The flag is mutable because logging runs from const methods.
        bool &told = m_sharedLogFailureTold ? *m_sharedLogFailureTold : m_logFailureTold;
        // exchange sets the flag and hands back its old value, so only the first refused entry
        // shows a notice.
        if (!std::exchange(told, true))
            ShowPop3Notice(e.description() + kCrLf
                           + QStringLiteral("L'errore rilevato nel messaggio non è stato registrato."));
    }
}
