// The composer's command bar ABEmail: menu bar, its three menus, the tool bar and the status band.
#include "mail/compose/frmEmail.h"

#include "platform/CommandBar.h"
#include "platform/CommandBarTool.h"

namespace {

CommandBarToolDef Tool(const char *name, const char *caption, const char *hint = "")
{
    CommandBarToolDef def;
    def.name = QString::fromUtf8(name);
    def.caption = QString::fromUtf8(caption);
    def.hint = QString::fromUtf8(hint);
    return def;
}

CommandBarToolDef Label(const char *name, const char *caption)
{
    CommandBarToolDef def = Tool(name, caption);
    def.kind = ToolKind::Label;
    return def;
}

CommandBarToolDef Opens(const char *band, const char *caption)
{
    CommandBarToolDef def = Tool(band, caption);
    def.opens = def.name;
    return def;
}

CommandBarToolDef Separator()
{
    CommandBarToolDef def;
    def.name = kSeparatorToolName;
    return def;
}

CommandBarBandDef Band(const char *name, BandKind kind, const char *caption, QList<CommandBarToolDef> tools)
{
    CommandBarBandDef def;
    def.name = QString::fromUtf8(name);
    def.kind = kind;
    def.caption = QString::fromUtf8(caption);
    def.tools = std::move(tools);
    return def;
}

} // namespace

void frmEmail::buildCommandBar()
{
    m_bar = new CommandBar(this);
    m_bar->setObjectName(QStringLiteral("ABEmail"));
    m_bar->build({
        Band("Menu Bar", BandKind::MenuBar, "Menu Bar",
             {Opens("mnuFile", "File"), Opens("mnuView", "Visualizza"), Opens("mnuAttach", "Allegati")}),
        Band("mnuFile", BandKind::DropDown, "File",
             {Tool("miFileSave", "Salva"), Tool("miFileSend", "Invia...", "Invia messaggio"),
              Tool("miFileImport", "Importa testo messaggio da file...", "Importa file "), Separator(),
              Tool("miFileClose", "Chiudi")}),
        Band("mnuView", BandKind::DropDown, "Visualizza",
             {Tool("miViewLastLog", "Visualizza ultima registrazione invio"),
              Tool("miViewRecipientsList", "Visualizza destinatari")}),
        Band("mnuAttach", BandKind::DropDown, "Allegati",
             {Tool("miAttachInsert", "Inserisci allegato..."), Tool("miAttachDelete", "Elimina allegati")}),
        Band("barMain", BandKind::ToolBar, "barMain",
             {Tool("miFileSend", "Invia", "Invia messaggio"), Tool("miFileSave", "Salva"), Separator(),
              Tool("miViewRecipientsList", "Visualizza destinatari"),
              Tool("miViewLastLog", "Visualizza ultima registrazione invio")}),
        Band("sbStatusBar", BandKind::StatusBar, "Status Bar",
             {Label("lblCreationDate", "Data creazione:"), Label("lblLastSend", "Ultimo invio:"),
              Label("lblLastModified", "Ultima modifica:")}),
    });
    connect(m_bar, &CommandBar::toolClick, this, &frmEmail::ABEmail_ToolClick);
}

void frmEmail::SetToolEnabled(const QString &band, const QString &tool, bool enabled)
{
    // The tool bar's copy of a command follows its menu entry.
    Q_UNUSED(band);
    for (CommandBarTool *placement : m_bar->placements(tool))
        placement->setEnabled(enabled);
}
