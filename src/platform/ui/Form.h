// Base of every program window. A window is built in code and named by its objectName
// ("frmContactList"); the registry (Forms) creates it, runs its load handler once and keeps it
// in the list of open windows until it is unloaded or closed by the user.
//
// Modal and modeless windows share this one base: in the program any window may be shown either
// way by its caller (the same window is a dialog for one caller and a tool window for another),
// so ShowModal runs a local event loop over an application-modal window instead of QDialog::exec.
// Enter and Esc reach the buttons set with setDefaultButton and setCancelButton.
#pragma once
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QEventLoop;
class QMdiSubWindow;

class Form : public QWidget
{
    Q_OBJECT
    friend class Forms;

public:
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    QString name() const { return objectName(); }

    // The nine section views live inside the main window's MDI area; every other window is a
    // top-level window without parent.
    virtual bool isMdiChild() const { return false; }

    // Modeless: shows the window, or brings it to the front when it is already shown.
    void Show();
    // Shows the window application-modal and returns once it is hidden, closed or unloaded.
    void ShowModal();
    void Hide();
    // Runs the unload handler, takes the window out of the list of open windows and deletes it
    // later. Never asks the window's closing question (close() does, as the user's close box).
    void Unload();

    bool isUnloading() const { return m_unloading; }
    bool isShownModal() const { return m_modalLoop != nullptr; }
    // The MDI frame holding the window, when it is a section view inside the main window.
    QMdiSubWindow *mdiSubWindow() const;

    // Enter clicks the default button, Esc the cancel button, as in a dialog.
    void setDefaultButton(QAbstractButton *button);
    void setCancelButton(QAbstractButton *button);

Q_SIGNALS:
    void unloaded();

protected:
    // Runs once, when the registry first loads the window. A load that traps its own errors
    // wraps its body in Guarded("Form_Load", ...); an exception that leaves it cancels the load.
    virtual void Form_Load() {}
    // The user's close asks this first; false keeps the window open. Unload() never asks it.
    virtual bool Form_QueryUnload() { return true; }
    // Runs on every unload, whether the user closed the window or code unloaded it.
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The widget that is shown, hidden and deleted: the MDI frame, or the window itself.
    QWidget *frame();

    bool m_unloading = false;
    QEventLoop *m_modalLoop = nullptr;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
};
