// The label-type dialog driven as a user would: the boxes' readings and the messages as one table,
// texts with apostrophes and line breaks through new and modify mode, Chiudi, Esc and the close
// box storing nothing, and a failed save still closing the dialog.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "ShippedLabelTypes.h"
#include "platform/ui/UiHelpers.h"
#include "printing/cLabel.h"
#include "printing/frmLabelType.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

// Stands in for the label-sheet window that opens the dialog: counts the reloads of its list.
class LabelSheetsStandIn : public Form
{
    Q_OBJECT

public:
    // Registered under the form name frmLabelS. LoadListLabelType is Q_INVOKABLE, so a call made
    // by name through the meta-object system reaches it. Each call adds one to reloads, which the
    // tests compare with 0 or 1.
    LabelSheetsStandIn() : Form(QStringLiteral("frmLabelS")) {}
    Q_INVOKABLE void LoadListLabelType() { ++reloads; }
    int reloads = 0;
};

QString Stored(qint64 id)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT code || '|' || description || '|' || nRows || '|' || nCols || '|' || cellWidth "
                                  "|| '|' || cellHeight || '|' || cellMargin || '|' || margSx || '|' || margDx || '|' || "
                                  "margTop || '|' || margBottom FROM tab_label WHERE labelID = ?"),
                   {id});
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Takes the highest labelID as the row stored last. After a new-mode save it is the id the dialog
// just inserted; before any save it is the last shipped type. It answers 0 when the query gives no
// row.
qint64 LastId()
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT MAX(labelID) FROM tab_label"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

class TestfrmLabelType : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    // Set afresh in init from Forms::get. Its reload count tells whether the dialog asked the
    // sheet list to reload.
    LabelSheetsStandIn *m_sheets = nullptr;

    // Looks a line box up by object name; a wrong name gives null.
    static QLineEdit *Box(frmLabelType *d, const QString &name) { return d->findChild<QLineEdit *>(name); }
    static QPlainTextEdit *Description(frmLabelType *d)
    {
        return d->findChild<QPlainTextEdit *>(QStringLiteral("txtDescription"));
    }
    // Clicks the centre of the push button with that object name, as a user would, so the button's
    // clicked handling runs.
    static void Click(frmLabelType *d, const char *button)
    {
        QTest::mouseClick(d->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Unlike Forms::get, the tests compare this result with null. A null result is read as the
    // dialog having closed and gone away.
    static frmLabelType *Open() { return static_cast<frmLabelType *>(Forms::find(QStringLiteral("frmLabelType"))); }

    // Shows the dialog modally as the label-sheet window does; `drive` works it while it is up.
    // Answers whether the dialog was still open when `drive` returned.
    bool withDialog(bool editing, qint32 id, const std::function<void(frmLabelType *)> &drive)
    {
        // Set before ShowModal so the dialog finds the mode and id when it opens. In new mode
        // EditingID is left as the caller had it; failedSaveStillClosesAndReloads relies on that
        // to preset 42.
        gobjLabel->EditingMode = editing;
        if (editing)
            gobjLabel->EditingID = id;
        bool reached = false;
        bool stillOpen = false;
        // A zero-time single shot runs once the modal loop started by ShowModal below is spinning,
        // so the lambda finds the dialog already up. The references it captures stay valid because
        // ShowModal returns only after the lambda has run and the dialog has gone.
        QTimer::singleShot(0, [&] {
            frmLabelType *dialog = Open();
            // Requires the dialog to be both visible and modal. Otherwise drive is skipped and the
            // test fails once ShowModal returns.
            reached = dialog && dialog->isVisible() && dialog->isShownModal();
            if (!reached)
                return;
            drive(dialog);
            // Flushes deferred deletions, so a dialog that closed itself through deleteLater is
            // gone before Open() looks for it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A dialog still registered here was not closed by drive: it is recorded and unloaded,
            // so ShowModal returns instead of blocking the test.
            if (frmLabelType *open = Open()) {
                stillOpen = true;
                open->Unload();
            }
        });
        // Blocks in the modal loop until the dialog closes; the single shot above does all the
        // work meanwhile.
        Forms::get<frmLabelType>()->ShowModal();
        // Clears deletions posted while the dialog closed, so the next Open() or withDialog starts
        // with no leftover dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // qFail only records the failure; the function still returns stillOpen, which is then
        // false.
        if (!reached)
            QTest::qFail("the dialog was not shown modally", __FILE__, __LINE__);
        return stillOpen;
    }

private slots:
    void init()
    {
        // A fresh fixture per test. InsertShippedLabelTypes then provides the three shipped rows
        // that later counts compare with; the last of them has code "A4 2x4 105x74".
        m_fx.emplace();
        InsertShippedLabelTypes();
        m_sheets = Forms::get<LabelSheetsStandIn>();
    }
    void cleanup()
    {
        // The unexpected message boxes are read before reset destroys the fixture. The check comes
        // after the reset, so a failing test still tears the window down.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    void looksAsDesigned()
    {
        withDialog(false, 0, [](frmLabelType *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Tipo Etichetta"));
            // Sizes are given in twips and converted with TwipsToPixels. Equal minimum and maximum
            // sizes mean the dialog cannot be resized.
            QCOMPARE(d->size(), QSize(TwipsToPixels(6360), TwipsToPixels(5250)));
            QCOMPARE(d->minimumSize(), d->maximumSize());
            QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
            QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("cmdClose"))->text(), QStringLiteral("Chiudi"));
        });
    }

    // One box typed over a valid new type (code "T", 3 rows, 2 columns, every length 0): either
    // the message shown (the dialog stays open, nothing stored) or the row stored.
    void boxReadings_data()
    {
        // Each row names one box, the text typed into it, the message expected, and the row Stored
        // must read back. Exactly one of message and stored is empty.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString code = QStringLiteral("Attenzione è necessario indicare un codice!");
        const QString rows = QStringLiteral("Attenzione: indicare un numero di righe valido!");
        const QString cols = QStringLiteral("Attenzione: indicare un numero di colonne valido!");
        const QString overflow = QStringLiteral("Error in Validate: Overflow");
        // The base case: code "T", 3 rows and 2 columns, with every other box left at what the
        // dialog shows, stored as zero lengths and an empty description.
        QTest::newRow("valid type") << "txtCode" << "T" << "" << "T||3|2|0|0|0|0|0|0|0";
        QTest::newRow("code of blanks") << "txtCode" << "   " << code << "";
        QTest::newRow("code empty") << "txtCode" << "" << code << "";
        // The code is stored without trimming, while a code made only of blanks is refused.
        QTest::newRow("code keeps its blanks") << "txtCode" << "  A4  " << "" << "  A4  ||3|2|0|0|0|0|0|0|0";
        QTest::newRow("code with apostrophe") << "txtCode" << "l'A4" << "" << "l'A4||3|2|0|0|0|0|0|0|0";
        QTest::newRow("code longer than a line box's default")
            << "txtCode" << QString(40000, u'x') << "" << QString(40000, u'x') + QStringLiteral("||3|2|0|0|0|0|0|0|0");
        QTest::newRow("rows empty") << "txtRows" << "" << rows << "";
        QTest::newRow("rows letters") << "txtRows" << "abc" << rows << "";
        QTest::newRow("rows 0") << "txtRows" << "0" << rows << "";
        QTest::newRow("rows -2") << "txtRows" << "-2" << rows << "";
        QTest::newRow("rows 0.4") << "txtRows" << "0.4" << rows << "";
        // Halves round to the even neighbour: 0.5 gives 0 and is refused, 2.5 gives 2, 3.5 gives
        // 4. Non-halves round to nearest, so 0.6 gives 1 and 2.6 gives 3.
        QTest::newRow("rows 0.5 rounds to 0") << "txtRows" << "0.5" << rows << "";
        QTest::newRow("rows 0.6") << "txtRows" << "0.6" << "" << "T||1|2|0|0|0|0|0|0|0";
        QTest::newRow("rows 2.6") << "txtRows" << "2.6" << "" << "T||3|2|0|0|0|0|0|0|0";
        QTest::newRow("rows 2.5") << "txtRows" << "2.5" << "" << "T||2|2|0|0|0|0|0|0|0";
        QTest::newRow("rows 3.5") << "txtRows" << "3.5" << "" << "T||4|2|0|0|0|0|0|0|0";
        // With a comma, only the 3 is stored, unlike "3.5", which stores 4.
        QTest::newRow("rows 3,5") << "txtRows" << "3,5" << "" << "T||3|2|0|0|0|0|0|0|0";
        // The blank inside the number is skipped, so "1 2" is read as 12. "&H10" is read as hex
        // 16, and "&O17" (row 163) as octal 15.
        QTest::newRow("rows 1 2") << "txtRows" << "1 2" << "" << "T||12|2|0|0|0|0|0|0|0";
        QTest::newRow("rows &H10") << "txtRows" << "&H10" << "" << "T||16|2|0|0|0|0|0|0|0";
        // Values past 2147483647 raise the Overflow message, shown with the critical icon, rather
        // than the rows message. A large negative value (next row) gets the rows message instead.
        QTest::newRow("rows past 32 bits") << "txtRows" << "3000000000" << overflow << "";
        QTest::newRow("rows far below") << "txtRows" << "-3000000000" << rows << "";
        QTest::newRow("columns 0") << "txtCols" << "0" << cols << "";
        QTest::newRow("columns 0.5 rounds to 0") << "txtCols" << "0.5" << cols << "";
        // An exponent is accepted: "1e1" stores 10 columns. "12 mm" (row 162) stores its leading
        // 12.
        QTest::newRow("columns 1e1") << "txtCols" << "1e1" << "" << "T||3|10|0|0|0|0|0|0|0";
        QTest::newRow("width empty") << "txtCellWidth" << "" << "" << "T||3|2|0|0|0|0|0|0|0";
        QTest::newRow("height 12 mm") << "txtCellHeight" << "12 mm" << "" << "T||3|2|0|12|0|0|0|0|0";
        QTest::newRow("inner margin &O17") << "txtCellMargin" << "&O17" << "" << "T||3|2|0|0|15|0|0|0|0";
        QTest::newRow("left -5") << "txtMargSx" << "-5" << "" << "T||3|2|0|0|0|-5|0|0|0";
        QTest::newRow("right 2.5") << "txtMargDx" << "2.5" << "" << "T||3|2|0|0|0|0|2|0|0";
        // 2147483647 is the largest length that is stored. One more, a half past it, or 1e400 all
        // give Overflow.
        QTest::newRow("top largest") << "txtMargTop" << "2147483647" << "" << "T||3|2|0|0|0|0|0|2147483647|0";
        QTest::newRow("top past 32 bits") << "txtMargTop" << "2147483648" << overflow << "";
        QTest::newRow("bottom half past") << "txtMargBottom" << "2147483647.5" << overflow << "";
        QTest::newRow("bottom 1e400") << "txtMargBottom" << "1e400" << overflow << "";
    }
    void boxReadings()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // Counted before the dialog opens, so a success must add exactly one row and a refusal
        // none.
        const qint64 before = MainWindowFixture::count(QStringLiteral("tab_label"));
        // An OK answer is queued only when a box is expected; an unanswered or unexpected box
        // makes cleanup fail.
        if (!message.isEmpty())
            m_fx->boxes.answer(vbOK);
        const bool open = withDialog(false, 0, [&](frmLabelType *d) {
            // A valid type is filled in first; the row's box is typed over it afterwards, so the
            // txtCode rows replace "T".
            Box(d, QStringLiteral("txtCode"))->setText(QStringLiteral("T"));
            Box(d, QStringLiteral("txtRows"))->setText(QStringLiteral("3"));
            Box(d, QStringLiteral("txtCols"))->setText(QStringLiteral("2"));
            Box(d, box)->setText(text);
            Click(d, "cmdOK");
        });
        if (message.isEmpty()) {
            QVERIFY(!open);
            QCOMPARE(m_fx->boxes.texts(), QStringList());
            QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_label")), before + 1);
            // After a successful new-mode save, the global editing state points at the new row
            // with editing mode off.
            QCOMPARE(gobjLabel->EditingID, LastId());
            QVERIFY(!gobjLabel->EditingMode);
            QCOMPARE(Stored(LastId()), stored);
            QCOMPARE(m_sheets->reloads, 1);
        } else {
            QVERIFY(open);
            QCOMPARE(m_fx->boxes.texts(), QStringList{message});
            // The icon follows the message: texts beginning "Error" (the Overflow row) use
            // vbCritical, the validation warnings use vbInformation.
            const int icon = message.startsWith(QStringLiteral("Error")) ? vbCritical : vbInformation;
            QCOMPARE(m_fx->boxes.boxes().at(0).icon, icon);
            QCOMPARE(m_fx->boxes.boxes().at(0).title, QStringLiteral("Quorvanta"));
            QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_label")), before);
            QCOMPARE(m_sheets->reloads, 0);
        }
    }

    void modifyRewritesEveryColumn()
    {
        // The last shipped type, whose stored values the first QCOMPARE lines check as loaded into
        // the boxes.
        const qint64 id = LastId();
        // Holds an apostrophe, line breaks and an empty line, so the multi-line description must
        // survive storing and reloading unchanged.
        const QString description = QStringLiteral("l'etichetta\nseconda riga\n\nquarta");
        withDialog(true, qint32(id), [&](frmLabelType *d) {
            QCOMPARE(Box(d, QStringLiteral("txtCode"))->text(), QStringLiteral("A4 2x4 105x74"));
            QCOMPARE(Box(d, QStringLiteral("txtRows"))->text(), QStringLiteral("4"));
            QCOMPARE(Box(d, QStringLiteral("txtMargBottom"))->text(), QStringLiteral("1"));
            Box(d, QStringLiteral("txtCode"))->setText(QStringLiteral("Proprio l'A4"));
            Description(d)->setPlainText(description);
            // Listed in Stored's column order and filled with 1 to 9, so the stored row must end
            // "|1|2|3|4|5|6|7|8|9".
            const char *boxes[] = {"txtRows",   "txtCols", "txtCellWidth", "txtCellHeight", "txtCellMargin",
                                   "txtMargSx", "txtMargDx", "txtMargTop", "txtMargBottom"};
            int value = 1;
            for (const char *name : boxes)
                Box(d, QString::fromLatin1(name))->setText(QString::number(value++));
            Click(d, "cmdOK");
        });
        QCOMPARE(Stored(id), QStringLiteral("Proprio l'A4|") + description + QStringLiteral("|1|2|3|4|5|6|7|8|9"));
        // The count stays at the three shipped rows: modify mode updates in place rather than
        // inserting.
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_label")), qint64(3));
        // Unlike a new-mode save, modify mode leaves EditingID and EditingMode as they were set.
        QCOMPARE(gobjLabel->EditingID, qint32(id));
        QVERIFY(gobjLabel->EditingMode);
        QCOMPARE(m_sheets->reloads, 1);

        // Reopened, the texts come back as stored; a new type afterwards starts empty.
        withDialog(true, qint32(id), [&](frmLabelType *d) {
            QCOMPARE(Description(d)->toPlainText(), description);
            Click(d, "cmdClose");
        });
        withDialog(false, 0, [](frmLabelType *d) {
            // Opening in new mode leaves EditingID at 0 here, and every line box except the code
            // shows "0".
            QCOMPARE(gobjLabel->EditingID, 0);
            QCOMPARE(Box(d, QStringLiteral("txtCode"))->text(), QString());
            QCOMPARE(Description(d)->toPlainText(), QString());
            for (QLineEdit *box : d->findChildren<QLineEdit *>()) {
                if (box->objectName() != QStringLiteral("txtCode"))
                    QCOMPARE(box->text(), QStringLiteral("0"));
            }
            Click(d, "cmdClose");
        });
        // Still 1 from the save above: closing with Chiudi does not reload the sheet list.
        QCOMPARE(m_sheets->reloads, 1);
    }

    void closingStoresNothing_data()
    {
        // Chiudi clicks the button, close calls close() on the dialog, and any other value names
        // the child that receives Esc.
        QTest::addColumn<QString>("how");
        QTest::newRow("Chiudi") << "Chiudi";
        QTest::newRow("Esc in the code") << "txtCode";
        QTest::newRow("Esc in the description") << "txtDescription";
        QTest::newRow("Esc in a margin") << "txtMargTop";
        QTest::newRow("close box") << "close";
    }
    void closingStoresNothing()
    {
        QFETCH(QString, how);
        const qint64 id = LastId();
        const QString before = Stored(id);
        bool closedByItself = false;
        // Code, description and rows are changed first, so any storing on close would show up in
        // Stored(id).
        const bool open = withDialog(true, qint32(id), [&](frmLabelType *d) {
            Box(d, QStringLiteral("txtCode"))->setText(QStringLiteral("changed"));
            Description(d)->setPlainText(QStringLiteral("changed"));
            Box(d, QStringLiteral("txtRows"))->setText(QStringLiteral("9"));
            // Enter means nothing in a box of one line.
            QTest::keyClick(Box(d, QStringLiteral("txtCode")), Qt::Key_Return);
            // The dialog is still open after Enter; only the chosen way of closing may end it.
            QVERIFY(Open());
            if (how == QStringLiteral("Chiudi"))
                Click(d, "cmdClose");
            else if (how == QStringLiteral("close"))
                d->close();
            else
                QTest::keyClick(d->findChild<QWidget *>(how), Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // True only when the dialog went away by itself, before withDialog would have unloaded
            // it.
            closedByItself = !Open();
        });
        QVERIFY(closedByItself);
        QVERIFY(!open);
        QCOMPARE(Stored(id), before);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_label")), qint64(3));
        QCOMPARE(m_sheets->reloads, 0);
    }

    void failedSaveStillClosesAndReloads()
    {
        // Dropping the table makes the save query fail after the typed values have passed
        // validation.
        MainWindowFixture::exec(QStringLiteral("DROP TABLE tab_label"));
        m_fx->boxes.answer(vbOK);
        // Preset to a nonzero id so the check below shows the failed save resets it to 0.
        gobjLabel->EditingID = 42;
        const bool open = withDialog(false, 0, [](frmLabelType *d) {
            Box(d, QStringLiteral("txtCode"))->setText(QStringLiteral("T"));
            Box(d, QStringLiteral("txtRows"))->setText(QStringLiteral("1"));
            Box(d, QStringLiteral("txtCols"))->setText(QStringLiteral("1"));
            Click(d, "cmdOK");
        });
        QVERIFY(!open);
        // A single box, whose text begins "Error in Save: ", followed by the database's own error
        // text.
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY2(m_fx->boxes.texts().at(0).startsWith(QStringLiteral("Error in Save: ")), qPrintable(m_fx->boxes.texts().at(0)));
        QCOMPARE(gobjLabel->EditingID, 0);
        // Even the failed save reloads the sheet list once and closes the dialog.
        QCOMPARE(m_sheets->reloads, 1);
    }
};

QV_TEST(TestfrmLabelType)
#include "tst_frmLabelType.moc"
