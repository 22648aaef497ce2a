// The contact list's grid: whole rows selected in extended mode (Shift for ranges, Ctrl one by
// one), header cells as push buttons. It tells its window what the user did and leaves the
// meaning to it; a right-click changes neither the selection nor the active row.
#pragma once
#include <QTableView>

class ContactGrid : public QTableView
{
    Q_OBJECT

public:
    explicit ContactGrid(QWidget *parent = nullptr);

Q_SIGNALS:
    void rowRightClicked(int row);
    // The same right click with the clicked column, for grids that care about it.
    void cellRightClicked(int row, int column);
    void headerClicked(int column);
    void headerRightClicked(int column);
    void enterPressed();
    void deletePressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
