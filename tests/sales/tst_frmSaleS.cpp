// The sales window driven as a user does: each period's title and totals, the cells, the four
// filters, deletion, the pop-up's tools, the mouse and keys, and a resize.
#include "QvTest.h"
#include "SaleListFixture.h"

#include "sales/cSale.h"

#include <QHeaderView>
#include <QMdiSubWindow>

using namespace SaleListTest;

// Drives the MDI sales window from SaleListTestCase. Most tests call Open, then pick a period with
// Search(day, period), where period follows the cboDate data: 0 day, 1 week, 2 month, 3 year, 4
// all. They then check the header label, the ids listed in order, and the cell texts. Filters are
// chosen in the four combo boxes before Search. Bar and pop-up tools are driven through m_fx, with
// message boxes answered in advance. Expected ids and totals rest on the sales the base fixture
// seeds, two of which the list never shows.
class TestfrmSaleS : public SaleListTestCase
{
    Q_OBJECT

private slots:
    void opensOnTodayWithItsLists()
    {
        frmSaleS *window = Open();
        QVERIFY(window);
        // The window opens maximized inside its MDI subwindow.
        QVERIFY(window->mdiSubWindow() && window->mdiSubWindow()->isMaximized());
        QCOMPARE(m_fx->visibleSectionBars(), QStringList{QStringLiteral("barSale")});
        QCOMPARE(Control<QCalendarWidget>("mvwSales")->selectedDate(), QDate::currentDate());
        QCOMPARE(Control<QComboBox>("cboDate")->currentText(), QStringLiteral("Giorno selezionato"));
        // Lists each entry as "text=data", so both the label and the id behind it are checked.
        const auto items = [](const char *name) {
            QStringList texts;
            QComboBox *box = Control<QComboBox>(name);
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i) + u'=' + box->itemData(i).toString();
            return texts;
        };
        QCOMPARE(items("cboProduct"), (QStringList{"Tutti=0", "Gestionale=1", "Vuoto=2"}));
        QCOMPARE(items("cboSaleType"), (QStringList{"Tutte=0", "Diretta=1", "Online=2"}));
        QCOMPARE(items("cboSeller"), (QStringList{"Tutti=0", "Alfa=1", "beta=2"}));
        // The version box stays empty until a product is chosen (see
        // versionListFollowsTheProduct).
        QCOMPARE(items("cboProductVersion"), QStringList());
        QCOMPARE(items("cboDate"), (QStringList{"Giorno selezionato=0", "Settimana corrente=1", "Mese corrente=2",
                                                "Anno corrente=3", "Tutto=4"}));
        // The product box has entries but none current, so no product filter is active at start.
        QCOMPARE(Control<QComboBox>("cboProduct")->currentIndex(), -1);
        QTreeWidget *list = List();
        QCOMPARE(list->columnCount(), 6);
        QCOMPARE(list->headerItem()->text(5), QStringLiteral("Prezzo"));
        // The NUMBER tag makes prices sort as numbers, while STRING columns sort as text (see
        // sortsByTheColumnsTag).
        QCOMPARE(list->headerItem()->data(5, SortTagRole).toString(), QStringLiteral("NUMBER"));
        QCOMPARE(list->headerItem()->data(2, SortTagRole).toString(), QStringLiteral("STRING"));
        QVERIFY(Control<QLabel>("lblVendite")->text().startsWith(QStringLiteral(" Vendite - Periodo: ")));
        // The statistics page is hidden until its tab is chosen.
        QVERIFY(!Control<QWidget>("picContainer2")->isVisible());
        // Choosing tab 1 shows picContainer2 and hides picContainer1.
        Control<QTabBar>("TabStrip1")->setCurrentIndex(1);
        QVERIFY(Control<QWidget>("picContainer2")->isVisible());
        QVERIFY(!Control<QWidget>("picContainer1")->isVisible());
    }

    void periodTitlesAndTotals_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("ids");
        // A sale at 23:59 still falls within its day. The day title puts two spaces between month
        // and year.
        QTest::newRow("day, 23:59 belongs to it") << QDate(2025, 12, 31) << 0
                                                  << " Vendite - Periodo: 31 Dicembre  2025 - Elementi: 1 - Ammontare: 10"
                                                  << QStringList{"1"};
        QTest::newRow("next day from 00:00") << QDate(2026, 1, 1) << 0
                                             << " Vendite - Periodo: 1 Gennaio  2026 - Elementi: 1 - Ammontare: 12,5"
                                             << QStringList{"2"};
        QTest::newRow("day without sales") << QDate(2025, 1, 1) << 0
                                           << " Vendite - Periodo: 1 Gennaio  2025 - Elementi: 0 - Ammontare: 0"
                                           << QStringList();
        // The week containing 31/12/2025 stops at the year's end, so id 2 (01/01/2026) is left
        // out. The total 10,5 is 10,00 for id 1 plus ,50 for id 4; id 3 has no price and adds
        // nothing but is still counted.
        QTest::newRow("last week of the year, clipped") << QDate(2025, 12, 31) << 1
                                                        << " Vendite - Periodo: Settimana 53 - Anno 2025 - Elementi: 3 - Ammontare: 10,5"
                                                        << QStringList{"3", "4", "1"};
        // The week reaching into 2026 counts as week 1 of 2026 and holds only id 2.
        QTest::newRow("first week of the new year") << QDate(2026, 1, 2) << 1
                                                    << " Vendite - Periodo: Settimana 1 - Anno 2026 - Elementi: 1 - Ammontare: 12,5"
                                                    << QStringList{"2"};
        QTest::newRow("month") << QDate(2025, 12, 5) << 2
                               << " Vendite - Periodo: Dicembre  2025 - Elementi: 3 - Ammontare: 10,5"
                               << QStringList{"3", "4", "1"};
        // Id 7 adds 100 to the December sales: 100 + 10,5 = 110,5. Totals drop trailing zeros,
        // unlike the cells.
        QTest::newRow("year") << QDate(2025, 3, 1) << 3 << " Vendite - Anno 2025 - Elementi: 4 - Ammontare: 110,5"
                              << QStringList{"7", "3", "4", "1"};
        // 2 + 100 + 10 + 0,5 + 12,5 = 125 over six sales.
        QTest::newRow("all") << QDate(2025, 3, 1) << 4 << " Vendite - totale vendite  - Elementi: 6 - Ammontare: 125"
                             << QStringList{"8", "7", "3", "4", "1", "2"};
    }
    void periodTitlesAndTotals()
    {
        QFETCH(QDate, day);
        QFETCH(int, period);
        QFETCH(QString, title);
        QFETCH(QStringList, ids);
        Open();
        Search(day, period);
        QCOMPARE(Control<QLabel>("lblVendite")->text(), title);
        QCOMPARE(Ids(), ids);
    }

    void rowsShowNullsAndMissingContacts()
    {
        Open();
        Search(QDate(2025, 12, 31), 1);
        // Id 3 has no contact and no price, so both cells are empty.
        QCOMPARE(RowText(0), QStringLiteral("Gestionale|2|29/12/2025||Diretta|"));
        // The contact text keeps its leading space.
        QCOMPARE(RowText(1), QStringLiteral("Gestionale|2|30/12/2025| Rossi Mario|Diretta|,50"));
        QCOMPARE(RowText(2), QStringLiteral("Gestionale|1 0|31/12/2025| Rossi Mario|Diretta|10,00"));
        QTreeWidgetItem *first = List()->topLevelItem(0);
        // Each row carries key "<id> ID" and tag "Sale".
        QCOMPARE(ItemKey(first), QStringLiteral("3 ID"));
        QCOMPARE(ItemTag(first).toString(), QStringLiteral("Sale"));
        Search(QDate(2026, 1, 1), 0);
        QCOMPARE(RowText(0), QStringLiteral("Gestionale|1 0|01/01/2026| Bianchi|Online|12,50"));
        // The calendar moved without "Cerca": the list keeps its period.
        Control<QCalendarWidget>("mvwSales")->setSelectedDate(QDate(2025, 12, 31));
        QCOMPARE(Ids(), QStringList{"2"});
    }

    // Sales of one day share its text; a date that cannot be read shows as stored, also right
    // after a day that could.
    void datesOfWholeList()
    {
        // Id 9 shares the day of id 1, earlier in that day. Id 10 has a date that cannot be read.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, saleDate, price, description) "
            "VALUES (9, 10, 1, 0, 1, '2025-12-31 08:00:00', 100, ''), (10, 10, 1, 0, 1, 'boh', 100, '')"));
        Open();
        Search(QDate(2025, 3, 1), 4);
        // Sales sort by date and time, so id 9 (08:00) comes before id 1, and the unreadable date
        // goes last.
        QCOMPARE(Ids(), (QStringList{"8", "7", "3", "4", "9", "1", "2", "10"}));
        QStringList dates;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            dates << List()->topLevelItem(i)->text(2);
        QCOMPARE(dates, (QStringList{"01/01/2024", "15/06/2025", "29/12/2025", "30/12/2025", "31/12/2025", "31/12/2025",
                                     "01/01/2026", "boh"}));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QStringList>("ids");
        const QString none;
        // Choosing the first entry of each box gives the same six ids as choosing nothing.
        QTest::newRow("first entries filter nothing") << "Tutti" << "Tutte" << "Tutte" << "Tutti"
                                                      << QStringList{"8", "7", "3", "4", "1", "2"};
        QTest::newRow("product") << "Gestionale" << none << none << none << QStringList{"8", "7", "3", "4", "1", "2"};
        // "2-" matches ids 3 and 4, whose version cell shows "2".
        QTest::newRow("product and version") << "Gestionale" << "2-" << none << none << QStringList{"3", "4"};
        QTest::newRow("product without versions") << "Vuoto" << none << none << none << QStringList();
        QTest::newRow("sale type") << none << none << "Online" << none << QStringList{"2"};
        QTest::newRow("reseller") << none << none << none << "beta" << QStringList{"3"};
        // Id 2 is Online, so "Diretta" drops it from the ids of version "1-0".
        QTest::newRow("all four") << "Gestionale" << "1-0" << "Diretta" << "Tutti" << QStringList{"8", "7", "1"};
    }
    void filters()
    {
        QFETCH(QString, product);
        QFETCH(QString, version);
        QFETCH(QString, type);
        QFETCH(QString, seller);
        QFETCH(QStringList, ids);
        Open();
        Choose("cboProduct", product);
        Choose("cboProductVersion", version);
        Choose("cboSaleType", type);
        Choose("cboSeller", seller);
        // Period 4, so the date does not narrow the list.
        Search(QDate(2025, 1, 1), 4);
        QCOMPARE(Ids(), ids);
    }

    void versionListFollowsTheProduct()
    {
        Open();
        Choose("cboProduct", QStringLiteral("Gestionale"));
        QComboBox *versions = Control<QComboBox>("cboProductVersion");
        // "Tutte" plus the two versions of the product; the third entry, "2-", holds version id
        // 11.
        QCOMPARE(versions->count(), 3);
        QCOMPARE(versions->itemText(2), QStringLiteral("2-"));
        QCOMPARE(versions->itemData(2).toLongLong(), qint64(11));
        Choose("cboProduct", QStringLiteral("Vuoto"));
        // A product without versions leaves only "Tutte".
        QCOMPARE(versions->count(), 1);
        QCOMPARE(versions->itemText(0), QStringLiteral("Tutte"));
    }

    void deleteSelectedSales_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("left");
        const QString question = QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? ");
        // Rows 0 and 2 of 8, 7, 3, 4, 1, 2 are ids 8 and 3.
        QTest::newRow("two rows, yes") << QList<int>{0, 2} << int(vbYes) << QStringList{question}
                                       << QStringList{"7", "4", "1", "2"};
        QTest::newRow("two rows, no") << QList<int>{0, 2} << int(vbNo) << QStringList{question}
                                      << QStringList{"8", "7", "3", "4", "1", "2"};
        // With nothing selected, a Yes leads to two more boxes: the error and the failure notice.
        QTest::newRow("nothing selected") << QList<int>{} << int(vbYes)
                                          << QStringList{question, "Error in DeleteSelectedItems: Nessun elemento selezionato.",
                                                         "Impossibile eliminare gli elementi selezionati!"}
                                          << QStringList{"8", "7", "3", "4", "1", "2"};
    }
    void deleteSelectedSales()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, left);
        Open();
        Search(QDate(2025, 1, 1), 4);
        List()->clearSelection();
        for (int row : rows)
            List()->topLevelItem(row)->setSelected(true);
        m_fx->boxes.answer(answer);
        // The two extra OK answers are queued only when those error boxes follow.
        if (texts.size() > 1) {
            m_fx->boxes.answer(vbOK);
            m_fx->boxes.answer(vbOK);
        }
        m_fx->click("barSale", "miSaleDelete");
        QCOMPARE(m_fx->boxes.texts(), texts);
        QCOMPARE(m_fx->boxes.boxes().first().title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(Ids(), left);
        // The rows the list cannot show stay in the archive with the others.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_sale")), qint64(left.size() + 2));
    }

    void mouseReleaseSetsThePopUpTools_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<bool>("selectedAfter");
        QTest::addColumn<bool>("popsUp");
        QTest::newRow("left on a row") << 0 << int(Qt::LeftButton) << QList<bool>{true, true, true} << true << false;
        QTest::newRow("right on a row") << 0 << int(Qt::RightButton) << QList<bool>{true, true, true} << true << true;
        QTest::newRow("left on empty space") << -1 << int(Qt::LeftButton) << QList<bool>{false, false, false} << false << false;
        // A right click on empty space enables only "miSaleNew" and still shows the pop-up.
        QTest::newRow("right on empty space") << -1 << int(Qt::RightButton) << QList<bool>{true, false, false} << false << true;
    }
    void mouseReleaseSetsThePopUpTools()
    {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(QList<bool>, enabled);
        QFETCH(bool, selectedAfter);
        QFETCH(bool, popsUp);
        Open();
        Search(QDate(2025, 1, 1), 4);
        const char *tools[] = {"miSaleNew", "miSaleModify", "miSaleDelete"};
        for (const char *tool : tools)
            m_fx->tool("mnuSales", tool)->setEnabled(false);
        List()->setCurrentItem(List()->topLevelItem(0));
        // Row -1 stands for empty space below the rows, as the data row names say.
        QTest::mouseClick(List()->viewport(), Qt::MouseButton(button), Qt::NoModifier, RowPoint(row));
        QList<bool> now;
        for (const char *tool : tools)
            now << m_fx->tool("mnuSales", tool)->isEnabled();
        QCOMPARE(now, enabled);
        QCOMPARE(List()->topLevelItem(0)->isSelected(), selectedAfter);
        QCOMPARE(QApplication::activePopupWidget() != nullptr, popsUp);
    }

    void doubleClickAndKeysOpenTheCard()
    {
        Open();
        Search(QDate(2025, 1, 1), 4);
        // Set beforehand, so the check shows that a double click on empty space opens the card in
        // new mode.
        gobjSale->EditingMode = true;
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(-1));
        QVERIFY(Forms::isLoaded(QStringLiteral("frmSale")));
        QVERIFY(!gobjSale->EditingMode);
        // A double click on a row closes the open card and opens that sale.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1));
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1));
        QVERIFY(gobjSale->EditingMode);
        QCOMPARE(gobjSale->EditingID, qint64(7));
        // Enter on the current row opens it too.
        List()->setCurrentItem(List()->topLevelItem(2));
        QTest::keyClick(List(), Qt::Key_Return);
        // Row 2 of the full list is id 3.
        QCOMPARE(gobjSale->EditingID, qint64(3));
        QVERIFY(Forms::isLoaded(QStringLiteral("frmSale")));
        // Delete asks its question.
        m_fx->boxes.answer(vbNo);
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? ")});
    }

    void enterOnAnEmptyListDoesNothing()
    {
        Open();
        // 01/01/2025 has no sales, so the list is empty.
        Search(QDate(2025, 1, 1), 0);
        QCOMPARE(List()->topLevelItemCount(), 0);
        // A marker value that must survive: neither Enter nor Modify opens a card or shows a box.
        gobjSale->EditingID = 42;
        QTest::keyClick(List(), Qt::Key_Return);
        m_fx->click("mnuSales", "miSaleModify");
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmSale")));
        QCOMPARE(gobjSale->EditingID, qint64(42));
        QVERIFY(m_fx->boxes.boxes().isEmpty());
    }

    void newSaleClosesAnOpenCardFirst()
    {
        Open();
        Search(QDate(2025, 1, 1), 4);
        List()->setCurrentItem(List()->topLevelItem(0));
        m_fx->click("mnuSales", "miSaleModify");
        QPointer<Form> card = Forms::find(QStringLiteral("frmSale"));
        QVERIFY(card);
        m_fx->click("barSale", "miSaleNew");
        // Runs the pending deleteLater calls so the QPointer to the old card clears. A new card is
        // then loaded in new mode.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!card);
        QVERIFY(Forms::isLoaded(QStringLiteral("frmSale")));
        QVERIFY(!gobjSale->EditingMode);
    }

    void resizeRebuildsColumnsAndKeepsRows()
    {
        Open();
        Search(QDate(2025, 1, 1), 4);
        QTreeWidget *list = List();
        QTreeWidgetItem *first = list->topLevelItem(0);
        const int before = list->viewport()->width();
        m_fx->main->resize(m_fx->main->width() - 300, m_fx->main->height());
        // Waits until the resize reaches the list's viewport.
        QTRY_VERIFY(list->viewport()->width() != before);
        const int width = list->viewport()->width();
        // The shares add up to 95 percent and are cut by integer division; for example, a width of
        // 800 gives 280, 80, 80, 160, 80, 80.
        const int shares[] = {35, 10, 10, 20, 10, 10};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(list->columnWidth(c), width * shares[c] / 100);
        // The same item pointer: the rows are kept, not rebuilt.
        QCOMPARE(list->topLevelItem(0), first);
        QCOMPARE(list->topLevelItemCount(), 6);
    }

    void sortsByTheColumnsTag()
    {
        Open();
        Search(QDate(2025, 1, 1), 4);
        // "Prezzo" by number (the first click descending), not as text.
        List()->header()->sectionClicked(5);
        QStringList prices;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            // Id 3 has no price, so its empty cell is skipped.
            if (!List()->topLevelItem(i)->text(5).isEmpty())
                prices << List()->topLevelItem(i)->text(5);
        }
        // Sorted by number: 100 > 12,5 > 10 > 2 > 0,5. As text, "2,00" would come before "12,50".
        QCOMPARE(prices, (QStringList{"100,00", "12,50", "10,00", "2,00", ",50"}));
    }
};

QV_TEST(TestfrmSaleS)
#include "tst_frmSaleS.moc"
