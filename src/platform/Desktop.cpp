#include "platform/Desktop.h"

#include "platform/MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>

namespace {
std::function<bool(const DesktopRequest &)> g_hook;
}

QUrl DesktopUrl(const QString &target, const QString &workingDir)
{
    // Two letters at least before the colon, so that a drive letter is not taken for a scheme.
    if (target.trimmed().isEmpty())
        return QUrl();   // nothing to open: never the current folder by accident
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch())
        return QUrl(target);
    const QDir base(workingDir.isEmpty() ? QDir::currentPath() : workingDir);
    return QUrl::fromLocalFile(QDir::cleanPath(base.absoluteFilePath(target)));
}

bool DesktopOpen(const QString &target, const QString &workingDir)
{
    const DesktopRequest request{target, workingDir, DesktopUrl(target, workingDir)};
    if (g_hook)
        return g_hook(request);
    return QDesktopServices::openUrl(request.url);
}

void WarnNothingOpens(const QString &what, const QUrl &url)
{
    const QString target = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    MsgBox(QStringLiteral("Impossibile aprire ") + what + QStringLiteral(".\r")
               + QStringLiteral("Nessun programma disponibile per aprire ") + target,
           vbExclamation);
}

void SetDesktopHook(std::function<bool(const DesktopRequest &)> hook)
{
    g_hook = std::move(hook);
}
