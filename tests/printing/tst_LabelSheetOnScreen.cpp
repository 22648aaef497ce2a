// The label-sheet window on a real desktop, whose type list makes its first row current when it
// gets the focus: no type is chosen until the user picks one; the empty sheet of a chosen type
// shows its labels; a text taller than its label shows as it prints; a long run keeps inside
// every label.
#include "LabelSheetFixture.h"
#include "PdfPages.h"
#include "QvTest.h"
#include "printing/LabelSheetDocument.h"
#include "printing/LabelSheetEdit.h"
#include "printing/LabelSheetPainter.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>

using namespace LabelSheetTest;

namespace {

// A line of text as it shows in an area: the pixel rows it inks and its leftmost inked column,
// from the area's top-left corner.
struct InkLine
{
    int top = 0;
    int bottom = 0;
    int left = 0;
};

QList<InkLine> InkLines(const QImage &image, const QRect &area)
{
    QList<InkLine> lines;
    int start = -1;
    int left = 0;
    for (int y = area.top(); y <= area.bottom() + 1; ++y) {
        int first = -1;
        for (int x = area.left(); y <= area.bottom() && x <= area.right() && first < 0; ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                first = x;
        }
        if (first >= 0 && start < 0) {
            start = y;
            left = first;
        } else if (first >= 0) {
            left = std::min(left, first);
        } else if (start >= 0) {
            lines.append({start - area.top(), y - 1 - area.top(), left - area.left()});
            start = -1;
        }
    }
    return lines;
}

QString Describe(const QList<InkLine> &lines)
{
    QStringList parts;
    for (const InkLine &line : lines)
        parts << QStringLiteral("%1-%2@%3").arg(line.top).arg(line.bottom).arg(line.left);
    return parts.join(u' ');
}

} // namespace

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

    // 18 mm labels with 1 mm inner margins and text at 18 points: of each label's three lines two
    // fit. The window shows each label 18 mm high with the lines the printed sheet has, at the
    // places it has them, and says that the text does not fit.
    void aTextTallerThanItsLabelShowsAsItPrints()
    {
        AddType(QStringLiteral("18 mm"), 12, 2, 95, 18, 1, 10, 10, 10, 10);
        AddContacts(3);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("etichette.pdf"));
        PrintPreview::SetPdfHook([file](const QString &) { return file; });
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        QVERIFY(Open());
        Control<QLineEdit>("txtFontSize")->setText(QStringLiteral("18"));
        ChooseType(QStringLiteral("18 mm"));
        ChooseScope(3);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");
        Click("cmdPreview");
        const PdfPages pdf(file);
        QVERIFY2(pdf.isValid(), qPrintable(pdf.error()));
        const QImage paper = pdf.render(1, 96);

        auto *edit = Control<LabelSheetEdit>("TerObj");
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        edit->verticalScrollBar()->setValue(0);
        edit->horizontalScrollBar()->setValue(0);
        const QImage screen = edit->viewport()->grab().toImage();
        const LabelSheetState &state = LabelSheetState::Get();
        const LabelSheetGeometry geometry{state.sngCellWidth, state.sngCellHeight, state.sngCellMargin, state.sngMarginLeft,
                                          state.sngMarginTop};
        const QList<QRectF> labels = edit->LabelRects(Tables().first());
        // Screen pixels and the paper at 96 dots to the inch are both 15 twips.
        const QPointF origin = labels.first().topLeft() - LabelSheetPainter::CellRect(geometry, 0, 0, 1 / 15.0).topLeft();
        for (int n = 0; n < 3; ++n) {
            const int r = n / 2;
            const int c = n % 2;
            const QRectF printed = LabelSheetPainter::CellRect(geometry, r, c, 1 / 15.0);
            const QRectF shown = labels.at(n);
            const QString where = QStringLiteral("label %1,%2: shown %3,%4 %5x%6, printed %7,%8 %9x%10")
                                      .arg(r).arg(c).arg(shown.left()).arg(shown.top()).arg(shown.width())
                                      .arg(shown.height()).arg(printed.left()).arg(printed.top())
                                      .arg(printed.width()).arg(printed.height());
            QVERIFY2(qAbs(shown.top() - printed.translated(origin).top()) <= 1.0
                         && qAbs(shown.height() - printed.height()) <= 1.0,
                     qPrintable(where));
            // Away from the guides around the labels.
            const QList<InkLine> onPaper = InkLines(paper, printed.toRect().adjusted(2, 2, -2, -2));
            const QList<InkLine> onScreen = InkLines(screen, shown.toRect().adjusted(2, 2, -2, -2));
            const QString lines = where + QStringLiteral("; lines shown %1, printed %2").arg(Describe(onScreen), Describe(onPaper));
            QVERIFY2(!onPaper.isEmpty() && onPaper.size() < 3, qPrintable(lines));
            QVERIFY2(onScreen.size() == onPaper.size(), qPrintable(lines));
            for (qsizetype i = 0; i < onPaper.size(); ++i) {
                QVERIFY2(qAbs(onScreen[i].top - onPaper[i].top) <= 2 && qAbs(onScreen[i].bottom - onPaper[i].bottom) <= 2
                             && qAbs(onScreen[i].left - onPaper[i].left) <= 2,
                         qPrintable(lines));
            }
        }
        QCOMPARE(m_fx->statusText(), QStringLiteral("Attenzione: il testo non entra nell'etichetta (3 etichette): le righe "
                                                    "in eccesso non saranno stampate."));
    }

    // An address of one run longer than a line, in each of the three columns of the shipped
    // sheet (70 mm labels, 4 mm inner margins): every column breaks it at the same place, and its
    // lines stay inside the inner margins, on screen as on paper.
    void aLongRunStaysInsideEveryLabel()
    {
        const QString address(300, QLatin1Char('x'));
        for (int id = 1; id <= 3; ++id)
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, address) "
                                                   "VALUES (?, 1, 'Rossi', ?)"),
                                    {id, address});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("etichette.pdf"));
        PrintPreview::SetPdfHook([file](const QString &) { return file; });
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        QVERIFY(Open());
        ChooseType(QStringLiteral("A4 3x8 70x37"));
        ChooseScope(3);
        m_fx->boxes.answer(vbOK);
        Click("cmdMerge");

        // On screen: each line of each label's text within the label less its inner margins.
        auto *edit = Control<LabelSheetEdit>("TerObj");
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        QTextTable *table = Tables().first();
        const double room = LabelSheetDocument::TwipsToUnits(LabelSheetState::Get().sngCellWidth)
                            - 2 * LabelSheetDocument::TwipsToUnits(LabelSheetState::Get().sngCellMargin);
        QList<int> firstLines;
        for (int c = 0; c < 3; ++c) {
            const QTextBlock block = table->cellAt(0, c).firstCursorPosition().block();
            const QTextLayout *layout = block.layout();
            QVERIFY(layout && layout->lineCount() > 2);
            firstLines << layout->lineAt(1).textLength();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                QVERIFY2(line.x() + line.naturalTextWidth() <= room + 0.01,
                         qPrintable(QStringLiteral("column %1, line %2: %3 wide, the label holds %4")
                                        .arg(c).arg(i).arg(line.x() + line.naturalTextWidth()).arg(room)));
            }
        }
        QCOMPARE(firstLines, (QList<int>{firstLines[0], firstLines[0], firstLines[0]}));

        // On paper: the words of each label end before its right inner margin, and the columns
        // print the same lines.
        Click("cmdPreview");
        const PdfPages pdf(file);
        QVERIFY2(pdf.isValid(), qPrintable(pdf.error()));
        QList<QStringList> columns(3);
        for (const PdfPages::Word &word : pdf.words(1)) {
            if (!word.text.startsWith(u'x'))
                continue;
            const int c = int(word.box.left() / 70);
            QVERIFY2(c >= 0 && c < 3 && word.box.right() <= (c + 1) * 70 - 4 + 0.2,
                     qPrintable(QStringLiteral("%1 characters at %2-%3 mm").arg(word.text.size()).arg(word.box.left())
                                    .arg(word.box.right())));
            columns[c] << word.text;
        }
        QVERIFY(columns[0].size() > 2);
        QCOMPARE(columns[1], columns[0]);
        QCOMPARE(columns[2], columns[0]);
    }
};

QV_SCREEN_TEST(TestLabelSheetOnScreen)

#include "tst_LabelSheetOnScreen.moc"
