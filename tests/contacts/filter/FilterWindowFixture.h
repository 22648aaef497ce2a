// The filter window's tests share one small archive and the ways a user works its controls.
#pragma once
#include "MsgBoxScript.h"
#include "ProgramDirFixture.h"
#include "app/modQuorvanta.h"
#include "common/ui/ListViewItems.h"
#include "contacts/filter/frmFilter.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSet>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <optional>

namespace FilterWindow {

inline void exec(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveExec(cn, sql, values);
}

// Two sources of one name (1 and 3), professions, products with and without versions, a
// task-folder tree with a folder of sub-folders only and an orphan, tasks in the root and in a
// folder that does not exist, the provinces of two regions, names for three extra fields, and
// four contacts with interests, task links and sales.
inline void FillArchive()
{
    for (const char *sql : {
             "INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera'), (2, 'Alfa web'), (3, 'Fiera')",
             "INSERT INTO tab_profession (professionID, description) VALUES (1, 'Medico'), (2, 'Avvocato')",
             "INSERT INTO tab_product (productID, name) VALUES (1, 'Zeta'), (2, 'Beta'), (3, 'Alfa')",
             "INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber, versionDate) VALUES "
             "(10, 1, '2', '0', '2021-01-01 00:00:00'), (11, 1, '1', '5', '2020-01-01 00:00:00'), (12, 2, '3', '1', '2022-01-01 00:00:00')",
             "INSERT INTO tab_taskFolder (taskFolderID, parentID, name) VALUES "
             "(1, 0, 'Vendite'), (2, 1, 'Roma'), (3, 0, 'Archivio'), (4, 3, 'Vecchie'), (5, 99, 'Orfana'), (6, 1, 'Milano')",
             "INSERT INTO tab_task (taskID, name, taskFolderID) VALUES "
             "(1, 'Chiamata', 1), (2, 'Visita', 2), (3, 'Sciolta', 0), (4, 'Dispersa', 99), (5, 'Vecchia', 4)",
             "INSERT INTO tab_ITProvince (Sigla, provincia, IstatRegione) VALUES "
             "('MI', 'Milano', '030'), ('BG', 'Bergamo', '030'), ('TO', 'Torino', '010')",
             "INSERT INTO tab_option (code, option) VALUES ('contactExtraFieldNames', 'Settore|Taglia|||Zona|')",
             "INSERT INTO tab_contact (contactID, contactSourceID, professionID, firstName, lastName, company, zipCode, city, "
             "province, email, phone, mobile, note, privacy, customer, extra1, extra5, lastModified) VALUES "
             "(1, 1, 1, 'Mario', 'Rossi', 'Acme', '20121', 'Milano', 'MI', 'mario@acme.it', '02 1234', '', "
             "  'nessuna', 1, 1, 'edilizia', 'nord', '2024-03-01 10:00:00'),"
             "(2, 3, 2, 'Anna', 'D''Amico', 'Beta Srl', '10100', 'Torino', 'TO', '', '', '333 1', "
             "  'cliente storico', 0, 0, 'moda', '', '2024-06-15 18:30:00'),"
             "(3, 2, 0, 'Luca', 'Bianchi', 'Gamma', '24100', 'Bergamo', 'BG', 'luca@gamma.it', '', '', "
             "  '', 0, 1, '', 'nord', NULL),"
             "(4, 1, 2, 'Zoe', 'Verdi', '', '20121', 'MILANO', 'mi', 'zoe@acme.it', '', '', "
             "  'Storico', 1, 0, 'Edile', '', '2023-12-31 23:59:59')",
             "INSERT INTO tab_contactProducts (contactID, productID) VALUES (1, 1), (2, 2), (4, 1), (4, 3)",
             "INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (1, 1, 1), (2, 1, 0), (3, 2, 0), (4, 5, 1)",
             "INSERT INTO tab_sale (productVersionID, contactID) VALUES (10, 1), (11, 3), (12, 2), (10, 4)",
         })
        exec(QString::fromLatin1(sql));
}

// Types the text key by key, accented letters too.
inline void type(QWidget *target, const QString &text)
{
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <class T = QWidget>
T *control(QWidget *form, const QString &name)
{
    T *found = form->findChild<T *>(name);
    if (!found)
        qFatal("control %s missing", qPrintable(name));
    return found;
}

inline QTreeWidgetItem *itemWithKeyId(QTreeWidget *list, qint64 id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (ItemKeyId(list->topLevelItem(i)) == id)
            return list->topLevelItem(i);
    }
    return nullptr;
}

// One user step on the window, written as a short text:
//   "txtCity=milano"        types into a box (emptied first); dates and times as ISO text
//   "chkEmail"              clicks a check box, option or button
//   "cboContactSource#3"    chooses the entry whose item data is 3
//   "cboProduct(1)@Zeta"    chooses the entry with that text
//   "lvwProducts:1"         ticks the item of record 1
inline void act(QWidget *form, const QString &step)
{
    const qsizetype at = step.indexOf(QRegularExpression(QStringLiteral("[=#@:]")));
    if (at < 0) {
        control<QAbstractButton>(form, step)->click();
        return;
    }
    const QString name = step.left(at);
    const QString value = step.mid(at + 1);
    switch (step.at(at).unicode()) {
    case '=':
        if (auto *date = form->findChild<QDateEdit *>(name))
            date->setDate(QDate::fromString(value, Qt::ISODate));
        else if (auto *time = form->findChild<QTimeEdit *>(name))
            time->setTime(QTime::fromString(value, Qt::ISODate));
        else {
            QLineEdit *box = control<QLineEdit>(form, name);
            box->clear();
            type(box, value);
        }
        break;
    case '#': {
        QComboBox *combo = control<QComboBox>(form, name);
        combo->setCurrentIndex(combo->findData(value.toLongLong()));
        break;
    }
    case '@': {
        QComboBox *combo = control<QComboBox>(form, name);
        combo->setCurrentIndex(combo->findText(value));
        break;
    }
    case ':':
        if (QTreeWidgetItem *item = itemWithKeyId(control<QTreeWidget>(form, name), value.toLongLong()))
            item->setCheckState(0, Qt::Checked);
        else
            qFatal("no item %s", qPrintable(step));
        break;
    }
}

// The ids of the contacts of the current filter, as every window will select them.
inline QList<qint64> FilteredIds()
{
    const SqlCondition q = ContactQuery::CurrentFilter(*gobjViewFilter);
    ArchiveConnection cn;
    ArchiveQuery rows(cn, q.text, q.values);
    QList<qint64> ids;
    while (rows.next())
        ids << rows.value(QStringLiteral("contactID")).toLongLong();
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline bool IsOpen()
{
    return Forms::isLoaded(QStringLiteral("frmFilter"));
}

// A fresh program directory and archive, the global filter, and every box scripted.
struct Fixture
{
    ProgramDirFixture dir;
    MsgBoxScript boxes;

    Fixture()
    {
        dir.openArchive();
        modQuorvanta::CreateGlobalObjects();
        FillArchive();
    }
    ~Fixture()
    {
        Forms::unloadAll(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static frmFilter *open()
    {
        frmFilter *form = Forms::get<frmFilter>();
        form->Show();
        return form;
    }
};

} // namespace FilterWindow
