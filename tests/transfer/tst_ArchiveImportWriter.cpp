// The direct writing of the archive-import file's bytes: every value gives the bytes of the
// general way (the escaped element as ISO-8859-1 with references), damaged UTF-8 included, and
// the stored change dates their general text.
#include "ArchiveImportFixture.h"
#include "QvTest.h"
#include "common/DateText.h"
#include "platform/TextDecoding.h"
#include "transfer/ArchiveImport.h"
#include "transfer/ArchiveImportWriter.h"
#include "transfer/ImportXml.h"
#include "transfer/ProgressPump.h"

#include <QDir>
#include <QScopeGuard>
#include <limits>

using namespace ArchiveImportTest;

// Checks that ArchiveImportWriter writes, byte for byte, what ImportXml::ToFileBytes makes of
// ImportXml::XmlElement for the same value, and that it reports the same dropped characters. The
// data-driven case feeds each value both as raw UTF-8 and as decoded text. The export cases run
// ArchiveImport::XMLExport against a fixture database and read the written import file back. A
// ProgressPump row hook, installed for one test and cleared by a scope guard, lets the large
// export be stopped midway.
class TestArchiveImportWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows whose expected bytes are empty carry damaged UTF-8: for these, only the writer's
    // agreement with the general way and the dropped text are checked.
    void writesTheGeneralBytes_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("dropped");   // what the element had to leave out
        const QString none;
        // An empty value still gives an opening tag, a closing tag and CRLF.
        QTest::newRow("empty") << QByteArray() << QByteArray("<note></note>\r\n") << none;
        // Only &, < and > become entities; quotes stay as they are because the value is element
        // content.
        QTest::newRow("markup, quotes kept") << QByteArray("a&b<c>d\"e'f") << QByteArray("<note>a&amp;b&lt;c&gt;d\"e'f</note>\r\n")
                                             << none;
        // Code points up to U+00FF become one ISO-8859-1 byte each: C3 AC is U+00EC and is written
        // as EC, and C2 85 is written as 85.
        QTest::newRow("Latin-1 and C1") << QByteArray("Forl\xC3\xAC \xC2\x85\x7F") << QByteArray("<note>Forl\xEC \x85\x7F</note>\r\n")
                                        << none;
        // Anything above U+00FF becomes a decimal reference: E2 82 AC is U+20AC, written &#8364;,
        // and F4 8F BF BF, the highest code point, is written &#1114111;.
        QTest::newRow("beyond Latin-1") << QByteArray("\xE2\x82\xAC \xC4\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF")
                                        << QByteArray("<note>&#8364; &#256; &#128512; &#1114111;</note>\r\n") << none;
        // The length of 10 keeps the embedded NUL. Control characters 0x01, 0x1F and NUL are left
        // out and reported in order, tab and LF are kept, and CR becomes &#13;.
        QTest::newRow("controls left out, CR as a reference") << QByteArray("1\x01" "2\x1F\t\r\n" "3\0" "4", 10)
                                                              << QByteArray("<note>12\t&#13;\n34</note>\r\n")
                                                              << QString::fromUtf16(u"\x01\x1F") + QChar(0);
        // Each CR gets its own reference, so consecutive CRs are not merged and a CR at either end
        // is kept.
        QTest::newRow("lone CRs") << QByteArray("\ra\r\rb\r") << QByteArray("<note>&#13;a&#13;&#13;b&#13;</note>\r\n") << none;
        // A CR between a Latin-1 byte and a reference changes neither neighbour.
        QTest::newRow("CR beside Latin-1") << QByteArray("\xC3\xA8\r\n\xE2\x82\xAC")
                                           << QByteArray("<note>\xE8&#13;\n&#8364;</note>\r\n") << none;
        // U+FFFE and U+FFFF are left out and reported, while U+FEFF inside the value is kept as
        // &#65279;.
        QTest::newRow("non-characters") << QByteArray("a\xEF\xBF\xBE\xEF\xBF\xBF" "b\xEF\xBB\xBF" "c")
                                        << QByteArray("<note>ab&#65279;c</note>\r\n") << (QString(QChar(0xFFFE)) + QChar(0xFFFF));
        // A byte-order mark is a character of the value, at its start as anywhere else.
        QTest::newRow("leading BOM") << QByteArray("\xEF\xBB\xBFx") << QByteArray("<note>&#65279;x</note>\r\n") << none;
        // Neither mark is stripped, so two leading marks give two references.
        QTest::newRow("two leading BOMs") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << QByteArray("<note>&#65279;&#65279;</note>\r\n")
                                          << none;
        // Damaged UTF-8: whatever the general way makes of it.
        QTest::newRow("damaged after a BOM") << QByteArray("\xEF\xBB\xBF" "a\x80\x07") << QByteArray() << QString::fromUtf16(u"\x07");
        QTest::newRow("lone continuation") << QByteArray("a\x80" "b&") << QByteArray() << none;
        QTest::newRow("cut short") << QByteArray("a\xC3") << QByteArray() << none;
        QTest::newRow("cut in three") << QByteArray("a\xE2\x82") << QByteArray() << none;
        // The overlong rows encode characters in more bytes than needed, so the writer must reject
        // them as the decoder does.
        QTest::newRow("overlong two") << QByteArray("\xC0\xBC") << QByteArray() << none;
        QTest::newRow("overlong three") << QByteArray("\xE0\x80\xBC") << QByteArray() << none;
        QTest::newRow("overlong four") << QByteArray("\xF0\x80\x80\xBC") << QByteArray() << none;
        // ED A0 80 would decode to a surrogate, and F4 90 80 80 would decode past U+10FFFF.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80x") << QByteArray() << none;
        QTest::newRow("beyond Unicode") << QByteArray("\xF4\x90\x80\x80") << QByteArray() << none;
        QTest::newRow("no lead byte") << QByteArray("\xF8\x88\x80\x80\x80 \xFF") << QByteArray() << none;
        // The 300000 ampersands grow to 1,500,000 bytes of &amp; before the final reference, so a
        // long value is written in full.
        QTest::newRow("large") << QByteArray(300000, '&') + "\xE2\x82\xAC"
                               << "<note>" + QByteArray(300000, '&').replace("&", "&amp;") + "&#8364;</note>\r\n" << none;
    }

    void writesTheGeneralBytes()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, expected);
        QFETCH(QString, dropped);
        // The same bytes are decoded the general way, so the raw-byte element and the text element
        // can both be held to one result.
        const QString text = TextDecoding::FromUtf8Text(utf8);
        QString generalDropped;
        const QByteArray general = ImportXml::ToFileBytes(ImportXml::XmlElement(QStringLiteral("note"), text), &generalDropped);
        if (!expected.isEmpty())
            QCOMPARE(general, expected);
        QCOMPARE(generalDropped, dropped);
        QByteArray file("<contact>\r\n");
        {
            // The writer appends after the header already in file. The file is compared only after
            // the writer's scope ends.
            ArchiveImportWriter out(file);
            out.element(QLatin1String("note"), QByteArrayView(utf8));
            // The dropped text belongs to the latest element: it matches the row here and is empty
            // again after the clean city value.
            QCOMPARE(out.dropped(), dropped);
            out.element(QLatin1String("note"), text);
            QCOMPARE(out.dropped(), dropped);
            out.element(QLatin1String("city"), QByteArrayView("Forl\xC3\xAC"));
            QCOMPARE(out.dropped(), QString());
            out.raw("</contact>\r\n");
        }
        // Both forms of the value must give identical bytes, so the general bytes appear twice
        // before the city line.
        QCOMPARE(file, "<contact>\r\n" + general + general + "<city>Forl\xEC</city>\r\n</contact>\r\n");
    }

    // A reading larger than the buffer writes the file as it goes: whole, in order, and put in
    // place only at its end; a reading stopped midway, or a file that cannot be written, leaves
    // the earlier file as it was and nothing beside it.
    void writesALargeReadingAsItGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("whole") << "whole";
        QTest::newRow("stopped after the first writes") << "stop";
        QTest::newRow("file cannot be written") << "blocked";
    }

    // Each run exports 3000 contacts. Each contact's note is 600 hex characters plus " & è", which
    // puts the whole file above 2 MB.
    void writesALargeReadingAsItGoes()
    {
        QFETCH(QString, how);
        Fixture f;
        const int contacts = 3000;
        ExecOn(f.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"),
                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO tab_contact (contactSourceID, lastName, note) "
                                        "SELECT 1, 'Rossi ' || i, hex(randomblob(300)) || ' & è' FROM n").arg(contacts)});
        // A directory made at the import file's path keeps the file from being written. The other
        // runs leave an earlier file there, which must survive a stopped run.
        if (how == QLatin1String("blocked"))
            QVERIFY(QDir().mkpath(f.importFile()));
        else
            WriteFile(f.importFile(), "earlier");
        // The directory snapshot lets the failing runs prove that nothing was added, removed or
        // changed.
        const auto before = f.dir.snapshot();
        ArchiveImport imp;
        imp.strImportConnectionString = f.other;
        imp.astrMissingProducts = QStringList{QString(), QString()};
        int rows = 0;
        // The hook keeps the last row it saw. In the stop run it sets blnStop at row 2990, late
        // enough that writing has already started.
        ProgressPump::SetEveryRowForTests([&](int row) {
            rows = row;
            // Past the first megabyte: the file is being written.
            if (how == QLatin1String("stop") && row == contacts - 10)
                imp.blnStop = true;
        });
        // The guard clears the hook even when a failed check returns early, so later tests do not
        // inherit it.
        const auto reset = qScopeGuard([] { ProgressPump::SetEveryRowForTests({}); });
        const int read = imp.XMLExport();
        if (how == QLatin1String("whole")) {
            QCOMPARE(read, contacts);
            QVERIFY(imp.blnFileWritten);
            const QByteArray file = ReadFile(f.importFile());
            QVERIFY(file.size() > 2 * 1024 * 1024);
            QVERIFY(file.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
            QVERIFY(file.endsWith("</contact>\r\n</contacts>\r\n"));
            QCOMPARE(file.count("<note>"), qsizetype(contacts));
            // Every note ends with the escaped ampersand and è as byte E8, directly followed by
            // the privacy element.
            QCOMPARE(file.count(" &amp; \xE8</note>\r\n<privacy>0</privacy>\r\n"), qsizetype(contacts));
            for (int i : {1, 1234, contacts})
                QCOMPARE(file.count(QByteArray("<lastName>Rossi " + QByteArray::number(i) + "</lastName>")), qsizetype(1));
            // Rows 1233 and 1234 appear in reading order.
            QVERIFY(file.indexOf("Rossi 1233<") < file.indexOf("Rossi 1234<"));
            // Exactly one matching file remains, so nothing else is left beside it.
            QCOMPARE(QDir(f.dir.file(QString())).entryList(QDir::Files).filter(QStringLiteral("quorvantaImport")).size(), 1);
        } else {
            // A stopped export reports 0 rows, while a blocked one reads all 3000 and fails only
            // when the file is written.
            QCOMPARE(read, how == QLatin1String("stop") ? 0 : contacts);
            QVERIFY(!imp.blnFileWritten);
            QCOMPARE(f.dir.snapshot(), before);
            if (how == QLatin1String("blocked")) {
                QCOMPARE(rows, contacts);
                QCOMPARE(f.boxes.boxes().size(), 1);
                // A blocked file leads to exactly one message box, whose text starts with the
                // PersistXML error prefix.
                QVERIFY(f.boxes.texts().first().startsWith(QStringLiteral("Error in PersistXML: ")));
            } else {
                // Stopping is not an error and shows no message.
                QVERIFY(f.boxes.boxes().isEmpty());
            }
        }
    }

    // The values include both ends of qint64, so the minimum must be written with its sign and all
    // 19 digits.
    void writesWholeNumbers()
    {
        QByteArray file;
        {
            ArchiveImportWriter out(file);
            for (const qint64 value : {qint64(0), qint64(7), qint64(-42), std::numeric_limits<qint64>::max(),
                                       std::numeric_limits<qint64>::min()})
                out.element(QLatin1String("profession"), value);
        }
        QCOMPARE(file, QByteArray("<profession>0</profession>\r\n<profession>7</profession>\r\n"
                                  "<profession>-42</profession>\r\n<profession>9223372036854775807</profession>\r\n"
                                  "<profession>-9223372036854775808</profession>\r\n"));
    }

    void writesTheStoredDatesAsTheGeneralWay()
    {
        Fixture f;
        // The stored values mix valid times, impossible dates and times, other layouts, an empty
        // string, NULL, an integer and a real. Each must come out as the general way renders it.
        const QStringList stored{QStringLiteral("'2024-03-05 14:07:09'"), QStringLiteral("'2024-03-05 00:00:00'"),
                                 QStringLiteral("'2024-03-05 23:59:59'"), QStringLiteral("'1999-12-31 08:00:00'"),
                                 QStringLiteral("'2024-02-30 10:00:00'"), QStringLiteral("'2024-03-05 24:00:00'"),
                                 QStringLiteral("'2024-03-05 12:60:00'"), QStringLiteral("'0000-03-05 10:00:00'"),
                                 QStringLiteral("'-024-03-05 10:00:00'"), QStringLiteral("'2024-03-05T14:07:09'"),
                                 QStringLiteral("'2024-03-05 1:07:09 '"), QStringLiteral("'2024-03-05'"),
                                 QStringLiteral("'05/03/2024 14:07'"), QStringLiteral("'mai'"), QStringLiteral("''"),
                                 QStringLiteral("NULL"), QStringLiteral("20240305"), QStringLiteral("45000.5")};
        QStringList fill{QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'X')")};
        for (const QString &value : stored)
            fill << QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastModified) VALUES (1, %1)").arg(value);
        ExecOn(f.other, fill);
        ArchiveImport imp;
        imp.strImportConnectionString = f.other;
        imp.astrMissingProducts = QStringList{QString(), QString()};
        // Every row is exported, whatever its lastModified holds.
        QCOMPARE(imp.XMLExport(), int(stored.size()));

        // What the general way writes for each value as the driver gives it back.
        QStringList expected;
        const QString name = QStringLiteral("archive_import_writer_dates");
        {
            // A separately named connection is opened in its own scope so that it is closed before
            // removeDatabase runs; Qt warns when a connection is removed while still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(f.other);
            QVERIFY(db.open());
            // Ordering by contactID assumes the export lists contacts in that order, since the two
            // lists are compared position by position.
            QSqlQuery q(QStringLiteral("SELECT lastModified FROM tab_contact ORDER BY contactID"), db);
            while (q.next())
                expected << QString::fromLatin1(ImportXml::ToFileBytes(
                    ImportXml::XmlElement(QStringLiteral("lastModified"), DateText::GeneralFromStored(q.value(0)))));
        }
        QSqlDatabase::removeDatabase(name);
        QStringList written;
        // Splitting at LF leaves each line ending in CR, and adding the LF back restores the CRLF
        // that the general bytes carry.
        for (const QByteArray &line : ReadFile(f.importFile()).split('\n')) {
            if (line.startsWith("<lastModified>"))
                written << QString::fromLatin1(line + '\n');
        }
        QCOMPARE(written, expected);
        // The first value shows that the time is written with seconds, not only the date.
        QVERIFY(written.first().contains(QLatin1String(" 14:07:09<")));
    }
};

QV_TEST(TestArchiveImportWriter)
#include "tst_ArchiveImportWriter.moc"
