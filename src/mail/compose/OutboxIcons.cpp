#include "mail/compose/OutboxIcons.h"

#include "contacts/store/TaskFolderTree.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace {

QIcon MakeIcon(const QString &key)
{
    QStyle *style = QApplication::style();
    if (key == QLatin1String("attach"))
        return QIcon::fromTheme(QStringLiteral("mail-attachment"), style->standardIcon(QStyle::SP_FileIcon));
    if (key == QLatin1String("lt"))
        return QIcon::fromTheme(QStringLiteral("go-previous"), style->standardIcon(QStyle::SP_ArrowLeft));
    // The folder pictures are those of every folder tree of the program.
    return TaskFolderTree::SmallIcon(key);
}

} // namespace

QIcon OutboxIcons::imlSmallIcons(const QString &key)
{
    // Made once: a theme look-up reads the disk, and the tree asks for one per folder.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key, MakeIcon(key));
    return *it;
}
