#include "sales/chart/SaleChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>
#include <limits>

namespace {

double NumberOf(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN();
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
                    const qreal left = row - groupWidth / 2 + s * groupWidth / sets;
                    const qreal right = left + groupWidth / sets;
                    const QPointF topLeft = chart()->mapToScene(chart()->mapToPosition(QPointF(left, set->at(row)), bars));
                    const QPointF topRight = chart()->mapToScene(chart()->mapToPosition(QPointF(right, set->at(row)), bars));
                    const QPointF bottomRight = chart()->mapToScene(chart()->mapToPosition(QPointF(right, 0), bars));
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
    chart->removeAllSeries();
    m_view->named.clear();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    m_view->view->depth = m_type == Bar3D;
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
    double bottom = 0;
    if (m_type == Line2D) {
        // One line per year; a month without value breaks the line into runs of the same colour,
        // and only the first run of a year appears in the legend.
        for (int s = 0; s < m_names.size(); ++s) {
            QColor colour;
            QLineSeries *run = nullptr;
            bool named = false;
            const QList<QVariant> &column = m_values.value(s);
            for (int row = 0; row < m_labels.size(); ++row) {
                const double v = NumberOf(column.value(row));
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
                    if (colour.isValid())
                        run->setColor(colour);
                    else
                        colour = run->color();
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
        bars->attachAxis(categories);
        bars->attachAxis(valueAxis);
    }
    valueAxis->setRange(bottom, top > bottom ? top * 1.1 : bottom + 1);
    chart->legend()->show();
    m_view->view->viewport()->update();
}

QStringList SaleChart::LegendTexts() const
{
    QStringList texts;
    for (QLegendMarker *marker : m_view->view->chart()->legend()->markers()) {
        if (qobject_cast<QBarSeries *>(marker->series()) || m_view->named.contains(marker->series()))
            texts << marker->label();
    }
    return texts;
}

QList<QList<double>> SaleChart::ShownValues() const
{
    QList<QList<double>> shown(m_names.size(), QList<double>(m_labels.size(), std::numeric_limits<double>::quiet_NaN()));
    QChart *chart = m_view->view->chart();
    for (QAbstractSeries *series : chart->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series)) {
            const qsizetype s = m_names.indexOf(line->name());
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
