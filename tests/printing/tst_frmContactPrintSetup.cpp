// The page-setup dialog: what it shows, what "OK" stores in the globals and the settings file
// (and a later start reads back), the help box, and "Annulla" / Esc storing nothing.
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"

#include "app/modQuorvanta.h"
#include "platform/IniFile.h"
#include "platform/ui/Forms.h"
#include "printing/frmContactPrintSetup.h"
#include "settings/modQuorvantaSettings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace {

// The settings file each test starts from: a held landscape page setup with margins 1 to 4, a
// header, a footer and first page number 5. The left margin's key is spelled "MarginLeft", and
// okWritesInPlace checks that this spelling is kept.
const QString kIni = QStringLiteral("[setup]\n"
                                    "dbfullpath=quorvanta.QV\n"
                                    "[printer]\n"
                                    "orientation=1\n"
                                    "marginTop=1\n"
                                    "marginBottom=2\n"
                                    "MarginLeft=3\n"
                                    "MarginRight=4\n"
                                    "header=/cElenco\n"
                                    "footer=/rPagina /p\n"
                                    "firstPageNumber=5\n");

QString Key(const QString &key)
{
    // Reads the key from whatever file gstrIniFile names at the moment of the call, so after
    // unwritableFileKeepsTheRun repoints it, this reads the new path.
    return IniFile::Read(gstrIniFile, QStringLiteral("printer"), key, IniFile::MaxLongChars);
}

} // namespace

// Each test gets a fresh program directory holding kIni, a scripted message box, the globals read
// from that file, and a loaded dialog. Cleanup unloads every form and fails on any message box
// that no test scripted.
class TestfrmContactPrintSetup : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    std::optional<MsgBoxScript> m_boxes;
    // Points at the current dialog; orientationOnOpening replaces it after unloading the first
    // one.
    frmContactPrintSetup *m_form = nullptr;

    QLineEdit *box(const char *name) const { return m_form->findChild<QLineEdit *>(QLatin1String(name)); }
    QRadioButton *orientation(int index) const
    {
        // Index 1 is the landscape button and index 0 the portrait one; orientationOnOpening
        // relies on "1 - index" naming the other button.
        return m_form->findChild<QRadioButton *>(QStringLiteral("porientation(%1)").arg(index));
    }
    void click(const char *name) const { m_form->findChild<QPushButton *>(QLatin1String(name))->click(); }

    // The page setup a start of the program reads from the settings file.
    static QStringList Globals()
    {
        // The order matches the "expected" lists of okStoresEveryKey_data: orientation, the four
        // margins, header, footer, first page number.
        return {gstrPrintOrientation, gstrPrintMarginTop, gstrPrintMarginBottom, gstrPrintMarginLeft,
                gstrPrintMarginRight, gstrPrintHeader, gstrPrintFooter, gstrPrintFirstPageNumber};
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace(kIni);
        m_boxes.emplace();
        // The dialog shows the globals as it loads, so they must be read from the file before
        // Forms::get.
        QVERIFY(modQuorvanta::ReadSettings());
        m_form = Forms::get<frmContactPrintSetup>();
    }

    void cleanup()
    {
        Forms::unloadAll(QString());
        // Runs the pending deleteLater calls, so the unloaded forms are destroyed before the
        // directory they read from goes away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(m_boxes->unexpected().isEmpty(), qPrintable(m_boxes->unexpected().join(QLatin1Char('|'))));
        m_boxes.reset();
        m_dir.reset();
    }

    void showsTheHeldSetup()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Impostazioni di stampa"));
        QVERIFY(orientation(1)->isChecked());
        QCOMPARE(orientation(1)->text(), QStringLiteral("Orizzonatle"));
        QCOMPARE(box("txtMarginTop")->text(), QStringLiteral("1"));
        QCOMPARE(box("txtMarginBottom")->text(), QStringLiteral("2"));
        QCOMPARE(box("txtmarginLeft")->text(), QStringLiteral("3"));
        QCOMPARE(box("txtmarginRight")->text(), QStringLiteral("4"));
        QCOMPARE(box("txtHeader")->text(), QStringLiteral("/cElenco"));
        QCOMPARE(box("txtFooter")->text(), QStringLiteral("/rPagina /p"));
        QCOMPARE(box("txtFirstPageNumber")->text(), QStringLiteral("5"));
        // The dialog offers neither a minimise nor a maximise button.
        QVERIFY(!m_form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!m_form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    // Only "1" is landscape; anything else held opens on "Verticale".
    void orientationOnOpening_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("checked");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("2") << "2" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void orientationOnOpening()
    {
        QFETCH(QString, held);
        QFETCH(int, checked);
        // Only a newly loaded dialog reads the changed global, so the first one is unloaded before
        // the value is set.
        m_form->Unload();
        gstrPrintOrientation = held;
        m_form = Forms::get<frmContactPrintSetup>();
        QVERIFY(orientation(checked)->isChecked());
        QVERIFY(!orientation(1 - checked)->isChecked());
    }

    // "OK" sets every global and writes its key; a later start reads the same page setup.
    void okStoresEveryKey_data()
    {
        QTest::addColumn<int>("orientationChoice");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("footer");
        // The margins and the first page number are stored exactly as typed, without being parsed:
        // "1,5", "x", an empty right margin and "9a" all come back unchanged.
        QTest::addColumn<QStringList>("expected");   // orientation, top, bottom, left, right, header, footer, first
        QTest::newRow("portrait, new texts")
            << 0 << "/lDitta /r/p" << "piede" << QStringList{"0", "1,5", "2.5", "x", "", "/lDitta /r/p", "piede", "9a"};
        // A header of three spaces and an empty footer count as blank, so the held "/cElenco" and
        // "/rPagina /p" stay both in the globals and in the file.
        QTest::newRow("landscape, blank header and footer keep theirs")
            << 1 << "   " << "" << QStringList{"1", "1,5", "2.5", "x", "", "/cElenco", "/rPagina /p", "9a"};
    }
    void okStoresEveryKey()
    {
        QFETCH(int, orientationChoice);
        QFETCH(QString, header);
        QFETCH(QString, footer);
        QFETCH(QStringList, expected);
        orientation(orientationChoice)->setChecked(true);
        box("txtMarginTop")->setText(QStringLiteral("1,5"));
        box("txtMarginBottom")->setText(QStringLiteral("2.5"));
        box("txtmarginLeft")->setText(QStringLiteral("x"));
        box("txtmarginRight")->clear();
        box("txtHeader")->setText(header);
        box("txtFooter")->setText(footer);
        box("txtFirstPageNumber")->setText(QStringLiteral("9a"));
        click("cmdOK");
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactPrintSetup")));
        QCOMPARE(Globals(), expected);
        const QStringList keys{"orientation", "marginTop", "marginBottom", "marginLeft",
                               "marginRight", "header", "footer", "firstPageNumber"};
        // The lower-case "marginLeft" here still finds the file's "MarginLeft" entry, which is
        // written again in place (see okWritesInPlace).
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(Key(keys[i]), expected[i]);

        // The next start: empty margins read back as "0", everything else as written.
        modQuorvanta::ResetGlobals();
        QVERIFY(modQuorvanta::ReadSettings());
        // Index 4 is the right margin, written as an empty value; reading it back gives "0".
        expected[4] = QStringLiteral("0");
        QCOMPARE(Globals(), expected);
    }

    // The keys keep the spelling the file has; a blank header is written again, not dropped.
    void okWritesInPlace()
    {
        box("txtHeader")->clear();
        click("cmdOK");
        QFile file(gstrIniFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The clearing of the header is the only change made, so MarginLeft keeps its value, its
        // spelling and its line.
        QVERIFY(text.contains(QStringLiteral("\nMarginLeft=3\n")));
        QVERIFY(text.contains(QStringLiteral("\nheader=/cElenco\n")));
        // Exactly four lines contain "argin", one per margin key, so no second left-margin key has
        // been added under a different spelling.
        QCOMPARE(text.count(QStringLiteral("argin")), 4);
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annulla") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelStoresNothing()
    {
        QFETCH(bool, escape);
        // Taken before any edit, so the comparison at the end shows that no file in the directory
        // was written.
        const auto before = m_dir->snapshot();
        const QStringList globals = Globals();
        orientation(0)->setChecked(true);
        box("txtMarginTop")->setText(QStringLiteral("7"));
        box("txtHeader")->setText(QStringLiteral("nuova"));
        if (escape) {
            // Shows the loaded dialog so that the Esc key press is delivered to it.
            m_form->Show();
            QTest::keyClick(m_form, Qt::Key_Escape);
        }
        else
            click("cmdCancel");
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactPrintSetup")));
        QCOMPARE(Globals(), globals);
        QCOMPARE(m_dir->snapshot(), before);
    }

    void helpListsTheCodes()
    {
        // Scripts the answer to the single information box that Help shows.
        m_boxes->answer(vbOK);
        click("cmdHelp");
        QCOMPARE(m_boxes->boxes().size(), 1);
        const MsgBoxCall &call = m_boxes->boxes().first();
        // The lines are separated by "\r\n", and the text ends with one as well.
        QCOMPARE(call.text, QStringLiteral(" /n Nuova linea\r\n /l Allinea testo a sinistra\r\n"
                                           " /r Allinea testo a destra\r\n /c Centra \r\n"
                                           " /p Inserisce numero di pagina \r\n"));
        QCOMPARE(call.icon, int(vbInformation));
        QCOMPARE(call.title, QStringLiteral("Quorvanta"));
        // Closing the help box leaves the dialog loaded.
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactPrintSetup")));
    }

    // A settings file that cannot be written loses nothing of this run's page setup.
    void unwritableFileKeepsTheRun()
    {
        // The folder named in this path does not exist, so writing the file fails; OK still sets
        // the global and shows no box.
        gstrIniFile = m_dir->file(QStringLiteral("missing/Quorvanta.ini"));
        box("txtMarginTop")->setText(QStringLiteral("3"));
        click("cmdOK");
        QCOMPARE(gstrPrintMarginTop, QStringLiteral("3"));
        QVERIFY(m_boxes->boxes().isEmpty());
    }
};

QV_TEST(TestfrmContactPrintSetup)
#include "tst_frmContactPrintSetup.moc"
