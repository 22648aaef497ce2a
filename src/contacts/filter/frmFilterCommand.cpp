// The filter command: the controls collected into the criteria, "Filtra" storing and applying
// them, and "Azzera" clearing the controls before it runs the same command.
#include "contacts/filter/frmFilter.h"

#include "contacts/store/ContactFilterBuilder.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/IdCheckList.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

// The item data of a combo's chosen entry; 0 when none is chosen.
qint64 ChosenId(const QComboBox *combo)
{
    // An index of -1 means nothing is chosen. An entry without item data also converts to 0.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

} // namespace

// Reads the controls into a plain criteria value and changes nothing in the window. Only the sale
// rows may ask the archive for a product's versions.
FilterCriteria frmFilter::CollectCriteria() const
{
    FilterCriteria c;
    c.contactSourceText = cboContactSource->currentText();
    c.contactSourceId = ChosenId(cboContactSource);
    c.contactSourceNot = chkContactSourceNot->isChecked();
    c.professionText = cboProfession->currentText();
    c.professionId = ChosenId(cboProfession);
    c.professionNot = chkProfessionNot->isChecked();
    c.codeFrom = txtCodeFrom->text();
    c.codeTo = txtCodeTo->text();
    c.company = company.text->text();
    c.companyNot = company.no->isChecked();
    c.lastName = lastName.text->text();
    c.lastNameNot = lastName.no->isChecked();
    c.firstName = firstName.text->text();
    c.firstNameNot = firstName.no->isChecked();
    c.zipCode = zipCode.text->text();
    c.zipCodeNot = zipCode.no->isChecked();
    c.city = city.text->text();
    c.cityNot = city.no->isChecked();
    c.province = province.text->text();
    c.provinceNot = province.no->isChecked();
    c.note = note.text->text();
    c.noteNot = note.no->isChecked();
    c.email = chkEmail->isChecked();
    c.emailAddress = txtEmailAddress->text();
    c.emailAnyPosition = chkEmailFilterPosition->isChecked();
    c.phone = chkPhone->isChecked();
    c.privacy = chkPrivacy->isChecked();
    c.customer = chkCustomer->isChecked();
    c.customerYes = optCustomerYes->isChecked();
    c.dateFrom = chkDateFrom->isChecked();
    c.dateFromDate = dtpDateFrom->date();
    c.dateFromTime = dtpTimeFrom->time();
    c.dateTo = chkDateTo->isChecked();
    c.dateToDate = dtpDateTo->date();
    c.dateToTime = dtpTimeTo->time();
    for (int n = 0; n < 5; ++n) {
        c.extra[n] = extra[n].text->text();
        c.extraNot[n] = extra[n].no->isChecked();
    }
    c.products = IdCheckList::TickedIds(lvwProducts);
    c.tasks = IdCheckList::TickedIds(lvwTask);
    // Option 2 wins over option 1, and 0 is taken when neither is checked.
    c.tasksDone = optTasks[2]->isChecked() ? 2 : optTasks[1]->isChecked() ? 1 : 0;
    for (int n = 0; n < 5; ++n) {
        const SaleRow &row = sale[n];
        FilterCriteria::SaleRow &s = c.sales[n];
        s.ticked = row.chkSale->isChecked();
        s.versionChosen = row.cboProductVersion->currentIndex() >= 0;
        s.productId = ChosenId(row.cboProduct);
        s.versionId = ChosenId(row.cboProductVersion);
        s.saleNot = row.chkSaleNot->isChecked();
        // A ticked row with a chosen version of id 0 is expanded into every version id of its
        // product, for example " 4, 9, 12". With no version chosen, nothing is looked up.
        if (s.ticked && s.versionChosen && s.versionId == 0)
            s.versionsOfProduct = GetVersionsIDbyProduct(s.productId);
    }
    return c;
}

// Hands the criteria and the view filter to ContactFilterBuilder::ApplyFilter, keeps the filter's
// condition text and calls the contact list's SetFilter. Only a run without exceptions closes the
// window.
void frmFilter::cmdOK_Click()
{
    // Enter in a box can arrive while a run is still going (its boxes let events run).
    if (!cmdOK->isEnabled())
        return;
    WaitCursor wait;
    setWindowTitle(QStringLiteral("Filtro contatti - elaborazione in corso..."));
    // "Azzera" and "Chiudi" are disabled too, so the window can be neither reset nor left in the
    // middle of a run.
    for (QPushButton *button : {cmdOK, cmdReset, cmdClose})
        button->setEnabled(false);
    // Runs on both paths, before the cursor is released and before the error box or Unload.
    const auto restore = [this] {
        setWindowTitle(QStringLiteral("Filtro contatti"));
        for (QPushButton *button : {cmdOK, cmdReset, cmdClose})
            button->setEnabled(true);
    };
    try {
        cViewFilter &f = ViewFilter();
        ContactFilterBuilder::ApplyFilter(CollectCriteria(), f);
        strSQLSelectFilter = f.SQLcontactFilter.text;
        Forms::get<frmContactList>()->SetFilter();
    } catch (...) {
        restore();
        // Released before the error box, so the box shows the normal pointer.
        wait.release();
        ReportError(QStringLiteral("cmdOK_Click"), CurrentErrorDescription(std::current_exception()));
        // On failure the window stays open with the controls as they were, so the user can correct
        // them and try again.
        return;
    }
    restore();
    wait.release();
    Unload();
}

// Empties the controls, then runs the same command as "Filtra", so the empty criteria are applied
// and the window closes on success.
void frmFilter::cmdReset_Click()
{
    try {
        // Entry 0 is chosen only when the combo has entries; an empty combo stays at -1.
        if (cboContactSource->count() > 0)
            cboContactSource->setCurrentIndex(0);
        txtCodeFrom->clear();
        txtCodeTo->clear();
        if (cboProfession->count() > 0)
            cboProfession->setCurrentIndex(0);
        // Clearing a box that had text fires textChanged, so the enabling rule also disables and
        // unticks its "NO" box.
        for (const TextCriterion &box : {company, lastName, firstName, zipCode, city, province, note})
            box.text->clear();
        chkEmail->setChecked(false);
        txtEmailAddress->clear();
        for (QCheckBox *box : {chkEmailFilterPosition, chkPhone, chkCustomer, chkPrivacy})
            box->setChecked(false);
        IdCheckList::UntickAll(lvwProducts);
        // The stored task list is emptied directly, besides unticking the visible list.
        ViewFilter().TasksFilter.clear();
        IdCheckList::UntickAll(lvwTask);
        optTasks[0]->setChecked(true);
        // Unticking disables the pickers through the toggled connections; the date and time values
        // themselves stay.
        chkDateFrom->setChecked(false);
        chkDateTo->setChecked(false);
        for (const TextCriterion &box : extra)
            box.text->clear();
        // Each unticked row is disabled by chkSale_Click. Its product and version selections are
        // left as they are.
        for (const SaleRow &row : sale)
            row.chkSale->setChecked(false);
    } catch (...) {
        // A failure stops here, and the filter is not run.
        MsgBox(QStringLiteral("error in cmdReset: ") + CurrentErrorDescription(std::current_exception()), vbCritical);
        return;
    }
    cmdOK_Click();
}
