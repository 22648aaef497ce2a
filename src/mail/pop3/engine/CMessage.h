// One message received over POP3, parsed from its raw text as RFC 5322, 2045-2047 and 2231 read
// it: header fields (display fields with their encoded words decoded), the plain and HTML
// texts, and the attachments, handed to an AttachmentSink as the body is parsed. The text
// handed over is the message's bytes, its POP3 dot-stuffing already undone by the session.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class AttachmentSink;
struct MimePart;

class CMessage
{
public:
    // Without a sink (a header reply) attachments are neither written nor listed.
    explicit CMessage(AttachmentSink *sink = nullptr) : m_sink(sink) {}
    // Messages given one flag tell a log that refuses their entries once between them (the
    // messages of one connection), not once each.
    void ShareLogFailureFlag(std::shared_ptr<bool> told) { m_sharedLogFailureTold = std::move(told); }

    // Header fields; a text without any header field shows "CreateHeaderFromText - Invalid
    // message format" and changes nothing. Fields not named in the text keep their values.
    void CreateHeaderFromText(const QByteArray &strMessage);
    void CreateHeaderFromText(const QString &strMessage);   // one character per octet
    // Body, texts and attachments of the same text; always answers false.
    bool CreateBodyFromText(const QByteArray &vsData);
    bool CreateBodyFromText(const QString &vsData);
    // The texts of one entity (headers, empty line, body): MessageStringText and
    // MessageStringHTML are set; answers the plain text, else the HTML source.
    QString CreateMessageText(const QByteArray &strMessage);
    // The attachments of one entity, written through the sink; AttachmentList is set.
    void RetriveAttachments(const QByteArray &vsAttachmentData);
    // Steps from delimiter to delimiter as GetData does; answers the number of steps.
    qint32 ParseBoundryCount(const QString &vsString, const QString &vsDelimiter) const;
    QString CombineMessage() const { return QString(); }

    void setHeaders(const QString &value) { m_headers = value; }
    QString Headers() const { return m_headers; }
    void setMessageBody(const QString &value);
    QString MessageBody() const;
    void setMessageText(const QString &value) { m_messageText = value; }
    QString MessageText() const { return m_messageText; }
    void setEncrypted(const QString &value) { m_encrypted = value; }
    QString Encrypted() const { return m_encrypted; }
    void setComments(const QString &value) { m_comments = value; }
    QString Comments() const { return m_comments; }
    void setKeywords(const QString &value) { m_keywords = value; }
    QString keywords() const { return m_keywords; }
    void setReferences(const QString &value) { m_references = value; }
    QString References() const { return m_references; }
    void setInReplyTo(const QString &value) { m_inReplyTo = value; }
    QString InReplyTo() const { return m_inReplyTo; }
    void setBCC(const QString &value) { m_bcc = value; }
    QString BCC() const { return m_bcc; }
    void setCC(const QString &value) { m_cc = value; }
    QString CC() const { return m_cc; }
    void setSender(const QString &value) { m_sender = value; }
    QString Sender() const { return m_sender; }
    void setReplyTo(const QString &value) { m_replyTo = value; }
    QString ReplyTo() const { return m_replyTo; }
    void setSubject(const QString &value) { m_subject = value; }
    QString subject() const { return m_subject; }
    void setFrom(const QString &value) { m_from = value; }
    QString from() const { return m_from; }
    void setMessageTo(const QString &value) { m_messageTo = value; }
    QString MessageTo() const { return m_messageTo; }
    void setMessageID(const QString &value) { m_messageId = value; }
    QString MessageID() const { return m_messageId; }
    // A value holding a comma keeps only what follows its first comma (the weekday goes).
    void setSendDate(const QString &value);
    QString SendDate() const { return m_sendDate; }
    void setReceived(const QString &value) { m_received = value; }
    QString Received() const { return m_received; }
    void setReturnPath(const QString &value) { m_returnPath = value; }
    QString ReturnPath() const { return m_returnPath; }
    qint32 size() const { return static_cast<qint32>(m_messageText.size()); }
    void setAttachmentPath(const QString &value) { m_attachmentPath = value; }
    QString AttachmentPath() const { return m_attachmentPath; }
    void setPriority(const QString &value) { m_priority = value; }
    QString Priority() const { return m_priority; }
    void setContentType(const QString &value) { m_contentType = value; }
    QString ContentType() const { return m_contentType; }
    void setFileName(const QString &value) { m_fileName = value; }
    QString FileName() const { return m_fileName; }
    void setAttachmentData(const QString &value) { m_attachmentData = value; }
    QString AttachmentData() const { return m_attachmentData; }
    void setAttachmentEncodingType(const QString &value) { m_attachmentEncodingType = value; }
    QString AttachmentEncodingType() const { return m_attachmentEncodingType; }
    void setMessageStringHTML(const QString &value) { m_messageStringHtml = value; }
    QString MessageStringHTML() const { return m_messageStringHtml; }
    void setMessageStringText(const QString &value) { m_messageStringText = value; }
    QString MessageStringText() const { return m_messageStringText; }
    void setAttachmentList(const QString &value) { m_attachmentList = value; }
    QString AttachmentList() const { return m_attachmentList; }
    void setMIMEVersion(const QString &value) { m_mimeVersion = value; }
    QString MIMEVersion() const { return m_mimeVersion; }

    // Segment vlColumnNo (from 1) of a text cut at a delimiter; see ParseBoundryCount.
    QString GetData(const QString &vsString, qint32 vlColumnNo, const QString &vsDelimiter) const;
    // The file name a part's header block gives (filename, filename*, name), decoded.
    QString AttachmentName(const QString &vsData) const;
    // The part's Content-Transfer-Encoding, trimmed, as written.
    QString AttachmentEncodeType(const QString &vsData) const;
    // Writes vsData and CR LF to the named file (double quotes removed), replacing it.
    bool SaveAttachmnet(const QString &vsFileName, const QString &vsData) const;

private:
    void TakeTexts(const MimePart &part, QString &plain, QString &html, bool &havePlain, bool &haveHtml) const;
    void TakeAttachments(const MimePart &part, QStringList &paths);
    // One entry of Pop3LogErr.txt: heading and description, a blank line, the header block.
    // An entry the log refuses is told to the user, once per message or once for all the
    // messages that share the flag (ShareLogFailureFlag).
    void WriteErrorLog(const QString &heading, const QString &description) const;

    AttachmentSink *m_sink = nullptr;
    QByteArray m_raw;                 // the text of the last body parse; MessageBody reads it
    qsizetype m_bodyOffset = -1;
    bool m_messageBodySet = false;
    QString m_messageBody;
    QString m_headers, m_messageText, m_encrypted, m_comments, m_keywords, m_references, m_inReplyTo;
    QString m_bcc, m_cc, m_sender, m_replyTo, m_subject, m_from, m_messageTo, m_messageId, m_sendDate;
    QString m_received, m_returnPath, m_attachmentPath, m_priority, m_contentType, m_fileName;
    QString m_attachmentData, m_attachmentEncodingType, m_messageStringHtml, m_messageStringText;
    QString m_attachmentList, m_mimeVersion;
    QByteArray m_boundary;
    bool m_unread = false;
    mutable bool m_logFailureTold = false;
    std::shared_ptr<bool> m_sharedLogFailureTold;
};
