// The spreadsheet grid as a window shows it: the contact list's view (whole rows, extended
// selection, the light-blue highlight) over a SpreadModel, with row numbers in the row-header
// column. Clicks name their cell: row 0 is the header row, column 0 the row-header column.
#pragma once
#include "contacts/ui/ContactGrid.h"

#include <vector>

class SpreadModel;

class SpreadGrid : public ContactGrid
{
    Q_OBJECT

public:
    explicit SpreadGrid(QWidget *parent = nullptr);

    SpreadModel *cells() const { return m_model; }

    // The selected rows (from 1) in ascending order.
    std::vector<int> SelectedRows() const;
    int SelectedRowCount() const { return int(SelectedRows().size()); }
    bool IsRowSelected(int row) const;
    // Adds the rows (ascending, from 1) to the selection, whole rows.
    void AddRowsToSelection(const std::vector<int> &rows);
    void ClearRowSelection();

    // The active cell: the one the user last clicked or moved to (0 when none).
    int ActiveRow() const;
    int ActiveColumn() const;
    // Row 0 makes a header cell active: its column becomes the active column.
    void SetActiveCell(int row, int column);
    void ShowActiveCell();

    void SuspendPainting(bool suspend) { setUpdatesEnabled(!suspend); }

Q_SIGNALS:
    void spreadClick(int column, int row);
    void spreadRightClick(int column, int row);

protected:
    // Ctrl+C copies the current cell's whole text, not the part the cell shows.
    void keyPressEvent(QKeyEvent *event) override;

private:
    SpreadModel *m_model;
    int m_headerColumn = 0;   // a header cell made active (row 0)
};
