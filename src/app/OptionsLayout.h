// Building blocks of the options window's tabs: each group has a heading, an icon, a thin
// separator line and, where it has one, an explanation, then its own controls.
#pragma once
#include <QString>
#include <QStyle>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace OptionsLayout {

// A tab page with a vertical layout for its groups.
QVBoxLayout *newPage(QWidget *page);
// Adds a group to a page and answers the layout for the group's controls.
QVBoxLayout *addGroup(QVBoxLayout *page, const QString &heading, QStyle::StandardPixmap icon,
                      const QString &explanation = QString());
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
QLineEdit *lineEdit(const QString &name, QWidget *parent);
QLabel *label(const QString &text, QWidget *parent, bool wrap = false);

} // namespace OptionsLayout
