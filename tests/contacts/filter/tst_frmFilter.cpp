// The filter window driven as a user drives it: its lists as the archive fills them, the task
// tree, the key checks of the code, zip and province boxes, the regions, Enter, Esc and the help
// boxes.
#include "MainWindowFixture.h"
#include "FilterWindowFixture.h"
#include "QvTest.h"
#include "contacts/ui/TaskFolderTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace FilterWindow;

namespace {

// The entries' texts in list order, blank entries included.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Column 0 of the top-level items in their current order; child items are not included.
QStringList itemTexts(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

// The first direct child whose text matches exactly, or null when none does.
QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &text)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    }
    return nullptr;
}

} // namespace

// Each test gets a new `Fixture` in `init` and loses it in `cleanup`, so every test starts with a
// fresh archive, a fresh global filter and no open forms.
class TestfrmFilter : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;

    frmFilter *open() { return Fixture::open(); }
    MsgBoxScript *boxes() { return &m_fixture->boxes; }

    // These go through `control`, which stops the whole run with `qFatal` when the name is
    // missing, so a renamed widget fails loudly.
    static QLineEdit *box(QWidget *form, const QString &name) { return control<QLineEdit>(form, name); }
    static QCheckBox *check(QWidget *form, const QString &name) { return control<QCheckBox>(form, name); }
    static QComboBox *combo(QWidget *form, const QString &name) { return control<QComboBox>(form, name); }
    static QTreeWidget *list(QWidget *form, const QString &name) { return control<QTreeWidget>(form, name); }
    static bool isOpen() { return IsOpen(); }

private Q_SLOTS:
    void init() { m_fixture.emplace(); }

    void cleanup()
    {
        // Read before `reset` because the script is a member of the fixture; resetting before the
        // check means teardown still happens when the check fails.
        const QStringList unexpected = m_fixture->boxes.unexpected();
        m_fixture.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void opensWithEveryControl()
    {
        frmFilter *form = open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Filtro contatti"));
        // The window stays on top and has no maximize button, and the two tab captions keep their
        // double blank in "Data  aggiornamento".
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        auto *tabs = control<QTabWidget>(form, QStringLiteral("SSTab1"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"Generale", "Interessi", "Attività", "Data  aggiornamento", "Altri campi", "Vendite"}));
        QCOMPARE(tabs->currentIndex(), 0);

        QStringList names = {"cboContactSource", "chkContactSourceNot", "txtCodeFrom", "txtCodeTo", "cboProfession",
                             "chkProfessionNot", "picHelpProvince", "chkEmail", "txtEmailAddress", "chkEmailFilterPosition",
                             "chkPhone", "chkCustomer", "optCustomerYes", "optCustomerNo", "chkPrivacy", "lvwRegion",
                             "cmdAddRegion", "lvwProducts", "tvwTask", "lvwTask", "optTasks(0)", "optTasks(1)", "optTasks(2)",
                             "chkDateFrom", "dtpDateFrom", "dtpTimeFrom", "chkDateTo", "dtpDateTo", "dtpTimeTo",
                             "cmdOK", "cmdReset", "cmdClose", "cmdHelp"};
        // Every "NO" box starts disabled, bold and captioned "NO"; the name lists are built in
        // loops for each text field and for the five extra fields and sale rows.
        QStringList noBoxes = {"chkContactSourceNot", "chkProfessionNot"};
        for (const char *field : {"Company", "LastName", "FirstName", "ZipCode", "City", "Province", "Note"}) {
            names << QStringLiteral("txt%1").arg(QLatin1String(field));
            noBoxes << QStringLiteral("chk%1Not").arg(QLatin1String(field));
        }
        for (int n = 1; n <= 5; ++n) {
            names << QStringLiteral("lblExtra%1").arg(n) << QStringLiteral("txtExtra%1").arg(n);
            noBoxes << QStringLiteral("chkExtra%1Not").arg(n);
            names << QStringLiteral("chkSale(%1)").arg(n) << QStringLiteral("cboProduct(%1)").arg(n)
                  << QStringLiteral("cboProductVersion(%1)").arg(n);
            noBoxes << QStringLiteral("chkSaleNot(%1)").arg(n);
        }
        // Checks that both the plain controls and the "NO" boxes exist before their captions and
        // states are tested.
        for (const QString &name : std::as_const(names) + noBoxes)
            QVERIFY2(form->findChild<QWidget *>(name), qPrintable(name));
        for (const QString &name : std::as_const(noBoxes)) {
            QCOMPARE(check(form, name)->text(), QStringLiteral("NO"));
            QVERIFY2(!check(form, name)->isEnabled(), qPrintable(name));
            QVERIFY(check(form, name)->font().bold());
        }
        QCOMPARE(control<QPushButton>(form, "cmdOK")->text(), QStringLiteral("Filtra"));
        QCOMPARE(control<QPushButton>(form, "cmdReset")->text(), QStringLiteral("Azzera"));
        QCOMPARE(control<QPushButton>(form, "cmdClose")->text(), QStringLiteral("Chiudi"));
        QCOMPARE(control<QToolButton>(form, "cmdHelp")->toolTip(), QStringLiteral("Help"));
        QCOMPARE(control<QPushButton>(form, "cmdAddRegion")->toolTip(),
                 QStringLiteral("Aggiunge al filtro le province della regione selezionata"));
        // The customer options wait for their box; "Si" is the choice at first.
        QVERIFY(!control<QRadioButton>(form, "optCustomerYes")->isEnabled());
        // The "Si" option is ticked even while disabled, so switching the customer check on gives
        // a choice right away.
        QVERIFY(control<QRadioButton>(form, "optCustomerYes")->isChecked());
        // Fresh filter: every task link counts, no last-modified bound.
        QVERIFY(control<QRadioButton>(form, "optTasks(0)")->isChecked());
        QVERIFY(!control<QDateEdit>(form, "dtpDateFrom")->isEnabled());
        QVERIFY(!control<QTimeEdit>(form, "dtpTimeTo")->isEnabled());
    }

    void lookupListsFromTheArchive()
    {
        frmFilter *form = open();
        QComboBox *sources = combo(form, "cboContactSource");
        // Sources are sorted by name after a leading blank entry; both "Fiera" records stay, one
        // per id.
        QCOMPARE(comboTexts(sources), QStringList({"", "Alfa web", "Fiera", "Fiera"}));
        // The blank entry carries 0 as its data and the rest carry their record ids, so "Alfa web"
        // carries 2.
        QCOMPARE(sources->itemData(0).toLongLong(), 0);
        QCOMPARE(sources->itemData(1).toLongLong(), 2);
        QCOMPARE(comboTexts(combo(form, "cboProfession")), QStringList({"", "Avvocato", "Medico"}));
        // Nothing stored, nothing chosen.
        QCOMPARE(sources->currentText(), QString());
        QCOMPARE(combo(form, "cboProfession")->currentText(), QString());

        QTreeWidget *products = list(form, "lvwProducts");
        // Products are sorted by name; each item's key is "id ID", its tag is the id, and it
        // starts unticked.
        QCOMPARE(itemTexts(products), QStringList({"Alfa", "Beta", "Zeta"}));
        QCOMPARE(ItemKey(products->topLevelItem(1)), QStringLiteral("2 ID"));
        QCOMPARE(ItemTag(products->topLevelItem(1)).toLongLong(), 2);
        QCOMPARE(products->topLevelItem(1)->checkState(0), Qt::Unchecked);

        QTreeWidget *regions = list(form, "lvwRegion");
        // There are 21 regions although the archive's provinces cover only two, so this list does
        // not come from the province table; its tags are region codes kept as text.
        QCOMPARE(regions->topLevelItemCount(), 21);
        QCOMPARE(regions->topLevelItem(0)->text(0), QStringLiteral("PIEMONTE"));
        QCOMPARE(ItemTag(regions->topLevelItem(3)).toString(), QStringLiteral("041"));
        QCOMPARE(regions->topLevelItem(20)->text(0), QStringLiteral("SARDEGNA"));
        QVERIFY(regions->isHeaderHidden());
    }

    void saleRowsChooseProductAndVersion()
    {
        frmFilter *form = open();
        QCheckBox *row = check(form, "chkSale(2)");
        QComboBox *product = combo(form, "cboProduct(2)");
        QComboBox *version = combo(form, "cboProductVersion(2)");
        QCOMPARE(comboTexts(product), QStringList({"Alfa", "Beta", "Zeta"}));
        // The product list is filled but nothing is chosen, and the version list stays empty until
        // a product is.
        QCOMPARE(product->currentIndex(), -1);
        QCOMPARE(version->count(), 0);
        QVERIFY(!product->isEnabled() && !version->isEnabled() && !check(form, "chkSaleNot(2)")->isEnabled());

        row->click();
        QVERIFY(product->isEnabled() && version->isEnabled() && check(form, "chkSaleNot(2)")->isEnabled());
        // Zeta's versions are sorted by date, so 1-5 (id 11, 2020) comes before 2-0 (id 10, 2021),
        // after "Tutte" with data 0.
        product->setCurrentIndex(2);   // Zeta: versions oldest first, "Tutte" chosen
        QCOMPARE(comboTexts(version), QStringList({"Tutte", "1-5", "2-0"}));
        QCOMPARE(version->currentIndex(), 0);
        QCOMPARE(version->itemData(0).toLongLong(), 0);
        QCOMPARE(version->itemData(2).toLongLong(), 10);
        // A product without versions leaves only "Tutte".
        product->setCurrentIndex(0);   // Alfa has no version
        QCOMPARE(comboTexts(version), QStringList({"Tutte"}));

        version->setCurrentIndex(0);
        check(form, "chkSaleNot(2)")->click();
        // Unticking the row disables its controls but keeps the product choice and the "NO" tick,
        // so ticking it again restores the same row.
        row->click();   // off: disabled, the choice kept
        QVERIFY(!product->isEnabled() && !version->isEnabled() && !check(form, "chkSaleNot(2)")->isEnabled());
        QCOMPARE(product->currentText(), QStringLiteral("Alfa"));
        QVERIFY(check(form, "chkSaleNot(2)")->isChecked());
        row->click();
        QVERIFY(product->isEnabled());
        QCOMPARE(product->currentText(), QStringLiteral("Alfa"));
    }

    void versionsOfAProduct_data()
    {
        QTest::addColumn<qint64>("productId");
        QTest::addColumn<QString>("ids");
        // The ids come oldest first, each after a blank and separated by commas; products without
        // versions, and ids of zero or below, give an empty text.
        QTest::newRow("two versions, oldest first") << qint64(1) << " 11, 10";
        QTest::newRow("one version") << qint64(2) << " 12";
        QTest::newRow("no version") << qint64(3) << "";
        QTest::newRow("no product") << qint64(0) << "";
        QTest::newRow("below zero") << qint64(-4) << "";
    }
    void versionsOfAProduct()
    {
        QFETCH(qint64, productId);
        QFETCH(QString, ids);
        QCOMPARE(frmFilter::GetVersionsIDbyProduct(productId), ids);
    }

    void taskTreeWithCounts()
    {
        // Adds a lower-case top-level folder and a third sub-folder of Vendite, to check the name
        // ordering of both levels.
        exec(QStringLiteral("INSERT INTO tab_taskFolder (taskFolderID, parentID, name) VALUES (7, 0, 'banche'), (8, 1, 'Bari')"));
        frmFilter *form = open();
        QTreeWidget *tree = list(form, "tvwTask");
        QTreeWidget *tasks = list(form, "lvwTask");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *root = tree->topLevelItem(0);
        // The root is a fixed node with a leading blank, key "0 ID" and tag "root"; it is expanded
        // and current when the window opens.
        QCOMPARE(root->text(0), QStringLiteral(" Attività"));
        QCOMPARE(ItemKey(root), QStringLiteral("0 ID"));
        QCOMPARE(ItemTag(root).toString(), QStringLiteral("root"));
        QVERIFY(root->isExpanded());
        QCOMPARE(tree->currentItem(), root);
        // The orphan folder is missing; sub-folders follow their names.
        QStringList top;
        for (int i = 0; i < root->childCount(); ++i)
            top << root->child(i)->text(0);
        // Names sort without regard to letter case, so "banche" falls between "Archivio" and
        // "Vendite"; the folder whose parent does not exist is not shown.
        QCOMPARE(top, QStringList({"Archivio", "banche", "Vendite"}));
        QTreeWidgetItem *sales = root->child(2);
        QCOMPARE(ItemKey(sales), QStringLiteral("1 ID"));
        QCOMPARE(ItemTag(sales).toString(), QStringLiteral("folder"));
        QStringList below;
        for (int i = 0; i < sales->childCount(); ++i)
            below << sales->child(i)->text(0);
        QCOMPARE(below, QStringList({"Bari", "Milano", "Roma"}));

        const QColor withTasks = TaskFolderTree::NodeColour(tree, true);
        const QColor greyed = TaskFolderTree::NodeColour(tree, false);
        QVERIFY(withTasks != greyed);
        QTreeWidgetItem *archive = root->child(0);
        // The colour depends only on tasks held directly: Vendite and Roma have one each, Milano
        // has none.
        QCOMPARE(sales->foreground(0).color(), withTasks);
        QCOMPARE(child(sales, "Roma")->foreground(0).color(), withTasks);
        QCOMPARE(child(sales, "Milano")->foreground(0).color(), greyed);
        // Only sub-folders hold tasks: greyed all the same.
        QCOMPARE(archive->foreground(0).color(), greyed);
        QCOMPARE(child(archive, "Vecchie")->foreground(0).color(), withTasks);

        // The root lists every task, those of sub-folders and of missing folders too.
        QStringList all = itemTexts(tasks);
        all.sort();
        QCOMPARE(all, QStringList({"Chiamata", "Dispersa", "Sciolta", "Vecchia", "Visita"}));
        QCOMPARE(tasks->headerItem()->text(0), QStringLiteral("Nome"));
        // `TaskCount` counts only direct tasks: folder 1 holds Chiamata alone, and folder 3 holds
        // nothing directly.
        QCOMPARE(TaskFolderTree::TaskCount(1), 1);
        QCOMPARE(TaskFolderTree::TaskCount(3), 0);

        tree->setCurrentItem(sales);
        // Choosing a folder lists only its own tasks, keyed by task id; Visita in Roma is not
        // included.
        QCOMPARE(itemTexts(tasks), QStringList({"Chiamata"}));
        QCOMPARE(ItemKey(tasks->topLevelItem(0)), QStringLiteral("1 ID"));
        tree->setCurrentItem(archive);
        QCOMPARE(tasks->topLevelItemCount(), 0);
        // Clicking an empty folder empties the task list and leaves the folder greyed.
        QCOMPARE(archive->foreground(0).color(), greyed);
        tree->setCurrentItem(child(archive, "Vecchie"));
        QCOMPARE(itemTexts(tasks), QStringList({"Vecchia"}));
    }

    void taskTreeOfAnEmptyArchive()
    {
        exec(QStringLiteral("DELETE FROM tab_task"));
        exec(QStringLiteral("DELETE FROM tab_taskFolder"));
        frmFilter *form = open();
        QTreeWidget *tree = list(form, "tvwTask");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
        QCOMPARE(list(form, "lvwTask")->topLevelItemCount(), 0);
        // No task at all: the root is greyed by its own click.
        QCOMPARE(tree->topLevelItem(0)->foreground(0).color(), TaskFolderTree::NodeColour(tree, false));
    }

    void taskTreeFailures()
    {
        // Without the task table every count fails (each folder drawn empty) and so does the list.
        exec(QStringLiteral("DROP TABLE tab_task"));
        // Five reachable folders are each counted once, the orphan is skipped, and the task list
        // fails once: six boxes to answer.
        for (int i = 0; i < 6; ++i)   // one count per folder, and the list
            boxes()->answer(vbOK);
        frmFilter *form = open();
        const QStringList texts = boxes()->texts();
        QCOMPARE(texts.filter(QStringLiteral("Error in TaskCount: ")).size(), 5);
        QCOMPARE(texts.filter(QStringLiteral("Error in LoadTasks: ")).size(), 1);
        QTreeWidget *tree = list(form, "tvwTask");
        // Each failed count draws the folder as empty, but the tree is still built with both
        // top-level folders.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    }

    void typedAndPastedCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::newRow("zip digits") << "txtZipCode" << "20121" << "20121";
        // The zip box keeps digits only, at most five, and the limit counts only the characters
        // kept, so "-2-0-1-2-1-9" still gives "20121".
        QTest::newRow("zip letters and signs") << "txtZipCode" << "2a0-1'2 1" << "20121";
        QTest::newRow("zip at most five") << "txtZipCode" << "2012199" << "20121";
        QTest::newRow("zip five after signs") << "txtZipCode" << "-2-0-1-2-1-9" << "20121";
        QTest::newRow("code from") << "txtCodeFrom" << "1x2.5" << "125";
        // The code boxes take digits only, so a minus sign and a dot are dropped as well.
        QTest::newRow("code to, no minus") << "txtCodeTo" << "-40" << "40";
        QTest::newRow("province letters as typed") << "txtProvince" << "mi, To" << "mi, To";
        // The province box keeps ASCII letters as typed, commas and blanks, and drops digits,
        // apostrophes, minus signs and dots.
        QTest::newRow("province no digits or apostrophe") << "txtProvince" << "M1I-'.TO" << "MITO";
        // The signs between 'Z' and 'a' in the character table, such as brackets and the
        // underscore, are kept, while the minus inside them is dropped.
        QTest::newRow("province signs between Z and a") << "txtProvince" << "[a-z]_" << "[az]_";
        // Accented letters are outside the kept range, so "ì" is dropped.
        QTest::newRow("province no accented letters") << "txtProvince" << "Forlì" << "Forl";
    }
    void typedAndPastedCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        frmFilter *form = open();
        QLineEdit *typed = box(form, name);
        // The same filter must apply key by key, on a paste, and on a paste ending in a line end.
        type(typed, input);
        QCOMPARE(typed->text(), kept);

        typed->clear();
        QApplication::clipboard()->setText(input);
        typed->paste();
        QCOMPARE(typed->text(), kept);
        // A pasted line end is no Enter: it is dropped like any other control character.
        typed->clear();
        QApplication::clipboard()->setText(input + QStringLiteral("\n"));
        typed->paste();
        QCOMPARE(typed->text(), kept);
        // The pasted line end does not act like Enter: the window stays open.
        QVERIFY(isOpen());
    }

    void fullZipBoxTakesNoMore()
    {
        frmFilter *form = open();
        QLineEdit *zip = box(form, "txtZipCode");
        type(zip, "12345");
        zip->setCursorPosition(2);
        // A full zip box ignores a typed digit, even in the middle of the text.
        type(zip, "9");
        QCOMPARE(zip->text(), QStringLiteral("12345"));
        zip->setCursorPosition(1);
        // Selects "23"; the paste below keeps only the digits 7, 8 and 9, and of those only the
        // two that fit replace the selection, giving "17845".
        zip->setSelection(1, 2);
        QApplication::clipboard()->setText(QStringLiteral("x7y8z9"));
        zip->paste();   // replaces "23" by what fits
        QCOMPARE(zip->text(), QStringLiteral("17845"));
    }

    void regionsAddTheirProvinces()
    {
        frmFilter *form = open();
        QTreeWidget *regions = list(form, "lvwRegion");
        QLineEdit *provinces = box(form, "txtProvince");
        auto *add = control<QPushButton>(form, "cmdAddRegion");

        // With no region chosen, one exclamation box is shown and the province text is left as it
        // is.
        boxes()->answer(vbOK);
        add->click();
        QCOMPARE(boxes()->texts(), QStringList{"Nessuna regione selezionata."});
        QCOMPARE(boxes()->boxes().first().icon, int(vbExclamation));
        QCOMPARE(provinces->text(), QString());

        regions->setCurrentItem(regions->topLevelItem(2));   // LOMBARDIA: by province name
        add->click();
        // Provinces are added in name order as sigle (Bergamo, Milano), each behind a blank, and
        // joined by ", ".
        QCOMPARE(provinces->text(), QStringLiteral(" BG, MI"));
        add->click();   // twice: repeated
        // A second click appends the same sigle again after ", ", with no check for duplicates.
        QCOMPARE(provinces->text(), QStringLiteral(" BG, MI,  BG, MI"));

        provinces->setText(QStringLiteral("  "));
        regions->setCurrentItem(regions->topLevelItem(0));   // PIEMONTE
        add->click();
        // Text made only of blanks counts as empty and is replaced, not appended to.
        QCOMPARE(provinces->text(), QStringLiteral(" TO"));
        provinces->setText(QStringLiteral("ge"));
        add->click();
        // Text that is not empty is kept, and the new sigle follow after ", ".
        QCOMPARE(provinces->text(), QStringLiteral("ge,  TO"));
        // A region without provinces in the archive leaves the box alone.
        regions->setCurrentItem(regions->topLevelItem(5));   // VENETO
        add->click();
        QCOMPARE(provinces->text(), QStringLiteral("ge,  TO"));
        // The province text is not empty, so its "NO" box is enabled.
        QVERIFY(check(form, "chkProvinceNot")->isEnabled());
    }

    void helpBoxes()
    {
        frmFilter *form = open();
        boxes()->answer(vbOK);
        // Each help button shows one information box, and each box is answered beforehand so the
        // script expects it.
        control<QToolButton>(form, "cmdHelp")->click();
        boxes()->answer(vbOK);
        control<QToolButton>(form, "picHelpProvince")->click();
        QCOMPARE(boxes()->boxes().size(), 2);
        const MsgBoxCall usage = boxes()->boxes().at(0);
        // The usage help has its own title, while the province help below uses the program's
        // title.
        QCOMPARE(usage.title, QStringLiteral("Utilizzo filtri"));
        QCOMPARE(usage.icon, int(vbInformation));
        QCOMPARE(usage.text,
                 QStringLiteral(" - UTILIZZO FILTRI - \r\n\r\n"
                                "Campi 'Ragione sociale', 'Nome' , 'Cognome' , 'E-mail' :  \r\n"
                                "E' possibile indicare un insieme di caratteri da ricercare all'inizio della parola. \r\n"
                                "E' inoltre possibile filtrare tali campi ricercando le parole che iniziano con una certa lettera. \r\n"
                                "Ad esempio se si vogliono ricercare tutti i cognomi che iniziano con la lettera 'A' è sufficiente indicare nell'apposito campo la combinazione [a]. \r\n"
                                "Se si vogliono ricercare tutti i cognomi che iniziano per 'A' oppure per 'D' utilizzare la combinazione [ad]\r\n"
                                "Se si vogliono ricercare tutti i cognomi che iniziano per 'A', 'B', 'C' oppure per 'D' utilizzare la combinazione [a-d]\r\n"
                                "\r\n"
                                "Campo 'Note': \r\n"
                                "è possibile indicare un insieme di caratteri che verrano ricercati in qualsiasi posizione \r\n"
                                "\r\n"
                                "Il Check 'NO' esclude dal filtro gli elementi corrispondenti alla chiave selezionata.\r\n"));
        const MsgBoxCall provinceHelp = boxes()->boxes().at(1);
        QCOMPARE(provinceHelp.title, QStringLiteral("Quorvanta"));
        QCOMPARE(provinceHelp.icon, int(vbInformation));
        QCOMPARE(provinceHelp.text, QStringLiteral("FILTRO PROVINCIA:\r\nInserire una o più sigle di provincia.\r\n"
                                                   "Nel caso di sigle multiple separarle con il carattere virgola."));
        // Closing a help box does not close the window.
        QVERIFY(isOpen());
    }

    void escapeClosesFromAnyControl_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("text box") << "txtLastName";
        QTest::newRow("extra field") << "txtExtra1";
        QTest::newRow("combo") << "cboContactSource";
        QTest::newRow("check box") << "chkPhone";
        QTest::newRow("tree") << "tvwTask";
        QTest::newRow("check list") << "lvwProducts";
        QTest::newRow("date picker") << "dtpDateFrom";
        QTest::newRow("button") << "cmdOK";
    }
    void escapeClosesFromAnyControl()
    {
        QFETCH(QString, focus);
        frmFilter *form = open();
        QWidget *target = control(form, focus);
        // Several of these controls start disabled, like the date picker and the OK button;
        // enabling them lets the key press reach them, so Esc is tested from each kind of control.
        target->setEnabled(true);
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!isOpen());
    }

    void enablingRules()
    {
        frmFilter *form = open();
        QLineEdit *company = box(form, "txtCompany");
        QCheckBox *companyNot = check(form, "chkCompanyNot");
        QTest::keyClicks(company, "Ro");
        // A "NO" box is enabled as soon as its field has text, and emptying the field disables it
        // and clears its tick.
        QVERIFY(companyNot->isEnabled());
        companyNot->click();
        QVERIFY(companyNot->isChecked());
        company->clear();
        QVERIFY(!companyNot->isEnabled());
        QVERIFY(!companyNot->isChecked());

        QComboBox *sources = combo(form, "cboContactSource");
        QCheckBox *sourceNot = check(form, "chkContactSourceNot");
        // For a source, any entry but the blank one enables its "NO" box; choosing the blank entry
        // again disables it and clears its tick.
        sources->setCurrentIndex(2);
        QVERIFY(sourceNot->isEnabled());
        sourceNot->click();
        sources->setCurrentIndex(0);
        QVERIFY(!sourceNot->isEnabled());
        QVERIFY(!sourceNot->isChecked());

        check(form, "chkDateTo")->click();
        // The "to" check enables only its own date and time pickers, and the "from" pickers stay
        // disabled.
        QVERIFY(control(form, "dtpDateTo")->isEnabled() && control(form, "dtpTimeTo")->isEnabled());
        QVERIFY(!control(form, "dtpDateFrom")->isEnabled());
        check(form, "chkDateTo")->click();
        QVERIFY(!control(form, "dtpDateTo")->isEnabled() && !control(form, "dtpTimeTo")->isEnabled());
    }
};

QV_TEST(TestfrmFilter)

#include "tst_frmFilter.moc"
