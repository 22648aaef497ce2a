// The text import reached from the main window's command, a file imported end to end.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/MsgBox.h"
#include "transfer/SpreadGrid.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactImport.h"
#include "transfer/frmContactImportSelection.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// A single end-to-end test that drives the main window's import command through file choice,
// column mapping and start, then reads back what the archive holds.
class TestImportFromMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importsAFileEndToEnd()
    {
        MainWindowFixture m;
        // The command opens the import window, which is then looked up through Forms by its object
        // name and must be visible, maximized and titled.
        m.main->BarToolClick(QStringLiteral("miContactImport2"));
        auto *window = qobject_cast<frmContactImport *>(Forms::find(QStringLiteral("frmContactImport")));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        QCOMPARE(window->windowTitle(), QStringLiteral("Importazione Contatti"));
        QCOMPARE(window->StatusText(), QStringLiteral("Importazione contatti"));

        const QString path = m.dir.file(QStringLiteral("contatti.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three lines, the last with a quoted field holding a comma: the grid must show 3 rows,
        // and "Bianchi, Anna" must reach the archive whole in one cell.
        file.write("Cognome,Email\r\nRossi,rossi@example.it\r\n\"Bianchi, Anna\",anna@example.it\r\n");
        file.close();
        window->findChild<QRadioButton *>(QStringLiteral("optFileType(2)"))->setChecked(true);
        // The path is handed to the dialog stub before the click; its recorded requests let the
        // open dialog's title and filter be checked afterwards.
        m.dialogs.answerPath(path);
        window->findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->click();
        QCOMPARE(m.dialogs.requests().last().title, QStringLiteral("Seleziona file per importazione..."));
        QCOMPARE(m.dialogs.requests().last().filter, QStringLiteral("File per importazione |*.*"));
        // The file is already read when the browse click returns, which is why the file type
        // option is set before it.
        QCOMPARE(window->fpSpread1->cells()->rows(), 3);

        // The header line is a row like any other until the user deletes it.
        window->fpSpread1->SetActiveCell(1, 1);
        // Setting the active cell brings up the selection dialog, so it is fetched afresh through
        // Forms for each column mapped.
        auto *dialog = Forms::get<frmContactImportSelection>();
        dialog->findChild<QComboBox *>(QStringLiteral("cboDestinationField"))->setCurrentText(QStringLiteral("Cognome"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        window->fpSpread1->SetActiveCell(1, 2);
        dialog = Forms::get<frmContactImportSelection>();
        dialog->findChild<QComboBox *>(QStringLiteral("cboDestinationField"))->setCurrentText(QStringLiteral("Email"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();

        window->findChild<QLineEdit *>(QStringLiteral("txtContactSource"))->setText(QStringLiteral("Fiera"));
        // The stub answers the closing message box with OK, and exactly one box is expected.
        m.boxes.answer(vbOK);
        window->findChild<QPushButton *>(QStringLiteral("cmdStart"))->click();
        QCOMPARE(m.boxes.texts(), QStringList{QStringLiteral("Importazione terminata!")});
        ArchiveConnection cn;
        // Rows come in contactID order, each joined to its source, so the comparison also proves
        // every row, header included, got the source "Fiera".
        ArchiveQuery q(cn, QStringLiteral("SELECT lastName || '|' || email || '|' || s.name FROM tab_contact "
                                          "JOIN tab_contactSource s USING (contactSourceID) ORDER BY contactID"));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        QCOMPARE(rows, (QStringList{"Cognome|Email|Fiera", "Rossi|rossi@example.it|Fiera",
                                    "Bianchi, Anna|anna@example.it|Fiera"}));
        m.verifyNoUnexpected();
    }
};

QV_TEST(TestImportFromMainWindow)
#include "tst_ImportFromMainWindow.moc"
