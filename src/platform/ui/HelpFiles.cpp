#include "platform/ui/HelpFiles.h"

#include "platform/ProgramDir.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The help's own folder; only the file's base name counts, so a name never leads outside it.
QString helpFolder(const QString &helpFile)
{
    return ProgramFile(QStringLiteral("help/") + QFileInfo(helpFile).completeBaseName());
}

bool isPage(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}
} // namespace

QString HelpPagePath(const QString &helpFile, int context)
{
    if (QFileInfo(helpFile).completeBaseName().isEmpty())
        return QString();
    const QString folder = helpFolder(helpFile);
    const QString page = folder + QLatin1Char('/') + QString::number(context) + QStringLiteral(".html");
    if (isPage(page))
        return page;
    const QString index = folder + QStringLiteral("/index.html");
    return isPage(index) ? index : QString();
}

bool ShowHelp(const QString &helpFile, int context)
{
    // The messages name what is really missing: the help's folder, or a program for its page.
    const QString page = HelpPagePath(helpFile, context);
    if (page.isEmpty()) {
        MsgBox(QStringLiteral("Impossibile aprire la guida.\r") + QStringLiteral("Pagine della guida non trovate in ")
                   + QDir::toNativeSeparators(helpFolder(helpFile)),
               vbExclamation);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    return DesktopOpen(page, QString(), [url] { WarnNothingOpens(QStringLiteral("la guida"), url); });
}
