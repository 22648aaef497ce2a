/*
 * Finds picture controls that show nothing in a window, and builds an icon theme with only
 * symbolic pictures, for the window tests. Of first takes the bar widgets from BarWidgets and
 * skips every button inside them or on a tab bar. It counts each remaining picture button or
 * picture label in *checked and returns one line per control whose icon or pixmap renders empty.
 * SymbolicOnlyTheme mirrors the scalable folders of the packaged fallback theme as links, then
 * writes the index that turns them into a theme.
 */
#include "PictureFaults.h"

#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/IconTheme.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace PictureFaults {

QList<const QWidget *> BarWidgets(QWidget *window)
{
    QList<const QWidget *> bars;
    // Each band of each CommandBar contributes its widget; a plain QToolBar counts as a whole.
    for (const CommandBar *bar : window->findChildren<CommandBar *>()) {
        for (const QString &name : bar->bandNames())
            bars << bar->band(name)->widget();
    }
    for (const QToolBar *bar : window->findChildren<QToolBar *>())
        bars << bar;
    return bars;
}

QStringList Of(QWidget *window, int *checked)
{
    QStringList faults;
    const QList<const QWidget *> bars = BarWidgets(window);
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // A button counts as in a bar when any bar widget is one of its ancestors.
        const bool inBar = std::any_of(bars.begin(), bars.end(), [button](const QWidget *bar) {
            return bar && bar->isAncestorOf(button);
        });
        // A tab bar's scroll arrows are the style's own drawing.
        if (inBar || qobject_cast<const QTabBar *>(button->parentWidget()))
            continue;
        const auto *tool = qobject_cast<const QToolButton *>(button);
        if (!tool && !qobject_cast<const QPushButton *>(button))
            continue;
        const bool withText = tool && (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon
                                       || tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
        // Example: a tool button with text set to TextBesideIcon is checked, while the same button
        // set to show only its text is not. A push button is checked only when its text is empty.
        const bool picture = (button->text().isEmpty() || withText) && (!tool || tool->arrowType() == Qt::NoArrow);
        if (!picture)
            continue;
        // Adds to the caller's count without resetting it; the pointer must not be null.
        ++*checked;
        // An invalid icon size falls back to 16 by 16 for the test render.
        const QSize size = button->iconSize().isValid() ? button->iconSize() : QSize(16, 16);
        if (button->icon().pixmap(size).isNull())
            faults << QStringLiteral("%1 \"%2\" (%3): no picture")
                          .arg(button->objectName(), button->text(), QString::fromLatin1(button->metaObject()->className()));
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const QString name = label->objectName();
        // A label is checked only when it has no text, a name starting with "pic" or "Image"
        // (case-sensitive), no child widgets and no style sheet.
        if (!label->text().isEmpty() || !(name.startsWith(QLatin1String("pic")) || name.startsWith(QLatin1String("Image")))
            || !label->findChildren<QWidget *>().isEmpty() || !label->styleSheet().isEmpty())
            continue;
        ++*checked;
        if (label->pixmap().isNull())
            faults << QStringLiteral("%1 (QLabel): no picture").arg(name);
    }
    return faults;
}

QString SymbolicOnlyTheme(const QString &folder)
{
    // Takes the first data location that holds the fallback theme's folder.
    const QString packaged = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("icons/") + QLatin1String(IconTheme::FallbackTheme),
                                                    QStandardPaths::LocateDirectory);
    const QString name = QStringLiteral("SoloSimboliche");
    QStringList contexts;
    for (const QFileInfo &context : QDir(packaged + QStringLiteral("/scalable")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString into = folder + QLatin1Char('/') + name + QStringLiteral("/scalable/") + context.fileName();
        if (!QDir().mkpath(into))
            return QString();
        // Link failures are not checked, so a context without symbolic files still gets its folder
        // and its index entry.
        for (const QFileInfo &svg : QDir(context.filePath()).entryInfoList({QStringLiteral("*-symbolic.svg")}, QDir::Files))
            QFile::link(svg.filePath(), into + QLatin1Char('/') + svg.fileName());
        contexts << QStringLiteral("scalable/") + context.fileName();
    }
    QFile index(folder + QLatin1Char('/') + name + QStringLiteral("/index.theme"));
    if (contexts.isEmpty() || !index.open(QIODevice::WriteOnly))
        return QString();
    // Example: the contexts "scalable/actions" and "scalable/apps" give
    // "Directories=scalable/actions,scalable/apps", followed by one Scalable section each.
    QByteArray text = "[Icon Theme]\nName=" + name.toUtf8() + "\nDirectories=" + contexts.join(u',').toUtf8() + "\n";
    for (const QString &context : contexts)
        text += "\n[" + context.toUtf8() + "]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n";
    // A short write of the index gives an empty name, the same as any other failure.
    return index.write(text) == text.size() ? name : QString();
}

} // namespace PictureFaults
