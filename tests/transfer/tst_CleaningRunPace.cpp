// The pace of the two cleaning windows on a real window system: over an archive where every
// contact is an entry, a run adds its entries in a few insertions and lets events run a few
// times, yet ends with exactly the list and title of a run that showed every entry; a stop during
// such a run still stops it at the next contact with what was found shown.
#include "CleaningFixture.h"
#include "QvTest.h"
#include "transfer/frmContactCheckEmail.h"
#include "transfer/frmContactDoubles.h"

#include <QAbstractEventDispatcher>
#include <algorithm>

using namespace CleaningTest;

namespace {

constexpr int kContacts = 3000;

// Every address is held by two contacts and has no dot: each contact is a duplicate and malformed.
void FillPairs()
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    MainWindowFixture::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                           "INSERT INTO tab_contact (contactID, contactSourceID, lastName, email) "
                                           "SELECT i, 1, 'Doppio', 'd' || (i % %2) || '@x' FROM n")
                                .arg(kContacts)
                                .arg(kContacts / 2));
}

// The entries of "tutti i contatti": every contact's address in address order.
QStringList AllEntries()
{
    QStringList entries;
    for (int i = 1; i <= kContacts; ++i)
        entries << QStringLiteral("d%1@x").arg(i % (kContacts / 2));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// What a run did to the window while it worked: the insertions into the address list and the
// title at each pass of the event loop.
struct RunWatch
{
    int insertions = 0;
    QStringList titles;
    QMetaObject::Connection inserted;
    QMetaObject::Connection awake;

    RunWatch(QTreeWidget *list, QLabel *title)
    {
        inserted = QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [this] { ++insertions; });
        awake = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                 [this, title] { titles << title->text(); });
    }
    ~RunWatch() { stop(); }
    void stop()
    {
        QObject::disconnect(inserted);
        QObject::disconnect(awake);
    }
};

struct Window {
    const char *progressPrefix;
    const char *stopBox;
    const char *finalProgress;
    const char *restingTitle;
};

} // namespace

class TestCleaningRunPace : public QObject
{
    Q_OBJECT

    template <class W>
    void pacedRun(const QString &endBox, const Window &texts)
    {
        CleaningFixture<W> fx;
        FillPairs();
        fx.window()->Show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.window()));
        fx.boxes.answer(vbOK);
        RunWatch seen(fx.addresses(), fx.template control<QLabel>("lblFolderName"));
        fx.run(3);
        seen.stop();

        // The pump looks at its clock every 16th contact: at most that many passes, however slow
        // the machine, against one per entry when every entry was shown at once.
        const int bound = kContacts / 16 + 3;
        QVERIFY2(seen.insertions <= bound, qPrintable(QString::number(seen.insertions)));
        QVERIFY2(seen.titles.size() <= bound, qPrintable(QString::number(seen.titles.size())));
        // The last progress shown is exact, and so is the list.
        QCOMPARE(seen.titles.last(), QString::fromUtf8(texts.finalProgress));
        QCOMPARE(fx.entries(), AllEntries());
        QCOMPARE(fx.boxes.texts().size(), 1);
        QVERIFY2(fx.boxes.texts().first().startsWith(endBox), qPrintable(fx.boxes.texts().first()));
        QCOMPARE(fx.title(), QString::fromUtf8(texts.restingTitle));
        QVERIFY(fx.startEnabled());
    }

    template <class W>
    void stopWhileRunning(const Window &texts)
    {
        CleaningFixture<W> fx;
        FillPairs();
        fx.window()->Show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.window()));
        fx.boxes.answer(vbOK);
        // "Interrompi" at the first pass of the event loop that shows the run's progress.
        QLabel *title = fx.template control<QLabel>("lblFolderName");
        QString progress;
        const QMetaObject::Connection stop =
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [&] {
                if (progress.isEmpty() && title->text().startsWith(QString::fromUtf8(texts.progressPrefix))) {
                    progress = title->text();
                    fx.template control<QPushButton>("cmdStop")->click();
                }
            });
        fx.run(3);
        disconnect(stop);
        QCOMPARE(fx.boxes.texts(), QStringList{QString::fromUtf8(texts.stopBox)});
        // It stopped at the next contact, with every entry found until then shown.
        const int examined = progress.section(u' ', -1).toInt();
        QVERIFY2(examined > 0 && examined < kContacts, qPrintable(progress));
        QCOMPARE(fx.entries(), AllEntries().mid(0, examined));
        QCOMPARE(fx.title(), QString::fromUtf8(texts.restingTitle));
        QVERIFY(fx.startEnabled());
        QVERIFY(!fx.stopEnabled());
    }

    const Window kDoubles{" Duplicati individuati: ", "Ricerca duplicati interrotta dall'utente!", " Duplicati individuati: 3000 su 3000",
                          " Ricerca duplicati"};
    const Window kCheck{"Test email in corso... ", "Ricerca email non corrette interrotta dall'utente!", "Test email in corso... 3000",
                        " Ricerca email non corrette"};

private Q_SLOTS:
    void doublesFinderShowsItsEntriesInBatches()
    {
        pacedRun<frmContactDoubles>(QStringLiteral("Ricerca duplicati completata!\r\nIndividuati 3000 duplicati su 3000 elementi"),
                                    kDoubles);
    }
    void emailCheckShowsItsEntriesInBatches()
    {
        pacedRun<frmContactCheckEmail>(QStringLiteral("Individuate 3000 email non corrette. \r\n"), kCheck);
    }
    void doublesFinderStopsWhileRunning() { stopWhileRunning<frmContactDoubles>(kDoubles); }
    void emailCheckStopsWhileRunning() { stopWhileRunning<frmContactCheckEmail>(kCheck); }
};

QV_SCREEN_TEST(TestCleaningRunPace)
#include "tst_CleaningRunPace.moc"
