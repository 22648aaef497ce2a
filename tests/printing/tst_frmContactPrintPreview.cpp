// The print preview: its caption before and after it first becomes active, paging at both
// ends, a page setup changed through "Impostazioni" (and not after "Annulla"), the print dialog's
// choices kept from its "Chiudi", printing from the preview, and the minimised window.
#include "PreviewFixture.h"
#include "QvTest.h"

#include "platform/ui/PagePreview.h"
#include "printing/frmContactPrint.h"
#include "printing/frmContactPrintPreview.h"
#include "printing/frmContactPrintSetup.h"
#include "settings/modQuorvantaSettings.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <optional>

using namespace PreviewTest;

class TestfrmContactPrintPreview : public QObject
{
    Q_OBJECT

    std::optional<PreviewFixture> m_fx;

    static frmContactPrintPreview *Preview() { return Forms::get<frmContactPrintPreview>(); }
    static void Tool(const char *key)
    {
        Preview()->findChild<QToolBar *>(QStringLiteral("tbPreview"))->findChild<QAction *>(QLatin1String(key))->trigger();
    }
    // The preview opened from the main window's command, once active.
    frmContactPrintPreview *Open()
    {
        m_fx->click("mnuContactList", "miContactPrintPreview");
        frmContactPrintPreview *preview = Preview();
        [&] { QVERIFY(QTest::qWaitForWindowActive(preview)); }();
        return preview;
    }
    // Three pages with the page setup held now.
    void ThreePages() { m_fx->addContacts(2 * RowsPerPage() + 1); }

private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void captionBeforeAndAfterActivation()
    {
        ThreePages();
        frmContactPrintPreview *preview = Preview();
        QCOMPARE(preview->windowTitle(), QStringLiteral("Contatti - Anteprima di stampa "));
        preview = Open();
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 1 di 3"));
        QVERIFY(preview->isMaximized());
        QVERIFY(!preview->isModal());
        QCOMPARE(preview->Preview()->paperSize(), QSizeF(210, 297));
    }

    void pagingStopsAtBothEnds()
    {
        ThreePages();
        frmContactPrintPreview *preview = Open();
        Tool("PageBack");
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 1 di 3"));
        Tool("PageNext");
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 2 di 3"));
        QCOMPARE(ContactListPrint::CurrentPage(), 2);
        Tool("PageNext");
        Tool("PageNext");
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 3 di 3"));
        QCOMPARE(preview->CurrentPage(), 3);
        Tool("PageBack");
        Tool("PageBack");
        Tool("PageBack");
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 1 di 3"));
        // Closed, "Pagina corrente" means page 1 again.
        Tool("PageNext");
        preview->close();
        QCOMPARE(ContactListPrint::CurrentPage(), 1);
    }

    // "Impostazioni" with OK shows the new page setup as soon as the dialog closes; with
    // "Annulla" nothing changes.
    void setupAppliedOnReturn_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Annulla") << false;
    }
    void setupAppliedOnReturn()
    {
        QFETCH(bool, ok);
        ThreePages();
        frmContactPrintPreview *preview = Open();
        Tool("PageNext");
        const QImage before = preview->Preview()->renderedPage();
        WhileModal([] { Tool("Setup"); }, [ok] {
            auto *setup = static_cast<frmContactPrintSetup *>(Forms::find(QStringLiteral("frmContactPrintSetup")));
            QVERIFY(setup && setup->isModal());
            setup->findChild<QRadioButton *>(QStringLiteral("porientation(1)"))->setChecked(true);
            setup->findChild<QLineEdit *>(QStringLiteral("txtMarginTop"))->setText(QStringLiteral("2.5"));
            setup->findChild<QPushButton *>(ok ? "cmdOK" : "cmdCancel")->click();
        });
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactPrintSetup")));
        const PagePreview *pages = preview->Preview();
        if (ok) {
            // Landscape with a deeper top margin holds fewer rows: more pages, on A4 lying.
            QCOMPARE(gstrPrintOrientation, QStringLiteral("1"));
            QCOMPARE(pages->paperSize(), QSizeF(297, 210));
            QVERIFY(pages->pageCount() > 3);
            QCOMPARE(ContactListPrint::Settings().marginTop, 2.5 * 566.93);
            QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 2 di %1").arg(pages->pageCount()));
        } else {
            QCOMPARE(gstrPrintOrientation, QStringLiteral("0"));
            QCOMPARE(pages->paperSize(), QSizeF(210, 297));
            QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 2 di 3"));
            QCOMPARE(preview->Preview()->renderedPage(), before);
        }
    }

    // The choices the print dialog hands over on "Chiudi" stay for a preview opened later:
    // two selected rows print on one page.
    void printDialogChoicesKept()
    {
        ThreePages();
        QTableView *grid = Forms::get<frmContactList>()->Grid();
        grid->selectRow(3);
        grid->selectionModel()->select(grid->model()->index(4, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        WhileModal([this] { m_fx->click("mnuContact", "miContactPrint"); }, [] {
            Form *dialog = Forms::find(QStringLiteral("frmContactPrint"));
            QVERIFY(dialog);
            dialog->findChild<QRadioButton *>(QStringLiteral("Option1(1)"))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        });
        frmContactPrintPreview *preview = Open();
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 1 di 1"));
        // The preview's activation changes only the page setup, not the range.
        QCOMPARE(ContactListPrint::Settings().range, SpreadPrintSettings::Range::CellBlock);
    }

    // "Stampa" of the print dialog opened from the preview prints the page shown for
    // "Pagina corrente" and closes both windows.
    void printFromThePreview()
    {
        ThreePages();
        const QString pdf = m_fx->printToPdf(QStringLiteral("corrente.pdf"));
        Open();
        Tool("PageNext");
        Tool("PageNext");
        WhileModal([] { Tool("Print"); }, [] {
            Form *dialog = Forms::find(QStringLiteral("frmContactPrint"));
            QVERIFY(dialog && dialog->isModal());
            dialog->findChild<QRadioButton *>(QStringLiteral("Option1(2)"))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
        });
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactPrint")));
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactPrintPreview")));
        const PdfPages printed(pdf);
        QCOMPARE(printed.pageCount(), 1);
        // Page 3 of a list newest first holds its last row alone: the oldest contact.
        const QStringList words = printed.texts(1);
        const int lastRow = 2 * RowsPerPage() + 1;
        QVERIFY2(words.contains(QString::number(lastRow)) && !words.contains(QString::number(lastRow - 1))
                     && words.count(QStringLiteral("Cognome")) == 2 && words.contains(QStringLiteral("1")),
                 qPrintable(words.join(u' ')));
        QCOMPARE(ContactListPrint::CurrentPage(), 1);
    }

    // Opened over the print dialog, the preview's "Stampa" opens nothing more.
    void printDoesNothingOverThePrintDialog()
    {
        ThreePages();
        Forms::get<frmContactPrint>();
        frmContactPrintPreview *preview = Open();
        Tool("Print");
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactPrintPreview")));
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 1 di 3"));
    }

    void minimisedLeavesNoRoom()
    {
        ThreePages();
        frmContactPrintPreview *preview = Open();
        const PagePreview *pages = preview->Preview();
        const QToolBar *bar = preview->findChild<QToolBar *>(QStringLiteral("tbPreview"));
        QCOMPARE(pages->y(), bar->height());
        QCOMPARE(pages->height(), preview->height() - bar->height());
        preview->showMinimized();
        QTRY_VERIFY(preview->isMinimized());
        QCOMPARE(pages->height(), 0);
        preview->showMaximized();
        QTRY_VERIFY(pages->height() > 0);
    }

    // An empty list prints its captions on one page.
    void emptyListHasOnePage()
    {
        frmContactPrintPreview *preview = Open();
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 1 di 1"));
        Tool("PageNext");
        Tool("PageBack");
        QCOMPARE(preview->windowTitle(), QStringLiteral("Pagina 1 di 1"));
    }
};

QV_TEST(TestfrmContactPrintPreview)
#include "tst_frmContactPrintPreview.moc"
