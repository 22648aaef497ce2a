// The program's directory: where Quorvanta.ini, the default archive and the shipped files live.
#pragma once
#include <QString>

// QUORVANTA_HOME when set, else the executable's directory; absolute, without a trailing "/".
QString ProgramDir();
// A file name inside the program's directory.
QString ProgramFile(const QString &name);
