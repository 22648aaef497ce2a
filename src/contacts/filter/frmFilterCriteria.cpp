// The filter window's criteria: the stored criteria shown at opening, the rules by which the
// controls enable one another, and the extra-field captions.
#include "contacts/filter/frmFilter.h"

#include "common/NumberText.h"
#include "contacts/store/cViewFilter.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaArchive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <vector>

namespace {

// The item data of a combo's chosen entry; 0 when none is chosen.
qint64 ChosenId(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

// Selects the entry whose item data is id; none when no entry has it.
void SelectById(QComboBox *combo, qint64 id)
{
    // findData gives -1 when no entry has the id, and index -1 clears the selection.
    combo->setCurrentIndex(combo->findData(id));
}

// A "NO" box takes its stored tick only while its criterion has a value: a disabled box never
// stays ticked, or a later value would be excluded without the user having asked for it.
void SetNoBox(QCheckBox *no, bool ticked)
{
    // Example: a stored exclusion shown beside an empty company box leaves the "NO" box unticked.
    no->setChecked(ticked && no->isEnabled());
}

} // namespace

// Throws instead of returning a null reference. Callers here reach it inside a try block or
// through Guarded.
cViewFilter &frmFilter::ViewFilter()
{
    // The main window's load creates the filter before any command can open this window.
    if (!gobjViewFilter)
        throw QvError(QStringLiteral("Il filtro dei contatti non esiste."));
    return *gobjViewFilter;
}

void frmFilter::WireEnablingRules()
{
    // The seven text criteria and the five extra fields share one rule.
    std::vector<TextCriterion> boxes = {company, lastName, firstName, zipCode, city, province, note};
    boxes.insert(boxes.end(), extra.begin(), extra.end());
    for (const TextCriterion &box : boxes) {
        QCheckBox *no = box.no;
        // A "NO" box is usable only while its text has content; emptying the text disables it and
        // removes the tick. SetNoBox relies on this state when the stored values are shown.
        connect(box.text, &QLineEdit::textChanged, no, [no](const QString &text) {
            no->setEnabled(!text.isEmpty());
            if (text.isEmpty())
                no->setChecked(false);
        });
    }
    for (auto [combo, no] : {std::pair{cboContactSource, chkContactSourceNot}, std::pair{cboProfession, chkProfessionNot}}) {
        // No entry, or an entry whose id is 0, counts as no choice, so its "NO" box is disabled
        // and unticked.
        connect(combo, &QComboBox::currentIndexChanged, no, [combo, no] {
            const bool chosen = ChosenId(combo) != 0;
            no->setEnabled(chosen);
            if (!chosen)
                no->setChecked(false);
        });
    }
    connect(chkDateFrom, &QCheckBox::toggled, this, [this] { chkDateFrom_Click(); });
    connect(chkDateTo, &QCheckBox::toggled, this, [this] { chkDateTo_Click(); });
    // These handlers write to the view filter, and ViewFilter can throw, so each one runs through
    // Guarded.
    connect(chkCustomer, &QCheckBox::toggled, this, [this] {
        Guarded(QStringLiteral("chkCustomer_Click"), [this] { chkCustomer_Click(); });
    });
    // Only the button being switched on acts. The one being switched off also fires toggled, with
    // false, and is ignored.
    connect(optCustomerYes, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Guarded(QStringLiteral("optCustomerYes_Click"), [this] { optCustomerYes_Click(); });
    });
    connect(optCustomerNo, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Guarded(QStringLiteral("optCustomerNo_Click"), [this] { optCustomerNo_Click(); });
    });
}

// The date and the time of one bound follow its tick together.
void frmFilter::chkDateFrom_Click()
{
    dtpDateFrom->setEnabled(chkDateFrom->isChecked());
    dtpTimeFrom->setEnabled(chkDateFrom->isChecked());
}

void frmFilter::chkDateTo_Click()
{
    dtpDateTo->setEnabled(chkDateTo->isChecked());
    dtpTimeTo->setEnabled(chkDateTo->isChecked());
}

// The customer choice is stored at once, before "Filtra": the next opening shows it.
void frmFilter::optCustomerYes_Click()
{
    ViewFilter().CustomerFilter = 1;
}

void frmFilter::optCustomerNo_Click()
{
    ViewFilter().CustomerFilter = 0;
}

// Example: unticking stores -1, so neither button is selected anew and both stay disabled. Ticking
// again with a stored 1 selects Yes, whose handler stores 1 once more.
void frmFilter::chkCustomer_Click()
{
    const bool on = chkCustomer->isChecked();
    optCustomerYes->setEnabled(on);
    optCustomerNo->setEnabled(on);
    // Must come before the stored value is read below, or unticking would reselect the last
    // choice.
    if (!on)
        ViewFilter().CustomerFilter = -1;
    if (ViewFilter().CustomerFilter == 0)
        optCustomerNo->setChecked(true);
    else if (ViewFilter().CustomerFilter == 1)
        optCustomerYes->setChecked(true);
}

void frmFilter::LoadFilterValues()
{
    try {
        const cViewFilter &f = ViewFilter();
        SetNoBox(chkContactSourceNot, f.ContactSourceFilterNot);
        SetNoBox(chkProfessionNot, f.ProfessionFilterNot);
        // Codes below 1 show as an empty box.
        txtCodeFrom->setText(f.CodeFromFilter >= 1 ? QString::number(f.CodeFromFilter) : QString());
        txtCodeTo->setText(f.CodeToFilter >= 1 ? QString::number(f.CodeToFilter) : QString());
        // Each box is paired with references to its stored text and exclusion, so one loop fills
        // all seven.
        const std::pair<const TextCriterion &, std::pair<const QString &, bool>> texts[] = {
            {company, {f.CompanyFilter, f.CompanyFilterNot}},     {lastName, {f.LastNameFilter, f.LastNameFilterNot}},
            {firstName, {f.FirstNameFilter, f.FirstNameFilterNot}}, {zipCode, {f.ZipCodeFilter, f.ZipCodeFilterNot}},
            {city, {f.CityFilter, f.CityFilterNot}},               {province, {f.ProvinceFilter, f.ProvinceFilterNot}},
            {note, {f.NoteFilter, f.NoteFilterNot}},
        };
        for (const auto &[box, stored] : texts) {
            // The text goes first: setText fires the enabling rule, and SetNoBox then reads
            // whether the "NO" box is enabled.
            box.text->setText(stored.first);
            SetNoBox(box.no, stored.second);
        }
        txtEmailAddress->setText(f.EmailAddressFilter);
        chkEmail->setChecked(f.EmailFilter);
        chkPhone->setChecked(f.PhoneFilter);
        chkPrivacy->setChecked(f.PrivacyFilter);
        // -1 means no customer criterion; 1 selects Yes and any other value selects No. Ticking
        // the box also runs chkCustomer_Click, which enables both buttons.
        if (f.CustomerFilter == -1) {
            chkCustomer->setChecked(false);
        } else {
            chkCustomer->setChecked(true);
            (f.CustomerFilter == 1 ? optCustomerYes : optCustomerNo)->setChecked(true);
        }
        // The pickers take the stored moment even when the criterion is off, so ticking the box
        // later shows it.
        const QDateTime from = f.DtLastModifiedFromValue();
        dtpDateFrom->setDate(from.date());
        dtpTimeFrom->setTime(from.time());
        chkDateFrom->setChecked(f.DtLastModifiedFromFilter);
        // Enabled here as well, since setChecked fires toggled only when the state actually
        // changes.
        dtpDateFrom->setEnabled(f.DtLastModifiedFromFilter);
        dtpTimeFrom->setEnabled(f.DtLastModifiedFromFilter);
        const QDateTime to = f.DtLastModifiedToValue();
        dtpDateTo->setDate(to.date());
        dtpTimeTo->setTime(to.time());
        chkDateTo->setChecked(f.DtLastModifiedToFilter);
        dtpDateTo->setEnabled(f.DtLastModifiedToFilter);
        dtpTimeTo->setEnabled(f.DtLastModifiedToFilter);
        // Extra fields are numbered 1 to 5 in the filter and stored at n - 1 in the window.
        for (int n = 1; n <= 5; ++n) {
            extra[n - 1].text->setText(f.ExtraFilter(n));
            SetNoBox(extra[n - 1].no, f.ExtraFilterNot(n));
        }
        for (int n = 1; n <= 5; ++n) {
            const SaleRow &row = sale[n - 1];
            // A row without a stored product is unticked; its product and version choices are left
            // as they are.
            if (f.SalesFilterProduct(n).isEmpty()) {
                row.chkSale->setChecked(false);
                continue;
            }
            // Ticking first enables the row's controls through chkSale_Click, before the product
            // is chosen.
            row.chkSale->setChecked(true);
            row.chkSaleNot->setChecked(f.SalesFilterProductNot(n));
            // The id is the leading number of the stored text. Selecting the product fires
            // cboProduct_Click, which reloads the versions, so the lookup below searches this
            // product's list.
            SelectById(row.cboProduct, qint64(NumberText::LeadingValue(f.SalesFilterProduct(n))));
            // A version no longer in the archive leaves the product's first entry, "Tutte".
            const int version = row.cboProductVersion->findData(qint64(NumberText::LeadingValue(f.SalesFilterVersion(n))));
            if (version >= 0)
                row.cboProductVersion->setCurrentIndex(version);
        }
    } catch (...) {
        ReportError(QStringLiteral("LoadFilterValues"), CurrentErrorDescription(std::current_exception()));
    }
}

QString frmFilter::ReadExtraFields()
{
    return modQuorvanta::ReadExtraFields();
}

void frmFilter::LoadExtraFieldLabels()
{
    try {
        const auto caption = [](int n) -> QString { return QStringLiteral("Campo ") + QString::number(n); };
        // A field without a name cannot be searched: its row is greyed and its box disabled.
        const auto grey = [this, &caption](int n) {
            lblExtra[n - 1]->setText(caption(n));
            lblExtra[n - 1]->setEnabled(false);
            QLineEdit *box = extra[n - 1].text;
            box->setEnabled(false);
            // The box's background takes the button colour, so a disabled field reads as part of
            // the window.
            QPalette face = box->palette();
            face.setColor(QPalette::Base, face.color(QPalette::Button));
            box->setPalette(face);
        };
        const QString names = ReadExtraFields();
        // With no stored names, all five rows are greyed.
        if (names.isEmpty()) {
            for (int n = 1; n <= 5; ++n)
                grey(n);
            return;
        }
        const QStringList pieces = names.split(QLatin1Char('|'));
        // Five names and a closing separator make six pieces; "a|b|||e|" gives "a", "b", "", "",
        // "e" and "". Any other count shows the plain captions and leaves every box enabled.
        if (pieces.size() != 6) {
            for (int n = 1; n <= 5; ++n)
                lblExtra[n - 1]->setText(caption(n));
            return;
        }
        for (int n = 1; n <= 5; ++n) {
            // For "a|b|||e|", fields 3 and 4 are greyed, and fields 1, 2 and 5 show their names.
            if (pieces.at(n - 1).isEmpty())
                grey(n);
            else
                lblExtra[n - 1]->setText(pieces.at(n - 1));
        }
    } catch (...) {
        // Errors here go to a plain box instead of through ReportError.
        MsgBox(QStringLiteral("Error in LoadExtraFieldLabels: ") + CurrentErrorDescription(std::current_exception()));
    }
}
