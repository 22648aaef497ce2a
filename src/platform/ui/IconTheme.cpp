#include "platform/ui/IconTheme.h"

#include <QFile>
#include <QStandardPaths>
#include <QWidget>

namespace IconTheme {

void UseFallbackTheme()
{
    // Desktop integrations list the freedesktop icon folders; a bare platform (offscreen, a
    // minimal window manager) lists none, and no theme would be found at all.
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList shared =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString &folder : shared) {
        if (!paths.contains(folder))
            paths.append(folder);
    }
    QIcon::setThemeSearchPaths(paths);

    const QString fallback = QString::fromLatin1(FallbackTheme);
    QIcon::setFallbackThemeName(fallback);
    // "hicolor" is the bare base every theme inherits: it holds application icons, no commands.
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor"))
        QIcon::setThemeName(fallback);
}

QIcon Icon(const QString &name)
{
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull())
        icon = QIcon::fromTheme(name + QStringLiteral("-symbolic"));
    if (icon.isNull()) {
        const QString shipped = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
        if (QFile::exists(shipped))
            icon = QIcon(shipped);
    }
    return icon;
}

QIcon Icon(const char *name, QStyle::StandardPixmap fallback, const QWidget *widget)
{
    const QIcon icon = Icon(name);
    return icon.isNull() ? widget->style()->standardIcon(fallback) : icon;
}

} // namespace IconTheme
