// The main window: the frame of the section views and the host of the one command bar that
// carries every menu, tool bar, the side bar and the status band.
#pragma once
#include <QMainWindow>

class CommandBar;
class ProgressBar;
class QMdiArea;

class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    CommandBar *ActiveBar21() const { return m_bar; }
    ProgressBar *ProgressMain() const { return m_progress; }
    QMdiArea *mdiArea() const { return m_mdi; }

    // The load sequence: command-bar look, global objects, first status text, timers, first
    // child window. Start-up runs it once after creating the window.
    void MDIForm_Load();

    // Writes a text into the status tool "status" of band "sbStatusBar" and shows it at once.
    void SetStatusText(const QString &text);

private:
    CommandBar *m_bar = nullptr;
    ProgressBar *m_progress = nullptr;
    QMdiArea *m_mdi = nullptr;
};
