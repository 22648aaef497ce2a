// "Genera" of the letters window on one contact whose address is one line of 4 and of 40 MiB of
// one character ($QV_BENCH_ADDRESS_MB sets one size), from a template "Spett. <<INDIRIZZO>>",
// beside the bare work in the same run: the same row read with the bare statement, one copy of
// the template with the field replaced in a QString, and a QTextDocument set from that text.
// Prints the time of the click itself (how long the window holds), the time until the letters
// are painted (each the fastest of the runs, the first on a template that did not yet hold the
// address; the slowest click too), and the peak memory (VmHWM) of each side, counted afresh. Fastest of
// $QV_BENCH_RUNS runs (3 unless set). Goal: the click within about 2 s at 40 MiB and a small
// multiple of the bare work.
// Then Ctrl+End in the letters at once after the click, before the editor has laid them out in
// the background, against a bare editor shown with the same text in paragraphs of the same
// length, given Ctrl+End at once: both lay out the whole text first.
//
//     tests/support/onscreen bench_LongLetters
#include "support/BenchArchive.h"
#include "support/BenchClock.h"
#include "support/BenchEvents.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/MsgBox.h"
#include "printing/LetterMerge.h"
#include "printing/MergeFieldIndex.h"
#include "printing/frmLettere.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <cstdio>
#include <stdexcept>

namespace {

using BenchClock::Cost;

QList<int> Sizes()
{
    const int mb = qEnvironmentVariableIntValue("QV_BENCH_ADDRESS_MB");
    return mb > 0 ? QList<int>{mb} : QList<int>{4, 40};
}

void StoreAddress(const QString &address)
{
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("UPDATE tab_contact SET address = ? WHERE contactID = 1"), {address});
}

frmLettere *LettersWindow()
{
    frmLettere *window = Forms::get<frmLettere>();
    QTextEdit *editor = window->TemplateEditor();
    if (editor->document()->isEmpty()) {
        QTextCursor caret(editor->document());
        window->TemplateFields().insertText(caret, QStringLiteral("Spett. "));
        window->TemplateFields().insertField(caret, QStringLiteral("MERGE_INDIRIZZO"), QStringLiteral("<<INDIRIZZO>>"));
        window->findChild<QRadioButton *>(QStringLiteral("optSelection(3)"))->setChecked(true);
        window->resize(1280, 800);
        window->Show();
        BenchEvents::WaitExposed(window);
    }
    return window;
}

// "Genera" clicked: the time of the click, and until the letters editor has painted them.
void Genera(Cost &click, Cost &shown, double &slowestClick, qsizetype expected)
{
    frmLettere *window = LettersWindow();
    auto *button = window->findChild<QPushButton *>(QStringLiteral("cmdMerge"));
    QElapsedTimer clock;
    clock.start();
    const double cpu = BenchClock::ProcessCpuMs();
    button->click();
    const double held = double(clock.nsecsElapsed()) / 1e6;
    click.keep(held, BenchClock::ProcessCpuMs() - cpu);
    slowestClick = std::max(slowestClick, held);
    std::printf("  click %.1f ms\n", held);
    window->LettersEditor()->viewport()->repaint();
    QCoreApplication::processEvents();
    shown.keep(double(clock.nsecsElapsed()) / 1e6, BenchClock::ProcessCpuMs() - cpu);
    if (window->LettersEditor()->document()->characterCount() < expected)
        throw std::runtime_error("the letters do not hold the whole address");
}

// Ctrl+End from the start, until the editor has painted the end.
double CtrlEnd(QTextEdit *editor)
{
    editor->setFocus();
    editor->moveCursor(QTextCursor::Start);
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor, &release);
    editor->viewport()->repaint();
    QCoreApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (editor->textCursor().position() != editor->document()->characterCount() - 1)
        throw std::runtime_error("Ctrl+End did not reach the end");
    return ms;
}

// "Genera", then Ctrl+End in the letters at once. The caret starts at the top: "Genera" leaves
// it where it was, and where it was at the end the click itself lays out the letters whole.
double GeneraThenEnd()
{
    frmLettere *window = LettersWindow();
    window->LettersEditor()->moveCursor(QTextCursor::Start);
    window->findChild<QPushButton *>(QStringLiteral("cmdMerge"))->click();
    QCoreApplication::processEvents();
    return CtrlEnd(window->LettersEditor());
}

// A bare editor as wide as the letters, shown with the letters' text in paragraphs as long as
// theirs, given Ctrl+End at once.
double BareEnd(const QString &address)
{
    const QTextEdit *letters = LettersWindow()->LettersEditor();
    QString text = QStringLiteral("Spett. ");
    for (qsizetype at = 0; at < address.size(); at += kPieceLength)
        text += address.mid(at, kPieceLength) + u'\n';
    QTextEdit editor;
    editor.setWordWrapMode(QTextOption::WrapAnywhere);
    editor.resize(letters->size());
    editor.setPlainText(text);
    editor.show();
    QCoreApplication::processEvents();
    return CtrlEnd(&editor);
}

// The bare work: the row read, the field replaced in a copy of the template, a document set.
void Bare(qsizetype expected)
{
    ArchiveConnection cn;
    QSqlQuery q(cn.db());
    if (!q.exec(QStringLiteral("SELECT address FROM tab_contact WHERE contactID = 1")) || !q.next())
        throw std::runtime_error("the address cannot be read");
    QString letter = QStringLiteral("Spett. <<INDIRIZZO>>");
    letter.replace(QStringLiteral("<<INDIRIZZO>>"), q.value(0).toString());
    QTextDocument document;
    document.setPlainText(letter);
    if (document.characterCount() < expected)
        throw std::runtime_error("the bare document does not hold the whole address");
}

void Run()
{
    std::printf("\"Genera\" on one contact with an address of one line, on %s, fastest of %d runs\n",
                qPrintable(QGuiApplication::platformName()), BenchClock::Runs());
    const QString archive = BenchProgram::Folder().filePath(QStringLiteral("long-letters.QV"));
    QFile::remove(archive);
    ContactGenerator::CreateArchive(archive.toStdString(), 1);
    Archive::Open(archive);
    modQuorvanta::SetArchivePath(archive);
    std::printf("%-28s %10s %10s %12s\n", "", "ms", "CPU ms", "VmHWM MiB");
    for (const int mb : Sizes()) {
        const qsizetype chars = qsizetype(mb) << 20;
        StoreAddress(QString(chars, QLatin1Char('x')));
        Cost click, shown, bare;
        double slowestClick = 0;
        long peak = 0;
        long barePeak = 0;
        for (int run = 0; run < BenchClock::Runs(); ++run) {
            BenchClock::ResetPeak();
            BenchClock::Timed(bare, [&] { Bare(chars); });
            barePeak = std::max(barePeak, BenchArchive::PeakKiB());
            BenchClock::ResetPeak();
            Genera(click, shown, slowestClick, chars);
            peak = std::max(peak, BenchArchive::PeakKiB());
            BenchEvents::ProcessEventsFor(200);
        }
        const QByteArray size = QByteArray::number(mb) + " MiB";
        std::printf("%-28s %10.1f %10.1f %12.1f\n", QByteArray(size + ", Genera click").constData(), click.wallMs, click.cpuMs,
                    double(peak) / 1024.0);
        std::printf("%-28s %10.1f %10.1f\n", QByteArray(size + ", letters painted").constData(), shown.wallMs, shown.cpuMs);
        std::printf("%-28s %10.1f %10.1f %12.1f\n", QByteArray(size + ", bare").constData(), bare.wallMs, bare.cpuMs,
                    double(barePeak) / 1024.0);
        std::printf("%s: click %.2fx the bare work; slowest click %.1f ms\n", size.constData(), click.wallMs / bare.wallMs,
                    slowestClick);
        double end = -1, bareEnd = -1;
        for (int run = 0; run < BenchClock::Runs(); ++run) {
            const double bareMs = BareEnd(QString(chars, QLatin1Char('x')));
            bareEnd = bareEnd < 0 ? bareMs : std::min(bareEnd, bareMs);
            const double ms = GeneraThenEnd();
            end = end < 0 ? ms : std::min(end, ms);
            BenchEvents::ProcessEventsFor(200);
        }
        std::printf("%s: Ctrl+End at once after Genera %.1f ms, in a bare editor %.1f ms\n", size.constData(), end, bareEnd);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_LongLetters", [] {
        SetMsgBoxHook([](const MsgBoxCall &) { return int(vbOK); });
        Run();
    });
}
