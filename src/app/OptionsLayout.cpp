/*
 * Builds the widgets of an options tab. newPage gives the page its vertical layout. addGroup
 * appends one grid per group: an icon spanning three rows in the first column, and a bold heading,
 * a sunken line and a nested layout for controls in the second; it returns that nested layout to
 * the caller. newPage must come first, since addGroup parents its widgets to the widget owning the
 * page layout. button, lineEdit and label make parented widgets, the first two named so they can
 * be found by object name.
 */
#include "app/OptionsLayout.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace OptionsLayout {

QVBoxLayout *newPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(6);
    return layout;
}

QVBoxLayout *addGroup(QVBoxLayout *page, const QString &heading, QStyle::StandardPixmap icon,
                      const QString &explanation)
{
    // The widget the page layout was installed on; every label and line of the group is parented
    // to it.
    QWidget *parent = page->parentWidget();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);

    auto *image = new QLabel(parent);
    image->setPixmap(QApplication::style()->standardIcon(icon).pixmap(24, 24));
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    image->setFixedWidth(28);   // the groups of a tab line up whatever the icon
    grid->addWidget(image, 0, 0, 3, 1);

    auto *title = new QLabel(heading, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 1);

    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 1);

    auto *controls = new QVBoxLayout;
    controls->setSpacing(4);
    if (!explanation.isEmpty())
        controls->addWidget(label(explanation, parent, true));
    grid->addLayout(controls, 2, 1);
    // All extra width goes to the text column, so the icon column keeps its fixed 28 pixels.
    grid->setColumnStretch(1, 1);

    page->addLayout(grid);
    page->addSpacing(6);
    return controls;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit *lineEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel *label(const QString &text, QWidget *parent, bool wrap)
{
    auto *lbl = new QLabel(text, parent);
    lbl->setWordWrap(wrap);
    return lbl;
}

} // namespace OptionsLayout
