/*
 * Implements the version window that LookupRecordCard drives for one version of the product on the
 * product card. The product card is found by form name through ProductCard. AddRecord refuses
 * while that card's lngProductID is 0, inserts use the id, and RefreshOpener refills the card's
 * version list. The release date starts empty, and ValidateProductVersion refuses an empty date,
 * which is why the add and update statements dereference the picker's value without a check.
 */
#include "sales/frmProductVersion.h"

#include "common/DateText.h"
#include "common/modCommon.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "sales/frmProductEdit.h"
#include "tasks/TaskDatePicker.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// AddRecord and RefreshOpener test this for null; AddProductVersion uses it directly, after
// AddRecord has done its check.
frmProductEdit *ProductCard()
{
    return static_cast<frmProductEdit *>(Forms::find(QStringLiteral("frmProductEdit")));
}

} // namespace

frmProductVersion::frmProductVersion()
    : LookupRecordCard({QStringLiteral("frmProductVersion"), QStringLiteral("Versione prodotto - nuovo"),
                        QStringLiteral("Versione prodotto - modifica"), QString(), false},
                       lngProductVersionID)
{
    setWindowTitle(QStringLiteral("Versione prodotto"));
    txtMajorNumber = new QLineEdit(this);
    txtMajorNumber->setObjectName(QStringLiteral("txtMajorNumber"));
    txtMinorNumber = new QLineEdit(this);
    txtMinorNumber->setObjectName(QStringLiteral("txtMinorNumber"));
    txtDetails = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDetails);
    txtDetails->setObjectName(QStringLiteral("txtDetails"));
    txtDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDetails->setTabChangesFocus(true);
    dtpDate = new TaskDatePicker(QStringLiteral("dtpDate"), this);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Principale"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Secondario"), this), 0, 1);
    grid->addWidget(txtMajorNumber, 1, 0);
    grid->addWidget(txtMinorNumber, 1, 1);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Dettagli"), this));
    layout->addWidget(txtDetails, 1);
    layout->addWidget(new QLabel(QStringLiteral("Data rilascio"), this));
    layout->addWidget(dtpDate);
    layout->addLayout(OkCloseRow());
    // FinishLoad can widen this fixed width but never narrow it.
    setFixedSize(TwipsToPixels(3870), TwipsToPixels(4065));
}

void frmProductVersion::PrepareLoad()
{
    // Today's date waits behind the cleared tick: ticking the box takes it unless another is picked.
    dtpDate->setValue(QDateTime::currentDateTime());
    dtpDate->setValue(std::nullopt);
}

// qMax keeps the wider of the two widths: a window 258 pixels wide with a caption needing 300 ends
// 300 wide, and a caption needing 200 leaves it at 258.
void frmProductVersion::FinishLoad()
{
    // Wide enough for the caption in the title bar, in the font in use.
    setFixedWidth(qMax(width(), CaptionWidth(this)));
}

bool frmProductVersion::LoadProductVersion(qint64 productVersionID)
{
    return Guarded(QStringLiteral("LoadProductVersion"), [this, productVersionID] {
        ArchiveConnection cn;
        ArchiveQuery q(cn,
                       QStringLiteral("SELECT majorNumber, minorNumber, details, versionDate FROM tab_productVersion "
                                      "WHERE productVersionID = ?"),
                       {productVersionID});
        // If no row matches, the fields stay as they were.
        if (!q.next())
            return;
        txtMajorNumber->setText(q.value(0).toString());
        txtMinorNumber->setText(q.value(1).toString());
        if (!q.isNull(2))
            SetLongPlainText(txtDetails, q.value(2).toString());
        if (!q.isNull(3)) {
            // A date that cannot be parsed leaves the picker as it was.
            if (const std::optional<QDateTime> date = DateText::FromValue(q.value(3)))
                dtpDate->setValue(date);
        }
    });
}

bool frmProductVersion::AddProductVersion(qint64 &productVersionID)
{
    return Guarded(QStringLiteral("AddProductVersion"), [this, &productVersionID] {
        ArchiveConnection cn;
        // The product id comes from the product card, which AddRecord has checked just before.
        productVersionID = ArchiveInsert(cn,
                                         QStringLiteral("INSERT INTO tab_productVersion (productID, majorNumber, minorNumber, "
                                                        "versionDate, details) VALUES (?, ?, ?, ?, ?)"),
                                         {ProductCard()->lngProductID, txtMajorNumber->text(), txtMinorNumber->text(),
                                          modCommon::FormatSqlDateTime(*dtpDate->value()), LongPlainText(txtDetails)});
    });
}

bool frmProductVersion::UpdateProductVersion(qint64 productVersionID)
{
    return Guarded(QStringLiteral("UpdateProductVersion"), [this, productVersionID] {
        ArchiveConnection cn;
        ArchiveExec(cn,
                    QStringLiteral("UPDATE tab_productVersion SET majorNumber = ?, minorNumber = ?, versionDate = ?, details = ? "
                                   "WHERE productVersionID = ?"),
                    {txtMajorNumber->text(), txtMinorNumber->text(), modCommon::FormatSqlDateTime(*dtpDate->value()),
                     LongPlainText(txtDetails), productVersionID});
    });
}

bool frmProductVersion::ValidateProductVersion()
{
    if (txtMajorNumber->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il numero primario è obbligatorio"), vbOKOnly, QString(), this);
        return false;
    }
    if (txtMinorNumber->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Il numero secondario è obbligatorio"), vbOKOnly, QString(), this);
        return false;
    }
    // An empty picker, with the tick cleared, is refused here, and that is the check the
    // dereferences in the add and update statements need.
    if (!dtpDate->value()) {
        MsgBox(QStringLiteral("Indicare uan data valida per la versione!"), vbOKOnly | vbExclamation, QString(), this);
        return false;
    }
    return true;
}

bool frmProductVersion::AddRecord(qint64 &id)
{
    const frmProductEdit *card = ProductCard();
    // With no product card, or a product not yet saved (id 0), there is no productID for the
    // insert, so the window warns, unloads and returns false.
    if (!card || card->lngProductID == 0) {
        MsgBox(QStringLiteral("Attenzione: prima di aggiungere versioni devi salvare il prodotto!"), vbOKOnly | vbExclamation,
               QString(), this);
        Unload();
        return false;
    }
    // A failed save keeps the window open with what was typed, so it can be tried again.
    return AddProductVersion(id);
}

void frmProductVersion::RefreshOpener()
{
    // If the product card is gone, there is no list to refresh.
    if (frmProductEdit *card = ProductCard())
        card->LoadVersions();
}
