// A contact whose note or reminder is one line of megabytes without a blank (imported from a
// text file): its card opens, its pages paint and answer on a real desktop, the line shows
// broken into lines as wide as the box, and the card keeps the stored value whole.
#include "ContactCardFixture.h"
#include "PaintCounter.h"
#include "QvTest.h"
#include "platform/ui/LongParagraphs.h"

#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <optional>

using namespace ContactCard;

namespace {

// Four megabytes of one character: no word boundary anywhere, and laid out as one paragraph it
// takes seconds and hundreds of megabytes; the larger sizes are measured by bench_LongText.
const QString kLine(4 * 1024 * 1024, QLatin1Char('x'));

} // namespace

class TestContactCardLongText : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;

    // Shows the card on the page holding the box, and answers the box once it has painted.
    QPlainTextEdit *showOnItsPage(frmContact *card, const QString &boxName)
    {
        auto *box = control<QPlainTextEdit>(card, boxName);
        auto *tabs = control<QTabWidget>(card, QStringLiteral("SSTab1"));
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(box))
                tabs->setCurrentIndex(i);
        }
        // Lines as wide as the box must not hold the run whole: checked before the first paint,
        // which would otherwise search the run for a word boundary for minutes.
        if (box->wordWrapMode() != QTextOption::WrapAnywhere)
            return nullptr;
        auto *counter = new PaintCounter(box->viewport());
        card->show();
        if (!QTest::qWaitForWindowExposed(card))
            return nullptr;
        if (!counter->updateAndWait())
            return nullptr;
        return box;
    }

private slots:
    void init() { m_fixture.emplace(); }
    void cleanup()
    {
        QVERIFY2(m_fixture->boxes.unexpected().isEmpty(), qPrintable(m_fixture->boxes.unexpected().join(u'|')));
        m_fixture.reset();
    }

    void oneLineShowsBrokenToTheBoxWidth_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("store");
        QTest::newRow("note on Dettagli") << "txtNote" << "UPDATE tab_contact SET note = ? WHERE contactID = 1";
        QTest::newRow("reminder subject") << "txtAlarmSubject"
                                          << "INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, alarmDate, "
                                             "subject) VALUES (4, 1, 1, '2024-03-05 09:00:00', ?)";
    }
    void oneLineShowsBrokenToTheBoxWidth()
    {
        QFETCH(QString, box);
        QFETCH(QString, store);
        exec(store, {kLine});
        frmContact *card = Fixture::openContact(1);
        QVERIFY(card);
        QPlainTextEdit *shown = showOnItsPage(card, box);
        QVERIFY2(shown, "the one-line text would be laid out as one line searched for word boundaries");
        QCOMPARE(LongPlainText(shown), kLine);
        // Shown in pieces, the first of which breaks into lines that end within the box.
        QVERIFY(shown->document()->blockCount() >= kLine.size() / kPieceLength);
        const QTextLayout *layout = shown->document()->firstBlock().layout();
        QVERIFY(layout->lineCount() > 1);
        QVERIFY(layout->lineAt(0).naturalTextWidth() <= shown->viewport()->width());

        // The card still answers: the caret moves to the end of the line.
        shown->setFocus();
        QTest::keyClick(shown, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(shown->textCursor().position(), shown->document()->characterCount() - 1);
    }

    // Saved without a change, the note keeps every character; a character typed at its end is
    // kept with it.
    void savedCardKeepsTheWholeLine()
    {
        exec(QStringLiteral("UPDATE tab_contact SET note = ? WHERE contactID = 1"), {kLine});
        frmContact *card = Fixture::openContact(1);
        QPlainTextEdit *note = showOnItsPage(card, QStringLiteral("txtNote"));
        QVERIFY(note);
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(scalar(QStringLiteral("SELECT note FROM tab_contact WHERE contactID = 1")).toString(), kLine);

        card = Fixture::openContact(1);
        note = showOnItsPage(card, QStringLiteral("txtNote"));
        QVERIFY(note);
        note->setFocus();
        QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(note, QStringLiteral("y"));
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(scalar(QStringLiteral("SELECT note FROM tab_contact WHERE contactID = 1")).toString(),
                 kLine + QLatin1Char('y'));
    }

    // A stored name longer than a line box holds by default is saved back whole.
    void savedCardKeepsALongName()
    {
        const QString company(100000, QLatin1Char('c'));
        exec(QStringLiteral("UPDATE tab_contact SET company = ? WHERE contactID = 1"), {company});
        frmContact *card = Fixture::openContact(1);
        QVERIFY(card);
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(scalar(QStringLiteral("SELECT length(company) FROM tab_contact WHERE contactID = 1")).toInt(),
                 company.size());
    }
};

QV_SCREEN_TEST(TestContactCardLongText)

#include "tst_ContactCardLongText.moc"
