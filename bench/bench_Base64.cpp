// Base64 of attachments: our encoders and decoders against QByteArray's own, on 1 MB and 10 MB
// in the same run. Goal: ours at no less than 0.7 times Qt's throughput.
#include "mail/transport/SmtpBase64.h"
#include "mail/transport/cBase64.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Keeps two buffers, one for sizes up to 1 MiB and one for larger, and refills one only when the
// requested size differs from what it holds; seeding from size gives the same bytes for the same
// size on every run.
const QByteArray &Plain(qsizetype size)
{
    static QByteArray small, large;
    QByteArray &bytes = size <= (1 << 20) ? small : large;
    if (bytes.size() != size) {
        bytes = QByteArray(size, Qt::Uninitialized);
        QRandomGenerator random(size);
        // Fills size / 4 whole 32-bit words; both sizes used are multiples of 4, so no byte stays
        // uninitialised.
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    }
    return bytes;
}

const QByteArray &Encoded(qsizetype size)
{
    static QByteArray small, large;
    QByteArray &text = size <= (1 << 20) ? small : large;
    // Encoded once per slot and never again: this relies on each slot only ever being asked for
    // one size, 1 MiB or 10 MiB.
    if (text.isEmpty())
        text = Plain(size).toBase64();
    return text;
}

void Sizes(benchmark::internal::Benchmark *b)
{
    // Each benchmark runs on 1 MiB and on 10 MiB, reported in milliseconds.
    b->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
}

void BM_EncodeBase64Lines(benchmark::State &state)
{
    const QByteArray &in = Plain(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeBase64Lines(in));
    // Encoders count the plain input bytes, so their throughputs compare per raw byte.
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_EncodeBase64Lines)->Apply(Sizes);

void BM_QtToBase64(benchmark::State &state)
{
    const QByteArray &in = Plain(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(in.toBase64());
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_QtToBase64)->Apply(Sizes);

void BM_cBase64Encode(benchmark::State &state)
{
    const QByteArray &in = Plain(state.range(0));
    const cBase64 codec;
    // out lives outside the loop and is passed on every iteration, so the codec writes into the
    // same buffer each time.
    QByteArray out;
    for (auto _ : state) {
        codec.Encode(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_cBase64Encode)->Apply(Sizes);

void BM_DecodeBase64(benchmark::State &state)
{
    const QByteArray &in = Encoded(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeBase64(in));
    // Decoders count the encoded input, about 4/3 of the plain bytes.
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_DecodeBase64)->Apply(Sizes);

void BM_QtFromBase64(benchmark::State &state)
{
    const QByteArray &in = Encoded(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(QByteArray::fromBase64(in));
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_QtFromBase64)->Apply(Sizes);

void BM_cBase64Decode(benchmark::State &state)
{
    const QByteArray &in = Encoded(state.range(0));
    const cBase64 codec;
    QByteArray out;
    for (auto _ : state) {
        codec.Decode(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_cBase64Decode)->Apply(Sizes);

// The mailbox's road: the received lines joined, then decoded.
void BM_cBase64UnSpanDecode(benchmark::State &state)
{
    const cBase64 codec;
    QByteArray lines;
    // Span runs once before the loop, so only UnSpan and Decode are timed.
    codec.Span(Encoded(state.range(0)), lines);
    QByteArray joined, out;
    for (auto _ : state) {
        codec.UnSpan(lines, joined);
        codec.Decode(joined, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput counts the spanned text, line breaks included.
    state.SetBytesProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_cBase64UnSpanDecode)->Apply(Sizes);

} // namespace

// Supplies main, which runs all benchmarks registered above.
BENCHMARK_MAIN();
