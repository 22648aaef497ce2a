#include "tasks/rptTasks.h"

#include "platform/ArchiveQuery.h"
#include "platform/IdList.h"
#include "tasks/TaskXmlExport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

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

// The lines of a text as it wraps in a box of this width: its own line breaks, then at word
// boundaries (anywhere in a word longer than the box).
QStringList WrappedLines(const QString &text, const QFont &font, QPaintDevice *device, qreal width)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (lines.size() == before)
            lines << QString();
    }
    return lines;
}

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

    // The description box grows to its text, and the block with it; a description longer than
    // the room of a page goes on, line by line, on the next page.
    const qreal lineHeight = QFontMetricsF(valueFont, printer).lineSpacing();
    const qreal head = l.tw(txtDescription.top);
    const qreal foot = l.tw(Section1Height - txtDescription.top - txtDescription.height);
    struct Place {
        int page;
        qreal top;
    };
    struct Line {
        Place place;
        QString text;
    };
    QList<Place> blocks;
    QList<Line> lines;
    int pageIndex = 0;
    qreal y = firstTop;
    bool pageHasBlock = false;
    for (const Row &row : rows) {
        const QStringList wrapped = WrappedLines(row.value(QLatin1String(txtDescription.text)), valueFont, printer,
                                                 l.tw(txtDescription.width));
        const qreal description = qMax(l.tw(txtDescription.height), wrapped.size() * lineHeight);
        const qreal height = qMax(l.tw(Section1Height), head + description + foot);
        if (pageHasBlock && y + height > bottom) {
            ++pageIndex;
            y = otherTop;
        }
        blocks << Place{pageIndex, y};
        const int firstPage = pageIndex;
        qreal lineTop = y + head;
        for (const QString &text : wrapped) {
            if (lineTop + lineHeight > bottom) {
                ++pageIndex;
                lineTop = otherTop;
            }
            lines << Line{{pageIndex, lineTop}, text};
            lineTop += lineHeight;
        }
        y = pageIndex == firstPage ? y + height : lineTop + foot;
        pageHasBlock = true;
    }
    // The report footer takes no room, so it never starts a page of its own.
    static_assert(Section5 == 0);
    const int pages = pageIndex + 1;

    // Each label keeps its whole text in the font in use: a value whose label needs more than its
    // design width starts further right, and a value pushed past the report's edge takes its label
    // left with it.
    const QFontMetricsF labelMetrics(labelFont, printer);
    QList<QRectF> places;
    for (const Control &c : Section1)
        places << l.rect(c.left, c.top, c.width, c.height);
    for (qsizetype i = 0; i + 1 < places.size(); ++i) {
        if (!Section1[i].label || Section1[i + 1].label)
            continue;
        QRectF &caption = places[i];
        QRectF &box = places[i + 1];
        const qreal needed = labelMetrics.horizontalAdvance(QString::fromUtf8(Section1[i].text));
        caption.setWidth(qMax(caption.width(), needed));
        box.moveLeft(qMax(box.left(), caption.left() + needed + l.tw(60)));
        const qreal over = box.right() - l.tw(kWidth);
        if (over > 0) {
            caption.translate(-over, 0);
            box.translate(-over, 0);
        }
    }

    QPainter painter(printer);
    painter.translate(origin);
    // Labels show whole; values are cut with an ellipsis at the edge of their box.
    auto label = [&](const QRectF &box, const QString &caption) {
        painter.setFont(labelFont);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, caption);
    };
    const QFontMetricsF valueMetrics(valueFont, printer);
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
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            printer->newPage();
        for (int i = 0; i < rows.size(); ++i) {
            if (blocks.at(i).page != p)
                continue;
            painter.save();
            painter.translate(0, blocks.at(i).top);
            for (qsizetype c = 0; c < places.size(); ++c) {
                if (Section1[c].label)
                    label(places.at(c), QString::fromUtf8(Section1[c].text));
                else
                    value(places.at(c), rows.at(i).value(QLatin1String(Section1[c].text)));
            }
            painter.restore();
        }
        painter.setFont(valueFont);
        for (const Line &line : std::as_const(lines)) {
            if (line.place.page == p)
                painter.drawText(QRectF(l.tw(txtDescription.left), line.place.top, l.tw(txtDescription.width), lineHeight),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.text);
        }
        footer(p);
    }
    return pages;
}
