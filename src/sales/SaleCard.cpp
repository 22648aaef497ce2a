/*
 * Base of the sale cards. The constructor builds the shared controls and two grids that are not
 * placed in any layout here; the derived card gets them through listsGrid and dateGrid. OpenRecord
 * copies the mode and id from gobjSale and fills the product, sale-type and seller lists.
 * ShowFormValues then selects the stored values. On OK, ValidateLists, ReadPrice and StoreSale
 * move the controls into m_sale and store it. The version list depends on the chosen product and
 * is reloaded whenever the user picks one.
 */
#include "sales/SaleCard.h"

#include "common/DateText.h"
#include "common/Money.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "sales/SaleLookups.h"
#include "tasks/TaskDatePicker.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QComboBox *List(const QString &name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    // Not editable, so the list holds only the items loaded into it, and an index below 0 means
    // nothing is chosen.
    list->setEditable(false);
    return list;
}

void Warn(const QString &text, QWidget *owner)
{
    MsgBox(text, vbOKOnly | vbExclamation, QString(), owner);
}

} // namespace

SaleCard::SaleCard(const QString &name)
    : Form(name)
{
    // A dialog frame showing only the title and its close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cboProduct = List(QStringLiteral("cboProduct"), this);
    cboProductVersion = List(QStringLiteral("cboProductVersion"), this);
    cboSaleType = List(QStringLiteral("cboSaleType"), this);
    cboSeller = List(QStringLiteral("cboSeller"), this);
    dtpSaleDate = new TaskDatePicker(QStringLiteral("dtpSaleDate"), this);
    dtpSaleDate->editor()->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    txtPrice = new QLineEdit(this);
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    txtDescription = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Annulla"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setCancelButton(cmdClose);

    m_lists = new QGridLayout;
    m_lists->addWidget(new QLabel(QStringLiteral("Prodotto:"), this), 0, 0);
    m_lists->addWidget(cboProduct, 0, 1);
    m_lists->addWidget(new QLabel(QStringLiteral("Versione:"), this), 0, 2);
    m_lists->addWidget(cboProductVersion, 0, 3);
    m_lists->addWidget(new QLabel(QStringLiteral("Tipologia:"), this), 1, 0);
    m_lists->addWidget(cboSaleType, 1, 1);
    m_lists->addWidget(new QLabel(QStringLiteral("Rivenditore:"), this), 2, 0);
    m_lists->addWidget(cboSeller, 2, 1);
    // Spare width goes to the product list at three parts for each part given to the version list.
    m_lists->setColumnStretch(1, 3);
    m_lists->setColumnStretch(3, 1);
    m_date = new QGridLayout;
    m_date->addWidget(new QLabel(QStringLiteral("Data vendita"), this), 0, 0);
    m_date->addWidget(dtpSaleDate, 0, 1);
    m_date->addWidget(new QLabel(QStringLiteral("Prezzo:"), this), 0, 2);
    m_date->addWidget(txtPrice, 0, 3);

    // activated fires only on the user's choice, not when code sets the index, which is why
    // ShowFormValues reloads the versions itself.
    connect(cboProduct, &QComboBox::activated, this, [this] { LoadComboVersion(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void SaleCard::OpenRecord()
{
    // Today's date waits behind the cleared tick.
    dtpSaleDate->setValue(QDateTime::currentDateTime());
    dtpSaleDate->setValue(std::nullopt);
    m_sale.EditingMode = gobjSale->EditingMode;
    m_sale.EditingID = gobjSale->EditingID;
    LoadComboProduct();
    LoadComboSaleType();
    LoadComboSeller();
}

void SaleCard::LoadComboProduct()
{
    cboProduct->clear();
    SaleLookups::AddProducts(cboProduct, QStringLiteral("LoadComboProduct"));
}

void SaleCard::LoadComboSaleType()
{
    cboSaleType->clear();
    SaleLookups::AddSaleTypes(cboSaleType, QStringLiteral("LoadComboSaleType"));
}

void SaleCard::LoadComboSeller()
{
    cboSeller->clear();
    // The first item carries id 0, the same id ValidateLists stores when no seller is chosen, so a
    // stored 0 selects it again.
    cboSeller->addItem(QStringLiteral("Non specificato"), qint64(0));
    SaleLookups::AddSellers(cboSeller, QStringLiteral("LoadComboSeller"));
}

void SaleCard::LoadComboVersion()
{
    cboProductVersion->clear();
    // With no product chosen, the version list stays empty.
    if (cboProduct->currentIndex() < 0)
        return;
    const qint64 product = cboProduct->currentData().toLongLong();
    Guarded(QStringLiteral("LoadComboVersion"), [this, product] {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT productVersionID, majorNumber, minorNumber FROM tab_productVersion "
                                      "WHERE productID = ?")
                           + versionOrder(),
                       {product});
        // A missing part contributes nothing: a version without a minor number reads "2-".
        while (q.next())
            cboProductVersion->addItem(ShownStart(q.value(1).toString() + QLatin1Char('-') + q.value(2).toString()), q.value(0).toLongLong());
    });
    // Versions are loaded with none selected, so the user or ShowFormValues must choose one before
    // ValidateLists passes.
    cboProductVersion->setCurrentIndex(-1);
}

void SaleCard::SelectData(QComboBox *list, qint64 data)
{
    // Compares each item's data as a number; the first match is chosen, and no match leaves the
    // list with nothing selected.
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i).toLongLong() == data) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

void SaleCard::ShowFormValues()
{
    Guarded(QStringLiteral("ShowFormValues"), [this] {
        // The product is selected first, then its versions are loaded, and only then can the
        // stored version be found among them.
        SelectData(cboProduct, m_sale.ProductID());
        LoadComboVersion();
        SelectData(cboProductVersion, m_sale.ProductVersionID);
        SelectData(cboSaleType, m_sale.SaleTypeID);
        SelectData(cboSeller, m_sale.SellerID);
        ShowOwnValues();
        // A stored sale without a date opens unticked, so that OK asks for one.
        dtpSaleDate->setValue(DateText::FromValue(m_sale.SaleDate));
        SetLongPlainText(txtDescription, m_sale.Description);
    });
}

bool SaleCard::ValidateLists()
{
    if (cboProduct->currentIndex() < 0) {
        Warn(QStringLiteral("Seleziona il prodotto oggetto della vendita!"), this);
        return false;
    }
    if (cboProductVersion->currentIndex() < 0) {
        Warn(QStringLiteral("Seleziona una versione per il prodotto!"), this);
        return false;
    }
    // Each value is written into m_sale as its check passes, so a later failure leaves the earlier
    // ones already in the record.
    m_sale.ProductVersionID = cboProductVersion->currentData().toLongLong();
    if (cboSaleType->currentIndex() < 0) {
        Warn(QStringLiteral("Seleziona una tipologia per la vendita!"), this);
        return false;
    }
    m_sale.SaleTypeID = cboSaleType->currentData().toLongLong();
    // No seller chosen counts as 0, the id of "Non specificato".
    m_sale.SellerID = cboSeller->currentIndex() < 0 ? 0 : cboSeller->currentData().toLongLong();
    const std::optional<QDateTime> date = dtpSaleDate->value();
    if (!date) {
        Warn(QStringLiteral("Indicare uan data valida per l'operazione!"), this);
        return false;
    }
    // The date is stored in the record as SQL date-time text.
    m_sale.SaleDate = modCommon::FormatSqlDateTime(*date);
    return true;
}

void SaleCard::ReadPrice()
{
    m_sale.Price = Money::ReadRegional(txtPrice->text());
}

bool SaleCard::StoreSale()
{
    // True only when Update or Save returns 0.
    return (m_sale.EditingMode ? m_sale.Update() : m_sale.Save()) == 0;
}
