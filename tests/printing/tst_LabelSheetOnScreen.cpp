// The label-sheet window on a real desktop, whose type list makes its first row current when it
// gets the focus: no type is chosen until the user picks one.
#include "LabelSheetFixture.h"
#include "QvTest.h"

#include <QLabel>

using namespace LabelSheetTest;

class tst_LabelSheetOnScreen : public LabelSheetTestCase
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
};

QV_SCREEN_TEST(tst_LabelSheetOnScreen)

#include "tst_LabelSheetOnScreen.moc"
