/*
 * Resolves the program directory from QUORVANTA_HOME, or else the executable's directory, made
 * absolute and cleaned, and joins file names onto it.
 */
#include "platform/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramDir()
{
    const QString home = qEnvironmentVariable("QUORVANTA_HOME");
    const QString dir = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString ProgramFile(const QString &name)
{
    return ProgramDir() + QLatin1Char('/') + name;
}
