#include "mail/outbox/OutboxIcons.h"

#include "contacts/store/TaskFolderTree.h"

#include <QApplication>
#include <QStyle>

QIcon OutboxIcons::SmallIcon(const QString &key)
{
    QStyle *style = QApplication::style();
    if (key == QLatin1String("attach"))
        return QIcon::fromTheme(QStringLiteral("mail-attachment"), style->standardIcon(QStyle::SP_FileIcon));
    if (key == QLatin1String("lt"))
        return QIcon::fromTheme(QStringLiteral("go-previous"), style->standardIcon(QStyle::SP_ArrowLeft));
    // The folder pictures are those of every folder tree of the program.
    return TaskFolderTree::SmallIcon(key);
}
