// The selected tasks as one XML document, "quorvantaTasks.XML" beside the program, which the
// task list then copies where the user wants it together with the style sheet it names.
//
//     const TaskXmlExport::Document doc = TaskXmlExport::Build(ids, [] { DoEvents(); });
//     if (doc.count > 0)
//         TaskXmlExport::PersistXML(doc.text, ProgramFile(TaskXmlExport::FileName()));
//
// The document declares ISO-8859-1: every character outside it is written as a numeric
// reference, and "&", "<" and ">" of every value are escaped, so any task gives a well-formed
// file. Line breaks of a description become "<br/>" elements.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace TaskXmlExport {

// The document's name beside the program, the style sheet's there, and the name the document
// refers to the style sheet by (the copy beside an exported file takes that name).
QString FileName();
QString StyleSheetName();
QString StyleSheetReference();

// "&", "<" and ">" as entities.
QString EscapeXMLText(const QString &value);
// "<name>value</name>" and a line end; `value` is markup already escaped.
QString MakeXMLElement(const QString &name, const QString &value = QString());
// A stored date as the document writes it: the short date, and the time unless it is midnight.
QString ExportDate(const QVariant &stored);

struct Document {
    QString text;
    qint32 count = 0;   // tasks written
};
// The document of the tasks with these ids that are still in the archive, in the archive's
// order; `afterEachTask` runs after each one. Throws QvError when the archive fails.
Document Build(const QList<qint64> &ids, const std::function<void()> &afterEachTask = {});

// The text in the declared encoding, characters outside it as numeric references; characters
// XML does not allow at all become "?".
QByteArray Encode(const QString &document);
// Writes the document, followed by a line end, in place of the file at `path`; the old file
// stays whole when the write fails. Throws QvError.
void PersistXML(const QString &document, const QString &path);

// Copies a file over `target` in one step, so a failure leaves the target as it was. Throws
// QvError naming the file that failed.
void CopyReplacing(const QString &source, const QString &target);

} // namespace TaskXmlExport
