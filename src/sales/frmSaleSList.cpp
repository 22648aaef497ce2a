// The sales window's list: the filter lists, the fill for the period and filters, and the
// commands on the list (new, modify, delete, pop-up, keys).
#include "sales/frmSaleS.h"

#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "common/Money.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveStatement.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/QvError.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "sales/SaleLookups.h"
#include "sales/cSale.h"
#include "sales/frmSale.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Binds the statement's values in order; the texts returned hold the bound UTF-8 and must live
// as long as the statement runs.
QList<QByteArray> BindValues(ArchiveStatement &statement, const QVariantList &values)
{
    // Each integer gets an empty placeholder. This keeps the list's positions aligned with the
    // values, so texts[i] always belongs to values[i].
    QList<QByteArray> texts;
    texts.reserve(values.size());
    for (const QVariant &value : values)
        texts << (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ? QByteArray()
                                                                                           : value.toString().toUtf8());
    for (int i = 0; i < values.size(); ++i) {
        // Int and LongLong values are bound as integers, and anything else as its UTF-8 text.
        // SQLite numbers its parameters from 1, hence i + 1.
        if (values[i].typeId() == QMetaType::LongLong || values[i].typeId() == QMetaType::Int)
            statement.bindInt(i + 1, values[i].toLongLong());
        else
            statement.bindText(i + 1, texts[i]);
    }
    return texts;
}

// Clears a filter list and puts its first entry, which stands for no filter.
void StartFilter(QComboBox *combo, const QString &first)
{
    combo->clear();
    // The first entry carries id 0.
    combo->addItem(first, qint64(0));
}

// Whether the list applies as a filter: an entry after the first is selected.
bool FilterOn(const QComboBox *combo)
{
    return combo->currentIndex() > 0;
}

qint64 FilterId(const QComboBox *combo)
{
    // When nothing is selected or the list is empty, currentData is invalid and this gives 0.
    return combo->currentData().toLongLong();
}

} // namespace

void frmSaleS::LoadComboProduct()
{
    StartFilter(cboProduct, QStringLiteral("Tutti"));
    SaleLookups::AddProducts(cboProduct, QStringLiteral("LoadComboProduct"));
}

void frmSaleS::LoadComboVersion()
{
    // Cleared first, so when no product is current the version list stays empty and FilterOn reads
    // it as off.
    cboProductVersion->clear();
    if (cboProduct->currentIndex() < 0)
        return;
    StartFilter(cboProductVersion, QStringLiteral("Tutte"));
    Guarded(QStringLiteral("LoadComboVersion"), [this] {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT productVersionID, majorNumber, minorNumber FROM tab_productVersion "
                                      "WHERE productID = ?"),
                       {FilterId(cboProduct)});
        // Each version is shown as "major-minor" with its productVersionID as data. With "Tutti"
        // current, the query asks for productID 0.
        while (q.next())
            cboProductVersion->addItem(ShownStart(q.value(1).toString() + QLatin1Char('-') + q.value(2).toString()), q.value(0).toLongLong());
    });
    // No entry is left current, so the version filter stays off until the user picks one.
    cboProductVersion->setCurrentIndex(-1);
}

void frmSaleS::LoadComboSaleType()
{
    StartFilter(cboSaleType, QStringLiteral("Tutte"));
    SaleLookups::AddSaleTypes(cboSaleType, QStringLiteral("LoadComboSaleType"));
}

void frmSaleS::LoadComboSeller()
{
    StartFilter(cboSeller, QStringLiteral("Tutti"));
    SaleLookups::AddSellers(cboSeller, QStringLiteral("LoadComboSeller"));
}

void frmSaleS::cboProduct_Click()
{
    LoadComboVersion();
}

void frmSaleS::cmdSearch_Click()
{
    RebuildSalesList();
}

void frmSaleS::RebuildSalesList()
{
    WaitCursor wait;
    MakeLvwColumns();
    MakeLvwContents();
}

QString frmSaleS::GetProductVersionsID(qint64 productId)
{
    QString ids;
    // If the lookup throws, Guarded handles it and the empty string is returned, which leaves
    // productVersions empty.
    Guarded(QStringLiteral("GetProductVersionsID"), [&] { ids = SaleListQuery::ProductVersionsID(productId); });
    return ids;
}

SaleFilter frmSaleS::CurrentFilter(bool withProductVersions)
{
    SaleFilter filter;
    filter.productOn = FilterOn(cboProduct);
    // The versions of the chosen product are fetched only when the product filter is on and the
    // caller asks for them.
    if (filter.productOn && withProductVersions)
        filter.productVersions = ParseIdList(GetProductVersionsID(FilterId(cboProduct)));
    filter.versionOn = FilterOn(cboProductVersion);
    filter.versionId = FilterId(cboProductVersion);
    filter.saleTypeOn = FilterOn(cboSaleType);
    filter.saleTypeId = FilterId(cboSaleType);
    filter.sellerOn = FilterOn(cboSeller);
    filter.sellerId = FilterId(cboSeller);
    return filter;
}

void frmSaleS::MakeLvwContents()
{
    // The list is emptied first. If the query fails, only rows already flushed remain, and the
    // label keeps just the period title.
    lvwItem->clear();
    const SalePeriod::Range period = SalePeriod::For(cboDate->currentData().toInt(), mvwSales->selectedDate());
    lblVendite->setText(period.title);
    const SaleFilter filter = CurrentFilter(true);
    Guarded(QStringLiteral("MakeLvwContents"), [&] {
        const SaleStatement statement = SaleListQuery::List(period, filter);
        ArchiveConnection cn;
        // Straight on SQLite: a hundred thousand rows pay for nothing but the columns shown.
        ArchiveStatement q(cn, statement.sql);
        const QList<QByteArray> texts = BindValues(q, statement.values);
        qint64 amount = 0;
        QList<QTreeWidgetItem *> rows;
        const QString dateFormat = DateText::ShortDateFormat();
        const QLocale locale;
        // The rows come in order of date: a day is put into words once for all its sales.
        QString lastDay, lastDayText;
        // Moves the batch into the tree and empties it. It runs every 4096 rows and once more
        // after the last one.
        const auto flush = [&] {
            lvwItem->addTopLevelItems(rows);
            rows.clear();
        };
        while (q.next()) {
            auto *item = new ListViewItem;
            // The last column first: the item sizes its lists of cells once, not once per column.
            item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(0, q.value(SaleListQuery::ProductName).toString());
            QString version = q.value(SaleListQuery::MajorNumber).toString();
            if (!q.isNull(SaleListQuery::MinorNumber))
                version += QLatin1Char(' ') + q.value(SaleListQuery::MinorNumber).toString();
            item->setText(1, version);
            if (!q.isNull(SaleListQuery::SaleDate)) {
                const QString stored = q.value(SaleListQuery::SaleDate).toString();
                // The first ten characters are compared with the previous row's. If they match,
                // the text made for that day is reused. If they are not an ISO date, the whole
                // stored value goes through DateText::FromValue, and when that fails the raw value
                // is shown. lastDay is not changed in that case.
                const QString head = stored.left(10);
                if (!lastDay.isEmpty() && head == lastDay) {
                    item->setText(2, lastDayText);
                } else {
                    const QDate day = QDate::fromString(head, Qt::ISODate);
                    if (day.isValid()) {
                        lastDay = head;
                        lastDayText = locale.toString(day, dateFormat);
                        item->setText(2, lastDayText);
                    } else {
                        const std::optional<QDateTime> read = DateText::FromValue(stored);
                        item->setText(2, read && read->date().isValid() ? locale.toString(read->date(), dateFormat) : stored);
                    }
                }
            }
            QString customer;
            // Each present part gets a leading blank, so the column reads " Last First", or "
            // Last" when the first name is null.
            if (!q.isNull(SaleListQuery::LastName))
                customer += QLatin1Char(' ') + q.value(SaleListQuery::LastName).toString();
            if (!q.isNull(SaleListQuery::FirstName))
                customer += QLatin1Char(' ') + q.value(SaleListQuery::FirstName).toString();
            item->setText(3, customer);
            item->setText(4, q.value(SaleListQuery::TypeName).toString());
            // Only prices that Money::FromStored can read are shown and added to the total. A row
            // without one leaves its Price cell empty.
            if (const std::optional<qint64> price = Money::FromStored(q.value(SaleListQuery::Price))) {
                item->setText(5, Money::DotZeroZeroText(*price));
                amount += *price;
            }
            // The key is "<saleID> ID". ModifySale and DeleteSale get the number back through
            // ItemKeyId.
            SetItemKey(item, QString::number(q.value(SaleListQuery::SaleID).toLongLong()) + QStringLiteral(" ID"));
            SetItemTag(item, 0, QStringLiteral("Sale"));
            rows << item;
            // In batches, so that a failure part-way leaves the rows read so far in the list.
            if (rows.size() == 4096)
                flush();
        }
        flush();
        // The count is taken from the tree after the final flush, so it equals the rows read.
        lblVendite->setText(lblVendite->text() + QStringLiteral(" - Elementi: ") + QString::number(lvwItem->topLevelItemCount())
                            + QStringLiteral(" - Ammontare: ") + Money::GeneralText(amount));
    });
}

void frmSaleS::NewSale()
{
    WaitCursor wait;
    // Each card keeps the mode and sale it was opened for: an open card is closed first, as
    // ModifySale does, instead of being turned into a new sale under its user's eyes.
    if (Form *open = Forms::find(QStringLiteral("frmSale")))
        open->Unload();
    // The card reads this flag once, when it loads. Setting it before Show is what makes the card
    // open as a new sale.
    gobjSale->EditingMode = false;
    Forms::get<frmSale>()->Show();
}

void frmSaleS::ModifySale()
{
    // Without a current row (Enter on an empty list) there is nothing to open.
    QTreeWidgetItem *row = lvwItem->currentItem();
    if (!row)
        return;
    WaitCursor wait;
    if (Form *open = Forms::find(QStringLiteral("frmSale")))
        open->Unload();
    gobjSale->EditingMode = true;
    // The id of the current row, not of every selected row. With several rows selected, only the
    // one with focus is opened.
    gobjSale->EditingID = ItemKeyId(row);
    Forms::get<frmSale>()->Show();
}

void frmSaleS::DeleteSale()
{
    QString ids;
    // Only selected rows are collected, each as ", <id>"; the first comma is then dropped. For
    // example, rows with ids 3 and 7 give a list holding 3 and 7 for ParseIdList.
    for (int i = 0; i < lvwItem->topLevelItemCount(); ++i) {
        if (lvwItem->topLevelItem(i)->isSelected())
            ids += QStringLiteral(", ") + QString::number(ItemKeyId(lvwItem->topLevelItem(i)));
    }
    if (!ids.isEmpty())
        ids.remove(0, 1);
    // The default button is No, so Enter on the question cancels.
    if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "), vbYesNo | vbQuestion | vbDefaultButton2,
               QStringLiteral("Conferma eliminazione "))
        != vbYes)
        return;
    // On success only the rows are refilled; the columns and their widths stay. A false result
    // from DeleteSelectedItems gives the failure message, and the same happens with no selection,
    // because that path throws.
    if (DeleteSelectedItems(ids))
        MakeLvwContents();
    else
        MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical);
}

bool frmSaleS::DeleteSelectedItems(const QString &ids)
{
    return Guarded(QStringLiteral("DeleteSelectedItems"), [&ids] {
        const QList<qint64> keys = ParseIdList(ids);
        // No selection: refused as the statement with its empty list would be.
        if (keys.isEmpty())
            throw QvError(QStringLiteral("Nessun elemento selezionato."));
        ArchiveConnection cn;
        // The whole list goes into one DELETE, with the ids bound as a single value after
        // IdListIn.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_sale WHERE saleID ") + IdListIn(), {IdListValue(keys)});
    });
}

void frmSaleS::lvwItem_KeyDown(int key)
{
    if (key == Qt::Key_Return)
        ModifySale();
    else if (key == Qt::Key_Delete)
        DeleteSale();
}

void frmSaleS::lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item)
{
    // A left or right click on a row enables all three menu commands; a right click also opens the
    // menu.
    if (item) {
        if (button == Qt::LeftButton || button == Qt::RightButton)
            setPopUpTools(true, true, true);
        if (button == Qt::RightButton && MainShell())
            MainShell()->ActiveBar21()->band(QStringLiteral("mnuSales"))->popUp();
        return;
    }
    // A click on empty space unselects only the current row. A right click there leaves only New
    // enabled.
    if (QTreeWidgetItem *current = lvwItem->currentItem())
        current->setSelected(false);
    if (button == Qt::RightButton) {
        setPopUpTools(true, false, false);
        if (MainShell())
            MainShell()->ActiveBar21()->band(QStringLiteral("mnuSales"))->popUp();
    }
}

void frmSaleS::setPopUpTools(bool newOn, bool modifyOn, bool deleteOn)
{
    // Without the main shell there is no command bar, so nothing is changed.
    if (!MainShell())
        return;
    CommandBar *bar = MainShell()->ActiveBar21();
    bar->tool(QStringLiteral("mnuSales"), QStringLiteral("miSaleNew"))->setEnabled(newOn);
    bar->tool(QStringLiteral("mnuSales"), QStringLiteral("miSaleModify"))->setEnabled(modifyOn);
    bar->tool(QStringLiteral("mnuSales"), QStringLiteral("miSaleDelete"))->setEnabled(deleteOn);
}
