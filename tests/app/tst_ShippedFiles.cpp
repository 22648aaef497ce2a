/*
 * Checks the data files shipped beside the program, read from TestPaths::DataDir(): the chime is
 * parsed as a PCM wave through the little-endian helpers, help contexts are resolved by
 * HelpPagePath, every help page's links must name existing files, and the version history must
 * name this version. initTestCase points QUORVANTA_HOME at the data folder for the whole run, so
 * HelpPagePath looks there, and cleanupTestCase puts the old value back.
 */
#include "QvTest.h"
#include "TestPaths.h"
#include "platform/ui/HelpFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

namespace {
// Returns an empty array when the file cannot be opened, so callers fail on size or content.
QByteArray readData(const QString &name)
{
    QFile file(TestPaths::DataDir() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads at the offset with no bounds check; the caller must know at least 4 (or 2) bytes are
// there.
quint32 le32(const QByteArray &data, int at) { return qFromLittleEndian<quint32>(data.constData() + at); }
quint16 le16(const QByteArray &data, int at) { return qFromLittleEndian<quint16>(data.constData() + at); }
} // namespace

// The files that ship beside the program: the reminder chime, the help pages and the version
// history.
class TestShippedFiles : public QObject
{
    Q_OBJECT

    QByteArray m_oldHome;

private Q_SLOTS:
    void initTestCase()
    {
        // The help helper looks beside the program: let it look at the shipped data folder.
        m_oldHome = qgetenv("QUORVANTA_HOME");
        // The saved value is restored in cleanupTestCase.
        qputenv("QUORVANTA_HOME", TestPaths::DataDir().toUtf8());
    }
    void cleanupTestCase()
    {
        // An empty saved value is treated as unset, so a variable that was set but empty ends up
        // unset.
        if (m_oldHome.isEmpty())
            qunsetenv("QUORVANTA_HOME");
        else
            qputenv("QUORVANTA_HOME", m_oldHome);
    }

    void alertIsAShortSoftWave()
    {
        const QByteArray wav = readData(QStringLiteral("alert.wav"));
        // More than 44 bytes means the whole canonical header can be read and at least one data
        // byte follows.
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size counts everything after the 4-byte tag and the 4-byte size field, hence
        // size minus 8.
        QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le16(wav, 20), quint16(1));       // PCM
        QCOMPARE(le16(wav, 22), quint16(1));       // mono
        QCOMPARE(le32(wav, 24), quint32(22050));
        QCOMPARE(le16(wav, 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const quint32 bytes = le32(wav, 40);
        QCOMPARE(bytes, quint32(wav.size() - 44));
        // Two bytes per mono 16-bit sample: for example, 22050 data bytes are 11025 samples, or
        // 0.5 s.
        const double seconds = bytes / 2.0 / 22050;
        QVERIFY2(seconds > 0.2 && seconds < 1.0, qPrintable(QString::number(seconds)));
        int peak = 0;
        // Steps two bytes at a time and reads each sample as signed 16-bit before taking its
        // magnitude.
        for (quint32 i = 0; i < bytes; i += 2)
            peak = qMax(peak, qAbs(int(qint16(le16(wav, 44 + int(i))))));
        // Audible but soft, and never clipped.
        QVERIFY2(peak > 3000 && peak < 30000, qPrintable(QString::number(peak)));
        // Ends in silence: no click when it stops.
        QCOMPARE(qint16(le16(wav, wav.size() - 2)), qint16(0));
    }

    void everyHelpContextHasItsPage_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<int>("context");
        QTest::newRow("user manual") << "quorvanta.chm" << 1;
        QTest::newRow("contact list") << "QVGuidedTour.chm" << 6;
        QTest::newRow("contact reminders, sales") << "QVGuidedTour.chm" << 9;
        QTest::newRow("task list") << "QVGuidedTour.chm" << 13;
    }
    void everyHelpContextHasItsPage()
    {
        QFETCH(QString, helpFile);
        QFETCH(int, context);
        const QString page = HelpPagePath(helpFile, context);
        // For example, context 6 in QVGuidedTour.chm must resolve to a path ending in
        // "/help/QVGuidedTour/6.html".
        QVERIFY2(page.endsWith(QLatin1Char('/') + QString::number(context) + QStringLiteral(".html")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("/help/") + QFileInfo(helpFile).completeBaseName() + QLatin1Char('/')));
        // A context without a page of its own falls back to the help's first page.
        QVERIFY(HelpPagePath(helpFile, 9999).endsWith(QStringLiteral("/index.html")));
    }

    void manualHasAPagePerSection()
    {
        // The support page is what the help menu's "Supporto Web" opens.
        const QStringList sections = {"index", "1", "avvio", "finestra-principale", "archivio", "opzioni", "supporto"};
        for (const QString &section : sections)
            QVERIFY2(QFileInfo(TestPaths::DataDir() + QStringLiteral("/help/quorvanta/") + section + QStringLiteral(".html")).isFile(),
                     qPrintable(section));
        QVERIFY(QFileInfo(TestPaths::DataDir() + QStringLiteral("/help/QVGuidedTour/index.html")).isFile());
    }

    void helpPagesLinkOnlyToShippedFiles()
    {
        // Captures an href or src value up to a quote or '#', so "a.html#x" checks a.html, and a
        // link that starts with '#' does not match at all.
        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#]+)"));
        QDirIterator it(TestPaths::DataDir() + QStringLiteral("/help"), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int pages = 0;
        while (it.hasNext()) {
            const QString page = it.next();
            ++pages;
            QFile file(page);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
            const QString html = QString::fromUtf8(file.readAll());
            QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(page));
            auto links = link.globalMatch(html);
            while (links.hasNext()) {
                const QString target = links.next().captured(1);
                // Each target is resolved against the folder of the page that links to it.
                QVERIFY2(QFileInfo(QFileInfo(page).dir().filePath(target)).isFile(),
                         qPrintable(page + QStringLiteral(" -> ") + target));
            }
        }
        // At least 11 pages, so an empty or wrong help folder cannot pass with no links checked.
        QVERIFY(pages >= 11);
    }

    void versionHistoryNamesThisVersion()
    {
        const QString text = QString::fromUtf8(readData(QStringLiteral("versioni.txt")));
        QVERIFY(text.contains(QStringLiteral("Versione 8.0 (build 48-746)")));
    }
};

QV_TEST(TestShippedFiles)
#include "tst_ShippedFiles.moc"
