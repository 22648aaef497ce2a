// Reading the settings file: every read opens and parses the whole file again, and start-up
// reads about 25 keys that way, so one read must stay far below a millisecond.
#include "platform/IniFile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A settings file as a user's copy looks after a while: ~40 keys, the long column lists, a few
// keys of older versions and comments.
QByteArray settingsFile(bool windows1252)
{
    // The preferences section opens the file and the printer section closes it, so "xplook" is
    // found near the top and "firstPageNumber" only after every other line has been passed.
    QByteArray all = "; Quorvanta settings\n[preferences]\nxplook=1\ncontactAutoRefresh=0\nTestDoubles=6\n"
                     "emailname=Ufficio commerciale\nemailaddress=commerciale@example.com\n"
                     "smtp=smtp.example.com\nsmtpUser=commerciale\nsmtpPwd=segreta\nMaxContactResults=500\n"
                     "ComModemPort=2\nComModemPrefix=0\nPop3AttachDir=/home/ufficio/allegati\n";
    // Each list gets 40 entries. The visible column lists use the first 12, while the "All" lists
    // and the widths use all 40; the widths run 800, 810, … 1190.
    QStringList names, captions, widths;
    for (int i = 0; i < 40; ++i) {
        names << QStringLiteral("campo%1").arg(i);
        captions << QStringLiteral("Descrizione del campo %1").arg(i);
        widths << QString::number(800 + 10 * i);
    }
    all += "contactColumnsFieldNames=" + names.mid(0, 12).join(u'|').toUtf8() + '\n';
    all += "contactColumnsFieldDescriptions=" + captions.mid(0, 12).join(u'|').toUtf8() + '\n';
    all += "contactColumnsLenght=" + widths.join(u'|').toUtf8() + '\n';
    all += "contactColumnsFieldAllNames=" + names.join(u'|').toUtf8() + '\n';
    all += "contactColumnsFieldAllDescriptions=" + captions.join(u'|').toUtf8() + '\n';
    for (int i = 0; i < 15; ++i)
        all += "oldOption" + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + '\n';
    // The same path is written either with one Windows-1252 byte or with two UTF-8 bytes. Argument
    // 1 of BM_ReadLastKey therefore reads a file that is not valid UTF-8.
    all += windows1252 ? "\n[setup]\ndbfullpath=Societ\xE0.QV\n" : "\n[setup]\ndbfullpath=Societ\xC3\xA0.QV\n";
    all += "\n[printer]\norientation=0\nmarginTop=1.5\nmarginBottom=1.5\nmarginLeft=2\nmarginRight=2\n"
           "header=&[Pagina] - Elenco contatti\nfooter=Quorvanta\nfirstPageNumber=1\n";
    return all;
}

struct Settings
{
    // The directory is declared before path, so it exists when path is built from it. Both are
    // gone once Settings is destroyed, together with the file.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Quorvanta.ini"));
    explicit Settings(bool windows1252 = false)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(settingsFile(windows1252));
    }
};

void BM_ReadFirstKey(benchmark::State &state)
{
    Settings ini;
    for (auto _ : state)
        benchmark::DoNotOptimize(IniFile::Read(ini.path, QStringLiteral("preferences"), QStringLiteral("xplook")));
}
BENCHMARK(BM_ReadFirstKey);

void BM_ReadLastKey(benchmark::State &state)
{
    // The range is 0 or 1, and it picks the encoding of the file written here.
    Settings ini(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(IniFile::Read(ini.path, QStringLiteral("printer"), QStringLiteral("firstPageNumber"),
                                               IniFile::MaxLongChars));
}
// This registers two runs, reported as windows1252:0 and windows1252:1.
BENCHMARK(BM_ReadLastKey)->ArgName("windows1252")->Arg(0)->Arg(1);

// The keys start-up reads, in its order.
void BM_StartupReads(benchmark::State &state)
{
    Settings ini;
    const QStringList preferences{"xplook", "contactAutoRefresh", "TestDoubles", "emailname", "emailaddress",
                                  "smtp", "smtpUser", "smtpPwd", "MaxContactResults", "ComModemPort",
                                  "ComModemPrefix", "Pop3AttachDir"};
    const QStringList printer{"orientation", "marginTop", "marginBottom", "MarginLeft", "MarginRight",
                              "header", "footer", "firstPageNumber"};
    // Each iteration makes 21 reads: 12 preferences, 1 setup and 8 printer keys, each opening the
    // file anew.
    for (auto _ : state) {
        for (const QString &key : preferences)
            benchmark::DoNotOptimize(IniFile::Read(ini.path, QStringLiteral("preferences"), key));
        benchmark::DoNotOptimize(IniFile::Read(ini.path, QStringLiteral("setup"), QStringLiteral("dbfullpath")));
        for (const QString &key : printer)
            benchmark::DoNotOptimize(IniFile::Read(ini.path, QStringLiteral("printer"), key, IniFile::MaxLongChars));
    }
}
BENCHMARK(BM_StartupReads);

void BM_WriteKey(benchmark::State &state)
{
    Settings ini;
    for (auto _ : state)
        IniFile::Write(ini.path, QStringLiteral("preferences"), QStringLiteral("MaxContactResults"), QStringLiteral("500"));
}
BENCHMARK(BM_WriteKey);

} // namespace

// This supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
