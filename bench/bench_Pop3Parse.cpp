// Parsing received messages: CMessage (header and body parse, attachments to a memory sink)
// against GMime 3 doing the same work on the same corpus in the same run: build the tree,
// decode the header fields the remote list shows and every leaf part, text parts to Unicode,
// attachments to memory. The corpus is 2,000 messages from a seeded generator (a few KB to
// 5 MB). Goals: at most 2x GMime's time; peak memory (VmHWM) for one 25 MB message under 4x its
// size, each parser measured in a process of its own ("--peak ours|gmime FILE").
// GLib names a member "signals", which Qt defines as a keyword: GMime comes first.
#include <gmime/gmime.h>

#include "Pop3Corpus.h"
#include "support/BenchArchive.h"

#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kMessages = 2000;
constexpr std::uint32_t kSeed = 20240102;
constexpr qsizetype kLargeMessage = 25 * 1024 * 1024;

const QList<QByteArray> &Corpus()
{
    static const QList<QByteArray> corpus = Pop3Corpus::Make(kMessages, kSeed);
    return corpus;
}

qint64 CorpusBytes()
{
    qint64 total = 0;
    for (const QByteArray &message : Corpus())
        total += message.size();
    return total;
}

// Ours: what a download does, with the attachment files kept in memory.
qint64 ParseOurs(const QByteArray &text)
{
    MemoryAttachmentSink sink;
    CMessage message(&sink);
    message.CreateHeaderFromText(text);
    message.CreateBodyFromText(text);
    qint64 work = message.subject().size() + message.from().size() + message.MessageTo().size()
        + message.SendDate().size() + message.MessageID().size() + message.ContentType().size()
        + message.MessageText().size() + message.MessageStringHTML().size();
    for (const MemoryAttachmentSink::File &file : sink.files())
        work += file.bytes.size() + file.name.size();
    return work;
}

qint64 GMimeDecode(GMimeObject *object);

qint64 GMimeLeaf(GMimePart *part)
{
    qint64 work = 0;
    const bool attachment = g_mime_part_is_attachment(part) || g_mime_part_get_filename(part);
    if (GMIME_IS_TEXT_PART(part) && !attachment) {
        char *text = g_mime_text_part_get_text(GMIME_TEXT_PART(part));   // decoded, in UTF-8
        work += text ? qint64(std::strlen(text)) : 0;
        g_free(text);
        return work;
    }
    if (const char *name = g_mime_part_get_filename(part))
        work += qint64(std::strlen(name));
    GMimeDataWrapper *content = g_mime_part_get_content(part);
    if (!content)
        return work;
    GMimeStream *memory = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(content, memory);
    work += qint64(g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory))->len);
    g_object_unref(memory);
    return work;
}

qint64 GMimeDecode(GMimeObject *object)
{
    if (GMIME_IS_MULTIPART(object)) {
        qint64 work = 0;
        GMimeMultipart *multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            work += GMimeDecode(g_mime_multipart_get_part(multipart, i));
        return work;
    }
    if (GMIME_IS_MESSAGE_PART(object)) {
        // Written whole, as ours writes an embedded message.
        GMimeStream *memory = g_mime_stream_mem_new();
        g_mime_object_write_to_stream(GMIME_OBJECT(g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))),
                                      nullptr, memory);
        const qint64 work = qint64(g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory))->len);
        g_object_unref(memory);
        return work;
    }
    if (GMIME_IS_PART(object))
        return GMimeLeaf(GMIME_PART(object));
    return 0;
}

qint64 AddressLength(InternetAddressList *list)
{
    if (!list)
        return 0;
    char *text = internet_address_list_to_string(list, nullptr, FALSE);
    const qint64 length = text ? qint64(std::strlen(text)) : 0;
    g_free(text);
    return length;
}

// GMime: the message held in memory as ours holds it, parsed from a memory stream.
qint64 ParseGMime(GByteArray *bytes)
{
    GMimeStream *stream = g_mime_stream_mem_new_with_byte_array(bytes);
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream), FALSE);
    GMimeParser *parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage *message = g_mime_parser_construct_message(parser, nullptr);
    qint64 work = 0;
    if (message) {
        const char *subject = g_mime_message_get_subject(message);
        const char *id = g_mime_message_get_message_id(message);
        const char *date = g_mime_object_get_header(GMIME_OBJECT(message), "Date");
        const char *type = g_mime_object_get_header(GMIME_OBJECT(message), "Content-Type");
        work += (subject ? std::strlen(subject) : 0) + (id ? std::strlen(id) : 0) + (date ? std::strlen(date) : 0)
            + (type ? std::strlen(type) : 0);
        work += AddressLength(g_mime_message_get_from(message)) + AddressLength(g_mime_message_get_to(message));
        if (GMimeObject *body = g_mime_message_get_mime_part(message))
            work += GMimeDecode(body);
        g_object_unref(message);
    }
    g_object_unref(parser);
    g_object_unref(stream);
    return work;
}

GByteArray *ByteArrayOf(const QByteArray &text)
{
    GByteArray *bytes = g_byte_array_sized_new(guint(text.size()));
    g_byte_array_append(bytes, reinterpret_cast<const guint8 *>(text.constData()), guint(text.size()));
    return bytes;
}

double g_oursSeconds = 0, g_gmimeSeconds = 0;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Quorvanta_Corpus(benchmark::State &state)
{
    const QList<QByteArray> &corpus = Corpus();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        qint64 work = 0;
        for (const QByteArray &message : corpus)
            work += ParseOurs(message);
        benchmark::DoNotOptimize(work);
        const double seconds = Seconds(start);
        g_oursSeconds = g_oursSeconds == 0 ? seconds : std::min(g_oursSeconds, seconds);
    }
    state.SetBytesProcessed(state.iterations() * CorpusBytes());
    state.counters["peak_MiB"] = double(BenchArchive::PeakKiB()) / 1024;
}
BENCHMARK(BM_Quorvanta_Corpus)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GMime_Corpus(benchmark::State &state)
{
    const QList<QByteArray> &corpus = Corpus();
    // Copying into GMime's own buffers is not timed; ours reads the shared bytes.
    QList<GByteArray *> bytes;
    for (const QByteArray &message : corpus)
        bytes.append(ByteArrayOf(message));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        qint64 work = 0;
        for (GByteArray *message : bytes)
            work += ParseGMime(message);
        benchmark::DoNotOptimize(work);
        const double seconds = Seconds(start);
        g_gmimeSeconds = g_gmimeSeconds == 0 ? seconds : std::min(g_gmimeSeconds, seconds);
    }
    for (GByteArray *message : bytes)
        g_byte_array_free(message, TRUE);
    state.SetBytesProcessed(state.iterations() * CorpusBytes());
}
BENCHMARK(BM_GMime_Corpus)->Unit(benchmark::kMillisecond)->Iterations(3);

// Child process: loads one message file, parses it with one parser, reports VmHWM.
int PeakChild(const char *which, const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    QByteArray text = file.readAll();
    const qsizetype size = text.size();
    const long loaded = BenchArchive::PeakKiB();
    qint64 work = 0;
    if (std::strcmp(which, "gmime") == 0) {
        GByteArray *bytes = ByteArrayOf(text);
        text = QByteArray();
        work = ParseGMime(bytes);
        g_byte_array_free(bytes, TRUE);
    } else {
        work = ParseOurs(text);
    }
    const long peak = BenchArchive::PeakKiB();
    std::printf("peak %-5s: VmHWM %.1f MiB (%.2fx the %.1f MiB message; %.1f MiB after loading it), %lld bytes out\n",
                which, peak / 1024.0, peak * 1024.0 / double(size), size / 1048576.0, loaded / 1024.0,
                static_cast<long long>(work));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    g_mime_init();
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
        return PeakChild(argv[2], argv[3]);

    std::printf("corpus: %d messages, %.1f MiB, seed %u\n", kMessages, CorpusBytes() / 1048576.0, kSeed);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_oursSeconds > 0 && g_gmimeSeconds > 0)
        std::printf("corpus time: ours %.3f s, GMime %.3f s: %.2fx GMime's (goal <= 2x)\n", g_oursSeconds,
                    g_gmimeSeconds, g_oursSeconds / g_gmimeSeconds);

    // One 25 MB message, each parser in a fresh process so that the corpus is not counted.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.eml"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(Pop3Corpus::Generator(kSeed).large(kLargeMessage));
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char *which : {"ours", "gmime"}) {
        const QByteArray command = "\"" + QByteArray::fromStdString(self) + "\" --peak " + QByteArray(which) + " \"" + QFile::encodeName(path) + "\"";
        std::fflush(stdout);
        if (std::system(command.constData()) != 0)
            std::printf("peak %s: the child process failed\n", which);
    }
    return 0;
}
