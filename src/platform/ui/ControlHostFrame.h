// The place of a control-host tool: shows a control that belongs to another window. The control
// keeps its owner (its parent when attached): it dies with that owner, and goes back to it when
// it leaves the frame, so the owner's own pointer to it never dangles.
#pragma once
#include <QPointer>
#include <QWidget>

class QHBoxLayout;

class ControlHostFrame : public QWidget
{
public:
    explicit ControlHostFrame(QWidget *parent = nullptr);
    ~ControlHostFrame() override;

    // Attaching the control already shown does nothing; another control takes the place of
    // the one shown, which goes back to its owner (or is deleted when it had none).
    void attach(QWidget *control);
    QWidget *control() const { return m_control; }

private:
    void release();

    QHBoxLayout *m_layout;
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_owner;
    QMetaObject::Connection m_ownerWatch;
};
