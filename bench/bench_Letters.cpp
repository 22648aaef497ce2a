// "Genera" of the letters window over 100 and over 1,000 contacts ("Tutti" with the contact
// list's row limit set to the count) from a one-page template with every merge field, beside the
// bare work in the same run: the same rows read with the bare statement, the values put into the
// letter text by plain replacement and each letter appended to a QTextDocument with a page
// break. Goal: the 1,000 letters within 12 times the 100. Reports the peak memory (VmHWM).
#include "support/BenchArchive.h"
#include "support/BenchProgram.h"
#include "support/ContactGenerator.h"

#include "app/modQuorvanta.h"
#include "platform/Archive.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "printing/LetterMerge.h"
#include "printing/MergeFieldIndex.h"
#include "printing/frmLettere.h"
#include "settings/modQuorvantaSettings.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kBodyLines = 30;

const QString kBody = QStringLiteral(
    "Siamo lieti di presentarLe le novità del nostro catalogo, che troverà descritte nelle pagine "
    "allegate insieme alle condizioni riservate ai clienti che rinnovano l'ordine entro la fine del mese.");

void UseArchive()
{
    static bool made = false;
    if (made)
        return;
    const QString path = BenchProgram::Folder().filePath(QStringLiteral("letters.QV"));
    ContactGenerator::CreateArchive(path.toStdString(), 1000);
    Archive::Open(path);
    modQuorvanta::SetArchivePath(path);
    SetMsgBoxHook([](const MsgBoxCall &) { return int(vbOK); });
    made = true;
}

// About one A4 page: the address block of fields, a salutation and thirty lines of text.
frmLettere *LettersWindow()
{
    frmLettere *window = Forms::get<frmLettere>();
    QTextEdit *editor = window->TemplateEditor();
    if (!editor->document()->isEmpty())
        return window;
    MergeFieldIndex &fields = window->TemplateFields();
    QTextCursor caret(editor->document());
    for (const LetterField &field : LetterMerge::Fields()) {
        fields.insertField(caret, field.name, field.shown);
        caret.insertBlock();
    }
    fields.insertText(caret, QStringLiteral("Gentile "));
    fields.insertField(caret, QStringLiteral("MERGE_NOME"), QStringLiteral("<<NOME>>"));
    fields.insertText(caret, QStringLiteral(" "));
    fields.insertField(caret, QStringLiteral("MERGE_COGNOME"), QStringLiteral("<<COGNOME>>"));
    fields.insertText(caret, QStringLiteral(","));
    for (int line = 0; line < kBodyLines; ++line) {
        caret.insertBlock();
        fields.insertText(caret, kBody);
    }
    window->findChild<QRadioButton *>(QStringLiteral("optSelection(3)"))->setChecked(true);
    return window;
}

void LimitTo(int letters)
{
    gblnMaxContactResultsOn = true;
    glngMaxContactResults = letters;
}

void BM_Genera(benchmark::State &state)
{
    UseArchive();
    frmLettere *window = LettersWindow();
    window->resize(1280, 800);
    window->Show();
    LimitTo(int(state.range(0)));
    auto *button = window->findChild<QPushButton *>(QStringLiteral("cmdMerge"));
    for (auto _ : state) {
        button->click();
        benchmark::DoNotOptimize(window->LettersEditor()->document()->blockCount());
    }
    // Eight address lines, the salutation and the body make a letter; the blank ends the letters.
    state.counters["letters"] = double(window->LettersEditor()->document()->blockCount() - 1) / (kBodyLines + 9);
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

// The same letters without fields: texts replaced in a string, one insertion per letter.
void BM_BareLetters(benchmark::State &state)
{
    UseArchive();
    const int letters = int(state.range(0));
    QString page;
    for (const LetterField &field : LetterMerge::Fields())
        page += field.shown + QLatin1Char('\n');
    page += QStringLiteral("Gentile <<NOME>> <<COGNOME>>,");
    for (int line = 0; line < kBodyLines; ++line)
        page += QLatin1Char('\n') + kBody;
    ArchiveConnection cn;
    for (auto _ : state) {
        QSqlQuery q(cn.db());
        if (!q.exec(QStringLiteral("SELECT tab_contact.*, tab_contactSource.name as contactSource FROM tab_contactSource "
                                   "INNER JOIN tab_contact ON tab_contactSource.contactSourceID = tab_contact.contactSourceID "
                                   "ORDER BY tab_contact.contactID DESC LIMIT %1").arg(letters)))
            throw std::runtime_error("contact query failed");
        QTextDocument doc;
        QTextCursor caret(&doc);
        while (q.next()) {
            QString letter = page;
            for (const LetterField &field : LetterMerge::Fields())
                letter.replace(field.shown, q.value(field.column).toString());
            caret.insertText(letter);
            QTextBlockFormat format = caret.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
            caret.setBlockFormat(format);
            caret.insertBlock(QTextBlockFormat());
        }
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.counters["VmHWM_MiB"] = double(BenchArchive::PeakKiB()) / 1024.0;
}

BENCHMARK(BM_BareLetters)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Genera)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::Main(argc, argv, "bench_Letters", [] { benchmark::RunSpecifiedBenchmarks(); });
}
