// The text the design view stores after an edit. The engine gives back the root element alone,
// with every line end as LF; a message's document type, the comments before its root element and
// its CR LF line ends would be lost, and a document type decides how mail readers render it. So
// the document keeps, byte for byte, what stood before its root element when it was loaded, and
// its line ends go back to CR LF when it had them.
#pragma once
#include <QString>

namespace DesignDocumentText {

// What stands before the root element in a loaded document: blanks, a document type, comments
// and processing instructions, as written. Empty when the text starts with anything else.
QString Prolog(const QString &loaded);
// The edited document as stored: the loaded document's prolog, then the engine's root element,
// whose LF line ends become CR LF when the loaded document held a CR LF.
QString Edited(const QString &loaded, const QString &root);

} // namespace DesignDocumentText
