#include "platform/ui/ControlHostFrame.h"

#include <QHBoxLayout>

ControlHostFrame::ControlHostFrame(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

ControlHostFrame::~ControlHostFrame()
{
    // When the owner is an ancestor of this frame it is being torn down with us: the control
    // goes with it as its child would have.
    if (m_control && m_owner && !m_owner->isAncestorOf(this))
        release();
}

void ControlHostFrame::attach(QWidget *control)
{
    if (control == m_control)
        return;
    if (m_control) {
        if (m_owner)
            release();
        else
            delete m_control.data();
    }
    if (!control)
        return;
    // A child that was never shown or hidden by hand is shown with its new parent; one that its
    // window hid stays hidden until the window shows it.
    const bool hiddenByOwner = control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->isHidden();
    m_owner = control->parentWidget();
    m_control = control;
    m_layout->addWidget(control);
    if (!hiddenByOwner)
        control->show();
    if (m_owner) {
        m_ownerWatch = connect(m_owner.data(), &QObject::destroyed, this, [this] {
            disconnect(m_ownerWatch);
            delete m_control.data();
        });
    }
}

void ControlHostFrame::release()
{
    disconnect(m_ownerWatch);
    QWidget *control = m_control;
    m_control = nullptr;
    m_layout->removeWidget(control);
    control->hide();
    control->setParent(m_owner);
    m_owner = nullptr;
}
