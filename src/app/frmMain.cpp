#include "app/frmMain.h"

#include "platform/CommandBar.h"
#include "platform/CommandBarBand.h"
#include "platform/CommandBarTool.h"
#include "platform/ProgressBar.h"

#include <QMdiArea>

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvanta Tool"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    m_bar = new CommandBar(this);
    m_progress = new ProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressMain"));
    m_progress->hide();
}

frmMain::~frmMain() = default;

void frmMain::MDIForm_Load() {}

void frmMain::SetStatusText(const QString &text)
{
    if (!m_bar->hasBand(QStringLiteral("sbStatusBar")))
        return;
    m_bar->tool(QStringLiteral("sbStatusBar"), QStringLiteral("status"))->setCaption(text);
    m_bar->band(QStringLiteral("sbStatusBar"))->refresh();
}
