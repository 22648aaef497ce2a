// The label-sheet window's editor: the sheets' document as a word processor shows it, each table
// a sheet and each cell a label. The editor draws the labels' borders itself: as they print on a
// sheet with borders, and as light guides on a sheet without, so that an empty sheet shows its
// cells. The guides are not part of the document and are not printed.
//
// Each label shows its text as the printed sheet has it: the whole lines that fit the label
// (LabelTextFit), each label drawn within its own place, so that a text too tall for its label
// neither shows below it nor runs over the labels underneath.
#pragma once
#include <QList>
#include <QRectF>
#include <QTextEdit>

class QTextTable;

class LabelSheetEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit LabelSheetEdit(QWidget *parent = nullptr);

    // The labels of that table as the editor lays them out, row by row, in document units.
    QList<QRectF> LabelRects(QTextTable *table) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The part that shows its text of each of the table's labels (`labels`, from LabelRects)
    // that meets `area`: the label down to the last whole line of its text that fits it.
    QList<QRectF> ShownRects(QTextTable *table, const QList<QRectF> &labels, const QRectF &area) const;
    // Draws what the document holds within that part of the viewport, as the editor draws it.
    void PaintPart(const QRect &part);
};
