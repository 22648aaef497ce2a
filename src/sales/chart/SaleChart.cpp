/*
 * Draws the statistics as a Qt chart: rows are month labels, each series is a year, and a value
 * may be invalid or null for a missing month. SetData and SetChartType store their part and call
 * Rebuild. Rebuild discards the previous series and axes, then makes either one line per year
 * split into runs at gaps, or one bar series with a set per year, painted with depth for Bar3D.
 * LegendTexts, ShownValues, SeriesColours and ValueAxisLabels read back what the chart actually
 * shows.
 */
#include "sales/chart/SaleChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

double NumberOf(const QVariant &value)
{
    // NaN marks a value that a line draws as a gap and a bar draws as 0.
    return value.isValid() && !value.isNull() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

// One colour per year, the same in every chart type and every computation: the chart's own
// colours go by series, and the runs of a broken line would shift the later years. Ten years in
// a row never share one.
QColor YearColour(const QString &name, int position)
{
    bool isYear = false;
    const int year = name.toInt(&isYear);
    static const QColor colours[] = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
                                     QColor(0x6d, 0x5f, 0xd5), QColor(0xbf, 0x59, 0x3e), QColor(0x2e, 0x8b, 0x57),
                                     QColor(0xd6, 0x27, 0x28), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2),
                                     QColor(0x7f, 0x7f, 0x7f)};
    // A name that reads as a year picks its colour by the year modulo ten, so 2025 takes index 5
    // and 2026 index 6 whatever their position. Other names fall back to their position.
    return colours[(isYear && year >= 0 ? year : position) % int(std::size(colours))];
}

// Counts (whole numbers, as the archive returns them) against amounts.
bool AllWhole(const QList<QList<QVariant>> &values)
{
    for (const QList<QVariant> &column : values) {
        for (const QVariant &v : column) {
            // Missing months do not count against wholeness, so a chart with no values at all is
            // treated as a count.
            if (!v.isValid() || v.isNull())
                continue;
            const int type = v.typeId();
            if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt && type != QMetaType::ULongLong)
                return false;
        }
    }
    return true;
}

// A whole step of 1, 2 or 5 times a power of ten that spans `top` in at most ten steps.
qint64 WholeStep(double top)
{
    for (qint64 power = 1;; power *= 10) {
        for (const qint64 step : {power, 2 * power, 5 * power}) {
            // Tries 1, 2, 5, 10, 20, 50 and so on. For top 37.4, step 1 needs 38 steps and 2 needs
            // 19, so 5 is chosen with 8.
            if (std::ceil(top / double(step)) <= 10)
                return step;
        }
    }
}

// Bars with a drawn depth: each bar gets a lighter top face and a darker side face, offset up and
// to the right, painted over the chart's flat bars.
class DepthChartView : public QChartView
{
public:
    using QChartView::QChartView;
    bool depth = false;

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override
    {
        QChartView::drawForeground(painter, rect);
        if (!depth)
            return;
        for (QAbstractSeries *abstract : chart()->series()) {
            auto *bars = qobject_cast<QBarSeries *>(abstract);
            if (!bars || bars->count() == 0)
                continue;
            const int sets = bars->count();
            const qreal groupWidth = bars->barWidth();
            for (int s = 0; s < sets; ++s) {
                QBarSet *set = bars->barSets().at(s);
                const QColor face = set->color();
                for (int row = 0; row < set->count(); ++row) {
                    // Bar positions are in category units: row is the category centre, the group
                    // spans barWidth, and each set takes an equal slice. With barWidth 0.5 and two
                    // sets, set 1 of row 3 spans 3.0 to 3.25.
                    const qreal left = row - groupWidth / 2 + s * groupWidth / sets;
                    const qreal right = left + groupWidth / sets;
                    // mapToPosition gives chart coordinates, and mapToScene turns them into the
                    // scene coordinates the foreground painter uses.
                    const QPointF topLeft = chart()->mapToScene(chart()->mapToPosition(QPointF(left, set->at(row)), bars));
                    const QPointF topRight = chart()->mapToScene(chart()->mapToPosition(QPointF(right, set->at(row)), bars));
                    const QPointF bottomRight = chart()->mapToScene(chart()->mapToPosition(QPointF(right, 0), bars));
                    // The depth is half the bar's drawn width but at least 2 pixels, so thin bars
                    // still show a face.
                    const qreal d = qMax<qreal>(2, (topRight.x() - topLeft.x()) / 2);
                    const QPointF shift(d, -d);
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(face.lighter(130));
                    painter->drawPolygon(QPolygonF({topLeft, topLeft + shift, topRight + shift, topRight}));
                    painter->setBrush(face.darker(140));
                    painter->drawPolygon(QPolygonF({topRight, topRight + shift, bottomRight + shift, bottomRight}));
                }
            }
        }
    }
};

} // namespace

struct SaleChart::View {
    DepthChartView *view = nullptr;
    QList<QAbstractSeries *> named;   // the line runs that carry a year's legend entry
};

SaleChart::SaleChart(QWidget *parent)
    : QWidget(parent), m_view(std::make_unique<View>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view takes ownership of the new QChart and is parented to this widget.
    m_view->view = new DepthChartView(new QChart, this);
    m_view->view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_view->view);
}

SaleChart::~SaleChart() = default;

void SaleChart::SetData(const QStringList &rowLabels, const QStringList &seriesNames, const QList<QList<QVariant>> &values)
{
    m_labels = rowLabels;
    m_names = seriesNames;
    m_values = values;
    Rebuild();
}

void SaleChart::SetChartType(int type)
{
    m_type = type;
    Rebuild();
}

int SaleChart::ChartType() const
{
    return m_type;
}

void SaleChart::Rebuild()
{
    QChart *chart = m_view->view->chart();
    // removeAllSeries deletes the old series, so named is cleared next to drop its pointers to
    // them.
    chart->removeAllSeries();
    m_view->named.clear();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    // Depth painting is on only for Bar3D.
    m_view->view->depth = m_type == Bar3D;
    // The axis writes numbers as the listing beside it does: the program's locale, no grouping.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    // With no series there are no axes either, and the legend is hidden.
    if (m_names.isEmpty()) {
        chart->legend()->hide();
        return;
    }
    auto *categories = new QBarCategoryAxis;
    categories->append(m_labels);
    auto *valueAxis = new QValueAxis;
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    double top = 0;
    // top and bottom start at 0, so the value axis always includes zero.
    double bottom = 0;
    if (m_type == Line2D) {
        // One line per year; a month without value breaks the line into runs of the same colour,
        // and only the first run of a year appears in the legend.
        for (int s = 0; s < m_names.size(); ++s) {
            QLineSeries *run = nullptr;
            bool named = false;
            const QList<QVariant> &column = m_values.value(s);
            for (int row = 0; row < m_labels.size(); ++row) {
                const double v = NumberOf(column.value(row));
                // A gap ends the current run, and the next value starts a new series of the same
                // name and colour: 5, gap, 3 becomes two runs holding points 0 and 2.
                if (std::isnan(v)) {
                    run = nullptr;
                    continue;
                }
                top = qMax(top, v);
                bottom = qMin(bottom, v);
                if (!run) {
                    run = new QLineSeries;
                    run->setName(m_names.at(s));
                    run->setPointsVisible(true);
                    chart->addSeries(run);
                    run->attachAxis(categories);
                    run->attachAxis(valueAxis);
                    // The colour is set after addSeries, since adding the series gives it the
                    // theme's colour.
                    run->setColor(YearColour(m_names.at(s), s));
                    for (QLegendMarker *marker : chart->legend()->markers(run))
                        marker->setVisible(!named);
                    if (!named)
                        m_view->named << run;
                    named = true;
                }
                run->append(row, v);
            }
            if (!named) {
                // A year without sales still has its legend entry.
                auto *empty = new QLineSeries;
                empty->setName(m_names.at(s));
                chart->addSeries(empty);
                empty->setColor(YearColour(m_names.at(s), s));
                empty->attachAxis(categories);
                empty->attachAxis(valueAxis);
                m_view->named << empty;
            }
        }
    } else {
        auto *bars = new QBarSeries;
        for (int s = 0; s < m_names.size(); ++s) {
            auto *set = new QBarSet(m_names.at(s));
            const QList<QVariant> &column = m_values.value(s);
            for (int row = 0; row < m_labels.size(); ++row) {
                // A bar set needs a value in every row, so a gap is drawn as 0 but does not move
                // top or bottom.
                const double v = NumberOf(column.value(row));
                *set << (std::isnan(v) ? 0.0 : v);
                if (!std::isnan(v)) {
                    top = qMax(top, v);
                    bottom = qMin(bottom, v);
                }
            }
            bars->append(set);
        }
        chart->addSeries(bars);
        // Set colours are assigned after the series is added, as for lines; the sets are indexed
        // in name order.
        for (int s = 0; s < bars->count(); ++s)
            bars->barSets().at(s)->setColor(YearColour(m_names.at(s), s));
        bars->attachAxis(categories);
        bars->attachAxis(valueAxis);
    }
    if (AllWhole(m_values)) {
        // A count: whole steps from 0, with room above the highest month.
        const qint64 step = WholeStep(qMax(1.0, top * 1.1));
        valueAxis->setTickType(QValueAxis::TicksDynamic);
        valueAxis->setTickAnchor(0);
        valueAxis->setTickInterval(double(step));
        valueAxis->setLabelFormat(QStringLiteral("%.0f"));
        valueAxis->setRange(std::floor(bottom / double(step)) * double(step),
                            qMax(1.0, std::ceil(top * 1.1 / double(step))) * double(step));
    } else {
        // When nothing rises above bottom, the range is bottom to bottom + 1, so it is never
        // empty.
        valueAxis->setRange(bottom, top > bottom ? top * 1.1 : bottom + 1);
    }
    chart->legend()->show();
    m_view->view->viewport()->update();
}

QStringList SaleChart::LegendTexts() const
{
    QStringList texts;
    for (QLegendMarker *marker : m_view->view->chart()->legend()->markers()) {
        // Each bar set has its own marker. For lines only the first run of a year counts, matching
        // the visible entries.
        if (qobject_cast<QBarSeries *>(marker->series()) || m_view->named.contains(marker->series()))
            texts << marker->label();
    }
    return texts;
}

QList<QList<double>> SaleChart::ShownValues() const
{
    // Each cell starts as NaN, so a month that no series shows stays NaN.
    QList<QList<double>> shown(m_names.size(), QList<double>(m_labels.size(), std::numeric_limits<double>::quiet_NaN()));
    QChart *chart = m_view->view->chart();
    for (QAbstractSeries *series : chart->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series)) {
            const qsizetype s = m_names.indexOf(line->name());
            // Line points carry their row as x, so every run of a year writes into that year's
            // column.
            for (const QPointF &p : line->points())
                shown[s][int(p.x())] = p.y();
        } else if (auto *bars = qobject_cast<QBarSeries *>(series)) {
            for (int s = 0; s < bars->count(); ++s) {
                for (int row = 0; row < bars->barSets().at(s)->count(); ++row)
                    shown[s][row] = bars->barSets().at(s)->at(row);
            }
        }
    }
    return shown;
}

QList<QColor> SaleChart::SeriesColours() const
{
    QList<QColor> colours(m_names.size());
    QList<bool> seen(m_names.size(), false);
    for (QAbstractSeries *series : m_view->view->chart()->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series)) {
            const qsizetype s = m_names.indexOf(line->name());
            if (s < 0)
                continue;
            // A year whose runs disagree gets an invalid colour, and a year with no line keeps the
            // invalid default.
            if (seen[s] && colours[s] != line->color())
                colours[s] = QColor();
            else if (!seen[s])
                colours[s] = line->color();
            seen[s] = true;
        } else if (auto *bars = qobject_cast<QBarSeries *>(series)) {
            for (int s = 0; s < bars->count() && s < colours.size(); ++s)
                colours[s] = bars->barSets().at(s)->color();
        }
    }
    return colours;
}

QStringList SaleChart::ValueAxisLabels() const
{
    // The value axis's labels are the chart's texts that begin with a digit or a sign and are
    // not the years of the legend.
    QList<QPair<qreal, QString>> labels;
    for (QGraphicsItem *item : m_view->view->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (!text || !text->isVisible())
            continue;
        const QString label = text->toPlainText();
        // Month labels start with letters and years are excluded by name, which leaves the numbers
        // of the value axis.
        if (label.isEmpty() || !(label.front().isDigit() || label.front() == u'-') || m_names.contains(label))
            continue;
        labels.append({text->sceneBoundingRect().center().y(), label});
    }
    // Scene y grows downward, so sorting by descending y lists the lowest label first, from the
    // bottom of the axis up.
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList texts;
    for (const auto &label : labels)
        texts << label.second;
    return texts;
}
