// The contact card's tests share one small archive and the ways a user works the card.
#pragma once
#include "MsgBoxScript.h"
#include "ProgramDirFixture.h"
#include "app/modQuorvanta.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaArchive.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace ContactCard {

// Runs one statement on its own ArchiveConnection, binding values in order to the statement's ?
// placeholders, so each call stands alone and keeps no connection between calls.
inline void exec(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveExec(cn, sql, values);
}

// The first value of a query, or an invalid value without a row.
inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    // Only the first column of the first row is read, and an empty result gives an invalid
    // QVariant, which callers can tell apart from a stored empty string or zero.
    return q.next() ? q.value(0) : QVariant();
}

// Two sources of one name (1 and 3) and a third (2), professions, countries, products, names
// for extra fields 1, 2, 4 and 5, task folders and tasks, and contact 1 with interests, links,
// sent e-mails and sales.
inline void FillArchive()
{
    // Each statement runs through its own exec call. Contact 1 points at the second record of each
    // same-named pair (source 3, profession 2), so a card that matched by name instead of by id
    // would show source 1 or profession 1.
    for (const char *sql : {
             "INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera'), (2, 'Alfa web'), (3, 'Fiera')",
             "INSERT INTO tab_profession (professionID, description) VALUES (1, 'Medico'), (2, 'Medico'), (3, 'Avvocato')",
             "INSERT INTO tab_country (nazione, sigla) VALUES ('Italia', 'I'), ('Francia', 'F'), ('Germania', 'D')",
             "INSERT INTO tab_product (productID, name) VALUES (1, 'Zeta'), (2, 'Beta'), (3, 'Alfa')",
             "INSERT INTO tab_option (code, option) VALUES ('contactExtraFieldNames', 'Settore|Taglia||Zona|Note extra|')",
             "INSERT INTO tab_taskFolder (taskFolderID, parentID, name) VALUES (1, 0, 'Vendite')",
             "INSERT INTO tab_task (taskID, name, startDate, endDate, percentComplete, taskFolderID) VALUES "
             "(1, 'Chiamata', '2024-03-01 00:00:00', NULL, 50, 1), (2, 'Visita', NULL, NULL, NULL, 0), (3, 'Offerta', NULL, NULL, 100, 1)",
             "INSERT INTO tab_contact (contactID, contactSourceID, professionID, title, firstName, lastName, company, "
             "address, zipCode, city, province, country, email, phone, phone2, fax, mobile, mobile2, webUrl, fiscalCode, "
             "note, privacy, customer, genre, extra1, extra4, dateIn, lastModified) VALUES "
             "(1, 3, 2, 'Dott.', 'Mario', 'Rossi', 'Acme', 'Via Roma 1', '20121', 'Milano', 'mi', 'f', 'mario@acme.it', "
             " '02 1234', '02 5678', '02 999', '333 1', '333 2', 'www.acme.it', 'RSSMRA', 'nota', 0, 1, 'M', 'edilizia', "
             " 'nord', '2024-01-02 03:04:05', '2024-03-01 10:00:00')",
             "INSERT INTO tab_contactProducts (contactID, productID) VALUES (1, 2), (1, 3)",
             "INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (1, 1, 1), (1, 2, 0)",
         })
        exec(QString::fromLatin1(sql));
}

// findChild searches every descendant, not just direct children, for an object of this type with
// this object name. A miss ends the whole run with qFatal rather than returning null, so callers
// dereference the result without checking.
template <class T = QWidget>
T *control(QWidget *form, const QString &name)
{
    T *found = form->findChild<T *>(name);
    if (!found)
        qFatal("control %s missing", qPrintable(name));
    return found;
}

inline QLineEdit *box(QWidget *form, const QString &name) { return control<QLineEdit>(form, name); }
inline QComboBox *combo(QWidget *form, const QString &name) { return control<QComboBox>(form, name); }
inline QTreeWidget *list(QWidget *form, const QString &name) { return control<QTreeWidget>(form, name); }
inline void click(QWidget *form, const QString &name) { control<QAbstractButton>(form, name)->click(); }

// Clearing first makes the typed text replace the old text. keyClicks then sends one key event per
// character, so the box's edit handlers run as they would for a user, unlike setText.
inline void type(QLineEdit *target, const QString &text)
{
    target->clear();
    QTest::keyClicks(target, text);
}

// Only top-level items are searched, in row order. With duplicate ids the first row wins, and an
// id with no row gives nullptr.
inline QTreeWidgetItem *itemWithKeyId(QTreeWidget *view, qint64 id)
{
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        if (ItemKeyId(view->topLevelItem(i)) == id)
            return view->topLevelItem(i);
    }
    return nullptr;
}

// Selects the rows of these record ids, as a user's clicks with Ctrl would.
inline void select(QTreeWidget *view, const QList<qint64> &ids)
{
    // Clearing first keeps any earlier selection from surviving. An id with no row ends the run.
    view->clearSelection();
    for (qint64 id : ids) {
        QTreeWidgetItem *item = itemWithKeyId(view, id);
        if (!item)
            qFatal("no item %lld", id);
        // The Select flag adds each row to the selection instead of replacing it, and the last id
        // given becomes the current item.
        view->setCurrentItem(item, 0, QItemSelectionModel::Select);
    }
}

// Reads the rows in their displayed order, so after a sort the list shows the sorted order.
inline QStringList columnTexts(const QTreeWidget *view, int column)
{
    QStringList texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        texts << view->topLevelItem(i)->text(column);
    return texts;
}

inline bool IsOpen()
{
    return Forms::isLoaded(QStringLiteral("frmContact"));
}

// A fresh program directory and archive, the global filter, and every box scripted.
struct Fixture
{
    // Members are built in declaration order and destroyed in reverse, so the program directory
    // outlives the message-box script.
    ProgramDirFixture dir;
    MsgBoxScript boxes;

    // The archive must be open before the global objects are created and before FillArchive writes
    // to it. The globals are set on every construction so that no value carries over from the
    // previous test.
    Fixture()
    {
        dir.openArchive();
        modQuorvanta::CreateGlobalObjects();
        glngMaxPersonalFields = 10;
        glngLastContactSourceID = 0;
        frmContact::lngContactID = 0;
        FillArchive();
    }
    // This body runs before the members are destroyed, so forms unload while the directory and the
    // box script still exist.
    ~Fixture()
    {
        Forms::unloadAll(QString());
        // Objects queued with deleteLater are destroyed here, before the next test builds its own
        // fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glngLastContactSourceID = 0;
        frmContact::lngContactID = 0;
    }

    static frmContact *openNew() { return frmContact::LoadContact(0, false); }
    static frmContact *openContact(qint32 id) { return frmContact::LoadContact(id, true); }
};

} // namespace ContactCard
