#include "platform/ui/ProgressBar.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

namespace {
// The inner bar counts in fixed steps so that fractional maxima and values show smoothly.
constexpr int kSteps = 10000;
}

ProgressBar::ProgressBar(QWidget *parent)
    : QWidget(parent), m_bar(new QProgressBar(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, kSteps);
    setMinimumWidth(150);
    updateBar();
}

void ProgressBar::setMax(double max)
{
    m_max = max;
    updateBar();
}

void ProgressBar::setValue(double value)
{
    m_value = value;
    updateBar();
}

void ProgressBar::updateBar()
{
    // A range of 0..0 would make QProgressBar animate as busy.
    if (!(m_max > 0)) {
        m_bar->setValue(0);
        return;
    }
    double share = m_value / m_max;
    share = share > 0 ? std::min(share, 1.0) : 0.0;   // also for a value that is not a number
    m_bar->setValue(int(std::lround(share * kSteps)));
}
