// The three help commands of the main window as test rows: the command, what its warning names
// when no program opens its page, and that page in the program's directory.
#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QTest>

namespace HelpCommandRows {

// Columns "tool", "what" and "file".
inline void Add()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("file");
    QTest::newRow("versions") << "miHelpVersions" << "la cronologia delle versioni" << "versioni.txt";
    QTest::newRow("manual") << "miHelpManual" << "la guida" << "help/quorvanta/1.html";
    QTest::newRow("web support") << "miHelpWebSupport" << "la pagina del supporto Web" << "help/quorvanta/supporto.html";
}

// Puts the page in place, its folders made as needed.
inline bool WritePage(const QString &path)
{
    QFile page(path);
    return QDir().mkpath(QFileInfo(path).path()) && page.open(QIODevice::WriteOnly) && page.write("x") == 1;
}

// The warning of a command whose page no program opens: it names the page, which exists, never
// a help file that does not.
inline QString Warning(const QString &what, const QString &path)
{
    return QStringLiteral("Impossibile aprire ") + what + QStringLiteral(".\rNessun programma disponibile per aprire ") + path;
}

} // namespace HelpCommandRows
