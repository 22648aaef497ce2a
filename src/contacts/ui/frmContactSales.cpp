// The tab "Vendite" of the contact card: the contact's sales, oldest first, and their deletion.
#include "contacts/ui/frmContact.h"

#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "common/Money.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IdList.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "shell/SectionLinks.h"

#include <QLocale>
#include <QTreeWidget>

// Five columns whose width shares add up to 100.
void frmContact::MakeLvwColumnsSales()
{
    lvwSales->setColumnCount(5);
    lvwSales->setHeaderLabels({QStringLiteral("Prodotto"), QStringLiteral("Versione"), QStringLiteral("Data"),
                               QStringLiteral("Tipologia"), QStringLiteral("Prezzo")});
    SetColumnShares(lvwSales, {35, 10, 25, 20, 10});
}

void frmContact::MakeLvwContentsSales()
{
    // Cleared first, so a failed query leaves an empty list rather than stale rows.
    lvwSales->clear();
    try {
        ArchiveConnection cn;
        // All joins are inner, so a sale whose version, product, contact or sale type row is
        // missing is not listed. Ordering by saleID after the date keeps sales on the same date in
        // a stable order.
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT tab_product.name AS productName, tab_productVersion.majorNumber, "
                                      "tab_productVersion.minorNumber, tab_productVersion.versionCostUSD, tab_sale.saleID, "
                                      "tab_sale.saleDate, tab_sale.price, tab_contact.firstName, tab_contact.lastName, "
                                      "tab_saleType.typeName "
                                      "FROM (tab_contact INNER JOIN ((tab_product INNER JOIN tab_productVersion "
                                      "ON tab_product.productID = tab_productVersion.productID) INNER JOIN tab_sale "
                                      "ON tab_productVersion.productVersionID = tab_sale.productVersionID) "
                                      "ON tab_contact.contactID = tab_sale.contactID) INNER JOIN tab_saleType "
                                      "ON tab_sale.saleTypeID = tab_saleType.saleTypeID "
                                      "WHERE tab_sale.contactID = ? ORDER BY tab_sale.saleDate, tab_sale.saleID"),
                       {qint64(m_contactId)});
        while (q.next()) {
            auto *item = new QTreeWidgetItem(lvwSales, {q.value(0).toString()});
            // The key is the sale id followed by " ID", e.g. "42 ID"; the edit and delete handlers
            // turn it back into the id with ItemKeyId.
            SetItemKey(item, QString::number(q.value(4).toLongLong()) + QStringLiteral(" ID"));
            SetItemTag(item, 0, QStringLiteral("Sale"));
            // Major and minor are joined by a space: 3 and 1 give "3 1", a null major with minor 1
            // gives " 1", and both null leave the cell empty.
            QString version = q.isNull(1) ? QString() : q.value(1).toString();
            if (!q.isNull(2))
                version += QLatin1Char(' ') + q.value(2).toString();
            item->setText(1, version);
            if (!q.isNull(5)) {
                const std::optional<QDateTime> sold = DateText::FromValue(q.value(5));
                // A date DateText can read is shown in the locale's long form; any other stored
                // value is shown as its raw text.
                item->setText(2, sold ? QLocale().toString(sold->date(), QLocale::LongFormat) : q.value(5).toString());
            }
            item->setText(3, q.value(9).toString());
            // A null price leaves the cell empty.
            if (!q.isNull(6))
                item->setText(4, Money::DotZeroZeroText(*Money::FromStored(q.value(6))));
        }
    } catch (...) {
        ReportError(QStringLiteral("MakeLvwContentsSales"), CurrentErrorDescription(std::current_exception()));
    }
}

void frmContact::cmdAddSale_Click()
{
    Guarded(QStringLiteral("cmdAddSale_Click"), [] {
        WaitCursor wait;
        // The new sale opens through the section links; this list is not rebuilt here.
        Links()->NewContactSale();
    });
}

void frmContact::cmdModifySale_Click()
{
    try {
        const QTreeWidgetItem *row = lvwSales->currentItem();
        // Only the current row counts, and only while it is selected; with several rows selected,
        // the current one is edited.
        if (!row || !row->isSelected()) {
            MsgBox(QStringLiteral("Nessun elemento selezionato."), vbExclamation);
            return;
        }
        WaitCursor wait;
        Links()->EditContactSale(ItemKeyId(row));
    } catch (...) {
        ReportError(QStringLiteral("cmdModifySale_Click"), CurrentErrorDescription(std::current_exception()));
    }
}

bool frmContact::DeleteSelectedSales(const QList<qint64> &saleIds)
{
    try {
        ArchiveConnection cn;
        // One statement deletes every id through the IN list.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_sale WHERE saleID ") + IdListIn(), {IdListValue(saleIds)});
        return true;
    } catch (...) {
        ReportError(QStringLiteral("DeleteSelectedSales"), CurrentErrorDescription(std::current_exception()));
        // The failure is reported here, and the caller then shows its own message.
        return false;
    }
}

void frmContact::cmdDeleteSale_Click()
{
    QList<qint64> ids;
    // Every selected row is collected. With none selected, the handler returns without asking; the
    // question defaults to No.
    for (int i = 0; i < lvwSales->topLevelItemCount(); ++i) {
        if (lvwSales->topLevelItem(i)->isSelected())
            ids << ItemKeyId(lvwSales->topLevelItem(i));
    }
    if (ids.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "), vbYesNo | vbQuestion | vbDefaultButton2,
               QStringLiteral("Conferma eliminazione "))
        != vbYes)
        return;
    if (DeleteSelectedSales(ids))
        MakeLvwContentsSales();
    else
        MsgBox(QStringLiteral("Impossibile eliminare gli elementi selezionati!"), vbCritical);
}
