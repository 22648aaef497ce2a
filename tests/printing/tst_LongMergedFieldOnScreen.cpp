// The letters and the label sheets merged from a contact whose address is one line of megabytes,
// run as the user runs them: the window answers while it builds and shows them, reaches their
// end, and what is printed or saved holds what it must.
#include "LabelSheetFixture.h"
#include "PaintCounter.h"
#include "PdfPages.h"
#include "QvTest.h"
#include "Stalls.h"
#include "platform/ui/LongParagraphs.h"
#include "printing/frmLettere.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

using namespace LabelSheetTest;

namespace {

// Four megabytes of one character. QV_LONG_LINE_MIB sets another size, to time a run by hand.
QString LongAddress()
{
    const int mib = qEnvironmentVariableIsSet("QV_LONG_LINE_MIB") ? qEnvironmentVariableIntValue("QV_LONG_LINE_MIB") : 4;
    return QString(qsizetype(mib) * 1024 * 1024, QLatin1Char('x'));
}

void AddContact(qint64 id, const QString &address)
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, "
                                           "address, zipCode, city, province) VALUES (?, 1, 'Rossi', 'Mario', ?, '00100', "
                                           "'Roma', 'RM')"),
                            {id, address});
}

QString Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(600000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The longest the window may stop answering. Filling the letters copies the field a few times
// in the click itself, and reaching their end lays them out: in a Debug build about half a
// second for four megabytes, up to 2.5 s with eleven more copies of this test running.
constexpr qint64 kLongestStall = 4000;

void Report(const char *what, const QElapsedTimer &clock)
{
    if (qEnvironmentVariableIsSet("QV_LONG_LINE_MIB"))
        qInfo("%s: %lld ms", what, clock.elapsed());
}

// The editor shows its text, in pieces, and Ctrl+End reaches its end; empty when it does.
QString ShowsAndReachesTheEnd(QTextEdit *editor)
{
    auto *counter = new PaintCounter(editor->viewport());
    if (!counter->updateAndWait())
        return editor->objectName() + QStringLiteral(": not painted within a minute");
    if (editor->document()->blockCount() < 3)
        return editor->objectName() + QStringLiteral(": the address is shown as one paragraph");
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    if (editor->textCursor().position() != editor->document()->characterCount() - 1)
        return editor->objectName() + QStringLiteral(": Ctrl+End did not reach the end");
    return QString();
}

} // namespace

class TestLongMergedFieldOnScreen : public LabelSheetTestCase
{
    Q_OBJECT

private slots:
    void lettersAnswerAndKeepTheAddressWhole()
    {
        const QString address = LongAddress();
        AddContact(1, address);
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        m_fx->click("barOutlook", "Lettere");
        auto *window = Forms::get<frmLettere>();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::keyClicks(window->TemplateEditor(), QStringLiteral("Spett. "));
        window->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->findChild<QAction *>(QStringLiteral("Indirizzo"))->trigger();
        window->findChild<QRadioButton *>(QStringLiteral("optSelection(3)"))->click();

        QElapsedTimer clock;
        clock.start();
        {
            Stalls stalls;
            m_fx->boxes.answer(vbOK);
            window->findChild<QPushButton *>(QStringLiteral("cmdMerge"))->click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("Generazione lettere completata!")});
            for (QTextEdit *editor : {window->LettersEditor(), window->TemplateEditor()}) {
                const QString fault = ShowsAndReachesTheEnd(editor);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            QTest::qWait(500);
            Report("letters shown", clock);
            if (qEnvironmentVariableIsSet("QV_LONG_LINE_MIB"))
                qInfo("longest stall: %lld ms", stalls.longest());
            QVERIFY2(stalls.longest() < kLongestStall, qPrintable(QStringLiteral("%1 ms without events").arg(stalls.longest())));
        }
        // "Genera" again, on the template that shows the address in pieces: the same letters.
        for (int run = 1; run <= 2; ++run) {
            if (run == 2) {
                m_fx->boxes.clear();
                m_fx->boxes.answer(vbOK);
                window->findChild<QPushButton *>(QStringLiteral("cmdMerge"))->click();
            }
            QCOMPARE(MergeFieldIndex::ShownText(LongPlainText(window->LettersEditor())), QStringLiteral("Spett. ") + address + u"\n ");
            QCOMPARE(MergeFieldIndex::ShownText(LongPlainText(window->TemplateEditor())), QStringLiteral("Spett. ") + address);
        }

        // Printed, the letter holds the address whole.
        const QString pdf = m_fx->dir.file(QStringLiteral("lettere.pdf"));
        PrintPreview::SetPdfHook([&](const QString &) { return pdf; });
        clock.restart();
        window->findChild<QToolBar *>(QStringLiteral("Toolbar2"))->findChild<QAction *>(QStringLiteral("PrintPreview"))->trigger();
        Report("letters printed", clock);
        QString printed = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        printed.remove(QRegularExpression(QStringLiteral("\\s")));
        QCOMPARE(printed.size(), address.size() + 6);
        QVERIFY(printed == QStringLiteral("Spett.") + address);

        // Saved, it holds it in one paragraph.
        const QString odt = m_fx->dir.file(QStringLiteral("lettere.odt"));
        m_fx->dialogs.answerPath(odt);
        clock.restart();
        window->findChild<QToolBar *>(QStringLiteral("Toolbar2"))->findChild<QAction *>(QStringLiteral("SaveAs"))->trigger();
        Report("letters saved", clock);
        const QString script = QStringLiteral(
            "import sys, zipfile, xml.etree.ElementTree as ET\n"
            "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))\n"
            "for p in root.iter('{urn:oasis:names:tc:opendocument:xmlns:text:1.0}p'):\n"
            "    t = ''.join(p.itertext())\n"
            "    print(repr(t) if len(t) < 20 else '%s+%d%s' % (t[:7], len(t) - 7, t[7:].strip('x')))\n");
        QCOMPARE(Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, odt}),
                 QStringLiteral("Spett. +%1\n' '\n").arg(address.size()));
    }

    // A label prints the lines that fit it: one whose address is megabytes long prints what one
    // with an address several times longer than the label holds prints, in the same column.
    void labelSheetAnswersAndPrintsWhatFits()
    {
        const QString address = LongAddress();
        // The labels follow the contacts from the last: 4 in the first row, 1 under it.
        AddContact(1, address);
        AddContact(2, QStringLiteral("Via Roma 1"));
        AddContact(3, QStringLiteral("Via Po 2"));
        AddContact(4, address.left(2000));
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        QVERIFY(Open());
        ChooseType(QStringLiteral("A4 3x8 70x37"));
        ChooseScope(3);
        QElapsedTimer clock;
        clock.start();
        {
            Stalls stalls;
            m_fx->boxes.answer(vbOK);
            Click("cmdMerge");
            QCOMPARE(Boxes(), QStringList{QStringLiteral("Totale elementi: 4 - Totale pagine: 1")});
            const QString fault = ShowsAndReachesTheEnd(Control<QTextEdit>("TerObj"));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QTest::qWait(500);
            Report("labels shown", clock);
            QVERIFY2(stalls.longest() < kLongestStall, qPrintable(QStringLiteral("%1 ms without events").arg(stalls.longest())));
        }
        QCOMPARE(m_fx->statusText(), QStringLiteral("Attenzione: il testo non entra nell'etichetta (2 etichette): le righe "
                                                    "in eccesso non saranno stampate."));

        const QString file = m_fx->dir.file(QStringLiteral("etichette.pdf"));
        PrintPreview::SetPdfHook([&](const QString &) { return file; });
        clock.restart();
        Click("cmdPreview");
        Report("labels printed", clock);
        const PdfPages pdf(file);
        QVERIFY2(pdf.isValid(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        QStringList first, second;
        for (const PdfPages::Word &word : pdf.words(1)) {
            if (word.box.left() < 70)
                (word.box.top() < 37 ? first : second) << word.text;
        }
        QVERIFY2(first.size() > 2, qPrintable(first.join(u' ')));
        QCOMPARE(first, second);
    }
};

QV_SCREEN_TEST(TestLongMergedFieldOnScreen)

#include "tst_LongMergedFieldOnScreen.moc"
