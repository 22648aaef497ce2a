// The text pieces of the archive-import file "quorvantaImport.XML" and its bytes. The file is
// written by hand, one element per line with CR LF, under an ISO-8859-1 declaration (an XML
// writer would pick its own layout and encoding).
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace ImportXml {

// "&", "<" and ">" replaced, in that order, and CR written as the reference "&#13;" so that it
// survives the reading; quotes, apostrophes, tabs and LF stay as they are.
QString XmlEscape(const QVariant &value);
// "<tag>" + the escaped value + "</tag>" + CR LF; no value (an invalid QVariant) gives the
// empty element.
QString XmlElement(const QString &tag, const QVariant &value = QVariant());
// The document text as the bytes of the file: ISO-8859-1, every character above U+00FF as a
// numeric reference ("&#8364;"), and the characters XML 1.0 cannot carry at all (control
// characters other than tab, LF and CR, unpaired surrogates, U+FFFE, U+FFFF) left out, so the
// file always reads back. The characters left out are appended to dropped when it is given.
QByteArray ToFileBytes(QStringView text, QString *dropped = nullptr);

} // namespace ImportXml
