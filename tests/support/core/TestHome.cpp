/*
 * Points the program's home variable at a fresh temporary folder while the object lives, and
 * afterwards restores the earlier value, or unsets it.
 */
#include "TestHome.h"

#include <QFile>
#include <stdexcept>

TestHome::TestHome() : m_oldHome(qgetenv("QUORVANTA_HOME")), m_hadHome(qEnvironmentVariableIsSet("QUORVANTA_HOME"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary program directory");
    qputenv("QUORVANTA_HOME", QFile::encodeName(m_dir.path()));
}

TestHome::~TestHome()
{
    if (m_hadHome)
        qputenv("QUORVANTA_HOME", m_oldHome);
    else
        qunsetenv("QUORVANTA_HOME");
}
