/*
 * Sets up a table view for the contact list and turns user input into signals. The constructor
 * fixes selection, colors, row heights and header behaviour, and wires header clicks to signals.
 * The event overrides catch right clicks and Return, Enter and Delete before QTableView handles
 * them.
 */
#include "contacts/ui/ContactGrid.h"

#include "platform/ui/ShownStartDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

ContactGrid::ContactGrid(QWidget *parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    ShownStartDelegate::Install(this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Selected rows in light blue, also while the grid has no focus.
    QPalette p = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, QColor(153, 204, 255));
        // Highlighted text takes the normal text colour, so selected cells keep their usual text
        // colour on the light blue.
        p.setColor(group, QPalette::HighlightedText, p.color(group, QPalette::Text));
    }
    setPalette(p);

    // Fixed row heights: the grid never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Six pixels above the font height; for example, a 16-pixel font gives rows 22 pixels high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::sectionClicked, this, &ContactGrid::headerClicked);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        // logicalIndexAt gives -1 past the last section, so a right click on empty header space
        // emits nothing.
        const int column = header->logicalIndexAt(pos);
        if (column >= 0)
            Q_EMIT headerRightClicked(column);
    });
}

void ContactGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            Q_EMIT rowRightClicked(index.row());
            Q_EMIT cellRightClicked(index.row(), index.column());
        }
        // The press is consumed even outside any cell, where nothing is emitted.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ContactGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is swallowed as well, so QTableView never sees either half of a right click.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void ContactGrid::keyPressEvent(QKeyEvent *event)
{
    // KeypadModifier is accepted so that Enter on the numeric keypad counts; with Shift or Ctrl
    // held, these keys go to QTableView.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Q_EMIT enterPressed();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            Q_EMIT deletePressed();
            return;
        }
    }
    // Every other key, such as the arrows, keeps the default navigation.
    QTableView::keyPressEvent(event);
}
