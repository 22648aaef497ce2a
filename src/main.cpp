/*
 * Sets up the application, its message-box sink, locale, Italian Qt texts and icon theme, then
 * runs modQuorvanta::Main.
 */
#include "app/modQuorvanta.h"
#include "platform/AppExit.h"
#include "platform/ProgramLocale.h"
#include "platform/QtTranslations.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    InstallMsgBoxSink();
    ProgramLocale::Apply();
    QtTranslations::InstallItalian();
    IconTheme::UseFallbackTheme();
    const int code = modQuorvanta::Main();
    // QCoreApplication::exit does nothing before the event loop runs, so an exit asked for during
    // Main shows only in this flag.
    if (code != 0 || IsApplicationEnding())
        return code;
    return app.exec();
}
