// The header block of a message or of a MIME part (RFC 5322): it ends at the first empty line
// (CR LF, a lone LF accepted); without one the whole text is headers and the body is empty.
// Folded lines are unfolded, names compare in any letter case, and only the first
// MimeLimits::kMaxHeaderBlock bytes of the block are read.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct MimeField {
    QByteArray name;    // lower case
    QByteArray value;   // unfolded, blanks trimmed at both ends, undecoded
};

struct MimeHeaders {
    QByteArrayView block;     // the header block as read (cut at the size limit)
    QByteArrayView body;      // the text after the empty line
    QList<MimeField> fields;  // in their order
    bool truncated = false;   // the block was longer than the limit

    // The value of the last field of that name (lower case), or an empty value.
    QByteArray value(QByteArrayView name) const;
    bool hasField() const { return !fields.isEmpty(); }
};

MimeHeaders ReadMimeHeaders(QByteArrayView entity);
