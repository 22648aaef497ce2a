/*
 * Feeds messages past each parsing limit in MimeLimits through CMessage. It checks that parsing
 * stops at the limit, that exactly the expected entry starts Pop3LogErr.txt in the TestHome
 * directory, and that no attachment is written and no box shown. ParseMimeEntity then runs on the
 * same bytes to count the parts and nesting levels kept. headerBlockCut checks which fields
 * survive a truncated header block.
 */
#include "BoxScript.h"
#include "Pop3ParseRows.h"
#include "QvTest.h"
#include "TestHome.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"
#include "mail/pop3/engine/MimeLimits.h"
#include "mail/pop3/engine/MimePart.h"

namespace {

// Returns the whole log, or an empty string when the file does not exist yet.
QString LogText(const TestHome &dir)
{
    QFile log(dir.file("Pop3LogErr.txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// A header block past the limit, with a Subject before it and another after it.
QByteArray HugeHeaderBlock()
{
    QByteArray huge = "Subject: grande\r\n";
    // Filler lines are added until the block is larger than kMaxHeaderBlock, so the second Subject
    // lies past the cut.
    while (huge.size() <= MimeLimits::kMaxHeaderBlock)
        huge += "X-Riempitivo: " + QByteArray(70, 'r') + "\r\n";
    return huge + "Subject: oltre\r\n\r\ncorpo\r\n";
}

// Counts every descendant but not the root: a multipart holding three leaves gives 3.
int CountParts(const MimePart &part)
{
    int count = 0;
    for (const MimePart &child : part.parts)
        count += 1 + CountParts(child);
    return count;
}

// Counts the levels below part: a leaf gives 0, and a multipart of leaves gives 1.
int Depth(const MimePart &part)
{
    int depth = 0;
    for (const MimePart &child : part.parts)
        depth = std::max(depth, 1 + Depth(child));
    return depth;
}

} // namespace

class TestPop3ParseLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Beyond the limits the rest is ignored and one entry goes to Pop3LogErr.txt in the
    // program's directory, whatever the current directory is.
    void limitsLogged_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("depth");

        const QByteArray huge = HugeHeaderBlock();
        // The body is plain, so both counts are 0; the log entry ends with the start of the header
        // block.
        QTest::newRow("header block over 1 MiB")
            << huge << "ERRORE in CreateHeaderFromText: intestazioni oltre 1048576 byte ignorate\r\n\r\nSubject: grande\r\n"
            << 0 << 0;

        // Each of the 40 levels opens a multipart whose first part is the next level, so parsing
        // stops at kMaxDepth, and each level kept adds one part.
        QByteArray nested;
        for (int level = 0; level < 40; ++level)
            nested += "Content-Type: multipart/mixed; boundary=\"L" + QByteArray::number(level) + "\"\r\n\r\n--L"
                + QByteArray::number(level) + "\r\n";
        nested += "Content-Disposition: attachment; filename=fondo.txt\r\n\r\nfondo\r\n";
        QTest::newRow("nesting deeper than 32")
            << nested << "ERRORE in CreateBodyFromText: parti annidate oltre 32 livelli ignorate\r\n\r\n"
            << MimeLimits::kMaxDepth << MimeLimits::kMaxDepth;

        // kMaxParts + 5 sibling parts under a single boundary: only kMaxParts are kept, all at
        // depth 1.
        QByteArray many = "Content-Type: multipart/mixed; boundary=p\r\n\r\n";
        for (int i = 0; i < MimeLimits::kMaxParts + 5; ++i)
            many += "--p\r\n\r\nx\r\n";
        QTest::newRow("more than 10,000 parts")
            << many << "ERRORE in CreateBodyFromText: parti oltre le prime 10000 ignorate\r\n\r\n"
            << MimeLimits::kMaxParts << 1;
    }
    void limitsLogged()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, entry);
        QFETCH(int, parts);
        QFETCH(int, depth);
        TestHome dir;
        QTemporaryDir elsewhere;
        const QString current = QDir::currentPath();
        // The working directory moves elsewhere to show that the log still goes to dir. It is
        // restored before any check, so a failing check cannot leave it changed.
        QDir::setCurrent(elsewhere.path());
        BoxScript boxes;
        MemoryAttachmentSink sink;
        CMessage parsed(&sink);
        parsed.CreateHeaderFromText(message);
        parsed.CreateBodyFromText(message);
        QDir::setCurrent(current);

        QVERIFY2(LogText(dir).startsWith(entry), qPrintable(LogText(dir).left(200)));
        QVERIFY(!QFile::exists(QDir(elsewhere.path()).filePath("Pop3LogErr.txt")));
        QStringList notes;
        const MimePart root = ParseMimeEntity(message, notes);
        QCOMPARE(CountParts(root), parts);
        QCOMPARE(Depth(root), depth);
        // No row writes an attachment, not even fondo.txt, which lies below the depth limit.
        QVERIFY(sink.files().isEmpty());
        QCOMPARE(boxes.texts(), QStringList());
    }

    void headerBlockCut()
    {
        TestHome dir;
        const QByteArray huge = HugeHeaderBlock();
        CMessage parsed;
        parsed.CreateHeaderFromText(huge);
        parsed.CreateBodyFromText(huge);
        // The Subject before the cut is kept and the one after it is dropped, yet the body is
        // still found after the oversized header.
        QCOMPARE(parsed.subject(), QStringLiteral("grande"));
        QCOMPARE(parsed.MessageText(), QStringLiteral("corpo\r\n"));
        QVERIFY(parsed.Headers().size() <= MimeLimits::kMaxHeaderBlock);
    }
};

QV_TEST(TestPop3ParseLimits)
#include "tst_Pop3ParseLimits.moc"
