// A program directory with a working archive and another archive to import from, both made
// from the schema; the test fills them with SQL of its own.
#pragma once
#include "FullDisk.h"
#include "MsgBoxScript.h"
#include "ProgramDirFixture.h"
#include "platform/ArchiveQuery.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest/QTest>
#include <optional>

namespace ArchiveImportTest {

// Runs statements on an archive file through a connection of its own.
inline void ExecOn(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("archive_import_test_fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql + QStringLiteral(": ") + q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

inline void ExecWorking(const QStringList &statements)
{
    ArchiveConnection cn;
    for (const QString &sql : statements)
        ArchiveExec(cn, sql);
}

// The rows of a query on the working archive, columns joined by "|".
inline QStringList Rows(const QString &sql)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.query().record().count(); ++i)
            cells << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct Fixture
{
    ProgramDirFixture dir;
    MsgBoxScript boxes;
    QString other;

    Fixture()
    {
        dir.openArchive();
        other = dir.makeArchive(QStringLiteral("altro/clienti.QV"));
    }
    QString importFile() const { return dir.file(QStringLiteral("quorvantaImport.XML")); }
    // Makes the intermediate file a link to a file of that content on the full disk, which the
    // next reading then meets. The file the link names; empty when it could not be made.
    QString importFileOnFullDisk(const FullDisk &disk, const QByteArray &content) const
    {
        const QString file = disk.fullWith(QStringLiteral("quorvantaImport.XML"), content);
        return !file.isEmpty() && QFile::link(file, importFile()) ? file : QString();
    }
};

} // namespace ArchiveImportTest
