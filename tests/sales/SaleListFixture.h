// The sales window's tests: a main window shown on a fresh archive with two products (one
// without versions), two sale types, two resellers, two contacts and sales on both sides of New
// Year. The locale is the one the tests start with, as the program does (Italian under C):
// dates and amounts read as the user sees them.
//
//   id  version        contact        seller  type        date                 price
//   1   10 (1-0)       1 Rossi Mario  0       1 Diretta   2025-12-31 23:59:00  10,00
//   2   10             2 Bianchi      1 Alfa  2 Online    2026-01-01 00:00:00  12,50
//   3   11 (2, Null)   99 (missing)   2 beta  1           2025-12-29 10:00:00  Null
//   4   11             1              0       1           2025-12-30 08:00:00  0,50
//   5   99 (missing)   1              0       1           2025-12-31 12:00:00  7,00   never listed
//   6   10             1              0       9 (missing) 2025-12-31 12:00:00  7,00   never listed
//   7   10             1              0       1           2025-06-15 09:00:00  100,00
//   8   10             1              0       1           2024-01-01 00:00:00  2,00
#pragma once
#include "MainWindowFixture.h"
#include "common/ui/ListViewItems.h"
#include "platform/ui/Forms.h"
#include "sales/frmSaleS.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <optional>

namespace SaleListTest {

inline void FillArchive()
{
    for (const char *sql : {
             "INSERT INTO tab_product (productID, name) VALUES (1, 'Gestionale'), (2, 'Vuoto')",
             "INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber) VALUES "
             "(10, 1, '1', '0'), (11, 1, '2', NULL)",
             "INSERT INTO tab_saleType (saleTypeID, typeName) VALUES (1, 'Diretta'), (2, 'Online')",
             "INSERT INTO tab_Seller (SellerID, company) VALUES (1, 'Alfa'), (2, 'beta')",
             "INSERT INTO tab_contact (contactID, contactSourceID, firstName, lastName) VALUES "
             "(1, 1, 'Mario', 'Rossi'), (2, 1, NULL, 'Bianchi')",
             "INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, saleDate, price, description) VALUES "
             "(1, 10, 1, 0, 1, '2025-12-31 23:59:00', 100000, ''),"
             "(2, 10, 2, 1, 2, '2026-01-01 00:00:00', 125000, ''),"
             "(3, 11, 99, 2, 1, '2025-12-29 10:00:00', NULL, ''),"
             "(4, 11, 1, 0, 1, '2025-12-30 08:00:00', 5000, ''),"
             "(5, 99, 1, 0, 1, '2025-12-31 12:00:00', 70000, ''),"
             "(6, 10, 1, 0, 9, '2025-12-31 12:00:00', 70000, ''),"
             "(7, 10, 1, 0, 1, '2025-06-15 09:00:00', 1000000, ''),"
             "(8, 10, 1, 0, 1, '2024-01-01 00:00:00', 20000, '')",
         })
        MainWindowFixture::exec(QString::fromLatin1(sql));
}

template <class W>
W *Control(const char *name)
{
    Form *form = Forms::find(QStringLiteral("frmSaleS"));
    return form ? form->findChild<W *>(QString::fromLatin1(name)) : nullptr;
}

inline QTreeWidget *List() { return Control<QTreeWidget>("lvwItem"); }

// The sale ids of the list in list order.
inline QStringList Ids()
{
    QStringList ids;
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
        ids << QString::number(ItemKeyId(List()->topLevelItem(i)));
    return ids;
}

inline QString RowText(int row)
{
    QStringList cells;
    for (int c = 0; c < 6; ++c)
        cells << List()->topLevelItem(row)->text(c);
    return cells.join(u'|');
}

// Picks an entry of a filter list by its text as the user does (-1 text: no entry).
inline void Choose(const char *combo, const QString &text)
{
    QComboBox *box = Control<QComboBox>(combo);
    const int index = text.isNull() ? -1 : box->findText(text);
    QVERIFY2(text.isNull() || index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    if (index >= 0)
        Q_EMIT box->activated(index);
}

// Sets the calendar and the period and presses "Cerca".
inline void Search(QDate day, int period)
{
    Control<QCalendarWidget>("mvwSales")->setSelectedDate(day);
    Control<QComboBox>("cboDate")->setCurrentIndex(period);
    Control<QAbstractButton>("cmdSearch")->click();
}

inline QPoint RowPoint(int row)
{
    QTreeWidget *list = List();
    return row < 0 ? QPoint(5, list->viewport()->height() - 3) : list->visualItemRect(list->topLevelItem(row)).center();
}

} // namespace SaleListTest

// Each case: the main window shown, the archive filled, "Vendite" clicked; afterwards no box
// that the case did not script.
class SaleListTestCase : public QObject
{
    Q_OBJECT

protected:
    std::optional<MainWindowFixture> m_fx;

    frmSaleS *Open()
    {
        m_fx->click("barOutlook", "Vendite");
        return qobject_cast<frmSaleS *>(Forms::find(QStringLiteral("frmSaleS")));
    }

private slots:
    void init()
    {
        m_fx.emplace();
        m_fx->main->resize(1280, 800);
        m_fx->main->show();
        SaleListTest::FillArchive();
    }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }
};
