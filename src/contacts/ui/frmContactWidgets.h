// Small builders of the contact card's controls, shared by the files that lay out its parts.
#pragma once
#include "platform/ui/ShownStartDelegate.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <limits>

namespace frmContactWidgets {

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A box without a length of its own takes any length: a stored value longer than Qt's default
// limit of 32767 would otherwise be cut on the next save.
inline QLineEdit *textBox(const QString &name, QWidget *parent, int maxLength = 0)
{
    auto *box = named(new QLineEdit(parent), name);
    box->setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
    return box;
}

inline QToolButton *smallButton(const QString &name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(tip);
    return button;
}

inline QToolButton *pictureButton(const QString &name, QStyle::StandardPixmap picture, const QString &tip, QWidget *parent)
{
    auto *button = named(new QToolButton(parent), name);
    button->setIcon(QApplication::style()->standardIcon(picture));
    button->setToolTip(tip);
    return button;
}

inline QTreeWidget *reportList(const QString &name, QWidget *parent)
{
    auto *list = named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    ShownStartDelegate::Install(list);
    return list;
}

// The white bold title on a dark band above a tab's list.
inline QLabel *bandLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = named(new QLabel(text, parent), name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(12);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 128));
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

inline QVBoxLayout *buttonColumn(std::initializer_list<QWidget *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QWidget *button : buttons)
        column->addWidget(button);
    column->addStretch(1);
    return column;
}


} // namespace frmContactWidgets
