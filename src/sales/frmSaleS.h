// "Vendite": the sales section. Lists the sales of a period around the calendar's date (day,
// week, month, year, all) narrowed by product, version, sale type and reseller, with their count
// and amount; new and changed sales go through the sale card frmSale. The second tab holds the
// yearly statistics with their chart.
#pragma once
#include "platform/ui/Form.h"
#include "sales/SaleListQuery.h"

class ListViewEvents;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class SaleChart;

class frmSaleS : public Form
{
    Q_OBJECT

public:
    frmSaleS();

    bool isMdiChild() const override { return true; }

    void DeleteSale();
    void NewSale();
    void ModifySale();
    void MakeLvwContents();
    void Help();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildHeader();
    void BuildListPage();
    void BuildStatisticsPage();

    void RebuildSalesList();
    void MakeLvwColumns();
    void LoadComboProduct();
    void LoadComboVersion();
    void LoadComboSaleType();
    void LoadComboSeller();
    bool DeleteSelectedItems(const QString &ids);
    QString GetProductVersionsID(qint64 productId);
    // The filters as the four lists show them now.
    SaleFilter CurrentFilter(bool withProductVersions);

    void TabStrip1_Click();
    void cmdSearch_Click();
    void cboProduct_Click();
    void lvwItem_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item);
    void lvwItem_KeyDown(int key);
    void setPopUpTools(bool newOn, bool modifyOn, bool deleteOn);

    void cmdStatistics_Click();
    void Statistiche(int years);
    void cmdChartLine_Click();
    void cmdChart2D_Click();
    void cmdChart3D_Click();

    // Header.
    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    // Filters.
    QWidget *picTop = nullptr;
    QComboBox *cboProduct = nullptr;
    QComboBox *cboProductVersion = nullptr;
    QComboBox *cboSaleType = nullptr;
    QComboBox *cboSeller = nullptr;
    QWidget *hSplitter = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QWidget *picContainer1 = nullptr;
    QWidget *picContainer2 = nullptr;
    // List page.
    QCalendarWidget *mvwSales = nullptr;
    QComboBox *cboDate = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLabel *lblVendite = nullptr;
    QTreeWidget *lvwItem = nullptr;
    ListViewEvents *m_events = nullptr;
    // Statistics page.
    QLineEdit *txtYears = nullptr;
    QRadioButton *optTipologia1 = nullptr;
    QRadioButton *optTipologia2 = nullptr;
    QPushButton *cmdStatistics = nullptr;
    QPushButton *cmdChartLine = nullptr;
    QPushButton *cmdChart2D = nullptr;
    QPushButton *cmdChart3D = nullptr;
    SaleChart *MSChart1 = nullptr;
    QLabel *lblStatistiche = nullptr;
    QLabel *lblTotaleAnnuo = nullptr;
    QLabel *lblTotaleGenerale = nullptr;
    QPlainTextEdit *txtDetails = nullptr;

    int m_tabIndex = 0;
};
