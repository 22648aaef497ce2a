// The archive side of the local message store: a downloaded message stored exactly as the parser
// holds it, the list rows of a folder (never its bodies), deletion and moves by id lists.
#include "MsgBoxScript.h"
#include "ParsedMessages.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "mail/pop3/Pop3LocalStore.h"
#include "platform/ArchiveQuery.h"

#include <QSqlRecord>
#include <optional>

// init gives each test its own ProgramDirFixture with the archive open, and cleanup drops it, so
// ids and rows start afresh in each test.
class TestPop3LocalStore : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

    // The query reads every column of the row from index 1 on, leaving out the first column (the
    // id). Null cells become "<null>" so they can be told apart from empty text. A missing id
    // gives an empty list.
    static QStringList storedColumns(qint64 id)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT * FROM tab_pop3 WHERE pop3ID = ?"), {id});
        if (!q.next())
            return {};
        QStringList cells;
        for (int i = 1; i < q.query().record().count(); ++i)
            cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        return cells;
    }
    // Ids in the order Rows returned them, which is the order the tests compare against.
    static QList<qint64> ids(const QList<Pop3LocalRow> &rows)
    {
        QList<qint64> all;
        for (const Pop3LocalRow &row : rows)
            all << row.pop3ID;
        return all;
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
    }
    void cleanup() { m_dir.reset(); }

    void storedRowKeepsTheParsersTexts()
    {
        const auto message = ParsedMessages::Load(QStringLiteral("plain.eml"));
        QCOMPARE(message->from(), QStringLiteral("\"Sean O'Brien\" <sean.obrien@example.ie>"));
        const qint64 id = Pop3LocalStore::Store(7, *message);
        QVERIFY(id > 0);
        // The folder id comes first, then the parser's texts in the table's column order after the
        // id. Index 5 is therefore the plain-text body.
        const QStringList expected{"7", message->MessageID(), message->from(), message->subject(), message->SendDate(),
                                   message->MessageText(), message->MessageStringHTML(), message->AttachmentList(),
                                   message->ReturnPath(), message->Received(), message->Sender(), message->ReplyTo(),
                                   message->MessageTo(), message->References(), message->MIMEVersion(),
                                   message->ContentType(), message->Priority(), message->CC(), message->BCC()};
        QCOMPARE(storedColumns(id), expected);
        QVERIFY(message->subject().contains(QLatin1Char('\'')));
        QVERIFY(!message->MessageText().isEmpty());
        QVERIFY(!message->Received().isEmpty());
        // A header the message lacks is stored as the empty text, never Null.
        QCOMPARE(message->BCC(), QString());
        // The same check on the whole row: no column of a stored message is Null.
        QVERIFY(!storedColumns(id).contains(QStringLiteral("<null>")));
    }

    void longBodyIsStoredWhole()
    {
        QByteArray text = ParsedMessages::Text(QStringLiteral("noid.eml"));
        // Each line is 998 'x' plus CRLF, 1000 bytes. Lines are appended until the text passes 5 *
        // 1024 * 1024 = 5,242,880 bytes, so the body goes well past 5,000,000 characters.
        QByteArray line(998, 'x');
        line.append("\r\n");
        while (text.size() < 5 * 1024 * 1024)
            text.append(line);
        const auto message = ParsedMessages::Parse(text);
        QVERIFY(message->MessageText().size() > 5 * 1000 * 1000);
        const qint64 id = Pop3LocalStore::Store(0, *message);
        // Column 5 is the plain body, compared whole against the parser's text.
        QCOMPARE(storedColumns(id).at(5), message->MessageText());
    }

    void rowsOfAFolderInStoringOrder()
    {
        const auto plain = ParsedMessages::Load(QStringLiteral("plain.eml"));
        const auto attached = ParsedMessages::Load(QStringLiteral("attachments.eml"));
        QCOMPARE(attached->AttachmentList(), QStringLiteral("mem:/listino.pdf|mem:/condizioni.txt"));
        const qint64 a = Pop3LocalStore::Store(3, *plain);
        const qint64 b = Pop3LocalStore::Store(0, *plain);
        const qint64 c = Pop3LocalStore::Store(3, *attached);
        // Store returns a new id on each call, so folder 3 ends up with a, c and d, in storing
        // order, while b sits in folder 0.
        const qint64 d = Pop3LocalStore::Store(3, *plain);   // the same message twice: two rows
        const QList<Pop3LocalRow> rows = Pop3LocalStore::Rows(3);
        QCOMPARE(ids(rows), QList<qint64>({a, c, d}));
        QCOMPARE(rows[0].from, plain->from());
        QCOMPARE(rows[0].subject, QStringLiteral("L'offerta di marzo"));
        QCOMPARE(rows[0].date, plain->SendDate());
        // The count comes from the attachment list: plain.eml has none, giving 0, and
        // attachments.eml lists two pieces, giving 2.
        QCOMPARE(rows[0].attachments, 0);
        QCOMPARE(rows[1].attachments, 2);
        QCOMPARE(ids(Pop3LocalStore::Rows(0)), QList<qint64>({b}));

        // Move and Delete each return how many rows they touched. Afterwards folder 9 holds only c
        // and folder 3 is empty: a and c moved, d deleted. An empty id list touches nothing and
        // returns 0.
        QCOMPARE(Pop3LocalStore::Move({a, c}, 9), 2);
        QCOMPARE(ids(Pop3LocalStore::Rows(9)), QList<qint64>({a, c}));
        QCOMPARE(Pop3LocalStore::Delete({a, d}), 2);
        QCOMPARE(ids(Pop3LocalStore::Rows(9)), QList<qint64>({c}));
        QCOMPARE(ids(Pop3LocalStore::Rows(3)), QList<qint64>());
        QCOMPARE(Pop3LocalStore::Delete({}), 0);
    }

    void nullColumnsReadAsEmpty()
    {
        ArchiveConnection cn;
        // Only the folder is set, so every other column of the row is Null.
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_pop3 (pop3FolderID) VALUES (4)"));
        const QList<Pop3LocalRow> rows = Pop3LocalStore::Rows(4);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].from, QString());
        QCOMPARE(rows[0].attachments, 0);
    }

    void attachmentCount_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        // The list is split on '|'. The empty text counts 0, but a lone "|" gives two empty
        // pieces, so it counts 2.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one") << "/tmp/a.pdf" << 1;
        QTest::newRow("three") << "/tmp/a.pdf|/tmp/b.txt|/tmp/c" << 3;
        QTest::newRow("empty pieces count") << "|" << 2;
    }
    void attachmentCount()
    {
        QFETCH(QString, list);
        QFETCH(int, count);
        QCOMPARE(Pop3LocalStore::AttachmentCount(list), count);
    }
};

QV_TEST(TestPop3LocalStore)
#include "tst_Pop3LocalStore.moc"
