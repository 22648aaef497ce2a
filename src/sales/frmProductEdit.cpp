#include "sales/frmProductEdit.h"

#include "common/DateText.h"
#include "common/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListWidth.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "sales/SalesDialogs.h"
#include "sales/frmProduct.h"
#include "sales/frmProductVersion.h"
#include "shell/DialogPlacement.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

frmProduct *ProductList()
{
    return static_cast<frmProduct *>(Forms::find(QStringLiteral("frmProduct")));
}


} // namespace

frmProductEdit::frmProductEdit()
    : Form(QStringLiteral("frmProductEdit"))
{
    setWindowTitle(QStringLiteral("Prodotti"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    lvwItem = new QTreeWidget(this);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->header()->setSectionsClickable(false);
    cmdNewVersion = SalesDialogs::PictureButton(QStringLiteral("cmdNewVersion"), QStringLiteral("Nuova"), this, QStyle::SP_FileIcon);
    cmdModifyVersion = SalesDialogs::PictureButton(QStringLiteral("cmdModifyVersion"), QStringLiteral("Modifica"), this, QStyle::SP_FileDialogDetailedView);
    cmdDeleteVersion = SalesDialogs::PictureButton(QStringLiteral("cmdDeleteVersion"), QStringLiteral("Elimina"), this, QStyle::SP_TrashIcon);
    cmdOK = SalesDialogs::PictureButton(QStringLiteral("cmdOK"), QStringLiteral("Conferma"), this);
    cmdClose = SalesDialogs::PictureButton(QStringLiteral("cmdClose"), QStringLiteral("Chiudi"), this);
    setCancelButton(cmdClose);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 1, 0, Qt::AlignTop);
    grid->addWidget(txtDescription, 1, 1);
    layout->addLayout(grid);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    layout->addWidget(rule);
    layout->addWidget(new QLabel(QStringLiteral("Versioni"), this));
    auto *versions = new QHBoxLayout;
    versions->addWidget(lvwItem, 1);
    auto *versionButtons = new QVBoxLayout;
    for (QPushButton *button : {cmdNewVersion, cmdModifyVersion, cmdDeleteVersion})
        versionButtons->addWidget(button);
    versionButtons->addStretch(1);
    versions->addLayout(versionButtons);
    layout->addLayout(versions);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setFixedSize(TwipsToPixels(7000), TwipsToPixels(6300));
    // The list gets its width from the layout only when the card is shown.
    FollowListWidth(lvwItem, [this] { MakeLvwColumns(); });

    const auto changed = [this] { cmdOK->setEnabled(true); };
    connect(txtName, &QLineEdit::textChanged, this, changed);
    connect(txtDescription, &QPlainTextEdit::textChanged, this, changed);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdNewVersion, &QPushButton::clicked, this, [this] {
        Guarded(QStringLiteral("cmdNewVersion_Click"), [this] { ShowVersion(false); });
    });
    connect(cmdModifyVersion, &QPushButton::clicked, this, [this] {
        Guarded(QStringLiteral("cmdModifyVersion_Click"), [this] { ShowVersion(true); });
    });
    connect(cmdDeleteVersion, &QPushButton::clicked, this, [this] { cmdDeleteVersion_Click(); });
}

void frmProductEdit::Form_Load()
{
    if (frmProduct *list = ProductList())
        list->setEnabled(false);
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    DialogPlacement::CentreOn(this, nullptr);
    if (gobjViewFilter->EditingMode) {
        setWindowTitle(QStringLiteral("Prodotti - modifica"));
        frmProduct *list = ProductList();
        lngProductID = list ? ItemKeyId(list->selectedItem()) : 0;
        LoadProduct(lngProductID);
    } else {
        setWindowTitle(QStringLiteral("Prodotti - nuovo"));
        lngProductID = 0;
    }
    cmdOK->setEnabled(true);
    LoadVersions();
}

void frmProductEdit::Form_Unload()
{
    if (frmProduct *list = ProductList())
        list->setEnabled(true);
}

bool frmProductEdit::LoadProduct(qint64 id)
{
    return Guarded(QStringLiteral("LoadProduct"), [this, id] {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT name, description FROM tab_product WHERE productID = ?"), {id});
        if (q.next()) {
            txtName->setText(q.value(0).toString());
            if (!q.isNull(1))
                txtDescription->setPlainText(q.value(1).toString());
        }
    });
}

bool frmProductEdit::AddProduct(qint64 &id)
{
    return Guarded(QStringLiteral("AddProduct"), [this, &id] {
        ArchiveConnection cn;
        id = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_product (name, description) VALUES (?, ?)"),
                           {txtName->text(), txtDescription->toPlainText()});
    });
}

bool frmProductEdit::UpdateProduct(qint64 id)
{
    return Guarded(QStringLiteral("UpdateProduct"), [this, id] {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("UPDATE tab_product SET name = ?, description = ? WHERE productID = ?"),
                    {txtName->text(), txtDescription->toPlainText(), id});
    });
}

bool frmProductEdit::ValidateProduct()
{
    if (txtName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il nome è obbligatorio"), vbOKOnly, QString(), this);
        return false;
    }
    return true;
}

void frmProductEdit::cmdOK_Click()
{
    if (!ValidateProduct())
        return;
    const bool saved = lngProductID != 0 ? UpdateProduct(lngProductID) : AddProduct(lngProductID);
    if (!saved)
        return;
    if (frmProduct *list = ProductList())
        list->MakeLvwContents();
    setWindowTitle(QStringLiteral("Prodotti - modifica"));
    cmdOK->setEnabled(false);
}

void frmProductEdit::MakeLvwColumns()
{
    lvwItem->setColumnCount(2);
    lvwItem->setHeaderLabels({QStringLiteral("Versione"), QStringLiteral("Data")});
    const int width = lvwItem->viewport()->width();
    lvwItem->setColumnWidth(0, width * 30 / 100);
    lvwItem->setColumnWidth(1, width * 69 / 100);
}

void frmProductEdit::LoadVersions()
{
    MakeLvwColumns();
    lvwItem->clear();
    if (lngProductID <= 0)
        return;
    Guarded(QStringLiteral("LoadVersions"), [this] {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT productVersionID, majorNumber, minorNumber, versionDate FROM tab_productVersion "
                                      "WHERE productID = ? ORDER BY versionDate, productVersionID"),
                       {lngProductID});
        while (q.next()) {
            auto *item = new QTreeWidgetItem(lvwItem);
            SetItemKey(item, QString::number(q.value(0).toLongLong()) + QStringLiteral(" ID"));
            SetItemTag(item, 0, QStringLiteral("productVersion"));
            const QString major = q.isNull(1) ? QString() : q.value(1).toString() + QLatin1Char(' ');
            const QString minor = q.isNull(2) ? QString() : q.value(2).toString() + QLatin1Char(' ');
            item->setText(0, major + QStringLiteral(" - ") + minor);
            if (!q.isNull(3)) {
                const std::optional<QDateTime> date = DateText::FromValue(q.value(3));
                item->setText(1, date ? QLocale().toString(date->date(), DateText::ShortDateFormat()) : q.value(3).toString());
            }
        }
    });
    if (lvwItem->topLevelItemCount() > 0)
        lvwItem->setCurrentItem(lvwItem->topLevelItem(0));
}

QTreeWidgetItem *frmProductEdit::selectedVersion() const
{
    return lvwItem->currentItem();
}

void frmProductEdit::ShowVersion(bool editing)
{
    if (editing && !selectedVersion())
        return;
    gobjViewFilter->EditingMode = editing;
    Forms::get<frmProductVersion>()->ShowModal();
}

void frmProductEdit::cmdDeleteVersion_Click()
{
    QTreeWidgetItem *item = selectedVersion();
    if (!item)
        return;
    if (!SalesDialogs::AskDelete(item->text(0), this))
        return;
    if (DeleteProductVersion(ItemKeyId(item)))
        LoadVersions();
    else
        SalesDialogs::CannotDelete(this);
}

bool frmProductEdit::DeleteProductVersion(qint64 id)
{
    return Guarded(QStringLiteral("DeleteProductVersion"), [id] {
        ArchiveConnection cn;
        // Only the version goes; its sales stay in the archive.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_productVersion WHERE productVersionID = ?"), {id});
    });
}
