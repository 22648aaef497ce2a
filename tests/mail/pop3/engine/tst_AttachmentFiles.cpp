/*
 * Tests how attachment bytes become files on disk: AttachmentFiles::PersistAttachment writes the
 * bytes as given and PersistAttachmentBase64 decodes them first, both under a name stripped of
 * paths, control characters and excess length, with a "(n)" prefix when the name is taken. Every
 * slot runs with a BoxScript in scope and checks its recorded texts, so a success must raise no
 * box and each failure the exact expected one. init gives each row its own folder under one
 * QTemporaryDir, and FolderFiles snapshots that folder so a test can prove nothing else appeared.
 * The last slot drives the same writes through CMessage and an AttachmentFolderSink that asks a
 * lambda for its folder.
 */
#include "BoxScript.h"
#include "FullDisk.h"
#include "Pop3ParseRows.h"
#include "QvTest.h"
#include "mail/pop3/engine/AttachmentFiles.h"
#include "mail/pop3/engine/CMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as "<missing>", so a file that was never written never
// compares equal to any expected content, an empty one included.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The files of a folder, by name, with their bytes.
QMap<QString, QByteArray> FolderFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden and System entries are listed too, so a dot file or other stray entry left by a write
    // still shows up in the comparison.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, ReadAll(QDir(folder).filePath(name)));
    return files;
}

} // namespace

// Its slots share m_root, which lives as long as the test object, and m_folder, which init resets
// before every row.
class TestAttachmentFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Set by init, so it is only valid inside a test function, never in a _data function.
    QString m_folder;

private Q_SLOTS:
    void init()
    {
        // The millisecond clock plus the row's data tag gives each row a distinct folder, so files
        // from one row can never clash with the next.
        m_folder = m_root.filePath(QString::number(QDateTime::currentMSecsSinceEpoch()) + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(m_folder));
    }

    // Whatever the sender wrote, the file lands inside the folder under the safe name.
    void names_data()
    {
        // Each row pairs a name as the sender gave it with the bare file name expected inside the
        // folder.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        // Worked number: 300 'n' plus ".pdf" is 304 bytes, so the stem is cut to 251 and the name
        // ends at 251 + 4 = 255 bytes.
        const QString stem300 = QString(300, QLatin1Char('n'));
        QTest::newRow("parent steps") << "../x.sh" << "x.sh";
        QTest::newRow("list separator") << "a|b.txt" << "a_b.txt";
        QTest::newRow("windows path") << "C:\\tmp\\y.txt" << "y.txt";
        QTest::newRow("absolute path") << "/etc/passwd" << "passwd";
        QTest::newRow("control characters") << QString::fromUtf8("a\tb\x01\x7f" "c\u0085.txt") << "abc.txt";
        QTest::newRow("trailing blanks and dots") << "report. . ." << "report";
        // Names that reduce to nothing usable, such as "..", an empty string or a trailing slash,
        // fall back to "allegato".
        QTest::newRow("dot dot") << ".." << "allegato";
        QTest::newRow("empty") << "" << "allegato";
        QTest::newRow("slash at the end") << "dir/" << "allegato";
        QTest::newRow("300 bytes keep their extension") << stem300 + ".pdf" << QString(251, QLatin1Char('n')) + ".pdf";
        // U+00E8 takes 2 bytes in UTF-8, so 125 of them plus ".txt" is 254 bytes, while 126 would
        // be 256; the cut keeps whole characters under 255 bytes.
        QTest::newRow("accents counted in UTF-8 bytes")
            << QString(200, QChar(0xe8)) + ".txt" << QString(125, QChar(0xe8)) + ".txt";
    }
    void names()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        BoxScript boxes;
        const QString path = AttachmentFiles::PersistAttachment(m_folder, given, "dati");
        // The returned path must be the folder joined with the cleaned name, not a path the given
        // name pointed to.
        QCOMPARE(path, QDir(m_folder).filePath(written));
        // Exactly one file may exist afterwards, which rules out a second copy written elsewhere
        // in the folder.
        QCOMPARE(FolderFiles(m_folder), (QMap<QString, QByteArray>{{written, "dati"}}));
        // The parent of the written file must be the folder itself, so a "../" or an absolute name
        // cannot have moved it out.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_folder).absoluteFilePath());
        // No box may be raised for any of these names.
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Three of one name: the name, then (1) and (2); an existing file, or a link planted
    // under a name, is never written through.
    void clashes()
    {
        BoxScript boxes;
        const QString folder = m_folder;
        QStringList three;
        // Writing "b.txt" three times shows the numbering counts up from (1) rather than reusing a
        // free slot.
        for (const QByteArray content : {"1", "2", "3"})
            three << QFileInfo(AttachmentFiles::PersistAttachment(folder, "b.txt", content)).fileName();
        QCOMPARE(three, (QStringList{"b.txt", "(1)b.txt", "(2)b.txt"}));
        QCOMPARE(ReadAll(QDir(folder).filePath("(2)b.txt")), QByteArray("3"));

        // A plain file already named a.txt, whose content must survive.
        QFile existing(QDir(folder).filePath("a.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("vecchio");
        existing.close();
        const QString target = m_root.filePath("fuori.txt");
        // A link named (1)a.txt that points outside the folder at a file that does not exist yet;
        // if the writer followed it, target would appear.
        QVERIFY(QFile::link(target, QDir(folder).filePath("(1)a.txt")));

        // Both a.txt and the link count as taken, so the first free name is (2)a.txt.
        QCOMPARE(AttachmentFiles::PersistAttachment(folder, "a.txt", "1"), QDir(folder).filePath("(2)a.txt"));
        // The Base64 writer shares the numbering: it gets (3)a.txt, and "Mg==" decodes to the
        // single byte "2" checked below.
        QCOMPARE(AttachmentFiles::PersistAttachmentBase64(folder, "a.txt", "Mg=="), QDir(folder).filePath("(3)a.txt"));
        QCOMPARE(ReadAll(existing.fileName()), QByteArray("vecchio"));
        // The link's target still not existing proves no write went through the link.
        QVERIFY(!QFile::exists(target));
        QCOMPARE(ReadAll(QDir(folder).filePath("(3)a.txt")), QByteArray("2"));

        const QString long300 = QString(300, QLatin1Char('z')) + ".bin";
        const QString first = AttachmentFiles::PersistAttachment(folder, long300, "x");
        const QString second = AttachmentFiles::PersistAttachment(folder, long300, "y");
        // With the "(1)" prefix the stem shrinks to 248: 3 + 248 + 4 = 255 bytes, the same limit
        // as the first copy.
        QCOMPARE(QFileInfo(second).fileName(), "(1)" + QString(248, QLatin1Char('z')) + ".bin");
        QCOMPARE(QFileInfo(first).fileName().toUtf8().size(), 255);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Base64 in 76-column lines (CR LF, LF, blanks) decodes to the bytes of the unbroken
    // text, also past the decoder's slices; an empty body writes nothing.
    void base64Content()
    {
        BoxScript boxes;
        // 300 KiB plus 7 bytes, so the encoded text has a final partial group and runs over many
        // thousands of 76-column lines.
        QByteArray bytes(300 * 1024 + 7, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 131) ^ (i >> 7));
        const QByteArray encoded = bytes.toBase64();
        QByteArray crlf, lf;
        for (qsizetype i = 0; i < encoded.size(); i += 76) {
            crlf += encoded.mid(i, 76) + "\r\n";
            // Even lines end in a bare LF and odd ones in blanks before the LF, so both kinds of
            // line end and trailing whitespace must be skipped.
            lf += encoded.mid(i, 76) + (i % 152 == 0 ? "\n" : " \t\n");
        }
        QCOMPARE(ReadAll(AttachmentFiles::PersistAttachmentBase64(m_folder, "crlf.bin", crlf)), bytes);
        QCOMPARE(ReadAll(AttachmentFiles::PersistAttachmentBase64(m_folder, "lf.bin", lf)), bytes);
        // The same text with no line breaks at all must decode to the same bytes.
        QCOMPARE(ReadAll(AttachmentFiles::PersistAttachmentBase64(m_folder, "one.bin", encoded)), bytes);
        // An empty body, plain or Base64, returns an empty path and creates no file.
        QCOMPARE(AttachmentFiles::PersistAttachmentBase64(m_folder, "vuoto.bin", ""), QString());
        QCOMPARE(AttachmentFiles::PersistAttachment(m_folder, "vuoto.txt", ""), QString());
        QVERIFY(!QFile::exists(QDir(m_folder).filePath("vuoto.bin")));
        QCOMPARE(boxes.texts(), QStringList());

        // Malformed Base64: the decoder's own box, and what it decoded is still written.
        const QString path = AttachmentFiles::PersistAttachmentBase64(m_folder, "rotto.bin", "QUJD\r\nRA");
        QCOMPARE(boxes.texts().size(), 1);
        // The box comes from the decoder and carries its own "Error in Decode: " prefix, not the
        // writer's.
        QVERIFY(boxes.texts().first().startsWith("Error in Decode: "));
        // The bytes decoded before the error, "ABC", are still written to the returned path.
        QVERIFY(ReadAll(path).startsWith("ABC"));
    }

    // A folder that is not set, missing, or a file: the box names it, nothing is written
    // anywhere and no folder is made.
    void unusableFolder_data()
    {
        // The folder and box text hold MISSING and FILE as markers, because the per-row folder
        // exists only after init, which runs after this data function.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("named");
        QTest::newRow("not set") << "" << "nessuna cartella per gli allegati impostata nelle opzioni";
        QTest::newRow("missing") << "MISSING" << "la cartella degli allegati \"MISSING\" non esiste";
        QTest::newRow("a file") << "FILE" << "la cartella degli allegati \"FILE\" non esiste";
    }
    void unusableFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, named);
        const QString missing = QDir(m_folder).filePath("manca");
        const QString file = QDir(m_folder).filePath("file");
        // Creates an empty regular file, so the "a file" row passes a path that exists but is not
        // a folder.
        QFile(file).open(QIODevice::WriteOnly);
        folder.replace("MISSING", missing).replace("FILE", file);
        named.replace("MISSING", missing).replace("FILE", file);
        const auto before = FolderFiles(m_folder);
        BoxScript boxes;
        QCOMPARE(AttachmentFiles::PersistAttachmentBase64(folder, "a.bin", "QQ=="), QString());
        QCOMPARE(AttachmentFiles::PersistAttachment(folder, "a.txt", "A"), QString());
        QCOMPARE(boxes.texts(), (QStringList{"Error in PersistAttachmentBase64: " + named,
                                             "Error in PersistAttachment: " + named}));
        // The first box must use the critical icon.
        QCOMPARE(boxes.boxes().first().icon, int(vbCritical));
        QCOMPARE(FolderFiles(m_folder), before);
        // The writer must not create the missing folder to get the file written.
        QVERIFY(!QFileInfo::exists(missing));
        // With an empty folder setting the name alone would resolve against the current directory;
        // no a.txt may appear there.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("a.txt")));
    }

    // An attachment the disk has no room for: the box gives the reason in Italian, and no file
    // or part of one is left in the folder.
    void fullDisk_data()
    {
        QTest::addColumn<bool>("base64");
        QTest::newRow("Base64") << true;
        QTest::newRow("quoted-printable") << false;
    }
    void fullDisk()
    {
        QFETCH(bool, base64);
        // FullDisk supplies a small volume to fill; the row is skipped where it cannot be mounted.
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        // A file already on the disk before it is filled, which must come through unchanged.
        QVERIFY(disk.put(QStringLiteral("vecchio.txt"), "già qui"));
        disk.fill();
        // Taken after filling, so the final comparison catches any new or partial file the failed
        // write leaves behind.
        const auto before = disk.snapshot();
        // 20000 bytes is enough that the write cannot fit on the filled disk, whichever writer is
        // used.
        const QByteArray bytes(20000, 'a');
        BoxScript boxes;
        const QString path = base64 ? AttachmentFiles::PersistAttachmentBase64(disk.path(), "offerta.pdf", bytes.toBase64())
                                    : AttachmentFiles::PersistAttachment(disk.path(), "offerta.pdf", bytes);
        QCOMPARE(path, QString());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Error in %1: Impossibile scrivere l'allegato \"%2\": il disco è pieno.")
                                                .arg(base64 ? "PersistAttachmentBase64" : "PersistAttachment",
                                                     disk.file("offerta.pdf"))});
        QCOMPARE(boxes.boxes().first().icon, int(vbCritical));
        // The disk must look exactly as it did before the call: no half-written offerta.pdf and
        // the old file intact.
        QCOMPARE(disk.snapshot(), before);
    }

    // A download through the folder sink, which asks for its folder at every attachment: the
    // message's attachments are files, their paths in AttachmentList, a failure an empty entry.
    void messageIntoSettingFolder()
    {
        // The sink reads this variable by reference at each attachment, so changing it later
        // changes the folder the next message sees.
        QString setting = m_folder;
        AttachmentFolderSink sink([&setting] { return setting; });
        CMessage message(&sink);
        const QByteArray text = Crlf({"Content-Type: multipart/mixed; boundary=k", "", "--k", "", "ciao", "--k",
                                      "Content-Disposition: attachment; filename=\"../a.txt\"",
                                      "Content-Transfer-Encoding: quoted-printable", "", "x=3Dy", "--k",
                                      "Content-Disposition: attachment; filename=\"a.txt\"",
                                      "Content-Transfer-Encoding: base64", "", "Wg==", "--k--"});
        BoxScript boxes;
        message.CreateHeaderFromText(text);
        message.CreateBodyFromText(text);
        const QDir folder(m_folder);
        // "../a.txt" is written as a.txt, and the second "a.txt" gets (1)a.txt; the paths are
        // joined by "|" in attachment order.
        QCOMPARE(message.AttachmentList(), folder.filePath("a.txt") + "|" + folder.filePath("(1)a.txt"));
        // The quoted-printable "x=3Dy" is written decoded as "x=y", and "Wg==" as "Z".
        QCOMPARE(FolderFiles(m_folder), (QMap<QString, QByteArray>{{"a.txt", "x=y"}, {"(1)a.txt", "Z"}}));

        // An empty setting makes every attachment of the next parse fail.
        setting.clear();
        CMessage again(&sink);
        // Only the body parse is run here, and it still finds the parts and the text.
        again.CreateBodyFromText(text);
        // Two failed attachments give two empty entries, so the list is just the separator.
        QCOMPARE(again.AttachmentList(), QStringLiteral("|"));
        QCOMPARE(again.MessageText(), QStringLiteral("ciao"));
        // One box per failed attachment, and nothing new in the folder.
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(FolderFiles(m_folder).size(), 2);
    }
};

QV_TEST(TestAttachmentFiles)
#include "tst_AttachmentFiles.moc"
