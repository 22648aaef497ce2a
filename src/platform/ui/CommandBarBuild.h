// Short builders for the command-bar layouts written in code: a tool, a menu title that opens a
// band, a separator and a band.
#pragma once
#include "platform/ui/CommandBarDef.h"

namespace CommandBarBuild {

inline CommandBarToolDef Tool(const char *name, const char *caption, const char *hint = "")
{
    CommandBarToolDef def;
    def.name = QString::fromUtf8(name);
    def.caption = QString::fromUtf8(caption);
    def.hint = QString::fromUtf8(hint);
    return def;
}

// A menu title or sub-menu: named after the band it opens.
inline CommandBarToolDef Opens(const char *band, const char *caption)
{
    CommandBarToolDef def = Tool(band, caption);
    def.opens = def.name;
    return def;
}

inline CommandBarToolDef Separator()
{
    CommandBarToolDef def;
    def.name = kSeparatorToolName;
    return def;
}

inline CommandBarBandDef Band(const char *name, BandKind kind, const char *caption, QList<CommandBarToolDef> tools)
{
    CommandBarBandDef def;
    def.name = QString::fromUtf8(name);
    def.kind = kind;
    def.caption = QString::fromUtf8(caption);
    def.tools = std::move(tools);
    return def;
}

} // namespace CommandBarBuild
