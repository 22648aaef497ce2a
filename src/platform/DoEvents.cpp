/*
 * Runs QCoreApplication::processEvents with its default flags.
 */
#include "platform/DoEvents.h"

#include <QCoreApplication>

void DoEvents()
{
    QCoreApplication::processEvents();
}
