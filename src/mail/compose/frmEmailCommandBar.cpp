// The composer's command bar ABEmail: menu bar, its three menus, the tool bar and the status band.
#include "mail/compose/frmEmail.h"

#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBuild.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/IconTheme.h"

namespace {

using namespace CommandBarBuild;

// Builds an ordinary tool through Tool and changes only its kind, so a status-band entry keeps its
// name and caption but is marked as a label.
CommandBarToolDef Label(const char *name, const char *caption)
{
    CommandBarToolDef def = Tool(name, caption);
    def.kind = ToolKind::Label;
    return def;
}

} // namespace

// The menu bar's three Opens entries name the drop-down bands by their band names. The send, save,
// recipients and log tools appear both in a menu and on barMain, so each of those names has two
// placements.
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
    // Each command shows the same picture wherever it stands.
    const char *const icons[][2] = {{"miFileSend", "mail-send"}, {"miFileSave", "document-save"},
                                    {"miViewRecipientsList", "system-users"}, {"miViewLastLog", "text-x-generic"}};
    // placements returns every copy of a tool name, so miFileSend gets the mail-send picture both
    // in the File menu and on barMain.
    for (const auto &[tool, icon] : icons) {
        for (CommandBarTool *placement : m_bar->placements(QString::fromLatin1(tool)))
            placement->setIcon(IconTheme::Icon(icon));
    }
    // Clicks on any band's tools arrive at the same handler, ABEmail_ToolClick.
    connect(m_bar, &CommandBar::toolClick, this, &frmEmail::ABEmail_ToolClick);
}

// The band argument is not consulted: SetToolEnabled("mnuFile", "miFileSave", false) greys both
// the File entry and the barMain button.
void frmEmail::SetToolEnabled(const QString &band, const QString &tool, bool enabled)
{
    // The tool bar's copy of a command follows its menu entry.
    Q_UNUSED(band);
    for (CommandBarTool *placement : m_bar->placements(tool))
        placement->setEnabled(enabled);
}
