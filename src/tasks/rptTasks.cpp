#include "tasks/rptTasks.h"

#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"
#include "tasks/TaskXmlExport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// The design is laid out in twips (1440 to the inch), section by section.
constexpr int kMargin = 1440;
constexpr int kWidth = 8790;
constexpr int Section4 = 600;        // report header, once: lblReortHeader
constexpr int Section2 = 360;        // page header, empty
constexpr int Section1Height = 2010; // detail, once per task
constexpr int Section3 = 255;        // page footer: Label2
constexpr int Section5 = 0;          // report footer, empty

// The report title goes in place of "%i"; page number and page count in place of %p and %P.
const char *const lblReortHeader = "%i";
const char *const Label2 = "pagina %p di %P";

// The detail section: labels with their caption, value boxes with their column.
struct Control {
    const char *name;
    bool label;
    const char *text;   // caption or column
    int left, top, width, height;
};
constexpr Control Section1[] = {
    {"Label1", true, "Attività:", 0, 283, 855, 285},
    {"txtName", false, "name", 1134, 283, 7080, 285},
    {"lblStartDate", true, "Data inizio:", 0, 566, 1140, 285},
    // A date with its time needs more than its design width: it may reach the next label.
    {"txtStartDate", false, "startDate", 1134, 566, 3402 - 1134 - 60, 285},
    {"lblPriority", true, "Priorità:", 3402, 567, 850, 283},
    {"txtPriority", false, "priorityName", 4252, 567, 1417, 283},
    {"lblEndDate", true, "Data fine:", 0, 849, 1140, 285},
    {"txtEndDate", false, "endDate", 1134, 849, 3401 - 1134 - 60, 285},
    {"lblStatus", true, "Stato:", 3401, 849, 851, 285},
    {"txtStatus", false, "statusName", 4252, 850, 1425, 285},
    {"lblPercentComplete", true, "% completamento:", 6520, 850, 1695, 285},
    {"txtPercentComplete", false, "percentComplete", 8220, 850, 570, 285},
};
// The description grows below its design height with its text.
constexpr Control txtDescription = {"txtDescription", false, "descriptionPlainText", 0, 1134, 8790, 570};

QFont Arial(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"), 10);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

class Layout
{
public:
    explicit Layout(QPrinter *printer) : m_dpi(printer->resolution()) {}
    qreal tw(qreal twips) const { return twips * m_dpi / 1440.0; }
    QRectF rect(qreal left, qreal top, qreal width, qreal height) const
    {
        return QRectF(tw(left), tw(top), tw(width), tw(height));
    }

private:
    qreal m_dpi;
};

} // namespace

QList<rptTasks::Row> rptTasks::Load(const QList<qint64> &ids)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT tab_task.*, tab_taskStatus.statusName, tab_taskPriority.priorityName "
                                  "FROM (tab_task INNER JOIN tab_taskPriority ON tab_task.priority = tab_taskPriority.priority) "
                                  "INNER JOIN tab_taskStatus ON tab_task.status = tab_taskStatus.status "
                                  "WHERE tab_task.taskID ")
                       + IdListIn(),
                   {IdListValue(ids)});
    QList<Row> rows;
    while (q.next()) {
        Row row;
        for (const char *column : {"name", "priorityName", "statusName", "percentComplete"})
            row.insert(QLatin1String(column), q.value(QLatin1String(column)).toString());
        for (const char *column : {"startDate", "endDate"})
            row.insert(QLatin1String(column), TaskXmlExport::ExportDate(q.value(QLatin1String(column))));
        row.insert(QStringLiteral("descriptionPlainText"),
                   q.value(QStringLiteral("descriptionPlainText")).toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        rows << row;
    }
    return rows;
}

int rptTasks::Paint(QPrinter *printer) const
{
    const Layout l(printer);
    const QFont labelFont = Arial(9.75, true);
    const QFont valueFont = Arial(9.75);
    const QFont titleFont = Arial(12);
    const QFont footerFont = Arial(8.25);

    // Positions are taken on the paper, whatever part of it the printer can reach.
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    const QPointF origin = QPointF(l.tw(kMargin), l.tw(kMargin)) - (page.topLeft() - paper.topLeft());
    const qreal bodyBottom = paper.height() - l.tw(kMargin) - l.tw(Section3);
    const qreal firstTop = l.tw(Section4 + Section2);
    const qreal otherTop = l.tw(Section2);
    const qreal bottom = bodyBottom - l.tw(kMargin);   // relative to the top margin

    // The description box grows to its text, and the block with it.
    const QFontMetricsF valueMetrics(valueFont, printer);
    const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QList<qreal> descriptionHeights;
    QList<QPair<int, qreal>> places;   // page and top of each block
    int pageIndex = 0;
    qreal y = firstTop;
    bool pageHasBlock = false;
    for (const Row &row : rows) {
        const QString text = row.value(QLatin1String(txtDescription.text));
        const qreal description = qMax(l.tw(txtDescription.height),
                                       valueMetrics.boundingRect(QRectF(0, 0, l.tw(txtDescription.width), 1e9), wrap, text).height());
        const qreal height = qMax(l.tw(Section1Height), l.tw(Section1Height - txtDescription.height) + description);
        if (pageHasBlock && y + height > bottom) {
            ++pageIndex;
            y = otherTop;
            pageHasBlock = false;
        }
        descriptionHeights << description;
        places << qMakePair(pageIndex, y);
        y += height;
        pageHasBlock = true;
    }
    // The report footer takes no room, so it never starts a page of its own.
    static_assert(Section5 == 0);
    const int pages = pageIndex + 1;

    QPainter painter(printer);
    painter.translate(origin);
    // Labels show whole; values are cut with an ellipsis at the edge of their box.
    auto label = [&](const QRectF &box, const QString &caption) {
        painter.setFont(labelFont);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, caption);
    };
    auto value = [&](const QRectF &box, const QString &shown) {
        painter.setFont(valueFont);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, valueMetrics.elidedText(shown, Qt::ElideRight, box.width()));
    };
    auto footer = [&](int index) {
        const QString caption = QString::fromLatin1(Label2)
                                    .replace(QStringLiteral("%p"), QString::number(index + 1))
                                    .replace(QStringLiteral("%P"), QString::number(pages));
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, bottom, l.tw(kWidth), l.tw(Section3)), Qt::AlignLeft | Qt::AlignVCenter, caption);
    };

    painter.setFont(titleFont);
    painter.drawText(l.rect(0, 0, 8505, 570), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromLatin1(lblReortHeader).replace(QStringLiteral("%i"), Title));
    int painted = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        while (painted < places.at(i).first) {
            footer(painted++);
            printer->newPage();
        }
        painter.save();
        painter.translate(0, places.at(i).second);
        for (const Control &c : Section1) {
            const QRectF box = l.rect(c.left, c.top, c.width, c.height);
            if (c.label)
                label(box, QString::fromUtf8(c.text));
            else
                value(box, row.value(QLatin1String(c.text)));
        }
        painter.setFont(valueFont);
        painter.drawText(QRectF(l.tw(txtDescription.left), l.tw(txtDescription.top), l.tw(txtDescription.width), descriptionHeights.at(i)),
                         wrap, row.value(QLatin1String(txtDescription.text)));
        painter.restore();
    }
    footer(painted);
    return pages;
}
