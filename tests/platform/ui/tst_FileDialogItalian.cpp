// The program's file dialogs speak Italian whatever the system's locale: the detail columns of a
// known folder and file are read from a real dialog run under LANG=C and en_US, each in a
// process of its own (the system locale is fixed once a process has read it).
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/Archive.h"
#include "platform/ProgramDir.h"
#include "platform/QtTranslations.h"
#include "platform/ui/CommonDialog.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QProcess>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <cstdio>

namespace {

const QString kChild = QStringLiteral("FileDialogItalianChild");
const QString kAllFiles = QStringLiteral("Tutti i file (*.*)|*.*");
const QDateTime kModified(QDate(2024, 3, 5), QTime(14, 7));

// Runs `read` on the file dialog once it shows, then cancels it.
void WhileShown(const std::function<void(QFileDialog *)> &read)
{
    QTimer::singleShot(0, [read] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        read(dialog);
        dialog->reject();
    });
}

// "size|type|modified" of a folder entry as the dialog's list shows it.
QString Cells(QFileDialog *dialog, const QString &path)
{
    auto *files = dialog->findChild<QFileSystemModel *>();
    const QModelIndex parent = files->index(QFileInfo(path).absolutePath());
    (void)QTest::qWaitFor([&] { return files->rowCount(parent) >= 2; }, 10000);
    QAbstractItemModel *shown = dialog->proxyModel() ? static_cast<QAbstractItemModel *>(dialog->proxyModel()) : files;
    QStringList cells;
    for (int column = 1; column <= 3; ++column) {
        QModelIndex index = files->index(path, column);
        if (dialog->proxyModel())
            index = dialog->proxyModel()->mapFromSource(index);
        cells << shown->data(index).toString();
    }
    return cells.join(QLatin1Char('|'));
}

} // namespace

// Writes the cells of the folder "cartella" and the file "nota.txt" of QV_DIALOG_DIR, one line each.
class FileDialogItalianChild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run()
    {
        const QString folder = qEnvironmentVariable("QV_DIALOG_DIR");
        if (folder.isEmpty())
            QSKIP("runs only as the child of TestFileDialogItalian");
        // As the program starts: Qt's own texts in Italian.
        QtTranslations::InstallItalian();
        QStringList lines;
        WhileShown([&](QFileDialog *dialog) {
            lines << Cells(dialog, QDir(folder).filePath(QStringLiteral("cartella")))
                  << Cells(dialog, QDir(folder).filePath(QStringLiteral("nota.txt")));
        });
        CommonDialog::ShowOpen(QStringLiteral("Apri"), kAllFiles, folder);
        for (const QString &line : lines)
            std::fputs(qPrintable(QStringLiteral("CELLS ") + line + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    }
};

static const bool kChildRegistered =
    QvTestRegistry::add("FileDialogItalianChild", [] { return std::make_unique<FileDialogItalianChild>(); });

class TestFileDialogItalian : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsInItalian_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("en_US") << "en_US.UTF-8";
    }
    void columnsInItalian()
    {
        QFETCH(QString, locale);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella")));
        QFile note(dir.filePath(QStringLiteral("nota.txt")));
        QVERIFY(note.open(QIODevice::WriteOnly));
        QCOMPARE(note.write("quindici byte.\n"), 15);
        note.close();
        // Set once written: the last write would move the time again.
        QVERIFY(note.open(QIODevice::ReadOnly));
        QVERIFY(note.setFileTime(kModified, QFileDevice::FileModificationTime));
        note.close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LANG", "LC_TIME", "LC_NUMERIC", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("QV_DIALOG_DIR"), dir.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {kChild});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitCode() == 0, qPrintable(out + QString::fromUtf8(child.readAllStandardError())));
        QStringList lines;
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("CELLS ")))
                lines << line.mid(6);
        }
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).section(QLatin1Char('|'), 0, 1), QStringLiteral("|Cartella"));
        QCOMPARE(lines.at(1).section(QLatin1Char('|'), 0, 0), QStringLiteral("15 byte"));
        QCOMPARE(lines.at(1).section(QLatin1Char('|'), 2), QStringLiteral("05/03/24 14:07"));
    }

    // Without a folder from its caller the dialog opens beside the working archive, or in the
    // program's folder when none is open; never in the folder the process started in.
    void opensInTheArchiveFolder()
    {
        ProgramDirFixture program;
        const QString elsewhere = program.makeArchive(QStringLiteral("altrove/ditta.QV"));
        Archive::Open(elsewhere);
        QString opened;
        WhileShown([&](QFileDialog *dialog) { opened = dialog->directory().absolutePath(); });
        CommonDialog::ShowOpen(QStringLiteral("Apri Archivio di Quorvanta..."), kAllFiles);
        QCOMPARE(opened, QFileInfo(elsewhere).absolutePath());

        Archive::Close();
        opened.clear();
        WhileShown([&](QFileDialog *dialog) { opened = dialog->directory().absolutePath(); });
        CommonDialog::ShowSave(QStringLiteral("Salva Archivio Quorvanta..."), kAllFiles);
        QCOMPARE(opened, QDir(ProgramDir()).absolutePath());
        QVERIFY(opened != QDir::currentPath());
    }

    // Each column caption of the detail view shows whole ("Dimensione" was cut).
    void columnCaptionsShowWhole()
    {
        // The captions as the program shows them, in Italian.
        const std::unique_ptr<QTranslator> italian(QtTranslations::InstallItalian());
        QTemporaryDir dir;
        QStringList cut;
        WhileShown([&](QFileDialog *dialog) {
            dialog->setViewMode(QFileDialog::Detail);
            QHeaderView *header = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))->header();
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int section = 0; section < header->count(); ++section) {
                const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
                if (header->sectionSize(section) < header->fontMetrics().horizontalAdvance(caption) + margins)
                    cut << caption;
            }
        });
        CommonDialog::ShowOpen(QStringLiteral("Apri"), kAllFiles, dir.path());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
    }
};

QV_SCREEN_TEST(TestFileDialogItalian)
#include "tst_FileDialogItalian.moc"
