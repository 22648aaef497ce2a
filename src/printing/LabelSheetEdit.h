// The label-sheet window's editor: the sheets' document as a word processor shows it, each table
// a sheet and each cell a label, with light guides around the labels of a sheet printed without
// borders, so that an empty sheet shows its cells. The guides are not part of the document and
// are not printed.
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
};
