/*
 * Wraps one band's container widget and the tools on it. Menus, the menu bar and tool bars hold
 * their tools as actions. The side bar, a dock holding a page with a caption and a closing
 * stretch, and the status band hold their tools as widgets through placeInPanel. For bands other
 * than menus, m_visible is the program's own record, which isVisible reports; a menu band's
 * visibility is that of its widget. setFlat keeps tool buttons in step with the bar's look.
 */
#include "platform/ui/CommandBarBand.h"

#include "platform/ui/CommandBarTool.h"

#include <QAction>
#include <QCursor>
#include <QDockWidget>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

CommandBarBand::CommandBarBand(const CommandBarBandDef &def, QWidget *container, QObject *parent)
    : QObject(parent), m_name(def.name), m_kind(def.kind), m_widget(container)
{
    setObjectName(def.name);
    container->setObjectName(def.name);
    // Band visibility is the program's record (the View menu mirrors it): no context menu of
    // the window may hide a band behind its back.
    container->setContextMenuPolicy(Qt::PreventContextMenu);
    if (auto *bar = qobject_cast<QToolBar *>(container)) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else if (auto *dock = qobject_cast<QDockWidget *>(container)) {
        dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        dock->setTitleBarWidget(new QWidget(dock));   // the page shows the caption
        m_page = new QWidget(dock);
        m_page->setObjectName(def.pageName);
        m_pageLayout = new QVBoxLayout(m_page);
        auto *pageCaption = new QLabel(def.pageCaption, m_page);
        pageCaption->setAlignment(Qt::AlignCenter);
        pageCaption->setFrameShape(QFrame::StyledPanel);
        m_pageLayout->addWidget(pageCaption);
        // The stretch stays last; placeInPanel inserts each tool just above it.
        m_pageLayout->addStretch(1);
        dock->setWidget(m_page);
    }
    setCaption(def.caption);
    // Menu bands start counted as hidden, every other band as shown.
    m_visible = !isMenu();
}

QMenu *CommandBarBand::menu() const
{
    return qobject_cast<QMenu *>(m_widget.data());
}

void CommandBarBand::setCaption(const QString &caption)
{
    m_caption = caption;
    // Menus take the caption as their title and tool bars and side bars as their window title; a
    // menu bar or status band only records it.
    if (QMenu *m = menu())
        m->setTitle(caption);
    else if (m_kind == BandKind::ToolBar || m_kind == BandKind::SideBar)
        m_widget->setWindowTitle(caption);
}

CommandBarTool *CommandBarBand::addTool(const CommandBarToolDef &def, QMenu *opens)
{
    auto *tool = new CommandBarTool(m_name, def, this);
    m_tools.append(tool);
    if (m_kind == BandKind::SideBar || m_kind == BandKind::StatusBar) {
        placeInPanel(tool);
        return tool;
    }
    QAction *action = nullptr;
    // Buttons and separators are plain actions, with a button getting a sub-menu when opens is
    // given; any other kind shows the widget the tool makes, through a QWidgetAction.
    if (tool->kind() == ToolKind::Button || tool->kind() == ToolKind::Separator) {
        action = new QAction(m_widget);
        if (opens)
            action->setMenu(opens);
    } else {
        auto *widgetAction = new QWidgetAction(m_widget);
        widgetAction->setDefaultWidget(tool->makeWidget(nullptr));
        action = widgetAction;
    }
    m_widget->addAction(action);
    QWidget *button = nullptr;
    if (auto *bar = qobject_cast<QToolBar *>(m_widget.data()); bar && tool->kind() == ToolKind::Button) {
        // Only a tool bar makes a button for an action; in menus and the menu bar, button stays
        // null.
        button = bar->widgetForAction(action);
        if (auto *toolButton = qobject_cast<QToolButton *>(button))
            toolButton->setAutoRaise(m_flat);
    }
    tool->setPlacement(action, button);
    return tool;
}

// Side bar and status band lay their tools out as widgets: buttons become tool buttons.
void CommandBarBand::placeInPanel(CommandBarTool *tool)
{
    const bool status = m_kind == BandKind::StatusBar;
    QWidget *parent = status ? m_widget.data() : m_page.data();
    QWidget *shown = nullptr;
    if (tool->kind() == ToolKind::Separator) {
        auto *line = new QFrame(parent);
        line->setFrameShape(status ? QFrame::VLine : QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        tool->setPlacement(nullptr, line);
        shown = line;
    } else if (tool->kind() == ToolKind::Button) {
        auto *action = new QAction(parent);
        auto *button = new QToolButton(parent);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(m_flat);
        if (!status)
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tool->setPlacement(action, button);
        shown = button;
    } else {
        shown = tool->makeWidget(parent);
    }
    // A label gets stretch 1 and so takes the status band's spare width; other tools keep their
    // own size.
    if (status)
        static_cast<QStatusBar *>(m_widget.data())->addWidget(shown, tool->kind() == ToolKind::Label ? 1 : 0);
    else
        m_pageLayout->insertWidget(m_pageLayout->count() - 1, shown);   // above the closing stretch
}

CommandBarTool *CommandBarBand::findTool(const QString &toolName) const
{
    for (CommandBarTool *tool : m_tools) {
        if (tool->name() == toolName)
            return tool;
    }
    return nullptr;
}

bool CommandBarBand::isVisible() const
{
    return isMenu() ? m_widget->isVisible() : m_visible;
}

void CommandBarBand::setVisible(bool visible)
{
    if (isMenu()) {
        // A menu band cannot be shown from here, only hidden; popUp() is what shows it.
        if (!visible)
            m_widget->hide();
        return;
    }
    m_visible = visible;
    m_widget->setVisible(visible);
}

void CommandBarBand::refresh()
{
    // A caption set just before may have changed a size hint: lay out first, then paint.
    if (QLayout *layout = m_widget->layout())
        layout->activate();
    // For a side bar, the page's own layout is laid out too.
    if (m_pageLayout)
        m_pageLayout->activate();
    m_widget->repaint();
}

void CommandBarBand::popUp()
{
    if (QMenu *m = menu(); m && isMenu())
        m->popup(QCursor::pos());
}

int CommandBarBand::height() const
{
    // A hidden band takes no room, whatever size its widget kept.
    return m_widget->isVisible() ? m_widget->height() : 0;
}

void CommandBarBand::setFlat(bool flat)
{
    m_flat = flat;
    for (CommandBarTool *tool : m_tools) {
        // Only placements shown as a QToolButton change; menu actions and other widgets stay as
        // they are.
        if (auto *button = qobject_cast<QToolButton *>(tool->widget()))
            button->setAutoRaise(flat);
    }
}
