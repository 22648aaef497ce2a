/*
 * Builds the XML export of tasks as one string and writes it out as bytes. Build reads the chosen
 * rows of tab_task in one query and appends one task element per row. Each value is escaped, and
 * each date is formatted through ExportDate. PersistXML turns the string into ISO-8859-1 bytes
 * through Encode and writes the file. CopyReplacing copies a finished file to another place.
 */
#include "tasks/TaskXmlExport.h"

#include "common/DateText.h"
#include "platform/ArchiveQuery.h"
#include "platform/FileWrite.h"
#include "platform/IdList.h"
#include "platform/QvError.h"
#include "tasks/TaskCodes.h"

#include <QFile>
#include <QLocale>

namespace TaskXmlExport {

namespace {

// Every line of the document ends with CR LF, including the one PersistXML appends after the
// closing tag.
const QString kLineEnd = QStringLiteral("\r\n");

// NULL and an empty text both count as no value, so a column stored as an empty text exports like
// NULL.
bool IsEmpty(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

// The word of a code within its list; empty for Null or a code outside it.
QString CodeWord(const QVariant &stored, const QStringList &words)
{
    if (stored.isNull())
        return QString();
    bool ok = false;
    // The code is read from its text, so a stored 3, "3" or " 3 " all give the third word. A
    // fractional code such as 2.5 gives empty, as do zero, a negative code and one past the list;
    // with three words, 4 gives empty.
    const double code = stored.toString().trimmed().toDouble(&ok);
    if (!ok || code != qint64(code) || code < 1 || code > words.size())
        return QString();
    return words.at(int(code) - 1);
}

// XML 1.0 allows these characters only, as text or as references.
bool IsXmlChar(char32_t c)
{
    // Surrogate code points (D800 to DFFF), FFFE and FFFF fall outside every range here.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString FileName()
{
    return QStringLiteral("quorvantaTasks.XML");
}

QString StyleSheetName()
{
    return QStringLiteral("quorvantaTasks.XSL");
}

QString StyleSheetReference()
{
    return QStringLiteral("QuorvantaTasks.xsl");
}

QString EscapeXMLText(const QString &value)
{
    QString text = value;
    // The ampersand must go first: escaped after the others, it would turn the "&" of "&lt;" into
    // "&amp;lt;".
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    return text;
}

QString MakeXMLElement(const QString &name, const QString &value)
{
    // Nothing is escaped here, so the description's <br/> markup from Build reaches the document
    // as it is.
    return u'<' + name + u'>' + value + QStringLiteral("</") + name + u'>' + kLineEnd;
}

QString ExportDate(const QVariant &stored)
{
    // NULL or empty gives an empty element instead of a date.
    if (IsEmpty(stored))
        return QString();
    const std::optional<QDateTime> moment = DateText::FromValue(stored);
    // A value DateText cannot read is returned as its stored text, and Build escapes it like any
    // other.
    if (!moment)
        return stored.toString();
    QString text = QLocale().toString(moment->date(), DateText::ShortDateFormat());
    // Example: a moment at 00:00:00 gives only the short date; one at 14:05:09 gives the short
    // date, a blank and "14:05:09".
    if (moment->time() != QTime(0, 0))
        text += u' ' + moment->time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

Document Build(const QList<qint64> &ids, const std::function<void()> &afterEachTask)
{
    Document doc;
    // The declared encoding matches Encode, which writes one byte for each character up to U+00FF.
    doc.text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + kLineEnd
               + QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") + StyleSheetReference()
               + QStringLiteral("\"?><tasks>") + kLineEnd;
    ArchiveConnection cn;
    // The whole id list is bound as a single value behind IdListIn. Ids without a row give
    // nothing, and rows come in the archive's order, not the order of ids.
    ArchiveQuery q(cn, QStringLiteral("SELECT * FROM tab_task WHERE taskID ") + IdListIn(), {IdListValue(ids)});
    while (q.next()) {
        auto text = [&q](const char *column) {
            const QVariant value = q.value(QLatin1String(column));
            return IsEmpty(value) ? QString() : EscapeXMLText(value.toString());
        };
        QString description = text("descriptionPlainText");
        // Every line break of the plain text, as the editor or an older program wrote it.
        description.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
        // CR LF is already replaced, so only lone CRs and LFs remain; replacing CR first would
        // turn "a\r\nb" into two breaks. The <br/> goes in after escaping, so it stays markup.
        description.replace(u'\r', QStringLiteral("<br/>"));
        description.replace(u'\n', QStringLiteral("<br/>"));
        const QVariant alarmOn = q.value(QStringLiteral("alarmOn"));
        // A missing or empty flag, zero, or a text that is not a number gives "0"; any other
        // number gives "1".
        const bool on = !IsEmpty(alarmOn) && alarmOn.toDouble() != 0;

        doc.text += QStringLiteral("<task>") + kLineEnd;
        doc.text += MakeXMLElement(QStringLiteral("name"), text("name"));
        doc.text += MakeXMLElement(QStringLiteral("description"), description);
        doc.text += MakeXMLElement(QStringLiteral("startDate"), EscapeXMLText(ExportDate(q.value(QStringLiteral("startDate")))));
        doc.text += MakeXMLElement(QStringLiteral("endDate"), EscapeXMLText(ExportDate(q.value(QStringLiteral("endDate")))));
        doc.text += MakeXMLElement(QStringLiteral("alarmOn"), on ? QStringLiteral("1") : QStringLiteral("0"));
        doc.text += MakeXMLElement(QStringLiteral("alarmDate"), EscapeXMLText(ExportDate(q.value(QStringLiteral("alarmDate")))));
        // Priority and status elements are written only when the stored code names a word of its
        // list; otherwise the element is left out.
        const QString priority = CodeWord(q.value(QStringLiteral("priority")), TaskCodes::PriorityNames());
        if (!priority.isEmpty())
            doc.text += MakeXMLElement(QStringLiteral("priority"), priority);
        doc.text += MakeXMLElement(QStringLiteral("percentComplete"), text("percentComplete"));
        const QString status = CodeWord(q.value(QStringLiteral("status")), TaskCodes::StatusNames());
        if (!status.isEmpty())
            doc.text += MakeXMLElement(QStringLiteral("status"), status);
        doc.text += QStringLiteral("</task>") + kLineEnd;
        // Counts the rows written, so an empty selection, or one whose tasks are all gone, gives
        // 0.
        ++doc.count;
        if (afterEachTask)
            afterEachTask();
    }
    doc.text += QStringLiteral("</tasks>") + kLineEnd;
    return doc;
}

QByteArray Encode(const QString &document)
{
    QByteArray bytes;
    bytes.reserve(document.size());
    // toUcs4 joins surrogate pairs, so a character above U+FFFF becomes one reference. Example: é
    // (U+00E9) stays the single byte E9, € (U+20AC) becomes "&#8364;", and U+0001 becomes "?".
    for (const char32_t c : document.toUcs4()) {
        if (!IsXmlChar(c))
            bytes += '?';
        else if (c <= 0xFF)
            bytes += char(c);
        else
            bytes += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return bytes;
}

void PersistXML(const QString &document, const QString &path)
{
    // The extra CR LF follows the closing tag; the write and its failure handling belong to
    // WriteWholeFile.
    WriteWholeFile(path, Encode(document + kLineEnd));
}

void CopyReplacing(const QString &source, const QString &target)
{
    QFile from(source);
    // Only a read failure is raised here, naming the source; the target side belongs to
    // WriteWholeFile.
    if (!from.open(QIODevice::ReadOnly))
        throw QvError(QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(source, from.errorString()));
    WriteWholeFile(target, from.readAll());
}

} // namespace TaskXmlExport
