// "Filtro contatti": the window in which the user composes the criteria of the one contact
// filter. It opens showing the criteria last applied, "Filtra" (and Enter in the name, place,
// note, e-mail and code boxes) stores the criteria and applies the condition built from them,
// "Azzera" clears every criterion and applies the empty filter, "Chiudi", Esc and the close box
// leave without storing anything.
#pragma once
#include "contacts/store/FilterCriteria.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QTreeWidget;
class TaskFolderTree;
class cViewFilter;

class frmFilter : public Form
{
    Q_OBJECT

public:
    frmFilter();

    // The ids of a product's versions, oldest first, as " 4, 9, 12"; empty when the product
    // has none, and for an id of 0 or less without asking the archive.
    static QString GetVersionsIDbyProduct(qint64 productId);
    // The stored names of the five extra fields ("a|b|||e|"); empty when there are none.
    static QString ReadExtraFields();

    // The condition being built by the last run of the filter command.
    QString strSQLSelectFilter;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *event) override;

private:
    // A text box with the "NO" box that turns its criterion into an exclusion.
    struct TextCriterion {
        QLineEdit *text = nullptr;
        QCheckBox *no = nullptr;
    };
    struct SaleRow {
        QCheckBox *chkSale = nullptr;
        QComboBox *cboProduct = nullptr;
        QComboBox *cboProductVersion = nullptr;
        QCheckBox *chkSaleNot = nullptr;
    };

    // Layout.
    QWidget *buildTop();
    QWidget *buildGeneral();
    QWidget *buildInterests();
    QWidget *buildTasks();
    QWidget *buildLastModified();
    QWidget *buildExtraFields();
    QWidget *buildSales();
    QWidget *buildBottom();
    QCheckBox *newNoBox(const QString &name, QWidget *parent);
    TextCriterion newTextCriterion(const QString &textName, const QString &noName, QWidget *parent);
    void WireEnablingRules();

    // Lookup lists.
    void LoadComboContactSource();
    void LoadComboProfession();
    void LoadComboProduct(int row);
    void LoadComboVersion(int row);
    void ViewRegions();
    void LoadProducts();
    void cmdAddRegion_Click();

    // The filter whose criteria the window shows and stores.
    static cViewFilter &ViewFilter();
    // The controls' state in the criteria's terms.
    FilterCriteria CollectCriteria() const;

    // Criteria.
    void LoadFilterValues();
    void LoadExtraFieldLabels();
    void cboProduct_Click(int row);
    void chkSale_Click(int row);
    void chkDateFrom_Click();
    void chkDateTo_Click();
    void chkCustomer_Click();
    void optCustomerYes_Click();
    void optCustomerNo_Click();
    void cmdClose_Click();
    void cmdOK_Click();
    void cmdReset_Click();
    void cmdHelp_Click();
    void picHelpProvince_Click();

    QTabWidget *SSTab1 = nullptr;
    QComboBox *cboContactSource = nullptr;
    QCheckBox *chkContactSourceNot = nullptr;
    QLineEdit *txtCodeFrom = nullptr;
    QLineEdit *txtCodeTo = nullptr;
    QComboBox *cboProfession = nullptr;
    QCheckBox *chkProfessionNot = nullptr;
    TextCriterion company, lastName, firstName, zipCode, city, province, note;
    QToolButton *picHelpProvince = nullptr;
    QCheckBox *chkEmail = nullptr;
    QLineEdit *txtEmailAddress = nullptr;
    QCheckBox *chkEmailFilterPosition = nullptr;
    QCheckBox *chkPhone = nullptr;
    QCheckBox *chkCustomer = nullptr;
    QRadioButton *optCustomerYes = nullptr;
    QRadioButton *optCustomerNo = nullptr;
    QCheckBox *chkPrivacy = nullptr;
    QTreeWidget *lvwRegion = nullptr;
    QPushButton *cmdAddRegion = nullptr;
    QTreeWidget *lvwProducts = nullptr;
    QTreeWidget *tvwTask = nullptr;
    QTreeWidget *lvwTask = nullptr;
    TaskFolderTree *m_taskTree = nullptr;
    std::array<QRadioButton *, 3> optTasks{};
    QCheckBox *chkDateFrom = nullptr;
    QDateEdit *dtpDateFrom = nullptr;
    QTimeEdit *dtpTimeFrom = nullptr;
    QCheckBox *chkDateTo = nullptr;
    QDateEdit *dtpDateTo = nullptr;
    QTimeEdit *dtpTimeTo = nullptr;
    std::array<QLabel *, 5> lblExtra{};
    std::array<TextCriterion, 5> extra{};
    std::array<SaleRow, 5> sale{};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdClose = nullptr;
    QToolButton *cmdHelp = nullptr;
    bool m_placed = false;
    // The products (id, name) read once at load for the product list and the five sale rows: a
    // product name of megabytes read and sorted six times held the window up for seconds.
    std::optional<QList<std::pair<qint64, QString>>> m_productsAtLoad;
};
