#include "platform/PdfFileCheck.h"

#include <QByteArrayView>
#include <QFile>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads the whole number at `at` after any blanks; false when there is none.
bool ReadNumber(QByteArrayView pdf, qsizetype &at, qint64 &value)
{
    while (at < pdf.size() && IsBlank(pdf[at]))
        ++at;
    const qsizetype start = at;
    value = 0;
    while (at < pdf.size() && pdf[at] >= '0' && pdf[at] <= '9' && at - start < 18)
        value = value * 10 + (pdf[at++] - '0');
    return at > start;
}

// True when "<number> <generation> obj" starts at `offset`.
bool ObjectAt(QByteArrayView pdf, qint64 offset, qint64 number)
{
    if (offset < 0 || offset >= pdf.size() || pdf[qsizetype(offset)] < '0' || pdf[qsizetype(offset)] > '9')
        return false;
    qsizetype at = qsizetype(offset);
    qint64 found = -1;
    qint64 generation = -1;
    if (!ReadNumber(pdf, at, found) || found != number || !ReadNumber(pdf, at, generation))
        return false;
    while (at < pdf.size() && IsBlank(pdf[at]))
        ++at;
    return pdf.sliced(at).startsWith("obj");
}

// Every object of the cross-reference table at `at` ("xref", then sections of a first object
// number, a count and one 20-byte line per object) stands where the table says.
bool TableHolds(QByteArrayView pdf, qsizetype at)
{
    at += 4;
    for (;;) {
        while (at < pdf.size() && IsBlank(pdf[at]))
            ++at;
        if (pdf.sliced(at).startsWith("trailer"))
            return true;
        qint64 first = 0;
        qint64 count = 0;
        if (!ReadNumber(pdf, at, first) || !ReadNumber(pdf, at, count))
            return false;
        while (at < pdf.size() && IsBlank(pdf[at]))
            ++at;
        if (count < 0 || count > (pdf.size() - at) / 20)
            return false;
        for (qint64 i = 0; i < count; ++i, at += 20) {
            const QByteArrayView line = pdf.sliced(at, 20);
            if (line[17] != 'n')
                continue;   // a free entry
            bool ok = false;
            const qint64 offset = line.first(10).toByteArray().toLongLong(&ok);
            if (!ok || !ObjectAt(pdf, offset, first + i))
                return false;
        }
    }
}

} // namespace

bool IsWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 32)
        return false;
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return false;
    const QByteArrayView pdf(reinterpret_cast<const char *>(mapped), qsizetype(file.size()));
    if (!pdf.startsWith("%PDF-"))
        return false;
    qsizetype end = pdf.size();
    while (end > 0 && IsBlank(pdf[end - 1]))
        --end;
    if (!pdf.first(end).endsWith("%%EOF"))
        return false;
    const qsizetype tail = qMax<qsizetype>(0, end - 1024);
    const qsizetype mark = pdf.sliced(tail, end - tail).lastIndexOf(QByteArrayView("startxref"));
    if (mark < 0)
        return false;
    qsizetype at = tail + mark + 9;
    qint64 table = 0;
    if (!ReadNumber(pdf, at, table) || table >= pdf.size())
        return false;
    if (pdf.sliced(qsizetype(table)).startsWith("xref"))
        return TableHolds(pdf, qsizetype(table));
    // A cross-reference stream is an object itself: it must stand where it is said to.
    qsizetype objectAt = qsizetype(table);
    qint64 number = 0;
    return ReadNumber(pdf, objectAt, number) && ObjectAt(pdf, table, number);
}
