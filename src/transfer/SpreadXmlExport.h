// Writes every row of a grid to an XML file: UTF-8, the root element, one record element per
// row, and in it one element per column named by `elementNames` (a name that is not a valid XML
// name becomes "campo" and the column's number). Characters that XML 1.0 cannot carry (control
// characters but tab, CR and LF; unpaired surrogates; U+FFFE and U+FFFF) are left out, so the
// file is always well-formed. The file appears whole or not at all: it is written beside the
// target and renamed into place.
#pragma once
#include "transfer/SpreadFileWrite.h"
#include "transfer/SpreadRowSource.h"

#include <QString>
#include <QStringList>

class ContactListRowSource;

// False, with the reason, when the file could not be written or a row could not be read; nothing
// is left behind and a file already there stays as it was.
SpreadExportResult SpreadExportXml(const SpreadRowSource &source, const QString &fileName, const QString &rootName,
                                   const QString &recordName, const QStringList &elementNames);

// The contact list, read straight from the archive (ContactListRawRows): the same file as the
// source's cells would give.
SpreadExportResult SpreadExportXml(const ContactListRowSource &list, const QString &fileName, const QString &rootName,
                                   const QString &recordName, const QStringList &elementNames);

// The text with every character XML 1.0 cannot carry left out.
QString XmlCharacters(const QString &text);
