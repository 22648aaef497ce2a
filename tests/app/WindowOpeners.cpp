/*
 * Maps the object name of each window under test to a function that opens it, either by clicking a
 * command of the main window or by getting the form and showing it. The lookup table is built
 * once; Names lists its names in table order, and Open runs the first row with the given name.
 * Seed inserts the rows that several openers depend on, such as the contact, alarm, task and email
 * rows behind the IDs and texts they pass, and writes the mail log file. Seed should therefore run
 * before those windows are opened.
 */
#include "WindowOpeners.h"

#include "MainWindowFixture.h"
#include "app/frmAbout.h"
#include "app/frmOptions.h"
#include "app/frmSplash.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContactColumns.h"
#include "contacts/ui/frmContactSource.h"
#include "contacts/ui/frmContactSourceEdit.h"
#include "contacts/ui/frmContactTitleHelper.h"
#include "contacts/ui/frmCountryList.h"
#include "contacts/ui/frmOptionsContactTitle.h"
#include "contacts/ui/frmOptionsExtraField.h"
#include "contacts/ui/frmOptionsProfession.h"
#include "contacts/ui/frmPhoneDialer.h"
#include "contacts/ui/frmProvinceList.h"
#include "mail/compose/ComposerOpener.h"
#include "mail/compose/frmEmailContact.h"
#include "mail/compose/frmEmailEditorTable.h"
#include "mail/compose/frmEmailEditorTools.h"
#include "mail/compose/frmEmailRecipients.h"
#include "mail/compose/frmEmailSendProgress.h"
#include "mail/compose/frmLog.h"
#include "mail/compose/frmSenderList.h"
#include "mail/outbox/frmFolder.h"
#include "mail/outbox/frmMailingListMemberHistory.h"
#include "mail/outbox/frmMailingListMembers.h"
#include "mail/pop3/frmOptionsEmailAccount.h"
#include "mail/pop3/frmPop3Advanced.h"
#include "mail/pop3/frmPop3Folder.h"
#include "notes/frmNote.h"
#include "printing/frmContactPrint.h"
#include "printing/frmContactPrintSetup.h"
#include "printing/frmLabelType.h"
#include "sales/frmContactSale.h"
#include "sales/frmProduct.h"
#include "sales/frmProductEdit.h"
#include "sales/frmProductVersion.h"
#include "sales/frmSale.h"
#include "sales/frmSeller.h"
#include "sales/frmSellerEdit.h"
#include "tasks/frmAlarm.h"
#include "tasks/frmContactAlarm.h"
#include "tasks/frmTask.h"
#include "tasks/frmTaskContactDetail.h"
#include "tasks/frmTaskFolder.h"
#include "transfer/frmContactExport.h"
#include "transfer/frmContactImport.h"
#include "transfer/frmContactImportModify.h"
#include "transfer/frmContactImportSelection.h"

#include "platform/ProgramDir.h"

#include <QFile>
#include <functional>

namespace {

using Opener = std::function<QWidget *(MainWindowFixture &)>;

// A command of the main window's bar, and the window it opens.
Opener Command(const char *band, const char *tool, const char *window)
{
    // The band, tool and window names are string literals, so copying the pointers into the lambda
    // is enough.
    return [=](MainWindowFixture &fx) -> QWidget * {
        fx.click(band, tool);
        // The window is found afterwards by its object name, which must match the one it is given.
        return Forms::find(QString::fromUtf8(window));
    };
}

// Builds an opener that shows the form F, after running an optional setup step.
template <class F>
Opener Shown(const std::function<void()> &before = {})
{
    return [before](MainWindowFixture &) -> QWidget * {
        // The setup runs before Forms::get, so its state is already in place when the form is
        // obtained and shown.
        if (before)
            before();
        F *form = Forms::get<F>();
        form->Show();
        return form;
    };
}

std::function<void()> Editing(bool on)
{
    // Sets the shared view filter's editing mode. The value stays set for whatever opens next.
    return [on] { gobjViewFilter->EditingMode = on; };
}

const QList<QPair<QString, Opener>> &Table()
{
    // Built on the first call and reused afterwards; its order is the order Names returns.
    static const QList<QPair<QString, Opener>> table = {
        // The sections of the side bar and the menus.
        {"frmContactList", Command("barOutlook", "miListaContatti", "frmContactList")},
        {"frmTaskList", Command("barOutlook", "miAttivita", "frmTaskList")},
        {"frmMailingList", Command("barOutlook", "miMailingList", "frmMailingList")},
        {"frmSendMail", Command("barOutlook", "miPostaElettronica", "frmSendMail")},
        {"frmSaleS", Command("barOutlook", "Vendite", "frmSaleS")},
        {"frmLettere", Command("barOutlook", "Lettere", "frmLettere")},
        {"frmLabelS", Command("barOutlook", "Etichette", "frmLabelS")},
        {"frmNoteList", Command("barOutlook", "miNote", "frmNoteList")},
        {"frmPop3List", Command("mnuTools", "miPOP3", "frmPop3List")},
        // The commands of the menus.
        {"frmContact", Command("mnuContact", "miContactNew", "frmContact")},
        {"frmContactAlarmList", Command("mnuContact", "miContactAlarmList", "frmContactAlarmList")},
        {"frmContactCheckEmail", Command("mnuContact", "miContactCheckEmail", "frmContactCheckEmail")},
        {"frmContactDoubles", Command("mnuContact", "miContactDoublesFinder", "frmContactDoubles")},
        {"frmImport", Command("mnuContact", "miContactImport", "frmImport")},
        {"frmContactExport", Command("mnuContact", "miContactExport", "frmContactExport")},
        {"frmFilter", Command("mnuContact", "miContactFilterSet", "frmFilter")},
        {"frmContactColumns", Shown<frmContactColumns>()},
        {"frmContactPrint", Shown<frmContactPrint>()},
        {"frmContactPrintSetup", Shown<frmContactPrintSetup>()},
        {"frmOptions", Shown<frmOptions>()},
        {"frmAbout", Shown<frmAbout>()},
        {"frmSplash", Shown<frmSplash>()},
        // Opened from the contact card, the options and the sections.
        {"frmContactTitleHelper", Shown<frmContactTitleHelper>()},
        {"frmProvinceList", Shown<frmProvinceList>()},
        {"frmCountryList", Shown<frmCountryList>()},
        {"frmPhoneDialer", Shown<frmPhoneDialer>()},
        {"frmContactSource", Shown<frmContactSource>()},
        {"frmContactSourceEdit", Shown<frmContactSourceEdit>(Editing(false))},
        {"frmOptionsContactTitle", Shown<frmOptionsContactTitle>()},
        {"frmOptionsProfession", Shown<frmOptionsProfession>()},
        {"frmOptionsExtraField", Shown<frmOptionsExtraField>()},
        {"frmOptionsEmailAccount", Shown<frmOptionsEmailAccount>(Editing(false))},
        {"frmProduct", Shown<frmProduct>()},
        {"frmProductEdit", Shown<frmProductEdit>(Editing(false))},
        {"frmProductVersion", Shown<frmProductVersion>(Editing(false))},
        {"frmSeller", Shown<frmSeller>()},
        {"frmSellerEdit", Shown<frmSellerEdit>(Editing(false))},
        {"frmSale", Shown<frmSale>()},
        {"frmContactSale", Shown<frmContactSale>()},
        {"frmTask", Shown<frmTask>()},
        {"frmTaskFolder", Shown<frmTaskFolder>()},
        {"frmTaskContactDetail", Shown<frmTaskContactDetail>()},
        {"frmFolder", Shown<frmFolder>()},
        {"frmPop3Folder", Shown<frmPop3Folder>()},
        {"frmPop3Advanced", Shown<frmPop3Advanced>()},
        {"frmMailingListMembers", Shown<frmMailingListMembers>(Editing(false))},
        {"frmMailingListMemberHistory",
         [](MainWindowFixture &) -> QWidget * {
             // The address is the one Seed gives its contact.
             return frmMailingListMemberHistory::ShowFor(QStringLiteral("mario.rossi@example.com"));
         }},
        {"frmEmail",
         [](MainWindowFixture &) -> QWidget * {
             // The result of OpenNew is not used; the composer is found by its object name.
             ComposerOpener::OpenNew(1);
             return Forms::find(QStringLiteral("frmEmail"));
         }},
        {"frmEmailEditorTools", Shown<frmEmailEditorTools>()},
        {"frmEmailEditorTable", Shown<frmEmailEditorTable>()},
        {"frmEmailRecipients", [](MainWindowFixture &) -> QWidget * { return frmEmailRecipients::Open(); }},
        {"frmSenderList", [](MainWindowFixture &) -> QWidget * { return frmSenderList::Open(); }},
        {"frmLog", [](MainWindowFixture &) -> QWidget * { return frmLog::Open(); }},
        {"frmEmailSendProgress", Shown<frmEmailSendProgress>()},
        {"frmEmailContact",
         [](MainWindowFixture &) -> QWidget * { return frmEmailContact::ShowFor(1, QStringLiteral("Offerta")); }},
        {"frmContactImport", [](MainWindowFixture &) -> QWidget * { return frmContactImport::Open(); }},
        {"frmContactImportSelection", Shown<frmContactImportSelection>()},
        {"frmContactImportModify", Shown<frmContactImportModify>()},
        {"frmNote", [](MainWindowFixture &) -> QWidget * {
             frmNote *note = Forms::createNew<frmNote>();
             note->Show();
             return note;
         }},
        {"frmContactAlarm", [](MainWindowFixture &) -> QWidget * { return frmContactAlarm::Open(4, 1); }},
        {"frmAlarm", [](MainWindowFixture &) -> QWidget * {
             frmAlarm *popUp = Forms::createNew<frmAlarm>();
             // Set before Show; 1 is the ID of the task Seed inserts.
             popUp->TaskID = 1;
             popUp->Show();
             // The same text as the seeded task's name, whose apostrophe the SQL doubles.
             popUp->ShowAlert(QStringLiteral("Preparare l'offerta"));
             return popUp;
         }},
        {"frmLabelType", Shown<frmLabelType>()},
    };
    // Every caller gets the same table; each call of an opener opens its window anew.
    return table;
}

} // namespace

namespace WindowOpeners {

QStringList Names()
{
    QStringList names;
    for (const auto &row : Table())
        names << row.first;
    return names;
}

// Rows are inserted in order: the source before the contact that refers to it, and each folder
// before its item. The contact alarm has ID 4 on contact 1, the two numbers the frmContactAlarm
// opener passes.
void Seed()
{
    const char *const rows[] = {
        "INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')",
        "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, email) "
        "VALUES (1, 1, 'Rossi', 'Mario', 'mario.rossi@example.com')",
        "INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, alarmDate, subject) "
        "VALUES (4, 1, 1, '2024-03-05 09:00:00', 'Chiamare')",
        "INSERT INTO tab_emailFolder (eMailFolderID, parentID, name) VALUES (1, 0, 'Offerte')",
        "INSERT INTO tab_email (emailID, eMailFolderID, subject, body) VALUES (1, 1, 'Offerta', 'Buongiorno')",
        "INSERT INTO tab_taskFolder (taskFolderID, parentID, name) VALUES (1, 0, 'Clienti')",
        "INSERT INTO tab_task (taskID, name, taskFolderID, alarmOn, alarmDate) VALUES (1, 'Preparare l''offerta', 1, 0, "
        "'2024-03-05 09:00:00')",
        "INSERT INTO tab_ITProvince (Sigla, provincia, IstatRegione) VALUES ('MI', 'Milano', '030')",
        "INSERT INTO tab_country (nazione, sigla) VALUES ('Italia', 'I')",
        "INSERT INTO tab_contactTitle (title) VALUES ('Dott.')",
        "INSERT INTO tab_profession (description) VALUES ('Commercialista')",
        "INSERT INTO tab_eMailAccount (description, emailName, emailAddress) "
        "VALUES ('Ufficio', 'Ufficio vendite', 'vendite@example.com')",
    };
    // Each statement goes through the fixture on its own; any failure handling is the fixture's.
    for (const char *sql : rows)
        MainWindowFixture::exec(QString::fromUtf8(sql));
    // The send log the log viewer shows.
    QFile log(ProgramFile(QStringLiteral("QVmailLog.txt")));
    // If the file cannot be opened the log is skipped silently. Opening write-only replaces any
    // earlier content.
    if (log.open(QIODevice::WriteOnly))
        log.write("14/12/2026 09:00:00 Invio a mario.rossi@example.com riuscito\r\n");
}

// A linear search. The first row with the name wins, and an unknown name gives nullptr without
// opening anything.
QWidget *Open(MainWindowFixture &fx, const QString &name)
{
    for (const auto &row : Table()) {
        if (row.first == name)
            return row.second(fx);
    }
    return nullptr;
}

} // namespace WindowOpeners
