/*
 * Turns stored task descriptions and opened files into editor content. Stored text that begins
 * with the RTF signature goes through RtfToPlainText; other stored text is shown as HTML. OpenInto
 * chooses by file suffix and content in the same way. RtfToPlainText is a single left-to-right
 * scan with a stack of group states, and it emits only characters outside hidden groups.
 */
#include "tasks/TaskDescription.h"

#include "platform/QvError.h"
#include "platform/ui/LongParagraphs.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextEdit>

namespace TaskDescription {

namespace {

// Groups whose text is never shown.
bool IsHiddenDestination(const QString &word)
{
    static const QStringList hidden{QStringLiteral("fonttbl"),  QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
                                    QStringLiteral("info"),     QStringLiteral("pict"),     QStringLiteral("header"),
                                    QStringLiteral("footer"),   QStringLiteral("object"),   QStringLiteral("listtable"),
                                    QStringLiteral("listoverridetable"), QStringLiteral("generator"),
                                    QStringLiteral("themedata"), QStringLiteral("latentstyles")};
    return hidden.contains(word);
}

QString Windows1252(char byte)
{
    // Each \'hh byte is decoded on its own, so every escaped byte yields its own character.
    QStringDecoder decode("Windows-1252");
    return decode(QByteArray(1, byte));
}

} // namespace

bool IsLegacyRtf(const QString &stored)
{
    return stored.startsWith(QLatin1String("{\\rtf"));
}

QString RtfToPlainText(const QString &rtf)
{
    QString out;
    // Per open group: whether its text is hidden, and how many characters follow a \uN.
    struct Group { bool hidden = false; int skipAfterUnicode = 1; };
    // The outermost group is always present; a stray closing brace never pops it.
    QList<Group> groups{Group{}};
    int skip = 0;   // fallback characters still to drop after a \uN
    const int n = rtf.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        Group &group = groups.last();
        if (c == u'{') {
            groups << Group{group.hidden, group.skipAfterUnicode};
            skip = 0;
            continue;
        }
        if (c == u'}') {
            if (groups.size() > 1)
                groups.removeLast();
            skip = 0;
            continue;
        }
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\') {
            if (skip > 0)
                --skip;
            else if (!group.hidden)
                out += c;
            continue;
        }
        if (i + 1 >= n)
            break;
        const QChar next = rtf.at(i + 1);
        if (next == u'\\' || next == u'{' || next == u'}') {
            ++i;
            if (skip > 0)
                --skip;
            else if (!group.hidden)
                out += next;
            continue;
        }
        if (next == u'*') {
            ++i;
            // A \* hides the current group for the rest of that group, whatever control word
            // follows.
            group.hidden = true;
            continue;
        }
        if (next == u'\'') {
            // Two characters must follow \'; a truncated escape ends the scan.
            if (i + 3 >= n)
                break;
            const QString hex = rtf.mid(i + 2, 2);
            // Moves past the apostrophe and both hex digits, and the loop's ++i steps beyond the
            // escape; a \'hh counts as one fallback character.
            i += 3;
            if (skip > 0) {
                --skip;
                continue;
            }
            bool isHex = false;
            const int value = hex.toInt(&isHex, 16);
            if (isHex && !group.hidden)
                out += Windows1252(char(value));
            continue;
        }
        if (!next.isLetter()) {
            // Control symbols: \~ is a hard blank, \- \_ soft and hard hyphens, others nothing.
            ++i;
            if (!group.hidden) {
                if (next == u'~')
                    out += QChar(0xA0);
                else if (next == u'_')
                    out += u'-';
            }
            continue;
        }
        int j = i + 1;
        while (j < n && rtf.at(j).isLetter())
            ++j;
        const QString word = rtf.mid(i + 1, j - i - 1);
        int k = j;
        if (k < n && (rtf.at(k) == u'-' || rtf.at(k).isDigit())) {
            ++k;
            while (k < n && rtf.at(k).isDigit())
                ++k;
        }
        const QString param = rtf.mid(j, k - j);
        if (k < n && rtf.at(k) == u' ')
            ++k;   // the blank that ends a control word belongs to it
        i = k - 1;
        if (IsHiddenDestination(word)) {
            group.hidden = true;
            continue;
        }
        if (word == QLatin1String("uc")) {
            group.skipAfterUnicode = param.toInt();
            continue;
        }
        if (group.hidden)
            continue;
        // Only the words below add text; any other control word, such as a formatting one, adds
        // nothing.
        if (word == QLatin1String("u")) {
            int code = param.toInt();
            if (code < 0)
                code += 65536;
            out += QChar(char16_t(code));
            // The next skipAfterUnicode characters (one by default) are the fallback for readers
            // without Unicode, and they are dropped.
            skip = group.skipAfterUnicode;
        } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
            out += u'\n';
        } else if (word == QLatin1String("tab")) {
            out += u'\t';
        } else if (word == QLatin1String("emdash")) {
            out += QChar(0x2014);
        } else if (word == QLatin1String("endash")) {
            out += QChar(0x2013);
        } else if (word == QLatin1String("bullet")) {
            out += QChar(0x2022);
        } else if (word == QLatin1String("lquote") || word == QLatin1String("rquote")) {
            out += word == QLatin1String("lquote") ? QChar(0x2018) : QChar(0x2019);
        } else if (word == QLatin1String("ldblquote") || word == QLatin1String("rdblquote")) {
            out += word == QLatin1String("ldblquote") ? QChar(0x201C) : QChar(0x201D);
        }
    }
    // The editor that wrote these documents ends them with a paragraph mark of its own.
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

void Show(QTextEdit *editor, const QString &stored)
{
    if (IsLegacyRtf(stored))
        SetLongPlainText(editor, RtfToPlainText(stored));
    else
        SetLongHtml(editor, stored);
}

void OpenInto(QTextEdit *editor, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QvError(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw QvError(file.errorString());
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The bytes are decoded as UTF-8 whatever the suffix.
    QString text = QString::fromUtf8(bytes);
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        SetLongHtml(editor, text);
        return;
    }
    // RTF is detected by suffix or by its signature, so a .txt file holding RTF is also flattened.
    if (suffix == QLatin1String("rtf") || IsLegacyRtf(text))
        text = RtfToPlainText(text);
    // Each line is written after a line feed, so the description starts with an empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.isEmpty() ? QStringList() : text.split(lineEnd);
    // Drops the empty piece after a final line end. For example, "a\nb\n" splits into a, b and an
    // empty piece; the empty piece is removed, giving "\na\nb". Text without any line end keeps
    // all its pieces.
    if (!lines.isEmpty() && lines.last().isEmpty() && text.contains(lineEnd))
        lines.removeLast();
    QString built;
    for (const QString &line : lines)
        built += u'\n' + line;
    SetLongPlainText(editor, built);
}

} // namespace TaskDescription
