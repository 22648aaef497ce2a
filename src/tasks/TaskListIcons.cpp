#include "tasks/TaskListIcons.h"

#include "contacts/store/TaskFolderTree.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace {

QIcon MakeIcon(const QString &key)
{
    QStyle *style = QApplication::style();
    if (key == QLatin1String("priority_high"))
        return QIcon::fromTheme(QStringLiteral("go-up"), style->standardIcon(QStyle::SP_ArrowUp));
    if (key == QLatin1String("priority_low"))
        return QIcon::fromTheme(QStringLiteral("go-down"), style->standardIcon(QStyle::SP_ArrowDown));
    if (key == QLatin1String("alarm"))
        return QIcon::fromTheme(QStringLiteral("appointment-soon"), style->standardIcon(QStyle::SP_MessageBoxInformation));
    if (key == QLatin1String("lt"))
        return QIcon::fromTheme(QStringLiteral("go-previous"), style->standardIcon(QStyle::SP_ArrowLeft));
    // The folder pictures are those of every folder tree of the program.
    return TaskFolderTree::SmallIcon(key);
}

} // namespace

QIcon TaskListIcons::imlSmallIcons(const QString &key)
{
    // Made once: a theme look-up reads the disk, and a long list asks for one per row.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key, MakeIcon(key));
    return *it;
}
