// The main of the test executables below the windows: a QCoreApplication, so that nothing of
// Qt Gui or Widgets is linked or loaded; boxes go to ShowBox, where BoxScript answers them.
#include "QvTest.h"

#include "platform/ProgramLocale.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Dates and numbers as the program shows them, whatever the locale the tests run under.
    ProgramLocale::Apply();
    return QvTestRegistry::run(app.arguments());
}
