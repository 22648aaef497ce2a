// One entity of a received message as a tree (RFC 2045, 2046): its headers, its media type
// and disposition, and for a multipart its parts, to any depth within MimeLimits. The tree
// points into the message's bytes, which must outlive it.
#pragma once
#include "mail/pop3/engine/MimeHeaders.h"
#include "mail/pop3/engine/MimeParams.h"

#include <QStringList>
#include <vector>

struct MimePart {
    MimeHeaders headers;
    MimeParams contentType;       // type() is the media type in lower case
    MimeParams disposition;
    QByteArray transferEncoding;  // lower case, "7bit" when absent
    std::vector<MimePart> parts;  // children of a multipart

    bool isMultipart() const { return contentType.type().startsWith("multipart/"); }
    // The file name: Content-Disposition's filename (RFC 2231 or plain), else the content
    // type's name; empty when neither is given.
    QString fileName() const;
    // The content with its transfer encoding undone (base64, quoted-printable; other
    // encodings as they are).
    QByteArray decodedBody() const;
    bool isBase64() const { return transferEncoding == "base64"; }
    bool isUuencoded() const;
};

// Parses an entity; what goes beyond the limits is left out and described in notes.
MimePart ParseMimeEntity(QByteArrayView entity, QStringList &notes);
