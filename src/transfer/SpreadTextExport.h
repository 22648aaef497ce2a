// Writes every row of a grid to a delimited text file that Excel, Calc and the text import read
// back cell for cell: UTF-8 with a byte-order mark, a first row of column captions, the given
// separator between fields and the given row end after each row. A field holding the separator,
// a quote, CR or LF is enclosed in quotes with its quotes doubled (RFC 4180); any other field is
// written as it is. The file appears whole or not at all: it is written beside the target and
// renamed into place.
#pragma once
#include "transfer/SpreadFileWrite.h"
#include "transfer/SpreadRowSource.h"

#include <QString>

class ContactListRowSource;

// False, with the reason, when the file could not be written or a row could not be read; nothing
// is left behind and a file already there stays as it was.
SpreadExportResult SpreadExportText(const SpreadRowSource &source, const QString &fileName, QChar separator,
                                    const QString &rowEnd);
// The contact list, read straight from the archive (ContactListRawRows): the same file as the
// source's cells would give, written without a text copy per cell.
SpreadExportResult SpreadExportText(const ContactListRowSource &list, const QString &fileName, QChar separator,
                                    const QString &rowEnd);
