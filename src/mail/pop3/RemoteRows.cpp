/*
 * Builds and reads the rows of the remote message list. Column 0 holds the message number as text,
 * the trimmed Message-ID as its tag, and a custom data role with the downloaded message's key; the
 * other columns hold the header fields. RemoteRowItem sorts the date column by time instead of by
 * text, and the readers accept a null row and answer 0 or the empty text.
 */
#include "mail/pop3/RemoteRows.h"

#include "common/ui/ListViewItems.h"
#include "common/NumberText.h"
#include "mail/pop3/Pop3Icons.h"
#include "mail/pop3/engine/CMessage.h"

#include <QDateTime>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>

namespace {

constexpr int kMessageKeyRole = Qt::UserRole + 20;

// The "Data" column holds the header's date as sent (RFC 5322, the weekday already dropped by
// the parser, or still there): the list's own date reading takes regional dates only.
QString DateSortKey(const QString &text)
{
    // The output is fixed-width UTC digits, so text order equals time order across zones; a date
    // that does not parse becomes empty and sorts before all valid ones.
    const QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::RFC2822Date);
    return moment.isValid() ? moment.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
}

class RemoteRowItem : public ListViewItem
{
public:
    using ListViewItem::ListViewItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const QTreeWidget *list = treeWidget();
        if (list && list->sortColumn() == RemoteRows::ColDate)
            return DateSortKey(text(RemoteRows::ColDate)) < DateSortKey(other.text(RemoteRows::ColDate));
        return ListViewItem::operator<(other);
    }
};

} // namespace

namespace RemoteRows {

QTreeWidgetItem *AddHeaderRow(QTreeWidget *list, qint64 number, const CMessage &header)
{
    QTreeWidgetItem *row = HeaderRow(number, header);
    list->addTopLevelItem(row);
    return row;
}

QTreeWidgetItem *HeaderRow(qint64 number, const CMessage &header)
{
    // The row has no list yet, so the caller owns it until a list takes it.
    auto *row = new RemoteRowItem();
    row->setText(ColNumber, QString::number(number));
    SetItemTag(row, 0, header.MessageID().trimmed());
    row->setText(ColFrom, header.from());
    row->setText(ColTo, header.MessageTo());
    row->setText(ColSubject, header.subject());
    row->setText(ColDate, header.SendDate());
    row->setText(ColBytes, QStringLiteral("-"));
    // The prefix test is exact in letter case; any other type leaves the attachment column empty.
    if (header.ContentType().left(15) == QLatin1String("multipart/mixed")) {
        row->setText(ColAttach, QString());
        row->setIcon(ColAttach, Pop3Icons::imgSmallIcons(QStringLiteral("attach")));
    }
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(ColNumber, Qt::Unchecked);
    return row;
}

qint64 Number(const QTreeWidgetItem *row)
{
    if (!row)
        return 0;
    bool ok = false;
    const qint64 n = row->text(ColNumber).trimmed().toLongLong(&ok);
    // Text that is not a whole number, such as an empty cell, counts as 0.
    return ok ? n : 0;
}

QString Tag(const QTreeWidgetItem *row)
{
    return row ? ItemTag(row, 0).toString() : QString();
}

QTreeWidgetItem *RowByNumber(const QTreeWidget *list, qint64 number)
{
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (Number(row) == number)
            return row;
    }
    return nullptr;
}

QString KeyForNumber(qint64 number)
{
    return QLatin1Char('#') + QString::number(number);
}

bool IsDownloaded(const QTreeWidgetItem *row)
{
    return !MessageKey(row).isEmpty();
}

QString MessageKey(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kMessageKeyRole).toString() : QString();
}

void MarkDownloaded(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // Number 12 gives the key "#12", so two rows sharing one Message-ID never share a key.
    row->setData(0, kMessageKeyRole, KeyForNumber(Number(row)));
    for (int c = 0; c < ColumnCount; ++c)
        row->setForeground(c, DownloadedColour());
}

QColor DownloadedColour()
{
    // The desktop-background colour of the classic scheme, the same on every desktop.
    return QColor(0x00, 0x80, 0x80);
}

void SetSize(QTreeWidgetItem *row, const QString &octets)
{
    if (row)
        row->setText(ColBytes, octets);
}

qint64 Size(const QTreeWidgetItem *row)
{
    if (!row)
        return 0;
    const QString text = row->text(ColBytes).trimmed();
    qsizetype end = 0;
    // Only leading digits count: "2048 bytes" gives 2048 and "-" gives 0.
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return end == 0 ? 0 : text.left(end).toLongLong();
}

} // namespace RemoteRows
