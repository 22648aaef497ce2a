// A throw-away program directory for a test below the windows: an empty temporary folder that
// QUORVANTA_HOME names while the object lives (the program's files, such as its logs, land
// there). No settings file, no archive: ProgramDirFixture makes those.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    bool m_hadHome = false;
};
