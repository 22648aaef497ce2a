// The contact card's save: the checks, the duplicate test of a new contact, the write of the
// record with its interests, personal fields and reminder in one transaction, and what follows
// a save.
#include "contacts/ui/frmContact.h"

#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/PersonalFields.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

// Checks run in order and stop at the first failure. A source is required; a missing profession is
// set to the first entry instead of refusing. A country other than "?", empty or "I" must pass
// TestCountry, and a non-empty email must pass CheckEmailAddress. Any exception counts as invalid.
bool frmContact::ValidateFields()
{
    try {
        if (cboContactSource->currentText().isEmpty()) {
            MsgBox(QStringLiteral("Attenzione: è indispensabile associare una 'fonte del contatto'.\r\n"
                                  "Utilizzare il menu strumenti -> Opzioni -> Contatti"),
                   vbExclamation);
            return false;
        }
        if (cboProfession->currentIndex() < 0)
            cboProfession->setCurrentIndex(0);
        const QString country = txtCountry->text();
        if (country != QLatin1String("?") && !country.isEmpty() && country != QLatin1String("I")
            && !TestCountry(CountryCode())) {
            MsgBox(QStringLiteral("La sigla della nazione è errata"), vbExclamation);
            return false;
        }
        if (!txtEmail->text().isEmpty() && !modCommon::CheckEmailAddress(txtEmail->text())) {
            // Focus goes back to the email box so the user can correct it.
            txtEmail->setFocus();
            return false;
        }
        return true;
    } catch (...) {
        ReportError(QStringLiteral("ValidateFields"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

bool frmContact::TestDoubles()
{
    try {
        const QString email = txtEmail->text();
        const QString last = txtLastName->text();
        const QString first = txtFirstName->text();
        QString message;
        // The setting picks the test: 2 and 6 search by email, last name and first name, 4 by the
        // names only, and any other value skips the test and reports no duplicate.
        switch (gbytTestDoubles) {
        case 2:
            message = QStringLiteral("email duplicata");
            break;
        case 4:
            message = QStringLiteral("cognome - nome duplicato");
            break;
        case 6:
            // For 6 the message follows the filled fields, e.g. first and last name filled with no
            // email gives the 'cognome' e 'nome' message.
            if (!first.isEmpty() && !last.isEmpty() && !email.isEmpty())
                message = QStringLiteral("il contatto è già presente in archivio.");
            else if (!first.isEmpty() && !last.isEmpty())
                message = QStringLiteral("un contatto con i dati relativi al 'cognome' e 'nome' specificati è già presente in archivio.");
            else
                message = QStringLiteral("un contatto con associata l'email specificata è già presente in archivio.");
            break;
        default:
            return false;
        }
        cContact finder;
        const bool found = gbytTestDoubles == 4 ? finder.FindDoubles(QString(), last, first)
                                                : finder.FindDoubles(email, last, first);
        if (found)
            MsgBox(QStringLiteral("Attenzione: ") + message, vbExclamation);
        // True only when a duplicate was found and shown; Update then asks whether to insert
        // anyway.
        return found;
    } catch (...) {
        ReportError(QStringLiteral("TestDoubles"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

// Copies every card field into the record. Province and country are upper-cased, and products
// become the ticked rows' ids joined by commas, e.g. ticked 3 and 7 give "3,7".
void frmContact::CopyCardToRecord()
{
    cContact &c = *m_contact;
    c.ContactSourceID = cboContactSource->currentData().toLongLong();
    c.ProfessionID = cboProfession->currentData().toLongLong();
    c.Title = txtTitle->text();
    c.LastName = txtLastName->text();
    c.FirstName = txtFirstName->text();
    c.Company = txtCompany->text();
    c.Address = txtAddress->text();
    c.ZipCode = txtZipCode->text();
    c.City = txtCity->text();
    c.Province = txtProvince->text().toUpper();
    c.Country = CountryCode().toUpper();
    c.Email = txtEmail->text();
    c.Phone = txtPhone->text();
    c.Phone2 = txtPhone2->text();
    c.Fax = txtFax->text();
    c.Mobile = txtMobile->text();
    c.Mobile2 = txtMobile2->text();
    c.WebUrl = txtWebUrl->text();
    c.FiscalCode = txtFiscalCode->text();
    c.Note = LongPlainText(txtNote);
    c.Extra1 = txtExtra[0]->text();
    c.Extra2 = txtExtra[1]->text();
    c.Extra3 = txtExtra[2]->text();
    c.Extra4 = txtExtra[3]->text();
    c.Extra5 = txtExtra[4]->text();
    c.Genre = cboGenre->currentText();
    c.Privacy = chkPrivacy->isChecked();
    c.Customer = chkCustomer->isChecked();
    QStringList products;
    for (int i = 0; i < lvwProducts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvwProducts->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            products << QString::number(ItemKeyId(item));
    }
    c.Products = products.join(QLatin1Char(','));
}

// Validation runs before the copy, so an invalid card leaves the record untouched. From the copy
// on, every refusal or failure restores the snapshot taken in before. The duplicate test runs only
// for a new contact, and answering No restores the record.
bool frmContact::Update()
{
    if (m_loadFailed || !m_contact)
        return false;
    if (!ValidateFields())
        return false;
    const cContact before = *m_contact;
    CopyCardToRecord();
    const bool editing = gobjViewFilter->EditingMode;
    if (!editing && TestDoubles()
        && MsgBox(QStringLiteral("Confermi inserimento contatto? "), vbYesNo | vbQuestion | vbDefaultButton1,
                  QStringLiteral("Test duplicato"))
               != vbYes) {
        *m_contact = before;
        return false;
    }
    // One save is one transaction: a failure anywhere leaves the archive as it was, and the
    // record keeps the id it had, so a later save neither updates a contact that was never
    // stored nor writes another contact's fields.
    try {
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        // A false result becomes an empty QvError, so the transaction is left without a commit and
        // nothing is reported a second time.
        const bool written = editing ? m_contact->Save(*m_contact) : m_contact->Create(*m_contact);
        if (!written)
            throw QvError(QString());
        try {
            m_personal->Save(cn, m_contact->ContactID);
        } catch (...) {
            ReportError(QStringLiteral("SavePersonalFields"), CurrentErrorDescription(std::current_exception()));
            // Reported here with its own name; the empty QvError then only rolls back and restores
            // the record.
            throw QvError(QString());
        }
        SaveAlarm(cn);
        tx.commit();
    } catch (const QvError &error) {
        // An empty description comes from a step that has already reported.
        if (!error.description().isEmpty())
            ReportError(QStringLiteral("Update"), error.description());
        *m_contact = before;
        return false;
    } catch (...) {
        ReportError(QStringLiteral("Update"), CurrentErrorDescription(std::current_exception()));
        *m_contact = before;
        return false;
    }
    // Reached only after the commit: the last source used is remembered, and the stored id goes
    // into lngContactID and m_contactId, so a new contact becomes the stored one and its link
    // commands are enabled.
    glngLastContactSourceID = qint32(m_contact->ContactSourceID);
    lngContactID = qint32(m_contact->ContactID);
    m_contactId = lngContactID;
    EnableLinkCommands();
    return true;
}

void frmContact::cmdUpdate_Click()
{
    // Aggiorna can unload the card in editing mode, so the QPointer and isUnloading decide whether
    // the widgets may still be touched afterwards.
    QPointer<frmContact> self(this);
    setCursor(Qt::WaitCursor);
    // Both buttons are disabled while the save runs, so a second click cannot start another save.
    cmdUpdate->setEnabled(false);
    cmdClose->setEnabled(false);
    Guarded(QStringLiteral("cmdUpdate_Click"), [this] {
        if (Update())
            Aggiorna();
    });
    if (!self || isUnloading())
        return;
    // Save is re-enabled only if the card loaded.
    cmdUpdate->setEnabled(!m_loadFailed);
    cmdClose->setEnabled(true);
    unsetCursor();
}

// In editing mode the card closes after the save. For a new contact it is cleared for the next one
// instead, so several contacts can be entered in a row.
void frmContact::Aggiorna()
{
    if (gobjViewFilter->EditingMode) {
        Unload();
    } else {
        NewContact();
        ResetContactTabs();
    }
    // A closed contact list is not opened just to be refreshed: it fills itself when it opens.
    if (gblnContactAutoRefresh && Forms::isLoaded(QStringLiteral("frmContactList")))
        Forms::get<frmContactList>()->RefreshList();
}
