// The main window's progress bar as the windows that report progress drive it: Visible, Max and
// Value as numbers (fractions allowed). A maximum of 0 (or less) shows an empty bar, never the
// busy animation; a value outside 0..Max is shown clamped and read back as it was set.
#pragma once
#include <QWidget>

class QProgressBar;

class ProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressBar(QWidget *parent = nullptr);

    double max() const { return m_max; }
    void setMax(double max);
    double value() const { return m_value; }
    void setValue(double value);

    QProgressBar *bar() const { return m_bar; }

private:
    void updateBar();

    QProgressBar *m_bar;
    double m_max = 100;
    double m_value = 0;
};
