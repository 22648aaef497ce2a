#include "platform/ui/Desktop.h"

#include "platform/ErrorReport.h"
#include "platform/ui/MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

namespace {

std::function<bool(const DesktopRequest &)> g_hook;

// Without a desktop environment xdg-open runs the program it finds in the foreground: still
// running after this long, it has found one, and how that program ends says nothing about the
// opening.
constexpr qint64 HandOverMs = 20000;

bool Failed(const std::function<void()> &onFailure)
{
    if (onFailure)
        Guarded(QStringLiteral("DesktopOpen"), onFailure);
    return false;
}

// Starts the opener and watches its exit code from the event loop. The process has no parent:
// ending the program must not end the program it opened.
void StartOpener(const QString &opener, const QUrl &url, const std::function<void()> &onFailure)
{
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    // Nothing to read: a pipe that nobody empties could stall the program the opener starts.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, started, onFailure](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (started->elapsed() < HandOverMs && (status != QProcess::NormalExit || code != 0))
                             Failed(onFailure);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, onFailure](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;   // a crash also ends in finished()
        process->deleteLater();
        Failed(onFailure);
    });
    process->start();
}

} // namespace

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

bool DesktopOpen(const QString &target, const QString &workingDir, const std::function<void()> &onFailure)
{
    const DesktopRequest request{target, workingDir, DesktopUrl(target, workingDir)};
    if (g_hook)
        return g_hook(request) || Failed(onFailure);
    if (!request.url.isValid())
        return Failed(onFailure);
    // Qt's own opener only reports that xdg-open started, not whether it found a program.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(request.url) || Failed(onFailure);
    StartOpener(opener, request.url, onFailure);
    return true;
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
