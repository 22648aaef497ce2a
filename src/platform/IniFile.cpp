#include "platform/IniFile.h"
#include "platform/FileWrite.h"
#include "platform/QvError.h"
#include "platform/TextDecoding.h"

#include <QFile>
#include <QList>
#include <QStringTokenizer>

namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// One line of the file. Comments, blank lines, lines without "=" and garbage are Other: they are
// kept as they are but never match.
struct Line
{
    enum Kind { Other, Section, Key } kind = Other;
    QStringView name;
    QStringView value;
    qsizetype valueStart = 0;   // where a new value goes: after "=" and the blanks before the old value
};

Line classify(QStringView text)
{
    const QStringView t = trimBlanks(text);
    if (t.startsWith(u';'))
        return {};
    if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        if (close < 0)
            return {};
        return {Line::Section, trimBlanks(t.sliced(1, close - 1)), {}, 0};
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return {};
    const QStringView value = trimBlanks(text.sliced(eq + 1));
    const qsizetype valueStart = value.isEmpty() ? eq + 1 : value.data() - text.data();
    return {Line::Key, trimBlanks(text.first(eq)), value, valueStart};
}

bool sameName(QStringView a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The settings file's text: the shared rule for files written by other programs.
QString decode(QByteArrayView bytes, bool *wasUtf8 = nullptr)
{
    TextDecoding::Source source;
    QString text = TextDecoding::Decode(bytes, &source);
    if (wasUtf8)
        *wasUtf8 = source == TextDecoding::Source::Utf8;
    return text;
}

// A value as a reader gets it: one pair of enclosing quotes dropped,
// then cut to the caller's buffer.
QString finish(QStringView value, int maxChars)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > maxChars) {
        qsizetype n = qMax(maxChars, 0);
        if (n > 0 && value[n - 1].isHighSurrogate())
            --n;   // never leave half a character behind
        value = value.first(n);
    }
    return value.toString();
}

// The file as raw lines, so that a write can change one of them and keep the others byte for byte.
struct RawLine
{
    QByteArray text;   // UTF-8, without its line end
    QByteArray end;    // "\n", "\r\n", or empty for a last line without one
};

struct Document
{
    QByteArray bom;
    QList<RawLine> lines;
    QByteArray eol = "\n";   // for new lines: the file's own line end

    void insert(qsizetype at, const QByteArray &text)
    {
        if (at > 0 && lines[at - 1].end.isEmpty())
            lines[at - 1].end = eol;
        lines.insert(at, {text, eol});
    }
    QByteArray bytes() const
    {
        QByteArray all = bom;
        for (const RawLine &line : lines)
            all += line.text + line.end;
        return all;
    }
};

Document parse(const QByteArray &bytes)
{
    Document doc;
    bool wasUtf8 = true;
    const QString text = decode(bytes, &wasUtf8);
    if (bytes.startsWith(Utf8Bom))
        doc.bom = Utf8Bom.toByteArray();
    const QByteArray body = wasUtf8 ? bytes.sliced(doc.bom.size()) : text.toUtf8();
    bool eolKnown = false;
    for (qsizetype from = 0; from < body.size();) {
        const qsizetype nl = body.indexOf('\n', from);
        const qsizetype stop = nl < 0 ? body.size() : nl;
        RawLine line{body.sliced(from, stop - from), nl < 0 ? QByteArray() : QByteArray("\n")};
        if (nl >= 0 && line.text.endsWith('\r')) {
            line.text.chop(1);
            line.end = "\r\n";
        }
        if (!eolKnown && !line.end.isEmpty()) {
            doc.eol = line.end;
            eolKnown = true;
        }
        doc.lines.append(line);
        from = stop + 1;
    }
    return doc;
}

QByteArray readForWrite(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw QvError(QStringLiteral("Impossibile leggere il file delle impostazioni \"%1\": %2")
                          .arg(path, file.errorString()));
    return bytes;
}

void save(const QString &path, const Document &doc)
{
    // Keeps the permission bits; the old file stays until the new one is wholly on disk.
    WriteWholeFile(path, doc.bytes(), QStringLiteral("il file delle impostazioni"));
}

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

QString IniFile::Read(const QString &path, const QString &section, const QString &key, int maxChars)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = decode(file.readAll());
    bool inSection = false;
    for (QStringView lineText : QStringTokenizer(text, u'\n')) {
        const Line line = classify(lineText);
        if (line.kind == Line::Section) {
            if (inSection)
                break;   // only the first section of that name counts
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Line::Key && sameName(line.name, key)) {
            return finish(line.value, maxChars);
        }
    }
    return {};
}

void IniFile::Write(const QString &path, const QString &section, const QString &key, const QString &value)
{
    if (hasLineBreak(value))
        throw QvError(QStringLiteral("Il valore di \"%1\" contiene un a capo e non può essere salvato "
                                     "nel file delle impostazioni.").arg(key));
    if (hasLineBreak(section) || hasLineBreak(key))
        throw QvError(QStringLiteral("Nome di sezione o di chiave non valido nel file delle impostazioni."));

    Document doc = parse(readForWrite(path));
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1;   // after the section's last line that is not blank or a comment
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const QString text = QString::fromUtf8(doc.lines[i].text);
        const Line line = classify(text);
        if (line.kind == Line::Section) {
            if (sectionAt >= 0)
                break;
            if (sameName(line.name, section))
                sectionAt = insertAt = i + 1;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (line.kind == Line::Key && sameName(line.name, key)) {
            doc.lines[i].text = QString(text.first(line.valueStart) + value).toUtf8();
            save(path, doc);
            return;
        }
        const QStringView t = trimBlanks(text);
        if (!t.isEmpty() && !t.startsWith(u';'))
            insertAt = i + 1;
    }

    const QByteArray pair = QString(key + u'=' + value).toUtf8();
    if (sectionAt >= 0) {
        doc.insert(insertAt, pair);
    } else {
        if (!doc.lines.isEmpty() && !trimBlanks(QString::fromUtf8(doc.lines.last().text)).isEmpty())
            doc.insert(doc.lines.size(), {});
        doc.insert(doc.lines.size(), QString(u'[' + section + u']').toUtf8());
        doc.insert(doc.lines.size(), pair);
    }
    save(path, doc);
}
