// The archive-import wizard driven as a user would: its pages, checks, contact source and file
// choice, and another archive imported end to end.
#include "MainWindowFixture.h"
#include "ImportWizardFixture.h"
#include "QvTest.h"
#include "platform/ui/Forms.h"
#include "transfer/ArchiveImport.h"
#include "transfer/frmImport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace ArchiveImportTest;

namespace {

// The wizard's window title, which every box raised by the wizard also uses.
const QString kTitle = QStringLiteral("Importazione guidata");
// This text appears both in the page 3 label and in the box shown when Next is pressed there.
const QString kNoContacts = QStringLiteral("Nessun contatto selezionato per l'importazione!");
// The status boxes show CR LF as one line break.
const QString kDone = QStringLiteral("Importazione completata.\nFare clic su 'Fine' per continuare.");
// The page 4 text after a failed import.
const QString kFailed = QStringLiteral("Importazione non riuscita.\nFare clic su 'Fine' per continuare.");

} // namespace

// Each test builds its own Wizard fixture on the stack, so nothing is shared between tests.
class TestfrmImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAndTheirChecks()
    {
        Wizard t;
        // The sources are inserted after the Wizard is built, yet page 1 lists both.
        ExecWorking({QStringLiteral("INSERT INTO tab_contactSource (name) VALUES ('Sito'), ('Fiera')")});
        QCOMPARE(t.w->windowTitle(), kTitle);
        QVERIFY(t.w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(t.w->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(t.w->intCurrentStep, 0);
        QVERIFY(!t.button("cmdBack")->isEnabled());
        QCOMPARE(t.button("cmdNext")->text(), QStringLiteral("&Avanti >"));
        QCOMPARE(t.text("txtStep0"), QStringLiteral("Benvenuti nell'importazione guidata archivi.\nQuesta procedura consente "
                                                    "di importare contatti nell'archivio corrente.\nPer iniziare il processo "
                                                    "di importazione fare clic su 'Avanti' "));
        // Steps -1 and 5 are ignored, and the wizard stays on step 0.
        t.w->WizardSetStep(-1);
        t.w->WizardSetStep(5);
        QCOMPARE(t.w->intCurrentStep, 0);

        t.next();
        QCOMPARE(t.w->intCurrentStep, 1);
        QVERIFY(t.button("cmdBack")->isEnabled());
        auto *combo = t.child<QComboBox>("cboContactSource");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("Fiera"));
        // Item data holds the source id: 'Fiera', inserted second, has id 2.
        QCOMPARE(combo->itemData(1).toLongLong(), 2);
        QCOMPARE(combo->currentIndex(), -1);
        // Page 1 starts on the existing-source option with nothing chosen and the name field
        // disabled.
        QVERIFY(t.child<QRadioButton>("optContactSource2")->isChecked());
        QVERIFY(!t.child<QLineEdit>("txtContactSource")->isEnabled());

        t.boxes.answer(vbOK);
        t.next();
        // Next with no source chosen keeps the wizard on page 1 and warns with an exclamation icon
        // under kTitle.
        QCOMPARE(t.w->intCurrentStep, 1);
        QCOMPARE(t.boxes.boxes().last().text, QStringLiteral("E' necessario indicare indicare la fonte del contatto."));
        QCOMPARE(t.boxes.boxes().last().title, kTitle);
        QCOMPARE(t.boxes.boxes().last().icon, int(vbExclamation));

        t.child<QRadioButton>("optContactSource1")->click();
        // Option 1 sets blnNewContactSource and disables the source list.
        QVERIFY(t.w->blnNewContactSource);
        QVERIFY(!combo->isEnabled());
        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(t.boxes.boxes().last().text,
                 QStringLiteral("E' necessario indicare indicare un nome per la nuova fonte del contatto."));
        // After the warning, focus moves to the name field.
        QCOMPARE(t.w->focusWidget(), t.child<QLineEdit>("txtContactSource"));
        // Blanks are a name: the test is on the text as typed.
        t.child<QLineEdit>("txtContactSource")->setText(QStringLiteral("  "));
        t.next();
        QCOMPARE(t.w->intCurrentStep, 2);

        // Back to page 1: the choice is lost, the typed name stays.
        t.back();
        QCOMPARE(t.w->intCurrentStep, 1);
        // Going back resets the option to 2 and clears the list choice, but keeps the typed name.
        QVERIFY(t.child<QRadioButton>("optContactSource2")->isChecked());
        QVERIFY(!t.w->blnNewContactSource);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(t.child<QLineEdit>("txtContactSource")->text(), QStringLiteral("  "));
        combo->setCurrentIndex(0);
        t.next();

        QCOMPARE(t.w->intCurrentStep, 2);
        t.child<QLineEdit>("txtStep2FileName")->setText(QStringLiteral("   "));
        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(t.boxes.boxes().last().text, QStringLiteral("E' necessario indicare l'archivio contenente i contatti da importare."));
        QCOMPARE(t.w->focusWidget(), t.child<QLineEdit>("txtStep2FileName"));
        // A cancelled dialog changes nothing.
        t.dialogs.answerCancel();
        t.button("cmdStep2Browse")->click();
        QCOMPARE(t.dialogs.requests().last().title, QStringLiteral("Seleziona file per importazione..."));
        QCOMPARE(t.dialogs.requests().last().filter, QStringLiteral("File per importazione |*.*"));
        QCOMPARE(t.child<QLineEdit>("txtStep2FileName")->text(), QStringLiteral("   "));
        QVERIFY(t.child<QRadioButton>("chkSourceType(0)")->isChecked());
        // An empty list means every box raised was one the test had answered.
        QCOMPARE(t.boxes.unexpected(), QStringList());
    }

    // archive is true when the name ends in "qv" in any case. "clientixqv" counts, so the check is
    // on the last two characters, not on a dotted extension.
    void theChosenNameMustEndInQv_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("archive");
        QTest::newRow(".QV") << "clienti.QV" << true;
        QTest::newRow(".qv") << "clienti.qv" << true;
        QTest::newRow("xqv") << "clientixqv" << true;
        QTest::newRow(".mdb") << "clienti.mdb" << false;
        QTest::newRow(".QVX") << "clienti.QVX" << false;
    }

    void theChosenNameMustEndInQv()
    {
        QFETCH(QString, name);
        QFETCH(bool, archive);
        Wizard t;
        const QString path = t.dir.file(name);
        t.next();
        t.dialogs.answerPath(path);
        // After Next reaches page 1, this jumps straight to page 2 so that Browse can be clicked.
        t.w->WizardSetStep(2);
        t.button("cmdStep2Browse")->click();
        QCOMPARE(t.w->strImportFileName, path);
        QCOMPARE(t.child<QLineEdit>("txtStep2FileName")->text(), path);
        // The connection string takes the chosen path only for an archive name and is empty
        // otherwise.
        QCOMPARE(t.w->import()->strImportConnectionString, archive ? path : QString());
        // A typed path counts as a chosen one.
        t.child<QLineEdit>("txtStep2FileName")->setText(t.other);
        t.next();
        QCOMPARE(t.w->import()->strImportConnectionString, t.other);
    }

    void importsEndToEndAndAgainAfterBack()
    {
        Wizard t;
        // fillOther puts two contacts, Rossi and Bianchi, into the other archive. toPage3 chooses
        // the source and path and reads the archive.
        t.fillOther();
        t.toPage3(QStringLiteral("Fiera"), t.other);
        QCOMPARE(t.w->intCurrentStep, 3);
        QCOMPARE(t.text("txtStep3"), QStringLiteral("Contatti selezionati per l'importazione: 2"));
        QVERIFY(t.button("cmdStep3ViewResults")->isEnabled());
        QVERIFY(t.button("cmdNext")->isEnabled());
        t.button("cmdStep3ViewResults")->click();
        QCOMPARE(t.desktop.requests().size(), 1);
        // View results hands the import file to the desktop service, with exactly one request.
        QCOMPARE(t.desktop.requests().first().target, t.importFile());

        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(t.w->intCurrentStep, 4);
        // On the last page, Next reads "Fi&ne".
        QCOMPARE(t.button("cmdNext")->text(), QStringLiteral("Fi&ne"));
        QCOMPARE(t.text("txtStep4"), kDone);
        QCOMPARE(t.boxes.texts(), QStringList{QStringLiteral("Importazione terminata!")});
        const QStringList once{QStringLiteral("Rossi|Fiera"), QStringLiteral("Bianchi|Fiera")};
        const QString query = QStringLiteral("SELECT lastName, name FROM tab_contact JOIN tab_contactSource "
                                             "USING (contactSourceID) ORDER BY contactID");
        QCOMPARE(Rows(query), once);
        QVERIFY(Rows(QStringLiteral("SELECT description FROM tab_contactSource")).first().startsWith(QStringLiteral("Importazione del ")));

        // Back reads the archive again; Next imports once more, under a second source.
        t.back();
        QCOMPARE(t.w->intCurrentStep, 3);
        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(Rows(query), once + once);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contactSource WHERE name = 'Fiera'")), QStringList{QStringLiteral("2")});
        t.next();
        // Next on page 4 unloads the form.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmImport")));
        QCOMPARE(t.boxes.unexpected(), QStringList());
    }

    // The reading tells which values do not come as the other archive holds them, before
    // anything is imported.
    void namesTheCharactersLeftOut()
    {
        Wizard t;
        // Contact 7's email gets a control character appended. Contact 8's city is stored from
        // bytes that are not valid UTF-8.
        ExecOn(t.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"),
                         QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, email, city) VALUES "
                                        "(7, 1, 'Rossi', 'r@x.it' || char(2), NULL), "
                                        "(8, 1, 'Verdi', NULL, CAST(X'466F726CEC' AS TEXT))")});
        // One vbOK is queued for the single box, which joins both reports with a blank line. It
        // appears while page 3 is reading, before anything is imported.
        t.boxes.answer(vbOK);
        t.toPage3(QStringLiteral("Fiera"), t.other);
        QCOMPARE(t.text("txtStep3"), QStringLiteral("Contatti selezionati per l'importazione: 2"));
        QCOMPARE(t.boxes.texts(), QStringList{QStringLiteral("Attenzione: il file di importazione non può contenere i caratteri "
                                                             "di controllo; sono stati tolti dai campi seguenti:\r\n"
                                                             "contatto 7 (Rossi), Email: U+0002\r\n\r\n"
                                                             "Attenzione: nell'archivio da importare i campi seguenti contengono "
                                                             "byte che non formano testo UTF-8 valido; ogni sequenza non valida è "
                                                             "stata sostituita dal carattere U+FFFD (\uFFFD):\r\n"
                                                             "contatto 8 (Verdi), Città")});
        QCOMPARE(t.boxes.boxes().last().title, kTitle);
        QCOMPARE(t.boxes.boxes().last().icon, int(vbExclamation));
        QCOMPARE(t.boxes.unexpected(), QStringList());
    }

    // A file that cannot be written shows no count, nothing to look at, and keeps the user on
    // page 3 with the reason; the earlier file stays as it was.
    void aFileNotWrittenKeepsTheWizardOnPage3()
    {
        FullDisk disk;
        // The test is skipped where the full disk is not mounted.
        QV_SKIP_UNLESS_MOUNTED(disk);
        Wizard t;
        // The wizard's import file is placed on the full disk, already holding earlier content.
        const QString file = t.importFileOnFullDisk(disk, "<contacts><contact/></contacts>");
        QVERIFY(!file.isEmpty());
        // The snapshot taken before the run is compared afterwards to show the disk was left
        // untouched.
        const auto before = disk.snapshot();
        t.fillOther();
        const QString reason = QStringLiteral("Impossibile scrivere il file \"%1\": il disco è pieno.").arg(file);
        t.boxes.answer(vbOK);
        t.toPage3(QStringLiteral("Fiera"), t.other);
        QCOMPARE(t.boxes.texts(), QStringList{QStringLiteral("Error in PersistXML: ") + reason});
        const QString notWritten = QStringLiteral("I contatti letti non possono essere importati.");
        QCOMPARE(t.text("txtStep3"), notWritten + QStringLiteral("\n") + reason);
        QVERIFY(!t.button("cmdStep3ViewResults")->isEnabled());
        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(t.w->intCurrentStep, 3);
        QCOMPARE(t.boxes.boxes().last().text, notWritten + QStringLiteral("\r\n") + reason);
        QCOMPARE(t.boxes.boxes().last().icon, int(vbExclamation));
        QCOMPARE(t.boxes.boxes().last().title, kTitle);
        QCOMPARE(disk.snapshot(), before);
        // Nothing was imported, so no source was created.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contactSource")), QStringList{QStringLiteral("0")});
        QCOMPARE(t.boxes.unexpected(), QStringList());
    }

    void missingInterestsStopTheWizard()
    {
        Wizard t;
        t.fillOther();
        // Contact 1 is linked to products 1 and 2, and contact 2 to product 3.
        ExecOn(t.other, {QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (1, 'Libri'), (2, 'Dischi'), (3, 'Riviste')"),
                         QStringLiteral("INSERT INTO tab_contactProducts VALUES (1, 1), (1, 2), (2, 3)")});
        // 'RIVISTE' matches 'Riviste' ignoring case, so only Libri and Dischi are reported
        // missing, in the " - name - " form.
        ExecWorking({QStringLiteral("INSERT INTO tab_product (name) VALUES ('RIVISTE')")});
        t.toPage3(QStringLiteral("Fiera"), t.other);
        QCOMPARE(t.w->strMissingProducts, QStringLiteral(" - Libri - Dischi - "));
        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(t.w->intCurrentStep, 3);
        QCOMPARE(t.boxes.boxes().last().text,
                 QStringLiteral("Attenzione: i seguenti interessi individuati nell'archivio in corso di importazione non sono "
                                "presenti nell'archivio di lavoro!\r\n - Libri - Dischi - \r\nE' necessario, prima di procedere, "
                                "provvedere alla loro creazione nell'archivio di lavoro."));
        QCOMPARE(t.boxes.boxes().last().title, kTitle);

        // Once the interests exist, reading again lets the wizard go on.
        ExecWorking({QStringLiteral("INSERT INTO tab_product (name) VALUES ('libri'), ('dischi')")});
        t.back();
        t.next();
        QCOMPARE(t.w->strMissingProducts, QString());
        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(t.w->intCurrentStep, 4);
        // All three product links of the other archive are imported.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contactProducts")), QStringList{QStringLiteral("3")});
    }

    void nothingReadKeepsTheWizardOnPage3_data()
    {
        // "empty" reads the other archive with no contacts. "text" is a plain text file with a .QV
        // name. "mdb" is a text file whose name is not an archive name. The last two raise an
        // XMLExport error.
        QTest::addColumn<QString>("kind");
        QTest::newRow("no contact") << "empty";
        QTest::newRow("text file") << "text";
        QTest::newRow("not an archive name") << "mdb";
    }

    void nothingReadKeepsTheWizardOnPage3()
    {
        QFETCH(QString, kind);
        Wizard t;
        // An earlier reading's file, perhaps of another archive, must not be imported now.
        WriteFile(t.importFile(), "<?xml version=\"1.0\"?><contacts><contact><lastName>Vecchio</lastName></contact></contacts>");
        QString path = t.other;
        if (kind != QLatin1String("empty")) {
            path = t.dir.file(kind == QLatin1String("text") ? QStringLiteral("note.QV") : QStringLiteral("vecchio.mdb"));
            WriteFile(path, "Rossi;Mario\r\n");
            // The reading's error box is answered before toPage3 because it appears during that
            // call.
            t.boxes.answer(vbOK);   // "Error in XMLExport: ..."
        }
        t.toPage3(QStringLiteral("Fiera"), path);
        QCOMPARE(t.text("txtStep3"), kNoContacts);
        QVERIFY(!t.button("cmdStep3ViewResults")->isEnabled());
        if (kind != QLatin1String("empty"))
            QVERIFY(t.boxes.texts().first().startsWith(QStringLiteral("Error in XMLExport: ")));
        t.boxes.answer(vbOK);
        t.next();
        QCOMPARE(t.w->intCurrentStep, 3);
        QCOMPARE(t.boxes.boxes().last().text, kNoContacts);
        QCOMPARE(t.boxes.boxes().last().icon, int(vbExclamation));
        QCOMPARE(t.boxes.boxes().last().title, kTitle);
        QVERIFY(ReadFile(t.importFile()).contains("Vecchio"));
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contactSource")), QStringList{QStringLiteral("0")});
        QCOMPARE(t.boxes.unexpected(), QStringList());
    }

    void aFailedImportLeavesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("source refused") << "trigger";
        QTest::newRow("damaged file") << "damaged";
    }

    void aFailedImportLeavesNothing()
    {
        QFETCH(QString, kind);
        Wizard t;
        t.fillOther();
        t.toPage3(QStringLiteral("Fiera"), t.other);
        t.boxes.answer(vbOK);
        // After page 3 has read the archive, either source inserts are blocked or the import file
        // is overwritten with cut-off XML.
        if (kind == QLatin1String("trigger"))
            ExecWorking({QStringLiteral("CREATE TRIGGER no_sources BEFORE INSERT ON tab_contactSource "
                                        "BEGIN SELECT RAISE(ABORT, 'fonti bloccate'); END")});
        else
            WriteFile(t.importFile(), "<?xml version=\"1.0\"?>\r\n<contacts>\r\n<contact>\r\n");
        t.next();
        QCOMPARE(t.w->intCurrentStep, 4);
        QCOMPARE(t.text("txtStep4"), kFailed);
        // Page 4 shows kFailed after exactly one box, and neither table gets a row.
        QCOMPARE(t.boxes.boxes().size(), 1);
        if (kind == QLatin1String("trigger"))
            QVERIFY(t.boxes.texts().first().startsWith(QStringLiteral("Error in AddContactSource: ")));
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contact")), QStringList{QStringLiteral("0")});
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contactSource")), QStringList{QStringLiteral("0")});
    }

    // The "Contatti" menu offers it beside the text import.
    void opensFromTheMainWindow()
    {
        // The menu item opens the wizard as a visible top-level window, with no parent, on step 0.
        MainWindowFixture m;
        m.click("mnuContact", "miContactImport");
        auto *w = qobject_cast<frmImport *>(Forms::find(QStringLiteral("frmImport")));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->parentWidget());
        QCOMPARE(w->intCurrentStep, 0);
        m.verifyNoUnexpected();
    }
};

QV_TEST(TestfrmImport)
#include "tst_frmImport.moc"
