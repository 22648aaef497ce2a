// The main window's command bar as a description: every band with its tools in order, and the
// tools kept in the bar's collection without a place on any band. The tool names are the
// program's command vocabulary (frmMain::BarToolClick).
#pragma once
#include "platform/CommandBarDef.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace MainCommandBarLayout {

QList<CommandBarBandDef> Bands();
QList<CommandBarToolDef> Collection();

// Tool name and the desktop theme's icon for it (freedesktop names), for the tools that carry one.
QList<QPair<QString, QString>> ToolIcons();

// The seven section tool bars; the section switch leaves exactly one of them visible.
QStringList SectionToolBars();

} // namespace MainCommandBarLayout
