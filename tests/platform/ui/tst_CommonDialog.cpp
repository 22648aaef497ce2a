/*
 * Tests that CommonDialog turns a "description|pattern" filter into Qt name filters that match
 * file names of any letter case, and that the real Qt file dialogs show that filter, list the
 * matching files and return the chosen path. Each real-dialog test arms a zero-delay timer before
 * calling ShowOpen or ShowSave, so the timer runs inside the modal loop, inspects the active
 * QFileDialog, then types a name and accepts. The last test queues answers in a CommonDialogScript
 * and expects each later Show call to take the next answer in order and be recorded as a request.
 */
#include "CommonDialogScript.h"
#include "QvTest.h"
#include "platform/ui/CommonDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

namespace {
// The pattern is upper case and has a space before the "|", so the rows below check that lower and
// mixed-case names still pass and that the description is trimmed.
const QString kArchiveFilter = QStringLiteral("Archivio di Quorvanta (*.QV) |*.QV");

// Whether a file name passes any of the Qt name filters, read the way Qt reads them: the
// patterns inside the last parentheses, compared with regard to letter case as Linux does.
bool passes(const QStringList &filters, const QString &fileName)
{
    // Only parentheses that end the filter count, so for "Testo (*.a *.b)" the capture is "*.a
    // *.b"; a filter with no trailing parentheses captures nothing and contributes no patterns.
    static const QRegularExpression patternsOf(QStringLiteral("\\(([^()]*)\\)$"));
    for (const QString &filter : filters) {
        const QString patterns = patternsOf.match(filter).captured(1);
        for (const QString &pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The wildcard regex is anchored to the whole name and carries no case-insensitive
            // option, so "*.QV" rejects "a.qvx" and also "a.qv" unless the converted filter lists
            // that case itself.
            const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
            if (re.match(fileName).hasMatch())
                return true;
        }
    }
    return false;
}

// Types a name and presses OK as the user would; a dialog that stays open is cancelled so that
// the run never blocks.
void typeFileName(QFileDialog *dialog, const QString &name)
{
    // The line edit is looked up by the object name of Qt's widget-based dialog; if it is absent,
    // nothing is typed and the dialog is accepted with whatever it already holds.
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->setText(name);
    // accept() can leave the dialog open, for instance when the typed name is refused, which the
    // visibility check below catches.
    static_cast<QDialog *>(dialog)->accept();
    if (dialog->isVisible())
        dialog->reject();
}
} // namespace

class TestCommonDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterMatches_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("shown");
        QTest::newRow("archive upper") << kArchiveFilter << "A.QV" << true;
        QTest::newRow("archive lower") << kArchiveFilter << "a.qv" << true;
        QTest::newRow("archive mixed") << kArchiveFilter << "Clienti 2024.Qv" << true;
        QTest::newRow("archive longer extension") << kArchiveFilter << "a.qvx" << false;
        QTest::newRow("archive other file") << kArchiveFilter << "a.txt" << false;
        // A dotless name is expected to pass, so the converted "all files" entry cannot match only
        // names that contain a dot.
        QTest::newRow("all files") << "Tutti i file (*.*)|*.*" << "LEGGIMI" << true;
        // The second pair separates its patterns with ";" while passes() splits on spaces, so the
        // two rows below pass only if the conversion rewrites that separator.
        const QString pairs = QStringLiteral("Testo (*.txt)|*.txt|Pagine web (*.htm;*.html)|*.htm;*.html");
        QTest::newRow("pairs first") << pairs << "note.TXT" << true;
        QTest::newRow("pairs second, two patterns") << pairs << "index.HTML" << true;
        QTest::newRow("pairs neither") << pairs << "foto.jpg" << false;
        // An empty filter and a description with no "|" part are both expected to give no usable
        // patterns.
        QTest::newRow("empty filter") << "" << "a.qv" << false;
        QTest::newRow("description without pattern") << "Archivio di Quorvanta" << "a.qv" << false;
    }
    void filterMatches()
    {
        QFETCH(QString, filter);
        QFETCH(QString, fileName);
        QFETCH(bool, shown);
        QCOMPARE(passes(CommonDialog::QtNameFilters(filter), fileName), shown);
    }

    void filterKeepsDescriptionsInOrder()
    {
        const QStringList filters = CommonDialog::QtNameFilters(
            QStringLiteral("Testo (*.txt)|*.txt|Tutti i file (*.*)|*.*|Avanzo"));
        // The trailing "Avanzo" has no pattern half, so it yields no entry and only the two
        // complete pairs remain, in their original order.
        QCOMPARE(filters.size(), 2);
        // Each entry keeps the caller's description and then appends its own parenthesised
        // patterns after a space.
        QVERIFY(filters.at(0).startsWith(QLatin1String("Testo (*.txt) (")));
        QVERIFY(filters.at(1).startsWith(QLatin1String("Tutti i file (*.*) (")));
    }

    // The real dialog reads the converted filter: it lists files of either case, shows the
    // description as the caller wrote it, and answers the chosen file; so does the save dialog.
    void realDialogListsFilesOfEitherCase_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("open an archive") << false << "Apri Archivio di Quorvanta..." << kArchiveFilter
                                         << QStringList{"a.qv", "B.QV", "c.Qv", "d.txt"} << QStringList{"B.QV", "a.qv", "c.Qv"}
                                         << "B.QV";
        QTest::newRow("save a sheet") << true << "Selezione file per esportazione..." << "File Excel (*.XLSX) |*.XLSX"
                                      << QStringList{"a.xlsx", "B.XLSX", "c.Xlsx", "d.xls", "e.txt"}
                                      << QStringList{"B.XLSX", "a.xlsx", "c.Xlsx"} << "a.xlsx";
    }

    void realDialogListsFilesOfEitherCase()
    {
        QFETCH(bool, save);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        QFETCH(QString, chosen);
        // The files are created empty; each QFile closes when it goes out of scope at the end of
        // the loop body.
        QTemporaryDir dir;
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString shownTitle;
        QStringList shownFilters;
        QStringList shown;
        // The captures by reference stay valid because ShowOpen and ShowSave do not return until
        // this lambda has closed the dialog.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownTitle = dialog->windowTitle();
            if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
                for (int i = 0; i < combo->count(); ++i)
                    shownFilters << combo->itemText(i);
            }
            auto *model = dialog->findChild<QFileSystemModel *>();
            const QModelIndex root = model->index(dir.path());
            (void)QTest::qWaitFor([&] { return model->rowCount(root) >= listed.size(); }, 10000);
            for (int row = 0; row < model->rowCount(root); ++row)
                shown << model->index(row, 0, root).data().toString();
            typeFileName(dialog, chosen);
        });
        const std::optional<QString> answer = save ? CommonDialog::ShowSave(title, filter, dir.path())
                                                   : CommonDialog::ShowOpen(title, filter, dir.path());
        QCOMPARE(shownTitle, title);
        // The combo is expected to show only the text before the first "|", with surrounding
        // spaces trimmed, and to contain exactly one entry.
        QCOMPARE(shownFilters, QStringList{filter.section(QLatin1Char('|'), 0, 0).trimmed()});
        // The model's row order is not fixed, and sorting is case-sensitive, so "B.QV" comes
        // before "a.qv" exactly as the expected list is written.
        shown.sort();
        QCOMPARE(shown, listed);
        QCOMPARE(answer, std::optional<QString>(dir.filePath(chosen)));
    }

    // Choosing an existing file in the save dialog asks nothing: the caller decides.
    void realSaveDialogAsksNoOverwriteQuestion()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("copia.QV"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        bool asksNothing = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Both conditions must hold: the dialog must be in save mode and must be set not to
            // ask before overwriting.
            asksNothing = dialog->testOption(QFileDialog::DontConfirmOverwrite)
                && dialog->acceptMode() == QFileDialog::AcceptSave;
            if (!asksNothing) {
                dialog->reject();   // a question box would block the run
                return;
            }
            typeFileName(dialog, QStringLiteral("copia.QV"));
        });
        const std::optional<QString> chosen =
            CommonDialog::ShowSave(QStringLiteral("Salva Archivio Quorvanta..."), kArchiveFilter, dir.path());
        QVERIFY(asksNothing);
        QCOMPARE(chosen, std::optional<QString>(existing));

        // A rejected dialog must make ShowSave answer nullopt; this call also checks that an empty
        // title is accepted.
        QTimer::singleShot(0, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                qobject_cast<QDialog *>(dialog)->reject();
        });
        QCOMPARE(CommonDialog::ShowSave(QString(), kArchiveFilter, dir.path()), std::nullopt);
    }

    void scriptAnswersAndRecords()
    {
        CommonDialogScript script;
        // Five answers are queued for the five calls below: cancel goes to the save call and OK
        // goes to the printer call.
        script.answerPath(QStringLiteral("/dati/clienti.QV"));
        script.answerCancel();
        script.answerColor(QColor(Qt::yellow));
        script.answerOk();
        script.answerPath(QStringLiteral("/dati/allegati"));

        QCOMPARE(CommonDialog::ShowOpen(QStringLiteral("Apri Archivio di Quorvanta..."), kArchiveFilter),
                 std::optional<QString>(QStringLiteral("/dati/clienti.QV")));
        QCOMPARE(CommonDialog::ShowSave(QStringLiteral("Salva Archivio Quorvanta..."), kArchiveFilter,
                                        QStringLiteral("/dati"), QStringLiteral("copia.QV")),
                 std::nullopt);
        QCOMPARE(CommonDialog::ShowColor(QStringLiteral("Colore"), Qt::white), std::optional<QColor>(QColor(Qt::yellow)));
        QPrinter printer;
        QVERIFY(CommonDialog::ShowPrinter(printer, QStringLiteral("Stampa")));
        QCOMPARE(CommonDialog::ShowFolder(QStringLiteral("Seleziona\nLa cartella")),
                 std::optional<QString>(QStringLiteral("/dati/allegati")));

        // Requests keep each call's arguments rather than its answer: the colour request holds the
        // starting white, not the yellow that was returned.
        const QList<CommonDialogRequest> &requests = script.requests();
        QCOMPARE(requests.size(), 5);
        QCOMPARE(requests.at(0).kind, CommonDialogKind::Open);
        QCOMPARE(requests.at(0).filter, kArchiveFilter);
        QCOMPARE(requests.at(1).kind, CommonDialogKind::Save);
        QCOMPARE(requests.at(1).title, QStringLiteral("Salva Archivio Quorvanta..."));
        QCOMPARE(requests.at(1).initialDir, QStringLiteral("/dati"));
        QCOMPARE(requests.at(1).fileName, QStringLiteral("copia.QV"));
        QCOMPARE(requests.at(2).color, QColor(Qt::white));
        QCOMPARE(requests.at(3).kind, CommonDialogKind::Printer);
        QCOMPARE(requests.at(4).title, QStringLiteral("Seleziona\nLa cartella"));
        QVERIFY(script.unexpected().isEmpty());

        // Nothing queued: recorded as unexpected and answered as Cancel, never a real dialog.
        QCOMPARE(CommonDialog::ShowOpen(QStringLiteral("Imprevisto"), kArchiveFilter), std::nullopt);
        QVERIFY(!CommonDialog::ShowPrinter(printer));
        // Unexpected calls are listed by title, and the printer call made without a title appears
        // as an empty entry.
        QCOMPARE(script.unexpected(), QStringList({"Imprevisto", ""}));
    }
};

QV_TEST(TestCommonDialog)
#include "tst_CommonDialog.moc"
