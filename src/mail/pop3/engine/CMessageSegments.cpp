// The helpers of CMessage that read one part's header block, and the delimiter stepping of
// GetData and ParseBoundryCount, which keep their literal, case-sensitive behaviour.
#include "mail/pop3/engine/CMessage.h"

#include "mail/pop3/engine/MimeCharset.h"
#include "mail/pop3/engine/MimeHeaders.h"
#include "mail/pop3/engine/MimePart.h"
#include "platform/FileWrite.h"
#include "platform/QvError.h"

namespace {

// Blanks (code 32) only, as the delimiter stepping has always trimmed.
QString TrimSpaces(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.sliced(from, to - from);
}

// One step: the text after the first character of the first delimiter, trimmed.
QString Step(const QString &text, const QString &delimiter)
{
    return TrimSpaces(text.sliced(text.indexOf(delimiter) + 1));
}

MimePart PartOfHeaderBlock(const QString &block)
{
    QStringList notes;
    // The block alone is a header-only entity; the parse reads it without a body.
    return ParseMimeEntity(block.toUtf8(), notes);
}

} // namespace

qint32 CMessage::ParseBoundryCount(const QString &vsString, const QString &vsDelimiter) const
{
    if (vsDelimiter.isEmpty())
        return 0;
    qint32 count = 0;
    QString text = vsString;
    while (text.contains(vsDelimiter)) {
        text = Step(text, vsDelimiter);
        ++count;
    }
    return count;
}

QString CMessage::GetData(const QString &vsString, qint32 vlColumnNo, const QString &vsDelimiter) const
{
    if (vsDelimiter.isEmpty())
        return TrimSpaces(vsString);
    QString text = vsString;
    for (qint32 k = 1; k < vlColumnNo && text.contains(vsDelimiter); ++k)
        text = Step(text, vsDelimiter);
    const qsizetype next = text.indexOf(vsDelimiter);
    return TrimSpaces(next < 0 ? text : text.first(next));
}

QString CMessage::AttachmentName(const QString &vsData) const
{
    return PartOfHeaderBlock(vsData).fileName();
}

QString CMessage::AttachmentEncodeType(const QString &vsData) const
{
    const MimePart part = PartOfHeaderBlock(vsData);
    return DecodeMailText(part.headers.value("content-transfer-encoding"));
}

bool CMessage::SaveAttachmnet(const QString &vsFileName, const QString &vsData) const
{
    QString name = vsFileName;
    name.remove(QLatin1Char('"'));
    if (TrimSpaces(name).isEmpty())
        return true;
    try {
        WriteWholeFile(name, vsData.toLatin1() + "\r\n");
        return true;
    } catch (const QvError &) {
        return false;
    }
}
