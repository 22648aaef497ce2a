// The rows of the remote list lvwRemote: one per message whose header was listed. Row text =
// the message number on the server; tag (TagRole of column 0) = the trimmed Message-ID; the
// columns "Da", "A", "Oggetto", "Data", "Byte" and the attachment image.
//
// A downloaded row keeps the key under which its own message lies in m_colMessages; the key is
// made from the message number, so messages without a Message-ID, or sharing one, each keep
// their own. The row then shows the downloaded colour; commands test IsDownloaded, never the
// colour.
#pragma once
#include <QColor>
#include <QString>

class CMessage;
class QTreeWidget;
class QTreeWidgetItem;

namespace RemoteRows {

enum Column { ColNumber = 0, ColFrom, ColTo, ColSubject, ColDate, ColBytes, ColAttach, ColumnCount };

// The row of a listed header, made in full before any list holds it: size "-" until LIST, the
// "attach" image when the content type starts with "multipart/mixed" (letter case significant).
QTreeWidgetItem *HeaderRow(qint64 number, const CMessage &header);
// That row appended to the list.
QTreeWidgetItem *AddHeaderRow(QTreeWidget *list, qint64 number, const CMessage &header);

qint64 Number(const QTreeWidgetItem *row);
QString Tag(const QTreeWidgetItem *row);
// The first row, in display order, with that message number; nullptr when none.
QTreeWidgetItem *RowByNumber(const QTreeWidget *list, qint64 number);

// The key in m_colMessages of the message downloaded for a number.
QString KeyForNumber(qint64 number);
bool IsDownloaded(const QTreeWidgetItem *row);
// The key of the row's downloaded message; empty when the row was not downloaded.
QString MessageKey(const QTreeWidgetItem *row);
// Marks the row downloaded under its own key and paints it in the downloaded colour.
void MarkDownloaded(QTreeWidgetItem *row);
QColor DownloadedColour();

// The size column; answers the leading number of the text, 0 when it has none ("-").
void SetSize(QTreeWidgetItem *row, const QString &octets);
qint64 Size(const QTreeWidgetItem *row);

} // namespace RemoteRows
