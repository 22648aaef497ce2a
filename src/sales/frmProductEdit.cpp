/*
 * Implements the product card that LookupRecordCard drives: load, validate, add and update each
 * run their own archive statement on tab_product. The card holds the product id in lngProductID,
 * and FinishLoad refills the version list from it. The version buttons open frmProductVersion
 * modally, or delete the selected row. frmProductVersion reads lngProductID when it inserts a
 * version and calls LoadVersions after each save, so this card must be open while the version
 * window is in use.
 */
#include "sales/frmProductEdit.h"

#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "contacts/ui/LookupDialogs.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/ListWidth.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"
#include "sales/frmProductVersion.h"
#include "shell/DialogPlacement.h"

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

frmProductEdit::frmProductEdit()
    : LookupRecordCard({QStringLiteral("frmProductEdit"), QStringLiteral("Prodotti - nuovo"),
                        QStringLiteral("Prodotti - modifica"), QStringLiteral("frmProduct"), true},
                       lngProductID)
{
    setWindowTitle(QStringLiteral("Prodotti"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtDescription = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    lvwItem = new QTreeWidget(this);
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    // Header clicks do nothing, so the rows keep the date order that LoadVersions queries.
    lvwItem->header()->setSectionsClickable(false);
    cmdNewVersion = LookupDialogs::PictureButton(QStringLiteral("cmdNewVersion"), QStringLiteral("Nuova"), this, QStyle::SP_FileIcon);
    cmdModifyVersion = LookupDialogs::PictureButton(QStringLiteral("cmdModifyVersion"), QStringLiteral("Modifica"), this,
                                                    QStyle::SP_FileDialogDetailedView);
    cmdDeleteVersion = LookupDialogs::PictureButton(QStringLiteral("cmdDeleteVersion"), QStringLiteral("Elimina"), this, QStyle::SP_TrashIcon);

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
    layout->addLayout(OkCloseRow());
    setFixedSize(TwipsToPixels(7000), TwipsToPixels(6300));
    // The list gets its width from the layout only when the card is shown.
    FollowListWidth(lvwItem, [this] { MakeLvwColumns(); });

    // Only edits to the name and the description enable OK, because versions are saved by their
    // own window.
    EnableOkOnEdit({txtName, txtDescription});
    connect(cmdNewVersion, &QPushButton::clicked, this, [this] {
        Guarded(QStringLiteral("cmdNewVersion_Click"), [this] { ShowVersion(false); });
    });
    connect(cmdModifyVersion, &QPushButton::clicked, this, [this] {
        Guarded(QStringLiteral("cmdModifyVersion_Click"), [this] { ShowVersion(true); });
    });
    // This handler is not wrapped in Guarded; DeleteProductVersion guards the statement itself,
    // and a failure shows the cannot-delete message.
    connect(cmdDeleteVersion, &QPushButton::clicked, this, [this] { cmdDeleteVersion_Click(); });
}

void frmProductEdit::PrepareLoad()
{
    DialogPlacement::CentreOn(this, Forms::find(QStringLiteral("frmProduct")));
}

bool frmProductEdit::LoadProduct(qint64 id)
{
    return Guarded(QStringLiteral("LoadProduct"), [this, id] {
        ArchiveConnection cn;
        // If no row matches, the fields keep what they held; a null description leaves the
        // description box untouched.
        ArchiveQuery q(cn, QStringLiteral("SELECT name, description FROM tab_product WHERE productID = ?"), {id});
        if (q.next()) {
            txtName->setText(q.value(0).toString());
            if (!q.isNull(1))
                SetLongPlainText(txtDescription, q.value(1).toString());
        }
    });
}

bool frmProductEdit::AddProduct(qint64 &id)
{
    return Guarded(QStringLiteral("AddProduct"), [this, &id] {
        ArchiveConnection cn;
        id = ArchiveInsert(cn, QStringLiteral("INSERT INTO tab_product (name, description) VALUES (?, ?)"),
                           {txtName->text(), LongPlainText(txtDescription)});
    });
}

bool frmProductEdit::UpdateProduct(qint64 id)
{
    return Guarded(QStringLiteral("UpdateProduct"), [this, id] {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("UPDATE tab_product SET name = ?, description = ? WHERE productID = ?"),
                    {txtName->text(), LongPlainText(txtDescription), id});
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

void frmProductEdit::MakeLvwColumns()
{
    lvwItem->setColumnCount(2);
    lvwItem->setHeaderLabels({QStringLiteral("Versione"), QStringLiteral("Data")});
    const int width = lvwItem->viewport()->width();
    // The widths are shares of the viewport: at 400 pixels the columns get 400*30/100 = 120 and
    // 400*69/100 = 276, which leaves 4 pixels unassigned.
    lvwItem->setColumnWidth(0, width * 30 / 100);
    lvwItem->setColumnWidth(1, width * 69 / 100);
}

void frmProductEdit::LoadVersions()
{
    MakeLvwColumns();
    lvwItem->clear();
    // A product that has not been saved yet (id 0 or less) has no versions to read, so the list
    // stays empty after the clear.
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
            // The key "<id> ID" is what ItemKeyId reads back in ShowVersion and in the delete.
            SetItemKey(item, QString::number(q.value(0).toLongLong()) + QStringLiteral(" ID"));
            SetItemTag(item, 0, QStringLiteral("productVersion"));
            // Each present number carries a trailing space, so major 2 and minor 1 read "2  - 1 ",
            // and a null major gives " - 1 ".
            const QString major = q.isNull(1) ? QString() : q.value(1).toString() + QLatin1Char(' ');
            const QString minor = q.isNull(2) ? QString() : q.value(2).toString() + QLatin1Char(' ');
            item->setText(0, major + QStringLiteral(" - ") + minor);
            if (!q.isNull(3)) {
                // A date that DateText::FromValue can parse is shown in the locale's short format;
                // otherwise the stored text is shown as it is.
                const std::optional<QDateTime> date = DateText::FromValue(q.value(3));
                item->setText(1, date ? QLocale().toString(date->date(), DateText::ShortDateFormat()) : q.value(3).toString());
            }
        }
    });
    // The first row is selected so that Modifica and Elimina have a target without a click.
    if (lvwItem->topLevelItemCount() > 0)
        lvwItem->setCurrentItem(lvwItem->topLevelItem(0));
}

QTreeWidgetItem *frmProductEdit::selectedVersion() const
{
    return lvwItem->currentItem();
}

void frmProductEdit::ShowVersion(bool editing)
{
    // Modifica with no selected row does nothing; Nuova opens the version window with id 0.
    if (editing && !selectedVersion())
        return;
    LookupRecordCard::OpenModal<frmProductVersion>(editing, editing ? ItemKeyId(selectedVersion()) : 0);
}

void frmProductEdit::cmdDeleteVersion_Click()
{
    QTreeWidgetItem *item = selectedVersion();
    if (!item)
        return;
    // The confirmation names the version by the text of its first column.
    if (!LookupDialogs::AskDelete(item->text(0), this))
        return;
    // The list is reloaded only after a successful delete.
    if (DeleteProductVersion(ItemKeyId(item)))
        LoadVersions();
    else
        LookupDialogs::CannotDelete(this);
}

bool frmProductEdit::DeleteProductVersion(qint64 id)
{
    return Guarded(QStringLiteral("DeleteProductVersion"), [id] {
        ArchiveConnection cn;
        // Only the version goes; its sales stay in the archive.
        ArchiveExec(cn, QStringLiteral("DELETE FROM tab_productVersion WHERE productVersionID = ?"), {id});
    });
}
