// A window's command bar: named bands (menu bar, drop-down menus, tool bars, a side bar, the
// status band, pop-up menus) holding named tools, built from a description. A click on any
// placement of a tool emits toolClick with the tool's name; a user's choice in a combo tool
// emits comboChange. Separators, menu titles and sub-menu tools emit nothing.
//
// The host is a QMainWindow (menu bar, status bar, tool bars at the top, side bar docked at the
// left), or a plain widget: then the menu bar goes into its layout's menu-bar slot, tool bars and
// the side bar are inserted at the top of its box layout (one is made when it has no layout) and
// the status band is added at the bottom, so build the bar after the window's own content.
// Object names: a band's widget bears the band's name, a placement "<band>.<tool>" (CommandBarTool.h).
#pragma once
#include "platform/ui/CommandBarDef.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class CommandBarBand;
class CommandBarTool;
class QBoxLayout;
class QMainWindow;
class QMenu;
class QWidget;

class CommandBar : public QObject
{
    Q_OBJECT

public:
    explicit CommandBar(QWidget *host);
    ~CommandBar() override;

    // Adds the bands of the description, in order, and the collection of tool definitions that
    // stand on no band. A tool may open a band described anywhere in the same call or before.
    // A band name used twice, a second menu bar or a band to open that does not exist throws
    // QvError.
    void build(const QList<CommandBarBandDef> &bands, const QList<CommandBarToolDef> &collection = {});

    // Bands and tools by name; a name that does not exist throws QvError.
    bool hasBand(const QString &name) const { return m_bands.contains(name); }
    CommandBarBand *band(const QString &name) const;
    CommandBarTool *tool(const QString &band, const QString &toolName) const;
    // Every placement of a tool, in the order the bands were built.
    QList<CommandBarTool *> placements(const QString &toolName) const;
    QStringList bandNames() const { return m_order; }

    // The bar's tool collection: every tool placed on a band and the ones defined on none.
    bool hasToolDefinition(const QString &toolName) const { return m_definitions.contains(toolName); }
    CommandBarToolDef toolDefinition(const QString &toolName) const;

    // Lays the bands out again at once (after bands were shown, hidden or changed in size).
    void recalcLayout();

    // The "XP look": flat buttons that light up under the pointer; off, raised buttons.
    bool xpLook() const { return m_xpLook; }
    void setXPLook(bool on);

    QWidget *host() const { return m_host; }

Q_SIGNALS:
    void toolClick(const QString &toolName);
    void comboChange(const QString &toolName);

private:
    void checkDescription(const QList<CommandBarBandDef> &bands);
    QWidget *makeContainer(const CommandBarBandDef &def);
    QBoxLayout *plainLayout();
    QMenu *bandMenuToOpen(const CommandBarToolDef &tool) const;

    QPointer<QWidget> m_host;
    QMainWindow *m_window = nullptr;
    QHash<QString, CommandBarBand *> m_bands;
    QStringList m_order;
    QHash<QString, CommandBarToolDef> m_definitions;
    int m_topBands = 0;   // plain host: bands inserted at the top so far
    bool m_xpLook = false;
};
