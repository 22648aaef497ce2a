// The task card's tests: a main window on a small archive of contacts and tasks, and the ways a
// user works the card.
#pragma once
#include "MainWindowFixture.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "platform/ui/Forms.h"
#include "tasks/TaskDatePicker.h"
#include "tasks/frmTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <optional>

namespace TaskCardTest {

// Contacts 1 to 4 in source 1 (contact 3 without names or address), contact 9 in a source
// that does not exist, so the current filter never holds it.
inline void FillArchive()
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    MainWindowFixture::exec(QStringLiteral(
        "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, email) VALUES "
        "(1, 1, 'Rossi', 'Mario', 'mario@rossi.it'), (2, 1, 'D''Angelo', 'Luca', 'luca@x.it'), "
        "(3, 1, NULL, NULL, NULL), (4, 1, 'Verdi', 'Anna', 'anna@v.it'), (9, 99, 'Orfano', 'Nove', 'o@x.it')"));
}

inline QVariant Scalar(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

inline QStringList Column(const QString &sql, const QVariantList &values = {})
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    QStringList texts;
    while (q.next())
        texts << (q.isNull(0) ? QStringLiteral("NULL") : q.value(0).toString());
    return texts;
}

inline frmTask *Card()
{
    return qobject_cast<frmTask *>(Forms::find(QStringLiteral("frmTask")));
}

inline frmTask *OpenNew()
{
    gobjViewFilter->EditingModeTask = false;
    frmTask *card = Forms::get<frmTask>();
    card->Show();
    return card;
}

inline frmTask *Open(qint32 taskId)
{
    return frmTask::OpenTask(taskId);
}

inline void Type(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Ticks the picker (when it is not) and gives it this moment, as a user would.
inline void Pick(TaskDatePicker *picker, const QDateTime &moment)
{
    if (!picker->checkBox()->isChecked())
        picker->checkBox()->click();
    picker->editor()->setDateTime(moment);
}

inline void Choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QStringList Rows(const QTreeWidget *list, int column = 0)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

inline QTreeWidgetItem *Row(const QTreeWidget *list, const QString &code)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == code)
            return list->topLevelItem(i);
    }
    qFatal("no row %s", qPrintable(code));
}

// Adds a contact by its typed code; the box that follows is answered with OK.
inline void AddByCode(MainWindowFixture &fx, frmTask *card, const QString &code)
{
    fx.boxes.answer(vbOK);
    Type(card->txtContact, code);
    QTest::keyClick(card->txtContact, Qt::Key_Return);
}

} // namespace TaskCardTest

// Each case gets a main window on a fresh archive filled as above; no box or dialog may come up
// unscripted.
class TaskCardTestCase : public QObject
{
    Q_OBJECT

protected:
    std::optional<MainWindowFixture> m_fx;

private slots:
    void init()
    {
        m_fx.emplace();
        TaskCardTest::FillArchive();
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }
};
