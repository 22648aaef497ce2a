// The desktop of a machine where xdg-open is installed but finds no program for anything: no
// desktop session, no BROWSER, empty HOME and XDG folders, and a PATH that holds xdg-open and
// the few tools it runs, but no browser or viewer of this machine. The program runs the real
// xdg-open there, which ends with an error. Everything is put back when the object goes.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

class DesktopWithoutOpener
{
public:
    DesktopWithoutOpener();
    ~DesktopWithoutOpener();
    DesktopWithoutOpener(const DesktopWithoutOpener &) = delete;
    DesktopWithoutOpener &operator=(const DesktopWithoutOpener &) = delete;

    // False when this machine has no xdg-open.
    bool ready() const { return m_ready; }

private:
    void set(const char *name, const QByteArray &value);
    void unset(const char *name);

    QTemporaryDir m_dir;
    bool m_ready = false;
    QList<QPair<QByteArray, QByteArray>> m_saved;   // name, value ("" with no value: unset)
    QList<QByteArray> m_wasUnset;
};
