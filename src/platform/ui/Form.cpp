#include "platform/ui/Form.h"

#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UsableOverModal.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

Form::Form(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
}

Form::~Form()
{
    if (m_modalLoop)
        m_modalLoop->quit();
    Forms::forget(this);
}

QMdiSubWindow *Form::mdiSubWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QWidget *Form::frame()
{
    if (QMdiSubWindow *sub = mdiSubWindow())
        return sub;
    return this;
}

void Form::Show()
{
    if (m_unloading)
        return;
    QWidget *shown = frame();
    if (shown->isMinimized())
        shown->showNormal();
    else
        shown->show();
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        QWidget::show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    shown->raise();
    // A window that a modal dialog blocks (the main window of a section view opened behind
    // Opzioni) would take the focus for a moment and hand it to the dialog, at times after the
    // window the user is looking at took it.
    if (!BlockedByModal(shown->window()))
        shown->activateWindow();
}

void Form::ShowModal()
{
    if (m_unloading)
        return;
    if (mdiSubWindow() || m_modalLoop) {
        Show();
        return;
    }
    // Modality only takes effect when the window is shown, so a window already shown modeless
    // is hidden first and shown again as modal.
    if (isVisible())
        hide();
    const Qt::WindowModality before = windowModality();
    setWindowModality(Qt::ApplicationModal);
    QPointer<Form> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    Show();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return;   // unloaded and deleted while it was shown
    m_modalLoop = nullptr;
    setWindowModality(before);
}

void Form::Hide()
{
    frame()->hide();
}

void Form::Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    Guarded(QStringLiteral("Form_Unload"), [this] { Form_Unload(); });
    Forms::forget(this);
    QWidget *shown = frame();
    shown->hide();
    // Out of the MDI area at once: a maximised section view that is only deleted later would
    // then put back the main window's caption of that moment, over the caption of whatever
    // opened meanwhile (the contact list of an archive just opened).
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        if (QMdiArea *area = sub->mdiArea())
            area->removeSubWindow(sub);
    }
    if (m_modalLoop)
        m_modalLoop->quit();
    // Later, so that a handler of this very window can still finish; code that lets events run
    // afterwards checks its window through a QPointer.
    shown->deleteLater();
    Q_EMIT unloaded();
}

void Form::setDefaultButton(QAbstractButton *button)
{
    m_defaultButton = button;
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setDefault(true);
}

void Form::setCancelButton(QAbstractButton *button)
{
    m_cancelButton = button;
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_unloading) {
        event->accept();
        return;
    }
    bool mayClose = true;
    // A question that fails keeps the window open: nothing the user typed is lost.
    if (!Guarded(QStringLiteral("Form_QueryUnload"), [&] { mayClose = Form_QueryUnload(); }) || !mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    Unload();
}

void Form::hideEvent(QHideEvent *event)
{
    // A minimised window is hidden by the window system; only a real hide ends a modal show.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
    QWidget::hideEvent(event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    const auto usable = [](QAbstractButton *button) {
        return button && button->isEnabled() && button->isVisible();
    };
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && usable(m_defaultButton)) {
            m_defaultButton->click();
            return;
        }
        if (event->key() == Qt::Key_Escape && usable(m_cancelButton)) {
            m_cancelButton->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
