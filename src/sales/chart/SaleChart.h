// The chart of the yearly sales statistics (Qt Charts behind a header that does not include it):
// one series per year over the twelve months, as lines (an empty month is a gap), grouped bars,
// or bars drawn with a depth (Qt Charts has no 3D bars). The legend names the years.
#pragma once
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>

class SaleChart : public QWidget
{
    Q_OBJECT

public:
    // The codes of the chart types.
    enum Type { Bar3D = 0, Bar2D = 1, Line2D = 3 };

    explicit SaleChart(QWidget *parent = nullptr);
    ~SaleChart() override;

    // Column labels of the rows ("Gen" ... "Dic"), one name per series and per series one value
    // per row (an invalid or null QVariant: no value).
    void SetData(const QStringList &rowLabels, const QStringList &seriesNames, const QList<QList<QVariant>> &values);
    void SetChartType(int type);
    int ChartType() const;

    // Read back what is drawn: the legend's visible texts, and per year the values shown in
    // row order (NaN where the row shows nothing).
    QStringList LegendTexts() const;
    QList<QList<double>> ShownValues() const;
    // Per year the colour it is drawn in: its bars, or every run of its line (an invalid colour
    // where the runs of one year differ).
    QList<QColor> SeriesColours() const;
    // The labels of the value axis as drawn, from the bottom up.
    QStringList ValueAxisLabels() const;
    QStringList SeriesNames() const { return m_names; }

private:
    void Rebuild();

    struct View;
    std::unique_ptr<View> m_view;
    QStringList m_labels;
    QStringList m_names;
    QList<QList<QVariant>> m_values;
    int m_type = Bar2D;
};
