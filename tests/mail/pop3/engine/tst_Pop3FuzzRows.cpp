#include "BoxScript.h"
#include "QvTest.h"
#include "TestPaths.h"
#include "mail/pop3/engine/AttachmentFileName.h"
#include "mail/pop3/engine/CMessage.h"
#include "mail/pop3/engine/MemoryAttachmentSink.h"

#include <QDir>
#include <QFile>

// Every input the message fuzzer once broke, parsed again: one attachment-list entry per file
// kept, each name obeying the file-name rule, the fields each row names.
class TestPop3FuzzRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashInputs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("list");
        // A name decoded from an RFC 2047 word (bytes not UTF-8, so read as Windows-1252) held "|",
        // which split the attachment list.
        QTest::newRow("bar in an encoded name") << "bar-in-encoded-name.eml" << QStringLiteral("mem:/\u00C3\u00A8\u00DE_xt");
    }
    void crashInputs()
    {
        QFETCH(QString, file);
        QFETCH(QString, list);
        QFile input(TestPaths::Source("tests/mail/pop3/engine/fuzz-crashes/" + file));
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        BoxScript boxes;
        MemoryAttachmentSink sink;
        CMessage message(&sink);
        message.CreateHeaderFromText(bytes);
        message.CreateBodyFromText(bytes);
        QCOMPARE(message.AttachmentList(), list);
        QCOMPARE(message.AttachmentList().split('|', Qt::SkipEmptyParts).size(), sink.files().size());
        for (const MemoryAttachmentSink::File &written : sink.files())
            QVERIFY2(AttachmentFileName::IsSafe(written.name), qPrintable(written.name));
    }
};

QV_TEST(TestPop3FuzzRows)
#include "tst_Pop3FuzzRows.moc"
