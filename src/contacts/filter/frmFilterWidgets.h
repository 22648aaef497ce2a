// Small builders of the filter window's controls, shared by the files that lay out its parts.
#pragma once
#include "platform/ui/ShownStartDelegate.h"

#include <QLineEdit>
#include <QString>
#include <QTreeWidget>

namespace frmFilterWidgets {

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

inline QLineEdit *textBox(const QString &name, QWidget *parent)
{
    return named(new QLineEdit(parent), name);
}

// Controls repeated in rows are named by kind and index, as one control array: "chkSale(1)".
inline QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

inline QTreeWidget *reportList(const QString &name, QWidget *parent)
{
    auto *list = named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    list->setAllColumnsShowFocus(true);
    ShownStartDelegate::Install(list);
    return list;
}

} // namespace frmFilterWidgets
