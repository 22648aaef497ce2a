// The filter window's lists read from the archive or from fixed data: sources, professions,
// the products and versions of the sale rows, the products of interest and the regions.
#include "contacts/filter/frmFilter.h"

#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/IdCheckList.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Every product, by name.
QList<std::pair<qint64, QString>> ReadProducts()
{
    // Opens its own connection on each call. It has no try block, so any exception from the query
    // goes to the caller's catch.
    QList<std::pair<qint64, QString>> products;
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT productID, name FROM tab_product ORDER BY name"));
    while (q.next())
        products.append({q.value(0).toLongLong(), q.value(1).toString()});
    return products;
}

// Fills a drop-down list with an empty first item (id 0) and the rows of a query giving id and
// name, and selects the row whose id is the stored one. Selecting by id, not by name, keeps two
// items of one name apart.
void FillLookupCombo(QComboBox *combo, const QString &sql, qint64 storedId)
{
    combo->clear();
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql);
    // Item 0 is the blank choice, carrying id 0.
    combo->addItem(QString(), 0);
    int selected = -1;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        combo->addItem(ShownStart(q.value(1).toString()), id);
        // Only the first row with the stored id is selected. Example: with stored id 7 and rows
        // with ids 3 and 7, the selected index is 2, counting the blank item. If no row matches,
        // selected stays -1 and nothing is shown.
        if (id == storedId && selected < 0)
            selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected);
}

// Name is shown in the region list. Code goes in the item tag and is what cmdAddRegion_Click
// queries with.
struct Region {
    const char *name;
    const char *code;
};

// The Italian regions with the ISTAT codes tab_ITProvince.IstatRegione holds for their provinces.
const Region kRegions[] = {
    {"PIEMONTE", "010"}, {"VALLE D'AOSTA", "020"}, {"LOMBARDIA", "030"}, {"PROV.AUT.BOLZANO", "041"},
    {"PROV.AUT.TRENTO", "042"}, {"VENETO", "050"}, {"FRIULI VENEZIA GIULIA", "060"}, {"LIGURIA", "070"},
    {"EMILIA ROMAGNA", "080"}, {"TOSCANA", "090"}, {"UMBRIA", "100"}, {"MARCHE", "110"},
    {"LAZIO", "120"}, {"ABRUZZO", "130"}, {"MOLISE", "140"}, {"CAMPANIA", "150"},
    {"PUGLIA", "160"}, {"BASILICATA", "170"}, {"CALABRIA", "180"}, {"SICILIA", "190"},
    {"SARDEGNA", "200"},
};

} // namespace

void frmFilter::LoadComboContactSource()
{
    // On failure the error is reported and the list keeps whatever items were added before it.
    try {
        FillLookupCombo(cboContactSource, QStringLiteral("SELECT contactSourceID, name FROM tab_contactSource ORDER BY name"),
                        ViewFilter().ContactSourceFilter);
    } catch (...) {
        ReportError(QStringLiteral("LoadComboContactSource"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmFilter::LoadComboProfession()
{
    try {
        FillLookupCombo(cboProfession, QStringLiteral("SELECT professionID, description FROM tab_profession ORDER BY description"),
                        ViewFilter().ProfessionFilter);
    } catch (...) {
        ReportError(QStringLiteral("LoadComboProfession"), CurrentErrorDescription(std::current_exception()));
    }
}

// row counts from 1 and indexes sale[row - 1]. Products come from m_productsAtLoad once
// LoadProducts has read them, which saves a query for each row. Otherwise they are read here.
void frmFilter::LoadComboProduct(int row)
{
    QComboBox *combo = sale[row - 1].cboProduct;
    try {
        // Keeps the combo's change signals quiet while it is cleared and refilled.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const auto &[id, name] : m_productsAtLoad ? *m_productsAtLoad : ReadProducts())
            combo->addItem(ShownStart(name), id);
        // No product is chosen until the user (or the stored row) chooses one.
        combo->setCurrentIndex(-1);
    } catch (...) {
        ReportError(QStringLiteral("LoadComboProduct"), CurrentErrorDescription(std::current_exception()));
    }
    // This call sits outside the try, so the versions are rebuilt even if filling the products
    // failed. With no product chosen, the version list ends up empty.
    LoadComboVersion(row);
}

void frmFilter::LoadComboVersion(int row)
{
    const SaleRow &r = sale[row - 1];
    try {
        r.cboProductVersion->clear();
        // With no product chosen the version list stays empty, without even "Tutte".
        if (r.cboProduct->currentIndex() < 0)
            return;
        const qint64 productId = r.cboProduct->currentData().toLongLong();
        // "Tutte" carries id 0, which the filter builder reads as every version of the product.
        r.cboProductVersion->addItem(QStringLiteral("Tutte"), 0);
        ArchiveConnection cn;
        // Versions are listed by date, each shown as major-minor.
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT productVersionID, majorNumber, minorNumber FROM tab_productVersion "
                                      "WHERE productID = ? ORDER BY versionDate"),
                       {productId});
        while (q.next())
            r.cboProductVersion->addItem(ShownStart(q.value(1).toString() + QLatin1Char('-') + q.value(2).toString()),
                                         q.value(0).toLongLong());
        r.cboProductVersion->setCurrentIndex(0);
    } catch (...) {
        ReportError(QStringLiteral("LoadComboVersion"), CurrentErrorDescription(std::current_exception()));
    }
}

// Joins the product's version ids into one text. For example, ids 4 and 9 build ", 4, 9", and
// mid(1) leaves " 4, 9". An id of zero or below returns empty without a query, and so does an
// error once it is reported.
QString frmFilter::GetVersionsIDbyProduct(qint64 productId)
{
    if (productId <= 0)
        return QString();
    try {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT productVersionID FROM tab_productVersion WHERE productID = ? ORDER BY versionDate"),
                       {productId});
        QString ids;
        while (q.next())
            ids += QStringLiteral(", ") + QString::number(q.value(0).toLongLong());
        return ids.mid(1);
    } catch (...) {
        ReportError(QStringLiteral("GetVersionsIDbyProduct"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

void frmFilter::ViewRegions()
{
    try {
        lvwRegion->clear();
        lvwRegion->setColumnCount(1);
        lvwRegion->setHeaderLabels({QStringLiteral("Regioni")});
        lvwRegion->setHeaderHidden(true);
        lvwRegion->setColumnWidth(0, lvwRegion->width() - TwipsToPixels(260));
        for (const Region &region : kRegions) {
            auto *item = new QTreeWidgetItem(lvwRegion, {QString::fromLatin1(region.name)});
            // The tag holds the region code; the shown name plays no part in the query.
            SetItemTag(item, 0, QString::fromLatin1(region.code));
        }
    } catch (...) {
        ReportError(QStringLiteral("ViewRegions"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmFilter::cmdAddRegion_Click()
{
    try {
        const QList<QTreeWidgetItem *> selected = lvwRegion->selectedItems();
        // Only the first selected item is used. No selection, or an empty tag, ends with a
        // message.
        const QString code = selected.isEmpty() ? QString() : ItemTag(selected.first()).toString();
        if (code.isEmpty()) {
            MsgBox(QStringLiteral("Nessuna regione selezionata."), vbExclamation);
            return;
        }
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT Sigla, IstatRegione FROM tab_ITProvince WHERE IstatRegione = ? ORDER BY provincia"),
                       {code});
        QString codes;
        while (q.next())
            codes += QStringLiteral(", ") + q.value(0).toString();
        // A region without provinces adds nothing: a lone ", " would add the empty code.
        if (codes.isEmpty())
            return;
        // Drops only the leading comma: ", AA, BB" becomes " AA, BB".
        codes = codes.mid(1);
        QLineEdit *box = province.text;
        // A blank box is replaced. Otherwise the codes go after what was typed, joined by a comma.
        box->setText(box->text().trimmed().isEmpty() ? codes : box->text() + QStringLiteral(", ") + codes);
    } catch (...) {
        ReportError(QStringLiteral("cmdAddRegion_Click"), CurrentErrorDescription(std::current_exception()));
    }
}

// Refills the interests list with one check box per product, ticking the ids parsed from the
// stored ProductsFilter. It also keeps the product list in m_productsAtLoad for LoadComboProduct.
void frmFilter::LoadProducts()
{
    DrawingLock lock(lvwProducts);
    try {
        IdCheckList::Prepare(lvwProducts, QStringLiteral(" "));
        const QList<qint64> marked = ParseIdList(ViewFilter().ProductsFilter);
        // Stored before the items are added, so LoadComboProduct can still use it even if adding
        // an item fails.
        m_productsAtLoad = ReadProducts();
        for (const auto &[id, name] : std::as_const(*m_productsAtLoad))
            IdCheckList::AddItem(lvwProducts, id, name, marked.contains(id), true);
    } catch (...) {
        // The lock is released before the error is reported, not at scope end.
        lock.release();
        ReportError(QStringLiteral("LoadProducts"), CurrentErrorDescription(std::current_exception()));
    }
}
