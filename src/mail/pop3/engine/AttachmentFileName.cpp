/*
 * Turns a sender's attachment name into one file name. Cleaned keeps the last path component and
 * strips it. Numbered adds the clash prefix and, only when the result exceeds kMaxBytes of UTF-8,
 * shortens the stem while keeping a short extension. IsSafe checks a finished name against the
 * same rules.
 */
#include "mail/pop3/engine/AttachmentFileName.h"

namespace {

const QString kNameless = QStringLiteral("allegato");
// A longer "extension" is part of the name, so shortening may cut into it.
constexpr int kMaxExtensionBytes = 32;

bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QString DropTrailing(QString name)
{
    while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('.')))
        name.chop(1);
    return name;
}

QString Cleaned(const QString &name)
{
    // lastIndexOf answers -1 when neither slash occurs, so the slice below then starts at 0 and
    // keeps the whole name.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString last;
    for (QChar c : QStringView(name).sliced(slash + 1)) {
        // "|" separates the paths of a message's attachment list.
        if (c == QLatin1Char('|'))
            last += QLatin1Char('_');
        else if (!IsControl(c))
            last += c;
    }
    last = DropTrailing(last);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return kNameless;
    return last;
}

// The longest start of text within maxBytes of UTF-8, never splitting a surrogate pair.
QString CutToBytes(const QString &text, int maxBytes)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured as one four-byte unit, so the cut never leaves half of it.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView unit = QStringView(text).sliced(i, pair ? 2 : 1);
        const int size = static_cast<int>(unit.toUtf8().size());
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        i += unit.size();
    }
    return text.first(i);
}

} // namespace

QString AttachmentFileName::Numbered(const QString &name, int number)
{
    const QString prefix = number > 0 ? QStringLiteral("(%1)").arg(number) : QString();
    const QString clean = Cleaned(name);
    if ((prefix + clean).toUtf8().size() <= kMaxBytes)
        return prefix + clean;
    const qsizetype dot = clean.lastIndexOf(QLatin1Char('.'));
    QString extension;
    // A dot at position 0 does not start an extension, so the whole name is then the stem.
    if (dot > 0 && clean.sliced(dot).toUtf8().size() <= kMaxExtensionBytes)
        extension = clean.sliced(dot);
    const QString stem = clean.first(clean.size() - extension.size());
    // Example: number 2 and a 300-byte ASCII name ending ".pdf" give a 3-byte prefix and a 4-byte
    // extension, so the stem is cut to 248 bytes and the result is exactly 255.
    const int budget = kMaxBytes - static_cast<int>(prefix.toUtf8().size() + extension.toUtf8().size());
    QString cut = CutToBytes(stem, budget);
    // With no extension the cut's end is the name's end, so any blanks and dots left there are
    // dropped again.
    if (extension.isEmpty())
        cut = DropTrailing(cut);
    if (cut.isEmpty() && extension.isEmpty())
        cut = kNameless;
    return prefix + cut + extension;
}

bool AttachmentFileName::IsSafe(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.toUtf8().size() > kMaxBytes)
        return false;
    if (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('.'))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('|') || IsControl(c))
            return false;
    }
    return true;
}
