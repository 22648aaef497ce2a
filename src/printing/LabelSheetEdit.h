// The label-sheet window's editor: the sheets' document as a word processor shows it, each table
// a sheet and each cell a label, with light guides around the labels of a sheet printed without
// borders, so that an empty sheet shows its cells. The guides are not part of the document and
// are not printed.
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
    // The part of each of those labels that shows its text: the label down to the last whole
    // line of its text that fits it.
    QList<QRectF> ShownRects(QTextTable *table) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws what the document holds within that part of the viewport, as the editor draws it.
    void PaintPart(const QRect &part);
};
