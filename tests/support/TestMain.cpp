// The main of the test executables that open windows: a QApplication (offscreen unless a
// platform is set), message boxes shown through MsgBox so that MsgBoxScript answers them.
#include "ProgramState.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"

#include "platform/ProgramLocale.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    InstallMsgBoxSink();
    // Dates and numbers as the program shows them, whatever the locale the tests run under.
    ProgramLocale::Apply();
    AddStateReset(&ResetWholeProgramState);
    return QvTestRegistry::run(app.arguments());
}
