// The description a window gives of its command bar: bands by name, each with its tools in
// order. CommandBar::build turns it into menus, tool bars, a side bar, a status band and pop-ups.
#pragma once
#include <QList>
#include <QString>

enum class BandKind {
    MenuBar,     // the window's menu bar; its title tools open drop-down bands
    DropDown,    // a menu opened by a title or sub-menu tool (it may also pop up at the pointer)
    ToolBar,     // docked at the top
    SideBar,     // docked at the left: one page with a caption and buttons with text
    StatusBar,   // the window's status area
    PopUp,       // a menu shown only at the pointer (or as a sub-menu)
};

enum class ToolKind {
    Button,        // a command; also every menu item, menu title and sub-menu
    Combo,         // drop-down list with whole-number item data, caption shown before it
    TextBox,       // one-line text, caption shown before it
    Label,         // shows its caption
    Separator,     // every tool named "miSeparator" is one
    ControlHost,   // shows another window's control in its place
};

struct CommandBarToolDef {
    QString name;
    QString caption;
    ToolKind kind = ToolKind::Button;
    QString hint;    // tool tip and status tip
    QString opens;   // for a menu title or sub-menu: the band it opens
    bool checked = false;
    bool enabled = true;
};

struct CommandBarBandDef {
    QString name;
    BandKind kind = BandKind::ToolBar;
    QString caption;
    QList<CommandBarToolDef> tools;
    QString pageName;      // side bar only: its one page
    QString pageCaption;
};

inline const QString kSeparatorToolName = QStringLiteral("miSeparator");
