/*
 * Builds the MIME tree recursively. ParseEntity reads an entity's headers and its type and
 * disposition parameters. For a multipart with a boundary, it splits the body with SplitMultipart
 * and parses each piece one level deeper. A single TreeBudget is shared by the whole recursion, so
 * the part count covers the entire tree and each limit is noted at most once.
 */
#include "mail/pop3/engine/MimePart.h"

#include "mail/pop3/engine/MimeLimits.h"
#include "mail/pop3/engine/QuotedPrintable.h"

namespace {

// parts counts children added anywhere in the tree; each flag keeps its limit's note from being
// added again.
struct TreeBudget {
    int parts = 0;
    bool depthNoted = false;
    bool partsNoted = false;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The bodies of a multipart between its delimiter lines: "--boundary" at the start of a line,
// followed by "--" (the closing one) or by nothing but blanks. The line break before a
// delimiter belongs to it; preamble and epilogue are left out; a missing closing delimiter
// ends the last part at the end of the body.
std::vector<QByteArrayView> SplitMultipart(QByteArrayView body, const QByteArray &boundary)
{
    std::vector<QByteArrayView> bodies;
    const QByteArray delimiter = "--" + boundary;
    const qsizetype n = body.size();
    qsizetype partStart = -1;
    // A match counts only when it starts a line and is followed by "--", or by blanks and a line
    // end. A boundary string inside text just moves the search past it.
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        qsizetype after = at + delimiter.size();
        const bool lineStart = at == 0 || body[at - 1] == '\n';
        const bool closing = lineStart && body.sliced(after).startsWith("--");
        qsizetype lineEnd = after;
        if (lineStart && !closing) {
            while (lineEnd < n && IsBlank(body[lineEnd]))
                ++lineEnd;
            if (lineEnd < n && body[lineEnd] == '\r')
                ++lineEnd;
        }
        const bool isDelimiter = lineStart && (closing || lineEnd == n || body[lineEnd] == '\n');
        if (!isDelimiter) {
            at = body.indexOf(delimiter, after);
            continue;
        }
        if (partStart >= 0) {
            // Example: in "--b\r\nhi\r\n--b--" the first delimiter ends at its LF, so partStart is
            // 5. The closing one is at 9, and end goes 8, then 7 past the CR, which gives the part
            // "hi".
            qsizetype end = at == 0 ? 0 : at - 1;   // drop the LF before the delimiter
            if (end > partStart && body[end - 1] == '\r')
                --end;
            // Two adjacent delimiter lines give an empty part rather than a negative length.
            bodies.push_back(body.sliced(partStart, std::max<qsizetype>(0, end - partStart)));
        }
        if (closing)
            return bodies;
        // When the delimiter line ends the body without a line break, the next part starts empty
        // at n.
        partStart = lineEnd < n ? lineEnd + 1 : n;
        at = body.indexOf(delimiter, partStart);
    }
    // Without a closing delimiter the last part runs to the end of the body. Without any delimiter
    // line there are no parts at all.
    if (partStart >= 0)
        bodies.push_back(body.sliced(partStart));
    return bodies;
}

MimePart ParseEntity(QByteArrayView entity, int depth, const QByteArray &defaultType,
                     TreeBudget &budget, QStringList &notes)
{
    MimePart part;
    part.headers = ReadMimeHeaders(entity);
    // The message's own header block is the header parse's to report.
    if (part.headers.truncated && depth > 0)
        notes << QStringLiteral("intestazioni oltre %1 byte ignorate").arg(MimeLimits::kMaxHeaderBlock);
    part.contentType = MimeParams::Parse(part.headers.value("content-type"));
    const QByteArray type = part.contentType.type();
    // A type without a subtype is unreadable: RFC 2045 reads the part as plain text then.
    if (!type.contains('/') || type.startsWith('/') || type.endsWith('/'))
        part.contentType = MimeParams::Parse(defaultType);
    part.disposition = MimeParams::Parse(part.headers.value("content-disposition"));
    part.transferEncoding = part.headers.value("content-transfer-encoding").trimmed().toLower();
    if (part.transferEncoding.isEmpty())
        part.transferEncoding = "7bit";

    // A leaf, or a multipart without a boundary, keeps its body whole and has no children.
    if (!part.isMultipart())
        return part;
    const QByteArray boundary = part.contentType.raw("boundary");
    if (boundary.isEmpty())
        return part;
    // Checked before splitting, so a multipart at depth kMaxDepth keeps its body but gets no
    // children.
    if (depth >= MimeLimits::kMaxDepth) {
        if (!budget.depthNoted)
            notes << QStringLiteral("parti annidate oltre %1 livelli ignorate").arg(MimeLimits::kMaxDepth);
        budget.depthNoted = true;
        return part;
    }
    const QByteArray childType = part.contentType.type() == "multipart/digest" ? "message/rfc822" : "text/plain";
    for (QByteArrayView body : SplitMultipart(part.headers.body, boundary)) {
        // Checked before each child, so the tree never holds more than kMaxParts parts below the
        // root; the rest of this multipart, and of any later one, is skipped.
        if (budget.parts >= MimeLimits::kMaxParts) {
            if (!budget.partsNoted)
                notes << QStringLiteral("parti oltre le prime %1 ignorate").arg(MimeLimits::kMaxParts);
            budget.partsNoted = true;
            break;
        }
        ++budget.parts;
        part.parts.push_back(ParseEntity(body, depth + 1, childType, budget, notes));
    }
    return part;
}

} // namespace

QString MimePart::fileName() const
{
    // A filename in Content-Disposition wins; the content type's name is read only when that gives
    // empty text.
    QString name = disposition.text("filename");
    if (name.isEmpty())
        name = contentType.text("name");
    return name;
}

bool MimePart::isUuencoded() const
{
    return transferEncoding == "x-uuencode" || transferEncoding == "uuencode" || transferEncoding == "x-uue"
        || transferEncoding == "uucode";
}

QByteArray MimePart::decodedBody() const
{
    const QByteArrayView body = headers.body;
    // The body view is copied into a QByteArray for the base64 decoder.
    if (isBase64())
        return QByteArray::fromBase64(body.toByteArray());
    if (transferEncoding == "quoted-printable")
        return DecodeQuotedPrintable(body);
    // 7bit, 8bit, binary and uuencoded bodies come back exactly as received.
    return body.toByteArray();
}

MimePart ParseMimeEntity(QByteArrayView entity, QStringList &notes)
{
    TreeBudget budget;
    // The top entity starts at depth 0 with text/plain as its default type and a fresh budget.
    return ParseEntity(entity, 0, "text/plain", budget, notes);
}
