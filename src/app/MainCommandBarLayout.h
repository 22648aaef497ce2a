// The main window's command bar as a description: every band with its tools in order, and the
// tools kept in the bar's collection without a place on any band. The tool names are the
// program's command vocabulary (frmMain::BarToolClick).
#pragma once
#include "platform/ui/CommandBarDef.h"

#include <QIcon>
#include <QList>
#include <QPair>
#include <QStringList>

namespace MainCommandBarLayout {

QList<CommandBarBandDef> Bands();
QList<CommandBarToolDef> Collection();

// Tool name and its picture, for the tools that carry one: an icon of the freedesktop theme
// (IconTheme::Icon), or for the note colours a swatch of the colour. Every button of the side bar
// and of the section tool bars has one.
QList<QPair<QString, QIcon>> ToolIcons();

// The seven section tool bars; the section switch leaves exactly one of them visible.
QStringList SectionToolBars();

} // namespace MainCommandBarLayout
