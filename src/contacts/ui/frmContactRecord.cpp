// The contact card's record handling: a contact loaded into the controls, the blank card, the
// lists of sources, professions and products, and the country lookups.
#include "contacts/ui/frmContact.h"

#include "common/ui/ListViewItems.h"
#include "contacts/ui/PersonalFields.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The general date format: the date alone at midnight, the time alone on day zero.
QString GeneralDate(const QDateTime &moment)
{
    const QLocale locale;
    // Day zero is decided on the date alone. A date at 00:00 shows only the date; day zero at
    // 14:30 shows "14:30:00"; day zero at midnight shows "00:00:00", because the day-zero test
    // comes first.
    const bool dayZero = moment.date() == cContact::ZeroDateTime().date();
    const bool midnight = moment.time() == QTime(0, 0);
    const QString time = moment.time().toString(QStringLiteral("HH:mm:ss"));
    if (dayZero)
        return time;
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    return midnight ? date : date + QLatin1Char(' ') + time;
}

// The screen's pointer back to the default, whatever hourglass the opener left on.
void DefaultPointer()
{
    // Override cursors stack, so they are popped until none is left; a single restore would leave
    // any nested hourglass on screen.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

void frmContact::ModifyContact(qint32 contactId)
{
    try {
        // The flag is reset on every load so that an earlier failure does not block saving a
        // contact that loads whole.
        m_loadFailed = false;
        // A fresh record: a load keeps whatever the row leaves empty.
        *m_contact = cContact();
        // A failed load becomes an exception, so the catch below disables Update instead of
        // showing a partial card.
        if (!m_contact->Load(contactId))
            throw QvError(QStringLiteral("caricamento del contatto non riuscito."));
        {
            // A contact deleted meanwhile would otherwise show as a blank card in modify mode.
            ArchiveConnection cn;
            ArchiveQuery q(cn, QStringLiteral("SELECT 1 FROM tab_contact WHERE contactID = ?"), {qint64(contactId)});
            if (!q.next())
                throw QvError(QStringLiteral("il contatto non è più presente in archivio."));
        }
        cboContactSource->clear();
        cboProfession->clear();
        const cContact &c = *m_contact;
        txtTitle->setText(c.Title);
        txtLastName->setText(c.LastName);
        txtFirstName->setText(c.FirstName);
        txtCompany->setText(c.Company);
        txtAddress->setText(c.Address);
        txtZipCode->setText(c.ZipCode);
        txtCity->setText(c.City);
        txtProvince->setText(c.Province);
        // An unknown code shows as "?", and a failed lookup as an empty name; the code itself is
        // kept either way.
        SetCountry(c.Country, GetCountryName(c.Country).toUpper());
        txtEmail->setText(c.Email);
        txtPhone->setText(c.Phone);
        txtPhone2->setText(c.Phone2);
        txtFax->setText(c.Fax);
        txtMobile->setText(c.Mobile);
        txtMobile2->setText(c.Mobile2);
        txtWebUrl->setText(c.WebUrl);
        txtFiscalCode->setText(c.FiscalCode);
        SetLongPlainText(txtNote, c.Note);
        txtExtra[0]->setText(c.Extra1);
        txtExtra[1]->setText(c.Extra2);
        txtExtra[2]->setText(c.Extra3);
        txtExtra[3]->setText(c.Extra4);
        txtExtra[4]->setText(c.Extra5);
        chkPrivacy->setChecked(c.Privacy);
        chkCustomer->setChecked(c.Customer);
        // Any genre other than M or F leaves the combo as it was.
        if (c.Genre == QLatin1String("M") || c.Genre == QLatin1String("F"))
            cboGenre->setCurrentIndex(cboGenre->findText(c.Genre));
        // These run after the record is filled: LoadProducts reads the loaded contact's product
        // list.
        LoadContactSources(c.ContactSourceID);
        LoadProfessions(c.ProfessionID);
        LoadProducts();
        DefaultPointer();
    } catch (...) {
        // A card that did not load whole must never write its gaps over the stored contact.
        m_loadFailed = true;
        // Together with m_loadFailed, this keeps a card that loaded only in part from being saved.
        cmdUpdate->setEnabled(false);
        DefaultPointer();
        ReportError(QStringLiteral("ModifyContact"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::NewContact()
{
    try {
        cboContactSource->clear();
        cboProfession->clear();
        for (QLineEdit *box : {txtTitle, txtLastName, txtFirstName, txtCompany, txtAddress, txtZipCode, txtCity, txtProvince,
                               txtEmail, txtPhone, txtPhone2, txtFax, txtMobile, txtMobile2, txtWebUrl, txtFiscalCode})
            box->clear();
        txtNote->clear();
        SetCountry(QStringLiteral("I"), QStringLiteral("ITALIA"));
        chkPrivacy->setChecked(true);
        chkCustomer->setChecked(false);
        LoadContactSources(glngLastContactSourceID);
        // When no last source is set, the first listed source is selected, provided its name is
        // not empty; otherwise the combo stays with no selection.
        if (glngLastContactSourceID == 0 && cboContactSource->count() > 0 && !cboContactSource->itemText(0).isEmpty())
            cboContactSource->setCurrentIndex(0);
        LoadProfessions(0);
        LoadProducts();
        // The personal fields are cleared and the first tab is shown, so a new card never shows
        // the previous contact's page.
        m_personal->Clear();
        SSTab1->setCurrentIndex(0);
        DefaultPointer();
    } catch (...) {
        DefaultPointer();
        ReportError(QStringLiteral("NewContact"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::ShowRecordDates()
{
    lblDtLastModified->setText(GeneralDate(m_contact->DtLastModified));
    lblDateIn->setText(GeneralDate(m_contact->DtInsertDate));
}

// Sources in name order, the one with this id selected (by id: two sources may share a name);
// none selected when no source has it.
void frmContact::LoadContactSources(qint64 selectedId)
{
    cboContactSource->clear();
    int selected = -1;
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT contactSourceID, name FROM tab_contactSource ORDER BY name"));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        cboContactSource->addItem(ShownStart(q.value(1).toString()), id);
        // Only the first matching source is selected, so a duplicate id cannot move the selection.
        if (id == selectedId && selected < 0)
            selected = cboContactSource->count() - 1;
    }
    // The combo selects its first item by itself; only the matching source may stay selected.
    cboContactSource->setCurrentIndex(selected);
}

void frmContact::LoadProfessions(qint64 selectedId)
{
    cboProfession->clear();
    // A blank entry with id 0 comes first and starts selected, so a profession id of 0, or one not
    // found, leaves the combo blank.
    cboProfession->addItem(QString(), qint64(0));
    cboProfession->setCurrentIndex(0);
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT professionID, description FROM tab_profession"));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        cboProfession->addItem(ShownStart(q.value(1).toString()), id);
        // An id of 0 from the table never replaces the blank entry's selection.
        if (id == selectedId && id != 0)
            cboProfession->setCurrentIndex(cboProfession->count() - 1);
    }
}

void frmContact::LoadProducts()
{
    // Drawing stays locked for the whole fill; the catch releases it before the report is shown.
    DrawingLock lock(lvwProducts);
    try {
        lvwProducts->clear();
        lvwProducts->setColumnCount(1);
        lvwProducts->setHeaderLabels({QString()});
        lvwProducts->setHeaderHidden(true);
        // The contact's stored product ids decide which products start checked and highlighted in
        // bold.
        const QList<qint64> interests = ParseIdList(m_contact->Products);
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT productID, name FROM tab_product ORDER BY name"));
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            auto *item = new QTreeWidgetItem(lvwProducts, {q.value(1).toString()});
            // Each item is keyed as "<id> ID" (for product 17, "17 ID"), and its tag holds the
            // numeric id.
            SetItemKey(item, QString::number(id) + QStringLiteral(" ID"));
            SetItemTag(item, 0, id);
            const bool stored = interests.contains(id);
            // Only products still in tab_product are listed, so a stored id with no product row
            // does not appear.
            item->setCheckState(0, stored ? Qt::Checked : Qt::Unchecked);
            if (stored) {
                QFont bold = item->font(0);
                bold.setBold(true);
                item->setFont(0, bold);
                item->setForeground(0, lvwProducts->palette().color(QPalette::Highlight));
            }
        }
    } catch (...) {
        lock.release();
        ReportError(QStringLiteral("LoadProducts"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::MakeLvwPersonalFields()
{
    try {
        m_personal->Load(m_contactId);
    } catch (...) {
        ReportError(QStringLiteral("MakeLvwPersonalFields"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::SetCountry(const QString &code, const QString &name)
{
    // The code lives in the "tag" property, which CountryCode reads back, while the box's text
    // only shows the name.
    txtCountry->setProperty("tag", code);
    txtCountry->setText(name);
}

QString frmContact::CountryCode() const
{
    return txtCountry->property("tag").toString();
}

QString frmContact::GetCountryName(const QString &code)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT nazione FROM tab_country WHERE Sigla = ?"), {code});
        // "?" means the code has no country row, and the empty string returned by the catch means
        // the query failed.
        return q.next() ? q.value(0).toString() : QStringLiteral("?");
    } catch (...) {
        ReportError(QStringLiteral("GetCountryName"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

bool frmContact::TestCountry(const QString &code)
{
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT nazione FROM tab_country WHERE Sigla = ?"), {code});
        // True only when a row exists; a failed query counts as an unknown code.
        return q.next();
    } catch (...) {
        ReportError(QStringLiteral("TestCountry"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}
