/*
 * Builds a window's bands from descriptions and answers lookups by name. build() checks the whole
 * description in checkDescription, makes each band's container through makeContainer in a first
 * pass, and adds tools in a second pass, so a tool can open a menu band listed after it. m_bands
 * finds bands by name, while m_order keeps the build order that placements() follows;
 * m_definitions gathers tool definitions. The clicked and comboActivated signals of every
 * placement feed the bar's toolClick and comboChange.
 */
#include "platform/ui/CommandBar.h"

#include "platform/QvError.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>

CommandBar::CommandBar(QWidget *host)
    : QObject(host), m_host(host), m_window(qobject_cast<QMainWindow *>(host))
{
}

CommandBar::~CommandBar() = default;

void CommandBar::build(const QList<CommandBarBandDef> &bands, const QList<CommandBarToolDef> &collection)
{
    // Check the whole description first, so that a faulty one leaves the bar as it was.
    checkDescription(bands);
    for (const CommandBarBandDef &def : bands) {
        auto *band = new CommandBarBand(def, makeContainer(def), this);
        m_bands.insert(def.name, band);
        m_order.append(def.name);
        // A band built later picks up the current look, because setXPLook reaches only bands that
        // already exist.
        band->setFlat(m_xpLook);
    }
    for (const CommandBarBandDef &def : bands) {
        CommandBarBand *band = m_bands.value(def.name);
        for (const CommandBarToolDef &toolDef : def.tools) {
            CommandBarTool *tool = band->addTool(toolDef, bandMenuToOpen(toolDef));
            connect(tool, &CommandBarTool::clicked, this, &CommandBar::toolClick);
            connect(tool, &CommandBarTool::comboActivated, this, &CommandBar::comboChange);
            // A tool placed on several bands keeps the definition of its first placement; a
            // collection entry of the same name then replaces it, since insert overwrites.
            if (!m_definitions.contains(toolDef.name))
                m_definitions.insert(toolDef.name, toolDef);
        }
    }
    for (const CommandBarToolDef &def : collection)
        m_definitions.insert(def.name, def);
}

void CommandBar::checkDescription(const QList<CommandBarBandDef> &bands)
{
    // Checks run against the bands already built as well as the new ones, so a second build()
    // cannot repeat a name, add a second menu bar or status band, or open a menu that exists
    // nowhere.
    QSet<QString> names(m_order.cbegin(), m_order.cend());
    QSet<QString> menus;
    QSet<BandKind> single;   // one menu bar and one status band per window
    for (CommandBarBand *b : std::as_const(m_bands)) {
        if (b->isMenu())
            menus.insert(b->name());
        single.insert(b->kind());
    }
    for (const CommandBarBandDef &def : bands) {
        if (def.name.isEmpty() || names.contains(def.name))
            throw QvError(QStringLiteral("Nome di banda non valido o ripetuto: \"%1\"").arg(def.name));
        names.insert(def.name);
        if (def.kind == BandKind::MenuBar || def.kind == BandKind::StatusBar) {
            if (single.contains(def.kind))
                throw QvError(QStringLiteral("La finestra ha già una banda del tipo di \"%1\"").arg(def.name));
            single.insert(def.kind);
        }
        // Menu bands join the set checked below. For any other band on a plain host, plainLayout()
        // runs here, before any band is made, so a host whose layout is not a box layout throws
        // with nothing built; a host with no layout gets one now.
        if (def.kind == BandKind::DropDown || def.kind == BandKind::PopUp)
            menus.insert(def.name);
        else if (!m_window)
            plainLayout();   // throws when the window has a layout the bands cannot join
    }
    for (const CommandBarBandDef &def : bands) {
        for (const CommandBarToolDef &tool : def.tools) {
            // Only a drop-down or pop-up band can be opened; naming a tool bar in opens throws
            // here.
            if (!tool.opens.isEmpty() && !menus.contains(tool.opens))
                throw QvError(QStringLiteral("Lo strumento %1.%2 apre una banda di menu inesistente: \"%3\"")
                                  .arg(def.name, tool.name, tool.opens));
        }
    }
}

QMenu *CommandBar::bandMenuToOpen(const CommandBarToolDef &tool) const
{
    // The lookup cannot give null: checkDescription made sure the name is a menu band, and the
    // first pass of build() made that band.
    return tool.opens.isEmpty() ? nullptr : m_bands.value(tool.opens)->menu();
}

QWidget *CommandBar::makeContainer(const CommandBarBandDef &def)
{
    switch (def.kind) {
    case BandKind::MenuBar:
        if (m_window)
            return m_window->menuBar();
        else {
            auto *bar = new QMenuBar(m_host);
            plainLayout()->setMenuBar(bar);
            return bar;
        }
    case BandKind::DropDown:
    case BandKind::PopUp:
        return new QMenu(m_host);
    case BandKind::ToolBar: {
        auto *bar = new QToolBar(m_host);
        // On a plain host, m_topBands counts the bands already put at the top, so tool bars and
        // side bars follow each other in description order above the window's content; the status
        // band is added after everything.
        if (m_window)
            m_window->addToolBar(Qt::TopToolBarArea, bar);
        else
            plainLayout()->insertWidget(m_topBands++, bar);
        return bar;
    }
    case BandKind::SideBar: {
        auto *dock = new QDockWidget(m_host);
        if (m_window)
            m_window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        else
            plainLayout()->insertWidget(m_topBands++, dock);
        return dock;
    }
    case BandKind::StatusBar:
        if (m_window)
            return m_window->statusBar();
        else {
            auto *status = new QStatusBar(m_host);
            plainLayout()->addWidget(status);
            return status;
        }
    }
    return nullptr;
}

QBoxLayout *CommandBar::plainLayout()
{
    // A host with no layout gets a margin-free column, so the bands reach the window's edges.
    if (!m_host->layout()) {
        auto *layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto *box = qobject_cast<QBoxLayout *>(m_host->layout());
    if (!box)
        throw QvError(QStringLiteral("La finestra %1 non ha un layout a colonna per la barra dei comandi")
                          .arg(m_host->objectName()));
    return box;
}

CommandBarBand *CommandBar::band(const QString &name) const
{
    CommandBarBand *b = m_bands.value(name);
    if (!b)
        throw QvError(QStringLiteral("Banda inesistente: \"%1\"").arg(name));
    return b;
}

CommandBarTool *CommandBar::tool(const QString &bandName, const QString &toolName) const
{
    CommandBarTool *t = band(bandName)->findTool(toolName);
    if (!t)
        throw QvError(QStringLiteral("Strumento inesistente nella banda \"%1\": \"%2\"").arg(bandName, toolName));
    return t;
}

QList<CommandBarTool *> CommandBar::placements(const QString &toolName) const
{
    QList<CommandBarTool *> found;
    for (const QString &name : m_order) {
        // Going through m_order rather than the hash gives the placements in build order.
        for (CommandBarTool *t : m_bands.value(name)->tools()) {
            if (t->name() == toolName)
                found.append(t);
        }
    }
    return found;
}

CommandBarToolDef CommandBar::toolDefinition(const QString &toolName) const
{
    auto it = m_definitions.constFind(toolName);
    if (it == m_definitions.cend())
        throw QvError(QStringLiteral("Strumento inesistente: \"%1\"").arg(toolName));
    return *it;
}

void CommandBar::recalcLayout()
{
    // Band layouts go first, so the host's layout sees their new size hints.
    for (CommandBarBand *b : std::as_const(m_bands)) {
        if (QLayout *layout = b->widget()->layout())
            layout->activate();
    }
    if (m_host && m_host->layout())
        m_host->layout()->activate();
}

void CommandBar::setXPLook(bool on)
{
    m_xpLook = on;
    for (CommandBarBand *b : std::as_const(m_bands))
        b->setFlat(on);
}
