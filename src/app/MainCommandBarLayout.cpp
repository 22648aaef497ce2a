/*
 * Describes the main window's command bar as plain data for the CommandBarBuild helpers, without
 * building any widget. Bands gives the side bar, the status bar, the menu bar with its drop-downs,
 * the section tool bars and the context pop-ups. Collection gives tools that sit on no band,
 * ToolIcons pairs tool names with pictures, and SectionToolBars names the tool bars the section
 * switch chooses among. A tool is known only by its name string, so one name on several bands
 * (miOptions is on five tool bars and in the tools menu) is one command, and the names must match
 * exactly across all four lists. Each call builds fresh lists and keeps no state.
 */
#include "app/MainCommandBarLayout.h"

#include "platform/ui/CommandBarBuild.h"
#include "platform/ui/IconTheme.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

using namespace CommandBarBuild;

// Plain Tool definition with its kind replaced; used for the status label, the progress host, the
// combo boxes and the text boxes, which are not ordinary buttons.
CommandBarToolDef Kind(const char *name, const char *caption, ToolKind kind)
{
    CommandBarToolDef def = Tool(name, caption);
    def.kind = kind;
    return def;
}

// Plain Tool definition marked checked; used only for the three items of the view menu, which
// start ticked.
CommandBarToolDef Checked(const char *name, const char *caption)
{
    CommandBarToolDef def = Tool(name, caption);
    def.checked = true;
    return def;
}

// A pop-up band has an empty caption, because it only ever appears as a context menu.
CommandBarBandDef PopUp(const char *name, QList<CommandBarToolDef> tools)
{
    return Band(name, BandKind::PopUp, "", std::move(tools));
}

// The same five colour tools serve both the note tool bar, which passes a hint, and the colour
// pop-up, which passes an empty one. Sharing this list keeps the names identical to those
// ToolIcons gives swatches.
QList<CommandBarToolDef> NoteColors(const char *hint)
{
    return {Tool("miNoteColorYellow", "Giallo", hint), Tool("miNoteColorRed", "Rosso", hint),
            Tool("miNoteColorGreen", "Verde", hint), Tool("miNoteColorBlue", "Blu", hint),
            Tool("miNoteColorWhite", "Bianco", hint)};
}

// Draws a 16x16 icon with a transparent margin around a filled square of the colour. The grey
// outline keeps the white swatch visible against a light background.
QIcon ColourSwatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(colour);
    painter.drawRect(2, 2, 11, 11);
    return QIcon(pixmap);
}

} // namespace

namespace MainCommandBarLayout {

// Exactly the seven ToolBar bands of Bands, by band name; a new section tool bar must be added
// both here and there.
QStringList SectionToolBars()
{
    return {QStringLiteral("barStandard"), QStringLiteral("barSale"), QStringLiteral("barMailingList"),
            QStringLiteral("barSendMail"), QStringLiteral("barTask"), QStringLiteral("barNote"),
            QStringLiteral("barPop3")};
}

QList<QPair<QString, QIcon>> ToolIcons()
{
    // Icon names from the desktop theme; several tools share one icon, such as document-new for
    // the new note, task, sale and mailing list.
    const char *const pairs[][2] = {
        {"miFileOpen", "document-open"}, {"miFileSaveAs", "document-save-as"}, {"miFileExit", "application-exit"},
        {"miListaContatti", "x-office-address-book"}, {"miPostaElettronica", "mail-send"},
        {"miPOP3", "mail-send-receive"}, {"miAttivita", "x-office-calendar"}, {"miNote", "accessories-text-editor"},
        {"miMailingList", "mail-message-new"}, {"Lettere", "x-office-document"}, {"Etichette", "x-office-spreadsheet"},
        {"Vendite", "x-office-presentation"}, {"miContactNew", "contact-new"}, {"miContactEmailHistory", "mail-read"},
        {"miContactAlarmList", "appointment-soon"}, {"miContactPrint", "document-print"},
        {"miContactPrintPreview", "document-print-preview"}, {"miContactFilterSet", "edit-find"},
        {"miContactRefresh", "view-refresh"}, {"miOptions", "preferences-system"}, {"miHelpManual", "help-contents"},
        {"miHelpWebSupport", "help-browser"}, {"miHelpAbout", "help-about"}, {"miSendMailNew", "mail-message-new"},
        {"miSendMailFolderNew", "folder-new"}, {"miMailingListNew", "document-new"},
        {"miMailingListDelete", "edit-delete"}, {"miTaskNew", "document-new"}, {"miTaskDelete", "edit-delete"},
        {"miTaskPrint", "document-print"}, {"miNoteNew", "document-new"}, {"miNoteDelete", "edit-delete"},
        {"miSaleNew", "document-new"}, {"miSaleDelete", "edit-delete"}, {"miPop3Connect", "network-transmit-receive"},
        {"miPop3Disconnect", "network-offline"}, {"miPop3Abort", "process-stop"}, {"miTaskExportXML", "document-send"},
    };
    QList<QPair<QString, QIcon>> icons;
    // Order follows the table; tools with no entry here get no pair at all.
    for (const auto &pair : pairs)
        icons.append({QString::fromUtf8(pair[0]), IconTheme::Icon(pair[1])});
    // A theme has no picture of a colour: the colour itself says it best.
    const char *const colours[][2] = {{"miNoteColorYellow", "yellow"}, {"miNoteColorRed", "red"},
                                      {"miNoteColorGreen", "green"}, {"miNoteColorBlue", "blue"},
                                      {"miNoteColorWhite", "white"}};
    // QColor parses each name as a named colour, so only names it knows give a visible swatch.
    for (const auto &colour : colours)
        icons.append({QString::fromUtf8(colour[0]), ColourSwatch(QColor(QString::fromUtf8(colour[1])))});
    return icons;
}

QList<CommandBarBandDef> Bands()
{
    // The side bar opens each section through the same tool names as the tools menu, so both reach
    // one command.
    CommandBarBandDef outlook = Band("barOutlook", BandKind::SideBar, "Strumenti", {
        Tool("miListaContatti", "Contatti"), Tool("miAttivita", "Attività"),
        Tool("miMailingList", "Mailing List"), Tool("miPostaElettronica", "E-mail in uscita"),
        Tool("Vendite", "Vendite"), Tool("Lettere", "Lettere"), Tool("Etichette", "Etichette"),
        Tool("miNote", "Note")});
    // Set after Band because Band takes no page name or caption.
    outlook.pageName = QStringLiteral("Quorvanta");
    outlook.pageCaption = QStringLiteral("Strumenti");

    // Built apart so that the colour tools from NoteColors can follow the separator; the same list
    // is then handed to the barNote band.
    QList<CommandBarToolDef> noteBar = {Tool("miNoteNew", "Nuova nota", "Nuova nota"),
                                        Tool("miNoteDelete", "Elimina nota", "Elimina nota"), Separator()};
    noteBar += NoteColors("Imposta colore nota");

    // Each name given to Opens matches a band of the same name in this list, e.g. mnuFile in the
    // menu bar and mnuNoteColor in the note pop-up.
    return {
        outlook,
        Band("sbStatusBar", BandKind::StatusBar, "Status Bar", {
            Kind("status", "Pronto", ToolKind::Label), Kind("sbProgress", "Progress", ToolKind::ControlHost)}),
        Band("Menu Bar", BandKind::MenuBar, "Menu Bar", {
            Opens("mnuFile", "&File"), Opens("mnuContact", "&Contatti"), Opens("mnuTools", "&Strumenti"),
            Opens("mnuView", "Visualizza"), Opens("mnuHelp", "Aiuto")}),
        Band("mnuFile", BandKind::DropDown, "&File", {
            Tool("miFileOpen", "Apri Archivio..."), Separator(), Tool("miFileSaveAs", "Salva Archivio con nome..."),
            Tool("miFileCompactDB", "Compatta Archivio..."), Separator(), Tool("miFileExit", "Esci")}),
        Band("mnuContact", BandKind::DropDown, "&Contatti", {
            Tool("miContactNew", "Nuovo..."), Separator(), Tool("miContactAlarmList", "Promemoria contatti"),
            Tool("miContactCheckEmail", "Test email..."), Tool("miContactDoublesFinder", "Individua duplicati email..."),
            Tool("miContactDoublesFinderStop", "Interrompi ricerca duplicati"), Separator(),
            Tool("miContactImport2", "Importa contatti da file... "),
            Tool("miContactImport", "Importa contatti da archivio Quorvanta..."), Tool("miContactExport", "Esporta contatti..."),
            Separator(), Tool("miContactPrint", "Stampa..."), Separator(),
            Tool("miContactColumnsSelect", "Seleziona campi..."), Tool("miContactRefresh", "Aggiorna"), Separator(),
            Tool("miContactFilterSet", "Definisci Filtro...")}),
        Band("mnuTools", BandKind::DropDown, "&Strumenti", {
            Tool("miListaContatti", "Contatti"), Tool("Vendite", "Vendite"), Tool("miMailingList", "Mailing List"),
            Tool("miPostaElettronica", "Posta in uscita"), Tool("miPOP3", "Posta in ingresso"),
            Tool("miAttivita", "Attività"), Tool("Lettere", "Lettere"), Tool("Etichette", "Etichette"),
            Tool("miNote", "Note"), Separator(), Tool("miOptions", "Opzioni...")}),
        Band("mnuView", BandKind::DropDown, "&Visualizza", {
            Checked("miViewTools", "Strumenti"), Checked("miViewToolbar", "Toolbar"),
            Checked("miViewStatusBar", "Barra di stato")}),
        Band("mnuHelp", BandKind::DropDown, "Aiuto", {
            Tool("miHelpVersions", "Versioni e assistenza", "Visualizza cronologia versioni"),
            Tool("miHelpManual", "Manuale utente"), Tool("miHelpWebSupport", "Supporto Web"), Separator(),
            Tool("miHelpAbout", "Informazioni su Quorvanta")}),
        Band("barStandard", BandKind::ToolBar, "barStandard", {
            Tool("miContactNew", "Nuovo", "Nuovo contatto"),
            Tool("miContactEmailHistory", "Cronologia", "Visualizza elenco dettagliato email inviate al contatto selezionato"),
            Tool("miContactAlarmList", "Promemoria", "Visualizza contatti con promemoria"),
            Tool("miContactPrint", "Stampa", "Stampa contatti"), Tool("miContactFilterSet", "Definisci Filtro"),
            Separator(), Kind("miContactCboFilter", "Filtro rapido:", ToolKind::Combo), Separator(),
            Tool("miOptions", "Opzioni", "Opzioni")}),
        Band("barSendMail", BandKind::ToolBar, "Posta elettronica", {
            Tool("miSendMailFolderNew", "Nuova cartella"), Tool("miSendMailNew", "Nuovo messaggio"), Separator(),
            Tool("miOptions", "Opzioni")}),
        Band("barMailingList", BandKind::ToolBar, "MailingList", {
            Tool("miMailingListNew", "Nuova Mailing List", "Crea nuova Mailing List"),
            Tool("miMailingListDelete", "Elimina", "Elimina Mailing List"), Separator(),
            Tool("miContactFilterSet", "Definisci Filtro", "Definisci filtro"), Separator(),
            Tool("miOptions", "Opzioni", "Opzioni")}),
        Band("barPop3", BandKind::ToolBar, "Posta in ingresso", {
            Kind("miPop3CboAccount", "Account:", ToolKind::Combo), Kind("miPop3TxtServer", "Server:", ToolKind::TextBox),
            Kind("miPop3TxtLogin", "Login:", ToolKind::TextBox), Kind("miPop3LblPassword", "Password:", ToolKind::Label),
            Kind("miPop3TxtPassword", "Password:", ToolKind::ControlHost), Tool("miPop3Connect", "Connetti", "Connetti"),
            Tool("miPop3Disconnect", "Disconnetti", "Disconnetti"),
            Tool("miPop3Abort", "Chiudi connessione senza salvare", "Chiudi connessione senza salvare"), Separator(),
            Tool("miOptions", "Opzioni", "Opzioni")}),
        Band("barTask", BandKind::ToolBar, "Attività", {
            Tool("miTaskNew", "Nuova attività"), Tool("miTaskDelete", "Elimina"), Tool("miTaskExportXML", "Esporta"),
            Tool("miTaskPrint", "Stampa")}),
        Band("barNote", BandKind::ToolBar, "barNote", noteBar),
        Band("barSale", BandKind::ToolBar, "Vendite", {
            Tool("miSaleNew", "Nuova vendita", "Nuova vendita"), Tool("miSaleDelete", "Elimina vendita", "Elimina vendita"),
            Separator(), Tool("miOptions", "Opzioni", "Opzioni")}),
        PopUp("mnuContactList", {
            Tool("miContactNew", "Nuovo..."), Tool("miContactModify", "Modifica contatto"),
            Tool("miContactDelete", "Elimina contatto"), Separator(), Tool("miContactRefresh", "Aggiorna"), Separator(),
            Tool("miContactAlarmList", "Promemoria contatti"), Tool("miContactCheckEmail", "Test email..."),
            Tool("miContactDoublesFinder", "Individua duplicati email..."), Separator(),
            Tool("miContactEmailHistory", "Cronologia"), Separator(), Tool("miContactPrintPreview", "Anteprima di stampa"),
            Tool("miContactPrint", "Stampa..."), Tool("miContactImport2", "Importa contatti da file... "),
            Tool("miContactExport", "Esporta contatti..."), Separator(), Tool("miContactFilterSet", "Definisci Filtro..."),
            Separator(), Tool("miContactSendMail", "Invia eMail...", "Invia Email")}),
        PopUp("mnuContactColumns", {
            Tool("miContactColumnsOrderAsc", "Ordinamento crescente"),
            Tool("miContactColumnsOrderDesc", "Ordinamento decrescente"), Separator(),
            Tool("miContactColumnsSelect", "Selezione campi...")}),
        PopUp("mnuSendMailFolder", {
            Tool("miSendMailFolderNew", "Nuova cartella"), Tool("miSendMailFolderOpen", "Modifica cartella"),
            Tool("miSendMailFolderDelete", "Elimina cartella"), Separator(), Tool("miSendMailNew", "Nuovo messaggio")}),
        PopUp("mnuSendMail", {
            Tool("miSendMailNew", "Nuovo messaggio"), Tool("miSendMailOpen", "Apri messaggio"),
            Tool("miSendMailDelete", "Elimina messaggio")}),
        PopUp("mnuMailingList", {
            Tool("miMailingListNew", "Nuova Mailing List"), Tool("miMailingListModify", "Apri"),
            Tool("miMailingListDelete", "Elimina")}),
        PopUp("mnuMailingListMemberHistory", {
            Tool("miMailingListMemberHistoryProperty", "Proprietà"), Tool("miMailingListMemberHistoryDelete", "Elimina")}),
        PopUp("mnuTaskFolder", {
            Tool("miTaskFolderNew", "Nuova categoria"), Tool("miTaskFolderOpen", "Proprietà"),
            Tool("miTaskFolderDelete", "Elimina categoria"), Separator(), Tool("miTaskNew", "Nuova attività")}),
        PopUp("mnuTask", {
            Tool("miTaskNew", "Nuova attività"), Tool("miTaskModify", "Apri"), Tool("miTaskDelete", "Elimina"), Separator(),
            Tool("miTaskExportXML", "Esporta..."), Tool("miTaskPrint", "Stampa...")}),
        PopUp("mnuNote", {
            Tool("miNoteNew", "Nuova nota"), Tool("miNoteModify", "Apri"), Tool("miNoteDelete", "Elimina nota"),
            Separator(), Opens("mnuNoteColor", "Colore")}),
        PopUp("mnuNoteColor", NoteColors("")),
        PopUp("mnuContactDoubles", {
            Tool("miContactDoublesProperty", "Proprietà", "Visualiiza contatto selezionato"),
            Tool("miContactDoublesDelete", "Elimina", "Elimina")}),
        PopUp("mnuPop3RemoteList", {
            Tool("miPop3RemoteEmailDetail", "Anteprima"),
            Tool("miPop3RemoteDownloadSelected", "Scarica messaggi selezionati"), Separator(),
            Tool("miPop3RemoteCheckSelected", "Spunta selezionati"),
            Tool("miPop3RemoteDeCheckSelected", "Togli spunta a selezionati"), Separator(),
            Tool("miPop3RemoteDeleteChecked", "Elimina messaggi spuntati"),
            Tool("miPop3RemoteDeleteSelected", "Elimina messaggi selezionati"),
            Tool("miPop3RemoteNewContactFromSender", "Nuovo contatto da mittente...",
                 "Crea un nuovo contatto dal mittente dell'email"),
            Separator(), Tool("miPop3RemoteFilter", "Filtro elementi")}),
        PopUp("mnuPop3LocalFolder", {
            Tool("miPop3LocalFolderNew", "Nuova cartella"), Tool("miPop3LocalFolderOpen", "Modifica cartella"),
            Tool("miPop3LocalFolderDelete", "Elimina cartella")}),
        PopUp("mnuPop3LocalEmail", {
            Tool("miPop3LocalEmailOpen", "Apri email"), Separator(), Tool("miPop3LocalEmailPaste", "Incolla email", "Incolla"),
            Tool("miPop3LocalEmailDelete", "Elimina")}),
        PopUp("mnuSales", {
            Tool("miSaleNew", "Nuova vendita"), Tool("miSaleModify", "Modifica vendita"),
            Tool("miSaleDelete", "Elimina vendita")}),
    };
}

// None of these names is placed on any band in Bands, so these commands exist in the bar without a
// button or a menu entry.
QList<CommandBarToolDef> Collection()
{
    return {Tool("miContactList", "Elenco"),
            Tool("miContactFilterOn", "Applica Filtro"), Tool("miContactFilterOff", "Annulla Filtro"),
            Tool("miSendMailViewLog", "Visualizza registrazione ultimo invio"),
            Tool("miPop3RemoteEmailCopy", "Copia email", "Copia"), Tool("miPop3RemoteEmailCut", "Taglia email", "Taglia")};
}

} // namespace MainCommandBarLayout
