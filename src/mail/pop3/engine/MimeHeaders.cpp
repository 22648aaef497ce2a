#include "mail/pop3/engine/MimeHeaders.h"

#include "mail/pop3/engine/MimeLimits.h"

#include <algorithm>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The content of the line [from, end) without its line break.
QByteArrayView LineContent(QByteArrayView text, qsizetype from, qsizetype lf)
{
    qsizetype end = lf < 0 ? text.size() : lf;
    if (end > from && text[end - 1] == '\r')
        --end;
    return text.sliced(from, end - from);
}

void AddLine(QList<MimeField> &fields, QByteArrayView line)
{
    if (!line.isEmpty() && IsBlank(line.front())) {
        // A folded line continues the field above it; unfolding drops only the line break.
        if (!fields.isEmpty())
            fields.last().value += line;
        return;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return;
    // Blanks before the colon are the obsolete syntax RFC 5322 still asks readers to accept.
    const QByteArrayView name = line.first(colon).trimmed();
    if (name.isEmpty())
        return;
    fields.append({name.toByteArray().toLower(), line.sliced(colon + 1).toByteArray()});
}

} // namespace

QByteArray MimeHeaders::value(QByteArrayView name) const
{
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        if (fields[i].name == name)
            return fields[i].value;
    }
    return QByteArray();
}

MimeHeaders ReadMimeHeaders(QByteArrayView entity)
{
    MimeHeaders headers;
    const qsizetype n = entity.size();
    qsizetype from = 0;
    qsizetype blockEnd = n;
    qsizetype bodyStart = n;
    while (from < n) {
        const qsizetype lf = entity.indexOf('\n', from);
        const QByteArrayView line = LineContent(entity, from, lf);
        if (line.isEmpty() && lf >= 0) {
            // The block ends with its last line, without the line break before the empty line.
            blockEnd = from > 0 ? from - 1 : 0;
            if (blockEnd > 0 && entity[blockEnd - 1] == '\r')
                --blockEnd;
            bodyStart = lf + 1;
            break;
        }
        if (from < MimeLimits::kMaxHeaderBlock)
            AddLine(headers.fields, line.first(std::min(line.size(), MimeLimits::kMaxHeaderBlock - from)));
        else
            headers.truncated = true;
        if (lf < 0)
            break;
        from = lf + 1;
    }
    if (blockEnd > MimeLimits::kMaxHeaderBlock) {
        headers.truncated = true;
        blockEnd = MimeLimits::kMaxHeaderBlock;
    }
    headers.block = entity.first(blockEnd);
    headers.body = entity.sliced(bodyStart);
    for (MimeField &field : headers.fields)
        field.value = field.value.trimmed();
    return headers;
}
