/*
 * Turns the view's 0-based indexes into the 1-based numbers the callers use, with 0 for the header
 * row and for the row-header column. Every click or right click on a cell, a column header or a
 * row header goes out as spreadClick or spreadRightClick, with the column first and then the row.
 * The active cell is the view's current index, unless SetActiveCell made a header cell active.
 * m_headerColumn holds that case until a cell click, or a SetActiveCell with a data row, clears
 * it.
 */
#include "transfer/SpreadGrid.h"

#include "transfer/SpreadModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <algorithm>

SpreadGrid::SpreadGrid(QWidget *parent)
    : ContactGrid(parent), m_model(new SpreadModel(this))
{
    setModel(m_model);
    QHeaderView *rowHeader = verticalHeader();
    rowHeader->show();
    rowHeader->setContextMenuPolicy(Qt::CustomContextMenu);
    // A cell click drops any active header cell, so ActiveRow and ActiveColumn follow the view's
    // current index again.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        m_headerColumn = 0;
        Q_EMIT spreadClick(index.column() + 1, index.row() + 1);
    });
    connect(this, &ContactGrid::cellRightClicked, this, [this](int row, int column) {
        Q_EMIT spreadRightClick(column + 1, row + 1);
    });
    connect(this, &ContactGrid::headerClicked, this, [this](int column) { Q_EMIT spreadClick(column + 1, 0); });
    connect(this, &ContactGrid::headerRightClicked, this, [this](int column) {
        Q_EMIT spreadRightClick(column + 1, 0);
    });
    connect(rowHeader, &QHeaderView::sectionClicked, this, [this](int row) { Q_EMIT spreadClick(0, row + 1); });
    // logicalIndexAt gives -1 below the last row, and then no signal is sent.
    connect(rowHeader, &QHeaderView::customContextMenuRequested, this, [this, rowHeader](const QPoint &pos) {
        const int row = rowHeader->logicalIndexAt(pos);
        if (row >= 0)
            Q_EMIT spreadRightClick(0, row + 1);
    });
}

std::vector<int> SpreadGrid::SelectedRows() const
{
    std::vector<int> rows;
    // Overlapping ranges can push a row twice, so sort and unique leave each row once: ranges over
    // rows 3-5 and 4-6 push 3,4,5,4,5,6 and return 3,4,5,6.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r + 1);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool SpreadGrid::IsRowSelected(int row) const
{
    return selectionModel()->isRowSelected(row - 1, QModelIndex());
}

void SpreadGrid::AddRowsToSelection(const std::vector<int> &rows)
{
    if (rows.empty() || m_model->columns() == 0)
        return;
    // Neighbouring rows make one range, so a long run of duplicates costs one entry.
    QItemSelection selection;
    const int last = m_model->columns() - 1;
    size_t i = 0;
    while (i < rows.size()) {
        size_t j = i;
        // Extends the run while each next row is one more: rows 3,4,5,9 give the ranges 3-5 and
        // 9-9.
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.append(QItemSelectionRange(m_model->index(rows[i] - 1, 0), m_model->index(rows[j] - 1, last)));
        i = j + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SpreadGrid::ClearRowSelection()
{
    selectionModel()->clearSelection();
}

int SpreadGrid::ActiveRow() const
{
    if (m_headerColumn > 0)
        return 0;
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int SpreadGrid::ActiveColumn() const
{
    if (m_headerColumn > 0)
        return m_headerColumn;
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

void SpreadGrid::SetActiveCell(int row, int column)
{
    if (row == 0) {
        m_headerColumn = column;
        return;
    }
    m_headerColumn = 0;
    // NoUpdate moves the current index and leaves the selection as it is.
    selectionModel()->setCurrentIndex(m_model->index(row - 1, column - 1), QItemSelectionModel::NoUpdate);
}

void SpreadGrid::ShowActiveCell()
{
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void SpreadGrid::keyPressEvent(QKeyEvent *event)
{
    // Copy stops here and never reaches the base class; with no current cell the clipboard is left
    // unchanged.
    if (event->matches(QKeySequence::Copy)) {
        const QModelIndex current = currentIndex();
        if (current.isValid())
            QGuiApplication::clipboard()->setText(m_model->Text(current.row() + 1, current.column() + 1));
        event->accept();
        return;
    }
    ContactGrid::keyPressEvent(event);
}
