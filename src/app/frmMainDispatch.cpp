// The main window's command dispatch: one table from tool name to action, tested in this order.
#include "app/frmMain.h"

#include "app/frmAbout.h"
#include "app/frmOptions.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/ui/frmContactList.h"
#include "mail/compose/frmLog.h"
#include "mail/outbox/frmMailingList.h"
#include "mail/outbox/frmMailingListMemberHistory.h"
#include "mail/outbox/frmSendMail.h"
#include "mail/pop3/frmPop3List.h"
#include "notes/frmNoteList.h"
#include "platform/ErrorReport.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "printing/frmContactPrint.h"
#include "printing/frmContactPrintPreview.h"
#include "printing/frmLabelS.h"
#include "printing/frmLettere.h"
#include "sales/frmSaleS.h"
#include "tasks/frmContactAlarmList.h"
#include "tasks/frmTaskList.h"
#include "transfer/frmContactCheckEmail.h"
#include "transfer/frmContactDoubles.h"
#include "transfer/frmContactExport.h"
#include "transfer/frmContactImport.h"

#include <QApplication>
#include <optional>

namespace {

// Back to the arrow, however many hourglasses the failed command had stacked.
void RestoreDefaultPointer()
{
    // Each restore pops one override cursor, so the loop runs until the stack is empty.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The contact id of the contact list grid's active row; nothing when no row is selected.
std::optional<qint64> ActiveContactOfList()
{
    frmContactList *list = Forms::get<frmContactList>();
    // With no selected row the result is empty, and the caller shows its own message.
    if (list->SelectedCount() == 0)
        return std::nullopt;
    return list->ActiveRowContactID();
}

frmContactDoubles *OpenDoublesFinder()
{
    // Uses find, not get, so it returns null when the finder is not open (or is another type); the
    // commands below therefore never create it.
    return qobject_cast<frmContactDoubles *>(Forms::find(QStringLiteral("frmContactDoubles")));
}

void NoteColor(const char *colour)
{
    // The colour travels as plain text, for example "yellow", to the notes list.
    Forms::get<frmNoteList>()->SetColor(QString::fromLatin1(colour));
}

} // namespace

const QList<frmMain::BarCommand> &frmMain::BarCommands()
{
    // A function-local static, so it is built once on first use. Order matters: BarToolClick runs
    // the first entry whose name matches, and BarCommandNames reports names in this order. Entries
    // that do not need the main window ignore their argument. miFileExit goes through close(), and
    // therefore through the exit question in closeEvent.
    static const QList<BarCommand> commands = {
        // Sections: tool bar and window.
        {"miListaContatti", [](frmMain &m) {
             // Each section entry names the tool bar to show, the window to find by name, and a
             // factory that is called only when that window is not loaded.
             m.SwitchSection(QStringLiteral("barStandard"), QStringLiteral("frmContactList"),
                             [] { return Forms::get<frmContactList>(); });
         }},
        {"Vendite", [](frmMain &m) {
             m.SwitchSection(QStringLiteral("barSale"), QStringLiteral("frmSaleS"), [] { return Forms::get<frmSaleS>(); });
         }},
        {"miMailingList", [](frmMain &m) {
             m.SwitchSection(QStringLiteral("barMailingList"), QStringLiteral("frmMailingList"),
                             [] { return Forms::get<frmMailingList>(); });
         }},
        {"miPOP3", [](frmMain &m) {
             m.SwitchSection(QStringLiteral("barPop3"), QStringLiteral("frmPop3List"),
                             [] { return Forms::get<frmPop3List>(); });
         }},
        {"Lettere", [](frmMain &m) {
             // Letters and labels have no bar of their own and show the standard bar.
             m.SwitchSection(QStringLiteral("barStandard"), QStringLiteral("frmLettere"), [] { return Forms::get<frmLettere>(); });
         }},
        {"Etichette", [](frmMain &m) {
             m.SwitchSection(QStringLiteral("barStandard"), QStringLiteral("frmLabelS"), [] { return Forms::get<frmLabelS>(); });
         }},
        {"miPostaElettronica", [](frmMain &m) {
             m.SwitchSection(QStringLiteral("barSendMail"), QStringLiteral("frmSendMail"),
                             [] { return Forms::get<frmSendMail>(); });
         }},
        {"miAttivita", [](frmMain &m) {
             m.SwitchSection(QStringLiteral("barTask"), QStringLiteral("frmTaskList"),
                             [] { return Forms::get<frmTaskList>(); });
         }},
        // An open notes list also lays its notes out again.
        {"miNote", [](frmMain &m) {
             // Whether the list is loaded is read before the switch, because the switch itself
             // would load it; a list created by the switch does not get the extra Form_Resize.
             const bool open = modCommon::IsFormLoaded(QStringLiteral("frmNoteList"));
             m.SwitchSection(QStringLiteral("barNote"), QStringLiteral("frmNoteList"),
                             [] { return Forms::get<frmNoteList>(); });
             if (open)
                 Forms::get<frmNoteList>()->Form_Resize();
         }},
        // File.
        {"miFileOpen", [](frmMain &m) { m.OpenArchive(); }},
        {"miFileSaveAs", [](frmMain &m) { m.SaveArchiveAs(); }},
        {"miFileCompactDB", [](frmMain &m) { m.CompactDB(); }},
        {"miFileExit", [](frmMain &m) { m.close(); }},
        // View.
        {"miViewTools", [](frmMain &m) { m.ToggleView(QStringLiteral("miViewTools"), QStringLiteral("barOutlook")); }},
        {"miViewStatusBar", [](frmMain &m) { m.ToggleView(QStringLiteral("miViewStatusBar"), QStringLiteral("sbStatusBar")); }},
        // Contacts.
        {"miContactSendMail", [](frmMain &) { Forms::get<frmContactList>()->ContactSendMail(); }},
        {"miContactColumnsOrderAsc", [](frmMain &) { Forms::get<frmContactList>()->ContactColumnsOrderAsc(); }},
        {"miContactColumnsOrderDesc", [](frmMain &) { Forms::get<frmContactList>()->ContactColumnsOrderDesc(); }},
        {"miContactColumnsSelect", [](frmMain &) { Forms::get<frmContactList>()->ContactColumnsSelect(); }},
        {"miContactImport", [](frmMain &m) { m.ContactImport(); }},
        {"miContactImport2", [](frmMain &) { frmContactImport::Open(); }},
        {"miContactNew", [](frmMain &) { Forms::get<frmContactList>()->NewContact(); }},
        {"miContactModify", [](frmMain &) { Forms::get<frmContactList>()->ModifyContact(); }},
        {"miContactDelete", [](frmMain &) { Forms::get<frmContactList>()->DeleteContact(); }},
        {"miContactExport", [](frmMain &) { frmContactExport::Open(); }},
        {"miContactCheckEmail", [](frmMain &) { Forms::get<frmContactCheckEmail>()->Show(); }},
        {"miContactDoublesFinder", [](frmMain &) { Forms::get<frmContactDoubles>()->Show(); }},
        // The finder's pop-up tools and its stop act on an open finder only: none opens it.
        {"miContactDoublesProperty", [](frmMain &) {
             // With no open finder, the click does nothing.
             if (auto *finder = OpenDoublesFinder())
                 finder->ModifyContact();
         }},
        {"miContactDoublesDelete", [](frmMain &) {
             if (auto *finder = OpenDoublesFinder())
                 finder->DeleteContact();
         }},
        {"miContactDoublesFinderStop", [](frmMain &) {
             // Only raises the finder's stop flag; nothing here interrupts the search directly.
             if (auto *finder = OpenDoublesFinder())
                 finder->blnDoublesFinderStopped = true;
         }},
        {"miContactRefresh", [](frmMain &) { Forms::get<frmContactList>()->RefreshList(); }},
        {"miContactList", [](frmMain &m) { m.ShowContactList(); }},
        {"miContactFilterSet", [](frmMain &m) { m.ShowFilterForm(); }},
        {"miContactFilterOn", [](frmMain &m) { m.ContactFilterOn(); }},
        {"miContactFilterOff", [](frmMain &m) { m.ContactFilterOff(); }},
        {"miContactPrint", [](frmMain &) { Forms::get<frmContactPrint>()->ShowModal(); }},
        {"miContactPrintPreview", [](frmMain &) { Forms::get<frmContactPrintPreview>()->Show(); }},
        {"miContactAlarmList", [](frmMain &) { Forms::get<frmContactAlarmList>()->Show(); }},
        {"miContactEmailHistory", [](frmMain &m) { m.ShowContactEmailHistory(); }},
        // Options and help.
        {"miOptions", [](frmMain &) { Forms::get<frmOptions>()->ShowModal(); }},
        {"miHelpVersions", [](frmMain &m) { m.HelpVersions(); }},
        {"miHelpManual", [](frmMain &m) { m.HelpManual(); }},
        {"miHelpWebSupport", [](frmMain &m) { m.HelpWebSupport(); }},
        {"miHelpAbout", [](frmMain &) { Forms::get<frmAbout>()->ShowModal(); }},
        // Sales.
        {"miSaleNew", [](frmMain &) { Forms::get<frmSaleS>()->NewSale(); }},
        {"miSaleModify", [](frmMain &) { Forms::get<frmSaleS>()->ModifySale(); }},
        {"miSaleDelete", [](frmMain &) { Forms::get<frmSaleS>()->DeleteSale(); }},
        // Mailing lists.
        {"miMailingListNew", [](frmMain &) { Forms::get<frmMailingList>()->NewMailingList(); }},
        {"miMailingListModify", [](frmMain &) { Forms::get<frmMailingList>()->ModifyMailingList(); }},
        {"miMailingListDelete", [](frmMain &) { Forms::get<frmMailingList>()->DeleteMailingList(); }},
        {"miMailingListMemberHistoryProperty", [](frmMain &) { Forms::get<frmMailingListMemberHistory>()->PropertyItem(); }},
        {"miMailingListMemberHistoryDelete", [](frmMain &) { Forms::get<frmMailingListMemberHistory>()->DeleteItem(); }},
        // Tasks.
        {"miTaskFolderNew", [](frmMain &) { Forms::get<frmTaskList>()->NewFolder(); }},
        {"miTaskFolderOpen", [](frmMain &) { Forms::get<frmTaskList>()->ModifyFolder(); }},
        {"miTaskFolderDelete", [](frmMain &) { Forms::get<frmTaskList>()->DeleteFolder(); }},
        {"miTaskNew", [](frmMain &) { Forms::get<frmTaskList>()->NewTask(); }},
        {"miTaskModify", [](frmMain &) { Forms::get<frmTaskList>()->ModifyTask(); }},
        {"miTaskDelete", [](frmMain &) { Forms::get<frmTaskList>()->DeleteTask(); }},
        {"miTaskExportXML", [](frmMain &) { Forms::get<frmTaskList>()->ExportTask(); }},
        {"miTaskPrint", [](frmMain &) { Forms::get<frmTaskList>()->PrintTasks(); }},
        // Outbox; the send log frmLog comes with the composer.
        {"miSendMailFolderOpen", [](frmMain &) { Forms::get<frmSendMail>()->OpenFolder(); }},
        {"miSendMailFolderNew", [](frmMain &) { Forms::get<frmSendMail>()->NewFolder(); }},
        {"miSendMailFolderDelete", [](frmMain &) { Forms::get<frmSendMail>()->DeleteFolder(); }},
        {"miSendMailNew", [](frmMain &) { Forms::get<frmSendMail>()->NewEmail(); }},
        {"miSendMailOpen", [](frmMain &) { Forms::get<frmSendMail>()->OpenEmail(); }},
        {"miSendMailDelete", [](frmMain &) { Forms::get<frmSendMail>()->DeleteEmail(); }},
        {"miSendMailViewLog", [](frmMain &) { frmLog::Open(); }},
        // POP3 mailbox, on frmPop3List.
        {"miPop3RemoteFilter", [](frmMain &) { Forms::get<frmPop3List>()->Pop3RemoteFilter(); }},
        {"miPop3RemoteCheckSelected", [](frmMain &) { Forms::get<frmPop3List>()->RemoteCheckSelected(); }},
        {"miPop3RemoteDeCheckSelected", [](frmMain &) { Forms::get<frmPop3List>()->RemoteDeCheckSelected(); }},
        {"miPop3RemoteDeleteSelected", [](frmMain &) { Forms::get<frmPop3List>()->RemoteDeleteSelected(); }},
        {"miPop3RemoteDeleteChecked", [](frmMain &) { Forms::get<frmPop3List>()->RemoteDeleteChecked(); }},
        {"miPop3RemoteEmailDetail", [](frmMain &) { Forms::get<frmPop3List>()->RemoteEmailDetail(); }},
        {"miPop3RemoteDownloadSelected", [](frmMain &) { Forms::get<frmPop3List>()->RemoteDownloadSelected(); }},
        {"miPop3RemoteEmailCopy", [](frmMain &) { Forms::get<frmPop3List>()->RemoteEmailCopy(); }},
        {"miPop3RemoteEmailCut", [](frmMain &) { Forms::get<frmPop3List>()->RemoteEmailCut(); }},
        {"miPop3LocalFolderNew", [](frmMain &) { Forms::get<frmPop3List>()->NewFolder(); }},
        {"miPop3LocalFolderOpen", [](frmMain &) { Forms::get<frmPop3List>()->ModifyFolder(); }},
        {"miPop3LocalFolderDelete", [](frmMain &) { Forms::get<frmPop3List>()->DeleteFolder(); }},
        {"miPop3LocalEmailOpen", [](frmMain &) { Forms::get<frmPop3List>()->LocalEmailOpen(); }},
        {"miPop3LocalEmailDelete", [](frmMain &) { Forms::get<frmPop3List>()->LocalEmailDelete(); }},
        {"miPop3LocalEmailPaste", [](frmMain &) { Forms::get<frmPop3List>()->LocalEmailPaste(); }},
        {"miPop3Connect", [](frmMain &) { Forms::get<frmPop3List>()->Connect(); }},
        {"miPop3Disconnect", [](frmMain &) { Forms::get<frmPop3List>()->Disconnect(); }},
        {"miPop3Abort", [](frmMain &) { Forms::get<frmPop3List>()->Abort(); }},
        {"miPop3RemoteNewContactFromSender", [](frmMain &) { Forms::get<frmPop3List>()->NewContactFromSender(); }},
        // Notes.
        {"miNoteNew", [](frmMain &) { Forms::get<frmNoteList>()->NewNote(); }},
        {"miNoteModify", [](frmMain &) { Forms::get<frmNoteList>()->ModifyNote(); }},
        {"miNoteDelete", [](frmMain &) { Forms::get<frmNoteList>()->DeleteNote(); }},
        {"miNoteColorYellow", [](frmMain &) { NoteColor("yellow"); }},
        {"miNoteColorRed", [](frmMain &) { NoteColor("red"); }},
        {"miNoteColorGreen", [](frmMain &) { NoteColor("green"); }},
        {"miNoteColorBlue", [](frmMain &) { NoteColor("blue"); }},
        {"miNoteColorWhite", [](frmMain &) { NoteColor("white"); }},
    };
    // The same list object is returned on every call.
    return commands;
}

QStringList frmMain::BarCommandNames()
{
    QStringList names;
    // The names are const char* literals, read as Latin-1.
    for (const BarCommand &command : BarCommands())
        names.append(QLatin1String(command.name));
    return names;
}

void frmMain::BarToolClick(const QString &toolName)
{
    try {
        // A linear search; a name with no entry matches nothing and the click does nothing.
        for (const BarCommand &command : BarCommands()) {
            if (toolName == QLatin1String(command.name)) {
                // Returns after the first match, so only one command runs per click.
                command.run(*this);
                return;
            }
        }
    } catch (...) {
        // The section switch's drawing lock and hourglass are already gone with its stack.
        const QString description = CurrentErrorDescription(std::current_exception());
        // The pointer is reset before the error box so the box shows the arrow, not a leftover
        // hourglass.
        RestoreDefaultPointer();
        ReportError(QStringLiteral("BarToolClick"), description);
    }
}

void frmMain::SwitchSection(const QString &toolBar, const QString &windowName, const std::function<Form *()> &open)
{
    // Both guards are scoped objects, so they end when this function returns or throws;
    // BarToolClick's catch relies on that.
    WaitCursor wait;
    // Drawing is locked so that the tool bar change and the window showing up appear in one
    // repaint.
    DrawingLock lock(this);
    ShowSectionToolBar(toolBar);
    // A loaded window is found by name; otherwise the factory is called. With neither a loaded
    // window nor a factory, only the tool bar changes.
    Form *form = modCommon::IsFormLoaded(windowName) ? Forms::find(windowName) : (open ? open() : nullptr);
    if (form) {
        form->Show();
        form->setFocus();
    }
}

void frmMain::ToggleView(const QString &toolName, const QString &bandName)
{
    // The menu tool's check is the record of the band's visibility.
    CommandBarTool *tool = m_bar->tool(QStringLiteral("mnuView"), toolName);
    // The new visibility is the opposite of the current check, and the check is then set to match
    // it.
    const bool show = !tool->isChecked();
    tool->setChecked(show);
    m_bar->band(bandName)->setVisible(show);
    // Lays out the bar again after the band's visibility has changed.
    m_bar->recalcLayout();
}

void frmMain::ShowContactEmailHistory()
{
    // Three checks in order: a selected contact, that contact's e-mail address, then at least one
    // sent message. Each check stops with its own message.
    const std::optional<qint64> contactId = ActiveContactOfList();
    if (!contactId) {
        MsgBox(QStringLiteral("Nessun elemento selezionato."), vbExclamation);
        return;
    }
    // Empty both when the contact has no address and when the look-up failed, and the failure has
    // already been reported.
    const QString email = GetContactEmail(*contactId);
    if (email.isEmpty()) {
        MsgBox(QStringLiteral("Nessuna email associata al contatto selezionato."), vbExclamation);
        return;
    }
    // A count below 1 also covers a failed count query, which returns 0.
    if (GetContactEmailCount(email) < 1) {
        RestoreDefaultPointer();
        MsgBox(QStringLiteral("Nessuna email inviata al contatto selezionato!"), vbExclamation);
        return;
    }
    // Any stacked hourglass is cleared before the history window opens.
    RestoreDefaultPointer();
    frmMailingListMemberHistory::ShowFor(email);
}
