/*
 * Keeps an Italian system locale from Italy or Switzerland, replaces any other with Italian
 * (Italy), and installs the result as the default.
 */
#include "platform/ProgramLocale.h"

namespace ProgramLocale {

QLocale For(const QLocale &system)
{
    if (system.language() == QLocale::Italian
        && (system.territory() == QLocale::Italy || system.territory() == QLocale::Switzerland))
        return system;
    return QLocale(QLocale::Italian, QLocale::Italy);
}

void Apply()
{
    QLocale::setDefault(For(QLocale::system()));
}

} // namespace ProgramLocale
