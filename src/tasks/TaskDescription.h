// The stored form of a task's description. The editor writes its own HTML; archives written by
// older versions hold RTF ("{\rtf..."), which is shown as its plain text so that nothing is lost
// and stored back unchanged until the user edits it.
#pragma once
#include <QString>

class QTextEdit;

namespace TaskDescription {

bool IsLegacyRtf(const QString &stored);

// The text of an RTF document without its formatting: paragraphs and line breaks become line
// ends, escaped characters (\'hh in Windows-1252, \uN) their characters; font, colour and
// style tables, pictures and other hidden groups are left out.
QString RtfToPlainText(const QString &rtf);

// Fills the editor from a stored value (a null value leaves it as it is).
void Show(QTextEdit *editor, const QString &stored);

// The content of a file picked with "Apri file": HTML for .html/.htm, RTF read as plain text,
// anything else as plain text; each line preceded by one line feed. Throws QvError when the
// file cannot be read, before the editor is touched.
void OpenInto(QTextEdit *editor, const QString &path);

} // namespace TaskDescription
