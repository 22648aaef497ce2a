// The contact card opened on screen with a note of 40 MB ($QV_BENCH_NOTE_MB) of one character in
// one line, as a text file's import stores it, beside the same characters in lines of 80: from
// the card's opening to its "Dettagli" page painted with the note in sight. Fastest of
// $QV_BENCH_RUNS runs of each (3 unless set), in turn; the peak memory (VmHWM) of each side is
// counted afresh. Goal: the one line within 2x the lines. Ends with the line "ratio <x>".
//
//     tests/support/onscreen bench_LongText
#include "support/BenchArchive.h"
#include "support/BenchClock.h"
#include "support/BenchEvents.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "contacts/ui/frmContact.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "settings/modQuorvantaArchive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWindow>

#include <cstdio>
#include <stdexcept>

namespace {

using BenchClock::Cost;

qsizetype NoteChars()
{
    const int mb = qEnvironmentVariableIntValue("QV_BENCH_NOTE_MB");
    return qsizetype(mb > 0 ? mb : 40) << 20;
}

// The same characters in one line, or broken into lines of 80.
QString Note(bool oneLine)
{
    const QString line(NoteChars(), QLatin1Char('x'));
    if (oneLine)
        return line;
    QString lines;
    lines.reserve(line.size() + line.size() / 80 + 1);
    for (qsizetype at = 0; at < line.size(); at += 80)
        lines.append(QStringView(line).mid(at, 80)).append(QLatin1Char('\n'));
    lines.chop(1);
    return lines;
}

void StoreNote(const QString &note)
{
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("UPDATE tab_contact SET note = ? WHERE contactID = 1"), {note});
}

// The card opened as the contact list opens it, its "Dettagli" page brought forward and painted.
void OpenAndPaint(qsizetype noteChars)
{
    frmContact *card = frmContact::LoadContact(1, true);
    if (!card)
        throw std::runtime_error("the card did not open");
    BenchEvents::WaitExposed(card);
    auto *note = card->findChild<QPlainTextEdit *>(QStringLiteral("txtNote"));
    auto *tabs = card->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(note))
            tabs->setCurrentIndex(i);
    }
    QCoreApplication::processEvents();
    card->repaint();
    QCoreApplication::processEvents();
    if (!note->isVisible() || note->document()->characterCount() - 1 < noteChars)
        throw std::runtime_error("the card does not show the whole note");
}

void CloseCard()
{
    Forms::unloadAll(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Run()
{
    std::printf("a note of %lld MiB of one character on %s, fastest of %d runs of each\n",
                (long long)(NoteChars() >> 20), qPrintable(QGuiApplication::platformName()), BenchClock::Runs());
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("(not a real window system: run through tests/support/onscreen for the figures)\n");
    const QString archive = BenchProgram::Folder().filePath(QStringLiteral("long-text.QV"));
    QFile::remove(archive);
    ContactGenerator::CreateArchive(archive.toStdString(), 1);
    Archive::Open(archive);
    modQuorvanta::SetArchivePath(archive);

    Cost costs[2];
    long peaks[2] = {0, 0};
    for (int run = 0; run < BenchClock::Runs(); ++run) {
        for (int side = 0; side < 2; ++side) {
            const QString note = Note(side == 0);
            StoreNote(note);
            BenchClock::ResetPeak();
            BenchClock::Timed(costs[side], [&] { OpenAndPaint(note.size()); });
            peaks[side] = std::max(peaks[side], BenchArchive::PeakKiB());
            CloseCard();
        }
    }
    std::printf("%-32s %10s %10s %12s\n", "", "ms", "CPU ms", "VmHWM MiB");
    std::printf("%-32s %10.1f %10.1f %12.1f\n", "card, note in one line", costs[0].wallMs, costs[0].cpuMs,
                double(peaks[0]) / 1024.0);
    std::printf("%-32s %10.1f %10.1f %12.1f\n", "card, note in lines of 80", costs[1].wallMs, costs[1].cpuMs,
                double(peaks[1]) / 1024.0);
    std::printf("CPU ratio %.2f, goal <= 2\n", costs[0].cpuMs / costs[1].cpuMs);
    std::printf("ratio %.2f\n", costs[0].wallMs / costs[1].wallMs);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_LongText", [] {
        SetMsgBoxHook([](const MsgBoxCall &call) {
            std::fprintf(stderr, "box: %s\n", qPrintable(call.text));
            return int(vbOK);
        });
        Run();
    });
}
