// The contact list's tests: a main window on a small archive of contacts whose names differ
// only in letter case, share a source name, and carry every kind of row that belongs to a
// contact; and the ways a user works the grid.
#pragma once
#include "HeaderClick.h"
#include "MainWindowFixture.h"
#include "TestPaths.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "contacts/ui/frmContactList.h"
#include "platform/IniFile.h"
#include "settings/modQuorvantaSettings.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QtTest/QTest>

namespace ContactListTest {

// Sources 1 and 3 share the name "Fiera". Contact 7 has a source that does not exist and is never
// listed. Contacts 2 and 3 tie on the last name but for its letter case.
inline void FillArchive()
{
    for (const char *sql : {
             "INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera'), (2, 'Alfa web'), (3, 'Fiera')",
             "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, company, city, email, extra3) VALUES "
             "(1, 1, 'beta', 'Uno', 'Acme', 'Milano', 'uno@acme.it', 'x'),"
             "(2, 2, 'Alfa', 'Due', 'Beta Srl', 'Roma', '', NULL),"
             "(3, 1, 'alfa', 'Tre', NULL, 'Torino', 'tre@tre.it', NULL),"
             "(4, 3, 'Gamma', 'Quattro', 'Gamma', 'Bari', 'quattro@g.it', NULL),"
             "(5, 2, NULL, 'Cinque', 'Delta', 'Como', NULL, NULL),"
             "(6, 1, 'Delta', 'Sei', 'Epsilon', 'Pisa', 'sei@e.it', NULL),"
             "(7, 99, 'Orfano', 'Sette', '', '', '', NULL)",
         })
        MainWindowFixture::exec(QString::fromLatin1(sql));
}

// Every kind of row that hangs on a contact, for contacts 2, 4 and 6.
inline void FillSatellites()
{
    for (const char *sql : {
             "INSERT INTO tab_contactProducts (contactID, productID) VALUES (2, 1), (4, 1), (6, 1)",
             "INSERT INTO tab_contactAlarm (contactID, alarmOn, subject) VALUES (2, 1, 'a'), (4, 1, 'b'), (6, 1, 'c')",
             "INSERT INTO tab_contactPersonalField (contactID, name, content) VALUES (2, 'n', 'v'), (4, 'n', 'v'), (6, 'n', 'v')",
             "INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (2, 1, 0), (4, 1, 0), (6, 1, 0)",
             "INSERT INTO tab_contactMailingList (mailingListID, contactID) VALUES (1, 2), (1, 4), (1, 6)",
             "INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient) VALUES (1, 2, 'x@y.it'), (1, 4, 'q@g.it')",
             "INSERT INTO tab_sale (productVersionID, contactID) VALUES (1, 2), (1, 4)",
         })
        MainWindowFixture::exec(QString::fromLatin1(sql));
}

// The five column lists of the settings file as it ships.
inline void UseShippedColumns()
{
    const QString shipped = TestPaths::DataDir() + QStringLiteral("/Quorvanta.ini");
    for (const char *key : {"contactColumnsFieldNames", "contactColumnsFieldDescriptions", "contactColumnsLenght",
                            "contactColumnsFieldAllNames", "contactColumnsFieldAllDescriptions"}) {
        const QString name = QLatin1String(key);
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), name,
                       IniFile::Read(shipped, QStringLiteral("preferences"), name, IniFile::MaxLongChars));
    }
}

inline qint64 CountWhere(const QString &table, const QString &condition)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition);
    return q.next() ? q.value(0).toLongLong() : -1;
}

inline frmContactList *List()
{
    return Forms::get<frmContactList>();
}

inline QTableView *Grid()
{
    return List()->Grid();
}

// The contact ids of the grid's rows, in row order, as the grid shows them.
inline QList<qint64> RowIds()
{
    QList<qint64> ids;
    QAbstractItemModel *model = Grid()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        ids << model->index(r, 0).data(ContactListModel::ContactIdRole).toLongLong();
    return ids;
}

inline QStringList Headers()
{
    QStringList captions;
    QAbstractItemModel *model = Grid()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    return captions;
}

inline QString Cell(int row, int column)
{
    return Grid()->model()->index(row, column).data().toString();
}

// A click on a data row, with Ctrl or Shift as the user holds them.
inline void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableView *grid = Grid();
    const QModelIndex index = grid->model()->index(row, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(index).center());
}

inline void ClickHeader(int column)
{
    ClickHeaderSection(Grid()->horizontalHeader(), column);
}

inline void Key(int key)
{
    QTest::keyClick(Grid(), Qt::Key(key));
}

} // namespace ContactListTest
