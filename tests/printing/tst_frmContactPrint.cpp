// The print dialog driven as a user drives it: its defaults at every opening, the page boxes,
// what "Chiudi" hands to the list, and "Stampa" printing the contact list to a PDF file.
#include "PdfPages.h"
#include "PrintDialogFixture.h"
#include "QvTest.h"
#include "printing/ContactListPrint.h"
#include "settings/modQuorvantaSettings.h"

#include <QItemSelectionModel>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace PrintDialogTest;

// The metatype registration lets Range be used as a QTest data column.
Q_DECLARE_METATYPE(SpreadPrintSettings::Range)

class TestfrmContactPrint : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    // The PDF files are written in this temporary folder.
    QTemporaryDir m_out;

    QString pdf(const char *name) const { return m_out.filePath(QString::fromLatin1(name)); }

    // The list's rows first to last selected, as a user's Shift-click leaves them.
    void selectRows(int first, int last)
    {
        // The selection spans every column of rows first to last and replaces any earlier
        // selection.
        QTableView *grid = ContactListTest::Grid();
        const QAbstractItemModel *model = grid->model();
        grid->selectionModel()->select(QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
                                       QItemSelectionModel::ClearAndSelect);
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets a new main window with the shipped columns and the contacts filled in,
        // and the list is shown.
        m_fx.emplace();
        ContactListTest::UseShippedColumns();
        FillContacts();
        ContactListTest::List();
        // Landscape: the eight shipped columns fit across one page.
        gstrPrintOrientation = QStringLiteral("1");
    }

    void cleanup()
    {
        // Boxes or dialogs that no test asked for are checked before the fixture is destroyed.
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void defaultsAtEveryOpening()
    {
        // The defaults are: the first option chosen, both page boxes "1" and disabled, the first
        // five check boxes checked and the last two unchecked.
        const auto expectDefaults = [](frmContactPrint *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Stampa contatti"));
            QVERIFY(Option(form, 0)->isChecked());
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(PageBox(form, i)->text(), QStringLiteral("1"));
                QVERIFY(!PageBox(form, i)->isEnabled());
            }
            const QList<bool> checked{true, true, true, true, true, false, false};
            for (int i = 0; i < 7; ++i)
                QCOMPARE(Check(form, i)->isChecked(), checked.at(i));
        };
        // WhileOpen's result is false here because "Chiudi" closes the dialog. The call below
        // expects true, because nothing there closes it.
        QVERIFY(!WhileOpen(*m_fx, [&](frmContactPrint *form) {
            expectDefaults(form);
            // Option 3 enables both page boxes and moves the focus to the first; option 2 disables
            // them again.
            Choose(form, 3);
            QVERIFY(PageBox(form, 0)->isEnabled() && PageBox(form, 1)->isEnabled());
            QCOMPARE(form->focusWidget(), PageBox(form, 0));
            // These changes are made only to check that the next opening starts from the defaults
            // again.
            PageBox(form, 1)->setText(QStringLiteral("4"));
            Check(form, 0)->setChecked(false);
            Check(form, 6)->setChecked(true);
            Choose(form, 2);
            QVERIFY(!PageBox(form, 0)->isEnabled() && !PageBox(form, 1)->isEnabled());
            Click(form, "cmdClose");
        }));
        // The tool bar's "Stampa" opens the same dialog, from its defaults again.
        QVERIFY(WhileOpen(*m_fx, expectDefaults, "barStandard"));
    }

    // After each key in a page box a text that is no number becomes "1".
    void pageBoxesRefilled_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a number") << "12" << "12";
        QTest::newRow("emptied") << "" << "1";
        QTest::newRow("letters") << "ab" << "1";
        QTest::newRow("decimal") << "2.5" << "2.5";
    }

    void pageBoxesRefilled()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        WhileOpen(*m_fx, [&](frmContactPrint *form) {
            Choose(form, 3);
            QLineEdit *box = PageBox(form, 1);
            box->selectAll();
            // With the whole text selected, Backspace empties the box, which is refilled to "1" at
            // once.
            QTest::keyClick(box, Qt::Key_Backspace);
            if (typed.isEmpty())
                QCOMPARE(box->text(), QStringLiteral("1"));
            box->selectAll();
            // The keys go one at a time and the box is checked after each, so letters never
            // remain, while "2.5" passes through "2" and "2." and is kept.
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), shown);
        });
    }

    void pageBoxValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        // PageBoxValue rounds half to even (2.5 gives 2, 3.5 gives 4), accepts values above 16
        // bits and exponents, and returns 1 for a value beyond int or for text that is no number.
        QTest::newRow("whole") << "7" << 7;
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("beyond 16 bits") << "40000" << 40000;
        QTest::newRow("exponent") << "1e3" << 1000;
        QTest::newRow("beyond int") << "1e12" << 1;
        QTest::newRow("not a number") << "x" << 1;
    }

    void pageBoxValue()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QCOMPARE(frmContactPrint::PageBoxValue(text), page);
    }

    // "Chiudi" hands over the choices and the page setup; nothing is printed.
    void closeHandsTheChoicesOver_data()
    {
        // The option index chosen in the dialog and the range that Settings must then report.
        QTest::addColumn<int>("option");
        QTest::addColumn<SpreadPrintSettings::Range>("range");
        QTest::newRow("Tutte") << 0 << SpreadPrintSettings::Range::All;
        QTest::newRow("Celle selezionate") << 1 << SpreadPrintSettings::Range::CellBlock;
        QTest::newRow("Pagina corrente") << 2 << SpreadPrintSettings::Range::CurrentPage;
        QTest::newRow("Pagine") << 3 << SpreadPrintSettings::Range::Pages;
    }

    void closeHandsTheChoicesOver()
    {
        QFETCH(int, option);
        QFETCH(SpreadPrintSettings::Range, range);
        // In the checks below each margin is its number times 566.93: "1,5" gives 566.93, as only
        // the 1 counts, "2.5" gives 1417.325, "abc" gives 0 and "3" gives three times 566.93.
        gstrPrintOrientation = QStringLiteral("1");
        gstrPrintMarginTop = QStringLiteral("1,5");
        gstrPrintMarginBottom = QStringLiteral("2.5");
        gstrPrintMarginLeft = QStringLiteral("abc");
        gstrPrintMarginRight = QStringLiteral("3");
        gstrPrintHeader = QStringLiteral("/cContatti");
        gstrPrintFooter = QStringLiteral("/rPagina /p");
        gstrPrintFirstPageNumber = QStringLiteral("3");
        // Rows 9 to 19 count from zero; the settings report them from one, as 10 and 20.
        selectRows(9, 19);
        QVERIFY(!WhileOpen(*m_fx, [&](frmContactPrint *form) {
            Choose(form, option);
            if (option == 3) {
                PageBox(form, 0)->setText(QStringLiteral("2"));
                // "3.5" as the last page rounds half to even, to 4.
                PageBox(form, 1)->setText(QStringLiteral("3.5"));
            }
            Check(form, 1)->setChecked(false);
            Check(form, 6)->setChecked(true);
            Click(form, "cmdClose");
        }));
        const SpreadPrintSettings &s = ContactListPrint::Settings();
        QCOMPARE(s.range, range);
        // Only box 1 (row headers) was cleared and box 6 (shadows) set; the other flags keep their
        // defaults.
        QVERIFY(s.colHeaders && !s.rowHeaders && s.gridLines && s.border && s.useDataMax && !s.color && s.shadows);
        if (option == 1) {
            QCOMPARE(s.blockRow1, 10);
            QCOMPARE(s.blockRow2, 20);
        }
        if (option == 3) {
            QCOMPARE(s.pageStart, 2);
            QCOMPARE(s.pageEnd, 4);
        }
        QCOMPARE(s.jobName, QStringLiteral("Stampa di Quorvanta"));
        QCOMPARE(s.abortMessage, QStringLiteral("Stampa di Quorvanta in corso..."));
        // An orientation global of "1" becomes 2 in the settings, as the orientation test below
        // shows.
        QCOMPARE(s.orientation, 2);
        QCOMPARE(s.marginTop, 566.93);
        QCOMPARE(s.marginBottom, 1417.325);
        QCOMPARE(s.marginLeft, 0.0);
        QCOMPARE(s.marginRight, 3 * 566.93);
        // The header, footer and first page number are passed on as text, unchanged.
        QCOMPARE(s.header, QStringLiteral("/cContatti"));
        QCOMPARE(s.footer, QStringLiteral("/rPagina /p"));
        QCOMPARE(s.firstPageNumber, QStringLiteral("3"));
    }

    // Each option box drives its own setting and no other.
    void optionDrivesItsSetting_data()
    {
        QTest::addColumn<int>("box");
        // The names follow the order of the Check indices and of the flags below.
        const char *rows[] = {"Intestazioni colonne", "Intestazioni righe", "Linee della griglia", "Bordi",
                              "Solo dati celle",      "Colori",             "Ombre"};
        for (int i = 0; i < 7; ++i)
            QTest::newRow(rows[i]) << i;
    }

    void optionDrivesItsSetting()
    {
        QFETCH(int, box);
        const auto flags = [](const SpreadPrintSettings &s) {
            return QList<bool>{s.colHeaders, s.rowHeaders, s.gridLines, s.border, s.useDataMax, s.color, s.shadows};
        };
        QList<bool> expected{true, true, true, true, true, false, false};
        // Only the toggled box's flag may differ from the defaults.
        expected[box] = !expected[box];
        QVERIFY(!WhileOpen(*m_fx, [&](frmContactPrint *form) {
            QCheckBox *check = Check(form, box);
            check->setChecked(!check->isChecked());
            Click(form, "cmdClose");
        }));
        QCOMPARE(flags(ContactListPrint::Settings()), expected);
    }

    // "Anteprima" hands the choices over and shows the preview modally over the dialog, which
    // stays open beneath it; "Impostazioni..." shows the page setup modally.
    void previewAndSetupOverTheDialog()
    {
        // These values are filled by timers that run while the modal windows are open.
        bool previewModal = false;
        QString caption;
        bool setupModal = false;
        QVERIFY(WhileOpen(*m_fx, [&](frmContactPrint *form) {
            Choose(form, 3);
            PageBox(form, 1)->setText(QStringLiteral("2"));
            // The timer is queued before the click, so it fires once the preview is showing
            // modally and unloads it, which lets the click return to the dialog.
            QTimer::singleShot(0, [&] {
                Form *preview = Forms::find(QStringLiteral("frmContactPrintPreview"));
                previewModal = preview && preview->isShownModal();
                if (preview && QTest::qWaitForWindowActive(preview))
                    caption = preview->windowTitle();
                if (preview)
                    preview->Unload();
            });
            Click(form, "cmdPreview");
            // The choices are handed over even though the preview was shown and then closed.
            QCOMPARE(ContactListPrint::Settings().range, SpreadPrintSettings::Range::Pages);
            QCOMPARE(ContactListPrint::Settings().pageEnd, 2);
            QTimer::singleShot(0, [&] {
                Form *setup = Forms::find(QStringLiteral("frmContactPrintSetup"));
                setupModal = setup && setup->isShownModal();
                if (setup)
                    Click(setup, "cmdCancel");
            });
            Click(form, "cmdSetup");
        }));
        QVERIFY(previewModal);
        // The caption counts four pages although the chosen range ends at page 2.
        QCOMPARE(caption, QStringLiteral("Pagina 1 di 4"));
        QVERIFY(setupModal);
        // Cancel unloads the setup form.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactPrintSetup")));
    }

    // With a preview already open "Anteprima" hands the choices over and returns to it.
    void previewAlreadyOpen()
    {
        // The preview is opened from the list's menu before the dialog opens.
        m_fx->click("mnuContactList", "miContactPrintPreview");
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactPrintPreview")));
        QVERIFY(!WhileOpen(*m_fx, [&](frmContactPrint *form) {
            Choose(form, 2);
            Click(form, "cmdPreview");
        }));
        QCOMPARE(ContactListPrint::Settings().range, SpreadPrintSettings::Range::CurrentPage);
        Form *preview = Forms::find(QStringLiteral("frmContactPrintPreview"));
        QVERIFY(preview);
        // Brought forward, not left behind the main window.
        QVERIFY(QTest::qWaitForWindowActive(preview));
    }

    void orientation_data()
    {
        QTest::addColumn<QString>("global");
        QTest::addColumn<int>("orientation");
        // Only "1" gives 2; any other text, even an empty one, gives 1.
        QTest::newRow("1") << "1" << 2;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("other") << "2" << 1;
    }

    void orientation()
    {
        QFETCH(QString, global);
        QFETCH(int, orientation);
        gstrPrintOrientation = global;
        // ApplyPageSetup fills the settings from the globals alone, with no dialog open.
        SpreadPrintSettings settings;
        ContactListPrint::ApplyPageSetup(settings);
        QCOMPARE(settings.orientation, orientation);
    }

    // "Stampa" prints the list as it shows (captions, rows newest first) and closes the dialog.
    void printsTheRange_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("pageBoxes");
        QTest::addColumn<QStringList>("firstNames");   // the first contact of each printed page
        QTest::addColumn<QString>("lastName");          // the last contact printed
        // 41 rows a page on landscape A4 without margins: 130, 89, 48 and 7 begin the pages.
        QTest::newRow("Tutte") << 0 << QStringList() << QStringList{"Cognome130", "Cognome089", "Cognome048", "Cognome007"}
                               << "Cognome001";
        // Rows 9 to 19 of a list shown newest first, starting at 130, are Cognome121 down to
        // Cognome111: eleven contacts.
        QTest::newRow("Celle selezionate") << 1 << QStringList() << QStringList{"Cognome121"} << "Cognome111";
        // The current page is the first one: the 41 contacts from 130 down to 90.
        QTest::newRow("Pagina corrente") << 2 << QStringList() << QStringList{"Cognome130"} << "Cognome090";
        // A last page beyond the end prints up to the last page: pages 2 to 4.
        QTest::newRow("Pagine") << 3 << QStringList{"2", "9"} << QStringList{"Cognome089", "Cognome048", "Cognome007"}
                                << "Cognome001";
        // Boxes given backwards still print pages 2 and 3, which end at Cognome008.
        QTest::newRow("Pagine backwards") << 3 << QStringList{"3", "2"} << QStringList{"Cognome089", "Cognome048"} << "Cognome008";
    }

    void printsTheRange()
    {
        QFETCH(int, option);
        QFETCH(QStringList, pageBoxes);
        QFETCH(QStringList, firstNames);
        QFETCH(QString, lastName);
        selectRows(9, 19);
        // The printer dialog that "Stampante..." opens is answered with a path, so the output is
        // written to that PDF file.
        m_fx->dialogs.answerPath(pdf("lista.pdf"));
        QVERIFY(!WhileOpen(*m_fx, [&](frmContactPrint *form) {
            Click(form, "cmdPrinter");
            Choose(form, option);
            for (int i = 0; i < pageBoxes.size(); ++i)
                PageBox(form, i)->setText(pageBoxes.at(i));
            Click(form, "cmdPrint");
        }));
        QCOMPARE(m_fx->dialogs.requests().size(), 1);   // "Stampante..." only: a printer is set
        const PdfPages out(pdf("lista.pdf"));
        QVERIFY2(out.isValid(), qPrintable(out.error()));
        QCOMPARE(out.pageCount(), int(firstNames.size()));
        for (int page = 1; page <= out.pageCount(); ++page) {
            const QStringList texts = out.texts(page);
            // The first three texts on each page are the column captions.
            QCOMPARE(texts.mid(0, 3), QStringList({"Cognome", "Nome", "Ragione"}));   // captions on every page
            // The search needs the digit after "Cognome", because the caption "Cognome" also
            // begins that way.
            const auto first = std::find_if(texts.begin(), texts.end(),
                                            [](const QString &t) { return t.startsWith(QLatin1String("Cognome0")) || t.startsWith(QLatin1String("Cognome1")); });
            QVERIFY(first != texts.end());
            QCOMPARE(*first, firstNames.at(page - 1));
        }
        QVERIFY(out.texts(out.pageCount()).contains(lastName));
        const QStringList lastPage = out.texts(out.pageCount());
        // The last "Cognome" text on the last page must be the last contact printed.
        QCOMPARE(lastPage.filter(QStringLiteral("Cognome")).last(), lastName);
    }

    // With no printer set up the printer dialog comes first; Cancel prints nothing and the
    // dialog stays open.
    void noPrinterAsksFirst()
    {
        // With a default printer no dialog comes first, so the test cannot run.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this system has a default printer");
        // The first run is cancelled: nothing is printed, the dialog stays open and one printer
        // request is recorded.
        m_fx->dialogs.answerCancel();
        QVERIFY(WhileOpen(*m_fx, [&](frmContactPrint *form) { Click(form, "cmdPrint"); }));
        QCOMPARE(m_fx->dialogs.requests().size(), 1);
        QCOMPARE(m_fx->dialogs.requests().at(0).kind, CommonDialogKind::Printer);

        // The second run is answered with a path: the whole list prints as four pages and the
        // dialog closes.
        m_fx->dialogs.answerPath(pdf("prima.pdf"));
        QVERIFY(!WhileOpen(*m_fx, [&](frmContactPrint *form) { Click(form, "cmdPrint"); }));
        QCOMPARE(PdfPages(pdf("prima.pdf")).pageCount(), 4);
    }

    // A run that fails shows the error box naming the print command and its reason; the dialog
    // stays open for another try.
    void failedRunKeepsTheDialogOpen()
    {
        // The target sits in a folder that does not exist, so writing the file fails.
        const QString target = m_out.filePath(QStringLiteral("manca/lista.pdf"));
        m_fx->dialogs.answerPath(target);
        // One OK answer is queued for the error box.
        m_fx->boxes.answer(vbOK);
        QVERIFY(WhileOpen(*m_fx, [&](frmContactPrint *form) {
            Click(form, "cmdPrinter");
            Click(form, "cmdPrint");
        }));
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall &box = m_fx->boxes.boxes().at(0);
        QCOMPARE(box.text,
                 QStringLiteral("Error in cmdPrint_Click: Impossibile scrivere il file \"%1\": la cartella non esiste.").arg(target));
        QCOMPARE(box.icon, int(vbCritical));
        // The failed run leaves no file at the target.
        QVERIFY(!QFile::exists(target));
    }
};

QV_TEST(TestfrmContactPrint)
#include "tst_frmContactPrint.moc"
