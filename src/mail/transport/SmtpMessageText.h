// The texts of an outgoing message: encoded header words, the normalised body, the rewriting
// of references to attached files, the size estimate and the header block. No socket here:
// clsSendMail::send writes what these build.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// A header word: the text itself (between double quotes when `quote`, with '"' and "\" escaped)
// when no character is above 126 and no run without blanks is too long for a folded line;
// otherwise the shorter of the Q and B encoded-word forms (B when both are as long),
// "ISO-8859-1" when every character fits Latin-1, else "UTF-8" (split only between
// characters), never quoted. With `quote` the text is a display name (a phrase), whose Q words
// keep only letters, digits and "!*+-/" as they are. CR and LF become blanks first.
QByteArray EncodeHeaderText(const QString &text, bool quote);

// Every line end (CRLF, LF, CR) becomes CRLF, lines starting with "." get one more ".", lines
// longer than 998 octets (in the body's charset) are cut after the last blank that fits, or
// where the octets run out, between characters; a cut piece starting with "." gets one more.
QString NormalizeBody(const QString &text);
// Cuts the lines of a body that is already normalised, and has since grown, to 998 octets again
// as NormalizeBody would (leading dots are not doubled a second time, only those of new pieces).
QString WrapLongLines(const QString &body);

// The charset a body or text goes out in: "iso-8859-1" when every character fits Latin-1,
// otherwise "utf-8"; and its bytes in that charset.
QString BodyCharset(const QString &text);
QByteArray BodyBytes(const QString &text);
// True when any byte of BodyBytes(text) is above 126.
bool IsEightBit(const QString &text);

// Rewrites references to attached files inside tags of an HTML body into "cid:" + name and sets
// their embedded flags (`embedded` grows to one flag per name). True when at least one reference
// was rewritten. The caller runs it only for an HTML body with attachments. A line that the
// rewriting makes longer than 998 octets is cut again (WrapLongLines).
bool EmbedInlineFiles(QString &message, const QStringList &fileNames, QVector<bool> &embedded);

struct SmtpSizeInput
{
    QString from, fromDisplayName, replyTo, subject, message, contentBase, username, password;
    QStringList to, toNames, cc, ccNames, bcc;
    bool useAuthentication = false, mimeLayout = true, asHtml = false, receipt = false;
    qint64 attachmentBytes = 0, attachmentNameChars = 0;
    int attachmentCount = 0;
};
qint64 EstimateMessageSize(const SmtpSizeInput &in);
// The whole percentage of the estimate that the bytes sent make, taken in single precision with
// halves going to the even number, never above 100; 0 without an estimate.
int SendProgressPercent(qint64 bytesSent, qint64 sizeEstimate);

// "----_=_NextPart_000_" + day number + "." + time fraction, both as 8 upper-case hex digits.
QString MimeBoundary(const QDateTime &now);
// "Fri, 11 Dec 2026 07:05:03 +0100".
QString MailDateText(const QDateTime &now, const QString &timeZoneText);
// "<" + a random token of 32 hex digits + "@" + the domain of `from` + ">"; "localhost" stands
// for a domain that is missing or no dot-atom, an international one goes out in ACE form.
QString MessageId(const QString &from);
// "+0100", "-0330": the offset from UTC of `now`'s zone at `now` (the system's local zone for a
// local time), daylight saving included.
QString TimeZoneText(const QDateTime &now = QDateTime::currentDateTime());
// The content type of a file name by its extension; `strDefault` when none is known.
QString ContentTypeOf(const QString &fileName, const QString &strDefault);
// The file name of an attachment path: the text after the last "/" or "\".
QString AttachmentFileName(const QString &path);

// Everything the header block needs, as the properties hold it.
struct SmtpHeaderInput
{
    QString from, fromDisplayName, replyTo, subject, body, contentBase, priorityWord;
    QStringList to, toNames, cc, ccNames;      // display names already paired to the addresses
    bool mimeLayout = true, asHtml = false, receipt = false, related = false;
    bool hasAttachments = false;
    int priority = 3;
    QString boundary;                           // MIME layout with attachments
    QString dateText;
    QString messageId;                          // MessageId(from); one is made when empty
};
// The header block, the empty lines and the body with its three CRLF, as bytes for the wire.
// Every header line is folded at blanks (SmtpHeaderSyntax::FoldHeaderField); the Message-ID
// line follows the Date line in both layouts.
// Line 16 names BodyCharset(body), line 17 says "8bit" or "7bit" by IsEightBit(body), and the
// body goes out as BodyBytes(body).
QByteArray BuildHeaderAndBody(const SmtpHeaderInput &in);
// The headers of one attachment part in the MIME layout, up to and including its empty line.
// A name outside ASCII goes out as RFC 2231 parameters (name*=utf-8''...).
QByteArray AttachmentPartHeader(const QString &boundary, const QString &fileName,
                                const QString &contentType, bool contentId);
