#include "common/ui/FolderIcons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace {

QIcon Themed(const char *name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}

QIcon MakeIcon(const QString &key)
{
    QStyle *style = QApplication::style();
    if (key == QLatin1String("root"))
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    if (key == QLatin1String("openFolder"))
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (key == QLatin1String("folder")) {
        // A folder shows itself open while it is the selected node.
        QIcon icon = style->standardIcon(QStyle::SP_DirClosedIcon);
        const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
        for (const QSize &size : open.availableSizes())
            icon.addPixmap(open.pixmap(size), QIcon::Selected);
        return icon;
    }
    if (key == QLatin1String("attach"))
        return Themed("mail-attachment", QStyle::SP_FileIcon);
    if (key == QLatin1String("lt"))
        return Themed("go-previous", QStyle::SP_ArrowLeft);
    if (key == QLatin1String("priority_high"))
        return Themed("go-up", QStyle::SP_ArrowUp);
    if (key == QLatin1String("priority_low"))
        return Themed("go-down", QStyle::SP_ArrowDown);
    if (key == QLatin1String("alarm"))
        return Themed("appointment-soon", QStyle::SP_MessageBoxInformation);
    return QIcon();
}

} // namespace

QIcon FolderIcons::SmallIcon(const QString &key)
{
    // Made once: a theme look-up reads the disk, and a tree or a long list asks for one per row.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key, MakeIcon(key));
    return *it;
}
