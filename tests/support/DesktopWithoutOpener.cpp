/*
 * Builds a temporary tree of bin, home and XDG folders, links xdg-open and the tools it needs into
 * bin, and points the environment at that tree while clearing the desktop session variables. set
 * and unset note each variable's earlier state in m_saved or m_wasUnset, and the destructor
 * replays those notes to put the environment back. When xdg-open is not found or the temporary
 * directory is not valid, nothing is changed and m_ready stays false.
 */
#include "DesktopWithoutOpener.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

DesktopWithoutOpener::DesktopWithoutOpener()
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Returning here leaves the environment untouched, so the destructor has nothing to restore.
    if (opener.isEmpty() || !m_dir.isValid())
        return;
    const QDir root(m_dir.path());
    for (const char *folder : {"bin", "home", "data", "config", "cache"})
        root.mkpath(QString::fromLatin1(folder));
    // xdg-open and what it needs to get as far as "no method available".
    const QStringList tools{QStringLiteral("xdg-mime"), QStringLiteral("sed"),  QStringLiteral("grep"),
                            QStringLiteral("egrep"),    QStringLiteral("uname"), QStringLiteral("which"),
                            QStringLiteral("cat"),      QStringLiteral("tr"),    QStringLiteral("cut"),
                            QStringLiteral("head"),     QStringLiteral("basename"), QStringLiteral("dirname"),
                            QStringLiteral("readlink")};
    // The links are made before PATH is replaced, while findExecutable still searches the
    // machine's own PATH; a tool that is not found is simply left out of bin.
    QFile::link(opener, root.filePath(QStringLiteral("bin/xdg-open")));
    for (const QString &tool : tools) {
        const QString found = QStandardPaths::findExecutable(tool);
        if (!found.isEmpty())
            QFile::link(found, root.filePath(QStringLiteral("bin/") + tool));
    }
    set("PATH", root.filePath(QStringLiteral("bin")).toLocal8Bit());
    set("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
    set("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    set("XDG_DATA_DIRS", root.filePath(QStringLiteral("data")).toLocal8Bit());
    set("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    set("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("config")).toLocal8Bit());
    set("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toLocal8Bit());
    for (const char *name : {"BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DESKTOP",
                             "DBUS_SESSION_BUS_ADDRESS"})
        unset(name);
    m_ready = true;
}

DesktopWithoutOpener::~DesktopWithoutOpener()
{
    for (const auto &[name, value] : m_saved)
        qputenv(name.constData(), value);
    for (const QByteArray &name : m_wasUnset)
        qunsetenv(name.constData());
}

void DesktopWithoutOpener::set(const char *name, const QByteArray &value)
{
    // A variable that is already set is saved with its value; one that was not is listed so the
    // destructor unsets it again.
    if (qEnvironmentVariableIsSet(name))
        m_saved.append({name, qgetenv(name)});
    else
        m_wasUnset.append(name);
    qputenv(name, value);
}

void DesktopWithoutOpener::unset(const char *name)
{
    // A variable that is already absent needs no record and no change.
    if (!qEnvironmentVariableIsSet(name))
        return;
    m_saved.append({name, qgetenv(name)});
    qunsetenv(name);
}
