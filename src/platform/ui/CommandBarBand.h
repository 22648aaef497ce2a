// One band of a command bar: the menu bar, a drop-down or pop-up menu, a tool bar, the side bar
// or the status band, holding its tools in order. Its widget is named after the band.
#pragma once
#include "platform/ui/CommandBarDef.h"

#include <QList>
#include <QObject>
#include <QPointer>

class CommandBarTool;
class QMenu;
class QVBoxLayout;
class QWidget;

class CommandBarBand : public QObject
{
    Q_OBJECT

public:
    QString name() const { return m_name; }
    BandKind kind() const { return m_kind; }
    bool isMenu() const { return m_kind == BandKind::DropDown || m_kind == BandKind::PopUp; }

    // Tool bar and side bar: the window title; menus: the menu's title; others keep it only.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // A menu band is visible only while it is open; hiding it closes it, showing it does
    // nothing (it opens from its title or through popUp).
    bool isVisible() const;
    void setVisible(bool visible);

    // Paints the band now, without waiting for the event loop, so that a text set inside a
    // long operation shows at once.
    void refresh();
    // Opens a menu band at the pointer and returns at once; the chosen tool reports its click.
    // Other bands do not pop up.
    void popUp();
    // The band's height as shown; 0 while it is hidden.
    int height() const;

    QList<CommandBarTool *> tools() const { return m_tools; }
    // The first placement of the tool on this band, or nullptr.
    CommandBarTool *findTool(const QString &toolName) const;

    // QMenuBar, QMenu, QToolBar, QDockWidget (side bar) or QStatusBar.
    QWidget *widget() const { return m_widget; }
    QMenu *menu() const;

private:
    friend class CommandBar;
    CommandBarBand(const CommandBarBandDef &def, QWidget *container, QObject *parent);
    CommandBarTool *addTool(const CommandBarToolDef &def, QMenu *opens);
    void placeInPanel(CommandBarTool *tool);
    void setFlat(bool flat);

    QString m_name;
    BandKind m_kind;
    QString m_caption;
    bool m_visible = true;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_page;   // side bar: the page that holds the buttons
    QVBoxLayout *m_pageLayout = nullptr;
    bool m_flat = false;
    QList<CommandBarTool *> m_tools;
};
