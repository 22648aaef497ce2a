// The label-sheet window on a real desktop, whose type list makes its first row current when it
// gets the focus: no type is chosen until the user picks one; the empty sheet of a chosen type
// shows its labels.
#include "LabelSheetFixture.h"
#include "QvTest.h"
#include "printing/LabelSheetEdit.h"

#include <QLabel>
#include <QScrollBar>

using namespace LabelSheetTest;

class TestLabelSheetOnScreen : public LabelSheetTestCase
{
    Q_OBJECT

private slots:
    void noTypeUntilTheUserPicksOne()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        QVERIFY(Open());
        auto *list = Control<QListWidget>("lstLabelType");
        // The user tabs into the list: it makes its first row current without selecting it.
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(LabelSheetState::Get().lngRows, 0);
        QCOMPARE(Control<QLabel>("lblMailingLabelInfo")->text(), QString());
        QVERIFY(Tables().isEmpty());
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("Attenzione: è   necessario selezionare un tipo di etichetta.")});

        // A click on the first type chooses it.
        QListWidgetItem *first = list->item(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(first).center());
        QVERIFY(first->isSelected());
        QCOMPARE(LabelSheetState::Get().lngRows, 8);
        QCOMPARE(Control<QLabel>("lblMailingLabelInfo")->text(), QStringLiteral("24 etichette da 70 x 37 mm su foglio A4"));
        QCOMPARE(Tables().size(), 1);
    }

    void theEmptySheetShowsItsLabels()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        QVERIFY(Open());
        ChooseType(QStringLiteral("A4 3x8 70x37"));
        auto *edit = Control<LabelSheetEdit>("TerObj");
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        edit->verticalScrollBar()->setValue(0);
        edit->horizontalScrollBar()->setValue(0);
        const QList<QRectF> labels = edit->LabelRects(Tables().first());
        QCOMPARE(labels.size(), qsizetype(24));
        const QImage shot = edit->viewport()->grab().toImage();
        const QColor paper = shot.pixelColor(labels.first().center().toPoint());
        // Along the line between the first two rows and along the one between the first two
        // columns, within the first label's reach: a pixel of every few is drawn.
        const auto drawn = [&](QPoint from, QPoint step, int count) {
            int marked = 0;
            for (int i = 0; i < count; ++i) {
                const QPoint at = from + i * step;
                bool differs = false;
                for (int d = -1; d <= 1; ++d) {
                    const QPoint near = at + QPoint(step.y(), step.x()) * d;
                    differs = differs || (shot.rect().contains(near) && shot.pixelColor(near) != paper);
                }
                marked += differs ? 1 : 0;
            }
            return marked;
        };
        const QRectF second = labels.at(3);   // row 2, column 1
        const int width = int(second.width()) - 10;
        QVERIFY2(drawn(QPoint(int(second.left()) + 5, qRound(second.top())), QPoint(1, 0), width) > width / 4,
                 "no line between the first two rows");
        const QRectF beside = labels.at(1);
        const int height = int(beside.height()) - 10;
        QVERIFY2(drawn(QPoint(qRound(beside.left()), int(beside.top()) + 5), QPoint(0, 1), height) > height / 4,
                 "no line between the first two columns");
        // Inside a label nothing is drawn.
        QCOMPARE(drawn(QPoint(int(labels.first().left()) + 10, int(labels.first().center().y())), QPoint(1, 0), 40), 0);
    }
};

QV_SCREEN_TEST(TestLabelSheetOnScreen)

#include "tst_LabelSheetOnScreen.moc"
