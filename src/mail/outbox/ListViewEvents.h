// The mouse and keys of a report-view list as the mailing-list windows handle them: the place of
// the last mouse release (a double click opens what lies there, or creates something over empty
// space), Enter and Delete taken by the list itself (not the window's default button), and a
// click on a column header sorting by that column with modCommon::ListViewSorting.
#pragma once
#include <QObject>
#include <QPoint>

class QTreeWidget;
class QTreeWidgetItem;

class ListViewEvents : public QObject
{
    Q_OBJECT

public:
    explicit ListViewEvents(QTreeWidget *list);

    // The item under the last mouse release; nullptr over empty space or before any release.
    QTreeWidgetItem *itemAtRelease() const;

Q_SIGNALS:
    // A mouse button released over the list; item is nullptr over empty space.
    void mouseUp(Qt::MouseButton button, QTreeWidgetItem *item);
    // A double click; item is the one under the last release, nullptr over empty space.
    void doubleClicked(QTreeWidgetItem *item);
    void enterPressed();
    void deletePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidget *m_list;
    QPoint m_release{-1, -1};
    bool m_released = false;
};
