// The sale card opened from the sales window: a stored sale shows in the window's list at once,
// and a modified one keeps its row.
#include "SaleListFixture.h"
#include "QvTest.h"
#include "sales/frmSale.h"
#include "tasks/TaskDatePicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using namespace SaleListTest;

namespace {

// A missing card or control stops the run with qFatal, so every caller gets a non-null pointer.
template <class W>
W *CardControl(const char *name)
{
    Form *card = Forms::find(QStringLiteral("frmSale"));
    W *found = card ? card->findChild<W *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("frmSale.%s missing", name);
    return found;
}

// activated is emitted by hand because setCurrentIndex does not emit it, so the card reacts as it
// would to a user's choice.
void CardChoose(const char *list, const QString &text)
{
    QComboBox *box = CardControl<QComboBox>(list);
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

} // namespace

class TestSaleCardFromSalesWindow : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // The sales window is opened from the outlook bar's "Vendite" entry; qobject_cast gives null
    // if the form found is not a frmSaleS.
    frmSaleS *Open()
    {
        m_fx->click("barOutlook", "Vendite");
        return qobject_cast<frmSaleS *>(Forms::find(QStringLiteral("frmSaleS")));
    }

private slots:
    void init()
    {
        // The Italian locale is set before the fixture is built so that prices read as "2,5";
        // cleanup sets it back to C so that later tests are not affected.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        m_fx.emplace();
        m_fx->main->resize(1280, 800);
        m_fx->main->show();
        SaleListTest::FillArchive();
    }

    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QLocale::setDefault(QLocale::c());
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void storedSaleShowsInTheList()
    {
        frmSaleS *window = Open();
        Search(QDate(2025, 3, 1), 4);
        const int before = List()->topLevelItemCount();
        window->NewSale();
        CardChoose("cboProduct", QStringLiteral("Gestionale"));
        CardChoose("cboProductVersion", QStringLiteral("1-0"));
        CardChoose("cboSaleType", QStringLiteral("Online"));
        CardControl<TaskDatePicker>("dtpSaleDate")->setValue(QDateTime(QDate(2023, 2, 1), QTime(10, 0)));
        CardControl<QLineEdit>("txtLastName")->setText(QStringLiteral("Bianchi"));
        CardControl<QPushButton>("cmdContactSearch")->click();
        QTreeView *results = CardControl<QTreeView>("lvwContact");
        results->setCurrentIndex(results->model()->index(0, 0));
        Q_EMIT results->clicked(results->model()->index(0, 0));
        CardControl<QLineEdit>("txtPrice")->setText(QStringLiteral("2,5"));
        m_fx->boxes.answer(vbYes);
        CardControl<QPushButton>("cmdOK")->click();
        // After OK the card is either unloaded already or on its way out.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmSale")) || Forms::find(QStringLiteral("frmSale"))->isUnloading());
        QCOMPARE(List()->topLevelItemCount(), before + 1);
        // The amount total includes the new 2,5, so the listed sales summed to 125 before it.
        QVERIFY(Control<QLabel>("lblVendite")->text().endsWith(QStringLiteral("Ammontare: 127,5")));

        // Modify the row just listed: the card opens on it and OK keeps it as it was.
        List()->setCurrentItem(List()->topLevelItem(0));
        // The row text is taken before editing, so the check below shows that a save without
        // changes leaves the listed row exactly as it was.
        const QString row = RowText(0);
        window->ModifySale();
        m_fx->boxes.answer(vbYes);
        CardControl<QPushButton>("cmdOK")->click();
        // The row count is unchanged, so the edit updated the row instead of adding another one.
        QCOMPARE(List()->topLevelItemCount(), before + 1);
        QCOMPARE(RowText(0), row);
    }
};

QV_TEST(TestSaleCardFromSalesWindow)
#include "tst_SaleCardFromSalesWindow.moc"
