// The mouse and keys of a report-view list as the mailing-list windows handle them: the place of
// the last mouse release (a double click opens what lies there, or creates something over empty
// space), Enter and Delete taken by the list itself (not the window's default button), and a
// click on a column header sorting by that column with modCommon::ListViewSorting.
#pragma once
#include <QModelIndex>
#include <QObject>
#include <QPoint>

class QTreeView;

class ListViewEvents : public QObject
{
    Q_OBJECT

public:
    explicit ListViewEvents(QTreeView *list);

    // The row under the last mouse release; invalid over empty space or before any release.
    QModelIndex itemAtRelease() const;

Q_SIGNALS:
    // A mouse button released over the list; item is invalid over empty space.
    void mouseUp(Qt::MouseButton button, const QModelIndex &item);
    // A double click; item is the one under the last release, invalid over empty space.
    void doubleClicked(const QModelIndex &item);
    void enterPressed();
    void deletePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeView *m_list;
    QPoint m_release{-1, -1};
    bool m_released = false;
};
