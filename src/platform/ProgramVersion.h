// The version and build the program shows in its About and splash windows.
#pragma once
#include <QString>

namespace ProgramVersion {
inline QString Version() { return QStringLiteral("8.0"); }
inline QString Build() { return QStringLiteral("48-746"); }
} // namespace ProgramVersion
