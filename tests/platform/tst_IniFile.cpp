/*
 * Checks IniFile::Read and IniFile::Write against the exact bytes of one settings file in a
 * temporary folder, which init removes before each test. Read rows write raw bytes first, then
 * read one key under a character limit. They cover case-blind names, blank and quote trimming,
 * first-match rules, length cuts and encodings. Write rows start from given bytes or from no file,
 * compare the exact bytes afterwards, then read the value back so that both functions must agree.
 * The remaining cases check that a refused or failed write leaves every file as it was and names
 * the path in the reason.
 */
#include "FullDisk.h"
#include "QvTest.h"
#include "QvErrorText.h"
#include "platform/IniFile.h"
#include "platform/QvError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

// Bytes of a literal, NULs included.
template <qsizetype N>
QByteArray raw(const char (&s)[N])
{
    // N - 1 drops only the literal's closing NUL and keeps the NULs inside it, whereas building
    // from a plain char pointer would stop at the first one; so raw("a\0b") is 3 bytes long.
    return QByteArray(s, N - 1);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A path that cannot be opened reads as an empty array instead of failing the test here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY and QCOMPARE return from this helper only: a failed write records the failure, but
    // the calling test keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every path under a folder with its content, to show that a failed write touched nothing.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> all;
    // Hidden entries and subfolders are included, so a temporary file left anywhere beside the
    // target would change the snapshot.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(path, readBytes(path));
    }
    return all;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString ini() const { return m_dir.filePath(QStringLiteral("Quorvanta.ini")); }

private Q_SLOTS:
    void init()
    {
        // m_dir lives for the whole test object, so the file is removed here to start each test
        // with no settings file.
        QVERIFY(m_dir.isValid());
        QFile::remove(ini());
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("expected");

        // By the rows below, reading at MaxChars cuts a 200-char value to 128 chars, while
        // MaxLongChars keeps 200 whole and cuts 2000 to 1023.
        const int s = IniFile::MaxChars;
        const QByteArray v200(200, 'x');
        QTest::newRow("plain") << QByteArray("[preferences]\nsmtp=mail.example.com\n") << "preferences" << "smtp" << s << "mail.example.com";
        QTest::newRow("names ignore case") << QByteArray("[setup]\ndbfullpath=a.QV\n") << "SETUP" << "DbFullPath" << s << "a.QV";
        QTest::newRow("crlf") << QByteArray("[printer]\r\nmarginTop=1\r\nmarginBottom=2\r\n") << "printer" << "marginTop" << s << "1";
        // Blanks around the key and the value are trimmed, while the two spaces inside the value
        // stay.
        QTest::newRow("blanks dropped") << QByteArray("[p]\n  k \t=   a  b \t\n") << "p" << "k" << s << "a  b";
        // One matching pair of outer quotes is removed after trimming, and blanks inside them are
        // kept. Mismatched quotes and a lone quote stay as written.
        QTest::newRow("double quotes") << QByteArray("[p]\nk= \" a \" \n") << "p" << "k" << s << " a ";
        QTest::newRow("single quotes") << QByteArray("[p]\nk='a'\n") << "p" << "k" << s << "a";
        QTest::newRow("one pair only") << QByteArray("[p]\nk=\"\"a\"\"\n") << "p" << "k" << s << "\"a\"";
        QTest::newRow("unmatched quotes kept") << QByteArray("[p]\nk=\"a'\n") << "p" << "k" << s << "\"a'";
        QTest::newRow("lone quote kept") << QByteArray("[p]\nk=\"\n") << "p" << "k" << s << "\"";
        QTest::newRow("value holds =") << QByteArray("[p]\nk=a=b\n") << "p" << "k" << s << "a=b";
        // Matching takes the first key of the first matching section: the later [p] is never
        // searched, so in the row after this one k is not found.
        QTest::newRow("first key wins") << QByteArray("[p]\nk=1\nK=2\n") << "p" << "k" << s << "1";
        QTest::newRow("first section wins") << QByteArray("[p]\nk=1\n[q]\n[P]\nk=2\n") << "p" << "k" << s << "1";
        QTest::newRow("later section of same name unseen") << QByteArray("[p]\na=1\n[p]\nk=2\n") << "p" << "k" << s << "";
        QTest::newRow("key of another section") << QByteArray("[a]\nk=1\n[b]\nx=2\n") << "b" << "k" << s << "";
        // Keys above the first section header belong to no section.
        QTest::newRow("key before any section") << QByteArray("k=1\n[p]\n") << "p" << "k" << s << "";
        QTest::newRow("missing key") << QByteArray("[p]\nx=1\n") << "p" << "k" << s << "";
        QTest::newRow("missing section") << QByteArray("[q]\nk=1\n") << "p" << "k" << s << "";
        QTest::newRow("empty value") << QByteArray("[p]\nk=\n") << "p" << "k" << s << "";
        // Lines starting with ';' and lines without '=' are skipped. The last line lacks a line
        // end and still counts.
        QTest::newRow("comment and line without =") << QByteArray("[p]\n;k=1\nk\nk=2") << "p" << "k" << s << "2";
        QTest::newRow("blanks around section name") << QByteArray("  [ p ]  \nk=1\n") << "p" << "k" << s << "1";
        QTest::newRow("200 chars read as 128") << QByteArray("[p]\nk=" + v200 + "\n") << "p" << "k" << s << QString(128, u'x');
        QTest::newRow("200 chars read whole as long") << QByteArray("[p]\nk=" + v200 + "\n") << "p" << "k" << int(IniFile::MaxLongChars) << QString(200, u'x');
        QTest::newRow("2000 chars read as 1023") << QByteArray("[p]\nk=" + QByteArray(2000, 'x') + "\n") << "p" << "k" << int(IniFile::MaxLongChars) << QString(1023, u'x');
        // The 128th char would fall inside a four-byte UTF-8 sequence, which takes two QString
        // units. The whole character is dropped, leaving 127.
        QTest::newRow("cut never splits a character") << QByteArray("[p]\nk=" + QByteArray(127, 'x') + "\xF0\x9F\x98\x80\n") << "p" << "k" << s << QString(127, u'x');
        // A leading BOM is skipped. The next row's bytes are not valid UTF-8, and by its name they
        // are read as Windows-1252.
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF[p]\nk=Societ\xC3\xA0\n") << "p" << "k" << s << QString::fromUtf8("Società");
        QTest::newRow("windows-1252") << QByteArray("[p]\nk=Societ\xE0 \x80 5\n") << "p" << "k" << s << QString::fromUtf8("Società € 5");
        // Lines of binary bytes are skipped without breaking the sections after them. A file with
        // no section header yields an empty value.
        QTest::newRow("binary garbage around") << raw("\x00\xFF\xFE\x01[\n\x00=\x00\n[p]\nk=v\n\xC3\x28]]==\n") << "p" << "k" << s << "v";
        QTest::newRow("binary garbage only") << raw("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR") << "p" << "k" << s << "";
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, maxChars);
        QFETCH(QString, expected);
        writeBytes(ini(), content);
        QCOMPARE(IniFile::Read(ini(), section, key, maxChars), expected);
    }

    void readOfNoFileIsEmpty_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "absent.ini";
        QTest::newRow("directory") << "adir";
        // A missing file, a folder, and a path through a regular file all read as empty, without
        // an error.
        QTest::newRow("through a regular file") << "plain.txt/Quorvanta.ini";
    }
    void readOfNoFileIsEmpty()
    {
        QFETCH(QString, name);
        // Both the folder and the plain file are made for every row, so each row's name meets the
        // case it names.
        QDir(m_dir.path()).mkpath(QStringLiteral("adir"));
        writeBytes(m_dir.filePath(QStringLiteral("plain.txt")), "[p]\nk=1\n");
        QCOMPARE(IniFile::Read(m_dir.filePath(name), QStringLiteral("p"), QStringLiteral("k")), QString());
    }

    // The second read must see the new bytes, so nothing read earlier is reused.
    void readSeesEveryChangeOnDisk()
    {
        writeBytes(ini(), "[p]\nk=1\n");
        QCOMPARE(IniFile::Read(ini(), QStringLiteral("p"), QStringLiteral("k")), QStringLiteral("1"));
        writeBytes(ini(), "[p]\nk=2\n");
        QCOMPARE(IniFile::Read(ini(), QStringLiteral("p"), QStringLiteral("k")), QStringLiteral("2"));
    }

    void write_data()
    {
        // A null array means no file is written before the row runs. QByteArray("") is empty but
        // not null, so the "empty file" row writes a zero-byte file.
        QTest::addColumn<QByteArray>("before");   // null: no file yet
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Only the target line changes. The comment, the blank line and the other section stay
        // byte for byte.
        QTest::newRow("one line changed, others kept")
            << QByteArray("; Quorvanta\n[preferences]\nxplook=0\nsmtp=old\n\n[setup]\ndbfullpath=a.QV\n")
            << "preferences" << "smtp" << "new"
            << QByteArray("; Quorvanta\n[preferences]\nxplook=0\nsmtp=new\n\n[setup]\ndbfullpath=a.QV\n");
        // The existing key is matched without regard to case and keeps its own spelling.
        QTest::newRow("key keeps its spelling") << QByteArray("[printer]\nMarginLeft=1\nMarginRight=2\n")
            << "printer" << "marginLeft" << "3" << QByteArray("[printer]\nMarginLeft=3\nMarginRight=2\n");
        QTest::newRow("section name ignores case") << QByteArray("[setup]\ndbfullpath=a.QV\n")
            << "SETUP" << "dbfullpath" << "b.QV" << QByteArray("[setup]\ndbfullpath=b.QV\n");
        // The indentation and the " = " before the value are kept, while the old quotes and
        // trailing blanks are replaced.
        QTest::newRow("blanks and quotes replaced") << QByteArray("[p]\n k = \"old\" \nx=1\n")
            << "p" << "k" << "new" << QByteArray("[p]\n k = new\nx=1\n");
        QTest::newRow("crlf kept") << QByteArray("[p]\r\na=1\r\nb=2\r\n")
            << "p" << "b" << "3" << QByteArray("[p]\r\na=1\r\nb=3\r\n");
        // A new key goes after the section's last key, before the blank line, and takes the file's
        // CRLF line ending.
        QTest::newRow("crlf for a new key") << QByteArray("[p]\r\na=1\r\n\r\n[q]\r\n")
            << "p" << "b" << "2" << QByteArray("[p]\r\na=1\r\nb=2\r\n\r\n[q]\r\n");
        // A comment just above the next section header stays with that header, so the new key goes
        // above the comment.
        QTest::newRow("new key before comment of next section") << QByteArray("[a]\nx=1\n; b follows\n[b]\ny=2\n")
            << "a" << "z" << "3" << QByteArray("[a]\nx=1\nz=3\n; b follows\n[b]\ny=2\n");
        QTest::newRow("new key, last line without line end") << QByteArray("[a]")
            << "a" << "k" << "v" << QByteArray("[a]\nk=v\n");
        // A missing section is appended after a blank line, and the last line first gets the line
        // end it lacked.
        QTest::newRow("new section appended") << QByteArray("[a]\nx=1")
            << "b" << "k" << "v" << QByteArray("[a]\nx=1\n\n[b]\nk=v\n");
        // A new file spells the section as the caller gave it, here "SETUP".
        QTest::newRow("new file") << QByteArray()
            << "SETUP" << "dbfullpath" << "a.QV" << QByteArray("[SETUP]\ndbfullpath=a.QV\n");
        QTest::newRow("empty file") << QByteArray("")
            << "p" << "k" << "v" << QByteArray("[p]\nk=v\n");
        // Only the first duplicate key, or the key of the first duplicate section, is changed; the
        // later copies stay.
        QTest::newRow("first of duplicate keys") << QByteArray("[p]\nk=1\nk=2\n")
            << "p" << "K" << "9" << QByteArray("[p]\nk=9\nk=2\n");
        QTest::newRow("first of duplicate sections") << QByteArray("[p]\na=1\n[p]\nb=2\n")
            << "p" << "b" << "3" << QByteArray("[p]\na=1\nb=3\n[p]\nb=2\n");
        QTest::newRow("bom kept") << QByteArray("\xEF\xBB\xBF[p]\nk=1\n")
            << "p" << "k" << "2" << QByteArray("\xEF\xBB\xBF[p]\nk=2\n");
        // Lines that Write does not parse are copied unchanged, NUL bytes included.
        QTest::newRow("odd lines kept byte for byte") << raw("\x01\x00 bin\n[p]\nno equals\n;k=0\nk=1\n")
            << "p" << "k" << "2" << raw("\x01\x00 bin\n[p]\nno equals\n;k=0\nk=2\n");
        QTest::newRow("utf-8 value") << QByteArray("[p]\nk=1\n")
            << "p" << "k" << QString::fromUtf8("Società €") << QByteArray("[p]\nk=Societ\xC3\xA0 \xE2\x82\xAC\n");
        // The whole file is written back as UTF-8, so the untouched name line changes bytes too.
        QTest::newRow("windows-1252 rewritten as utf-8") << QByteArray("[p]\r\nname=Societ\xE0 \x80\r\nk=1\r\n")
            << "p" << "k" << "2" << QByteArray("[p]\r\nname=Societ\xC3\xA0 \xE2\x82\xAC\r\nk=2\r\n");
    }
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        if (!before.isNull())
            writeBytes(ini(), before);
        IniFile::Write(ini(), section, key, value);
        QCOMPARE(readBytes(ini()), after);
        // The read-back makes Read and Write agree on quoting, trimming and case for every row.
        QCOMPARE(IniFile::Read(ini(), section, key), value);
    }

    void writeKeepsPermissionBits_data()
    {
        QTest::addColumn<int>("permissions");
        QTest::newRow("owner only") << int(QFile::ReadOwner | QFile::WriteOwner);
        QTest::newRow("group may read") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
    void writeKeepsPermissionBits()
    {
        QFETCH(int, permissions);
        writeBytes(ini(), "[p]\nk=1\n");
        QVERIFY(QFile::setPermissions(ini(), QFile::Permissions(permissions)));
        // The bits are read back as the file system holds them after setPermissions, and the write
        // must leave exactly these bits.
        const QFile::Permissions before = QFile::permissions(ini());
        IniFile::Write(ini(), QStringLiteral("p"), QStringLiteral("k"), QStringLiteral("2"));
        QCOMPARE(QFile::permissions(ini()), before);
    }

    void lineBreakInValueRefused_data()
    {
        QTest::addColumn<QString>("value");
        // Each value would add a line of its own: "a\nb=1" would create a key b, and "a\r\n[x]" a
        // section x.
        QTest::newRow("lf") << "a\nb=1";
        QTest::newRow("cr") << "a\rb";
        QTest::newRow("crlf") << "a\r\n[x]";
    }
    void lineBreakInValueRefused()
    {
        QFETCH(QString, value);
        const QByteArray content("[p]\nk=1\n");
        writeBytes(ini(), content);
        const QString absent = m_dir.filePath(QStringLiteral("absent.ini"));
        // The refusal happens before anything is written: the existing file keeps its bytes and
        // the missing one is never created.
        QVERIFY_THROWS_EXCEPTION(QvError, IniFile::Write(ini(), QStringLiteral("p"), QStringLiteral("k"), value));
        QVERIFY_THROWS_EXCEPTION(QvError, IniFile::Write(absent, QStringLiteral("p"), QStringLiteral("k"), value));
        QCOMPARE(readBytes(ini()), content);
        QVERIFY(!QFile::exists(absent));
    }

    void writeFailsCleanly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "missing/Quorvanta.ini";
        QTest::newRow("through a regular file") << "plain.txt/Quorvanta.ini";
        QTest::newRow("directory") << "adir";
    }
    // The snapshot of the whole folder shows that a failed write changes no file and leaves no
    // temporary file behind. The reason must name the path that was asked for.
    void writeFailsCleanly()
    {
        QFETCH(QString, name);
        QDir(m_dir.path()).mkpath(QStringLiteral("adir"));
        writeBytes(m_dir.filePath(QStringLiteral("plain.txt")), "[p]\nk=1\n");
        const auto before = snapshot(m_dir.path());
        const QString path = m_dir.filePath(name);
        try {
            IniFile::Write(path, QStringLiteral("p"), QStringLiteral("k"), QStringLiteral("2"));
            QFAIL("the write did not fail");
        } catch (const QvError &e) {
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        }
        QCOMPARE(snapshot(m_dir.path()), before);
    }

    // A full disk refuses the write: the settings stay whole (not an empty file) and the reason
    // is said.
    void fullDiskKeepsTheSettings()
    {
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QByteArray content("[SETUP]\ndbfullpath=/dati/clienti.QV\n[preferences]\nsmtp=posta.esempio.it\n"
                                 "MaxContactResults=500\n");
        const QString path = disk.fullWith(QStringLiteral("Quorvanta.ini"), content);
        // An empty path means the full disk could not be prepared with the settings file on it.
        QVERIFY(!path.isEmpty());
        QCOMPARE(QvErrorText([&] {
                     IniFile::Write(path, QStringLiteral("preferences"), QStringLiteral("MaxContactResults"), QStringLiteral("0"));
                 }),
                 QStringLiteral("Impossibile scrivere il file delle impostazioni \"%1\": il disco è pieno.").arg(path));
        // A single entry with the old content: the file was not emptied and no temporary file
        // remains on the disk.
        QCOMPARE(disk.snapshot(), (QMap<QString, QByteArray>{{QStringLiteral("Quorvanta.ini"), content}}));
    }
};

QV_TEST(TestIniFile)
#include "tst_IniFile.moc"
