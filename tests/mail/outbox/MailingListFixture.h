// The mailing-list windows' tests: a main window on a small archive of contacts, two of which
// share an address but for its letter case, one with an apostrophe in its address, one without
// address and one whose source does not exist (never in the current filter); and the ways a user
// works the windows.
#pragma once
#include "MainWindowFixture.h"
#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "mail/outbox/frmMailingList.h"
#include "mail/outbox/frmMailingListMemberHistory.h"
#include "mail/outbox/frmMailingListMembers.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <optional>

namespace MailingListTest {

inline void FillContacts()
{
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    MainWindowFixture::exec(QStringLiteral(
        "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, email) VALUES "
        "(1, 1, 'Rossi', 'Mario', 'mario@rossi.it'),"
        "(2, 1, 'Bianchi', NULL, 'anna@bianchi.it'),"
        "(3, 1, NULL, 'Solo', 'dup@x.it'),"
        "(4, 1, 'Verdi', 'Giu', 'DUP@x.it'),"
        "(5, 1, 'D''Angelo', 'Luca', 'luca.d''angelo@x.it'),"
        "(6, 1, 'Senza', 'Mail', NULL),"
        "(7, 99, 'Orfano', 'Sette', 'orfano@x.it')"));
}

inline Form *Find(const char *form) { return Forms::find(QString::fromLatin1(form)); }

template <class T = QWidget>
T *Control(const char *form, const char *name)
{
    Form *window = Find(form);
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("control %s.%s missing", form, name);
    return found;
}

inline QTreeWidget *List(const char *form) { return Control<QTreeWidget>(form, "lvwItem"); }
// The list of any of the windows, whether it holds items or shows a model of its window's own.
inline QTreeView *View(const char *form) { return Control<QTreeView>(form, "lvwItem"); }
inline QModelIndex Cell(const char *form, int row, int column = 0) { return View(form)->model()->index(row, column); }
inline QString CellText(const char *form, int row, int column) { return Cell(form, row, column).data().toString(); }
inline int RowCount(const char *form) { return View(form)->model()->rowCount(); }

inline void Click(const char *form, const char *name) { Control<QAbstractButton>(form, name)->click(); }

inline void Type(const char *form, const char *name, const QString &text)
{
    auto *box = Control<QLineEdit>(form, name);
    box->clear();
    QTest::keyClicks(box, text);
}

// The rows of a list as "cell|cell|...", in list order; the date columns of the editor left out.
inline QStringList Rows(const char *form, int columns)
{
    QStringList rows;
    for (int i = 0; i < RowCount(form); ++i) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << CellText(form, i, c);
        rows << cells.join(u'|');
    }
    return rows;
}

inline QStringList Column(const QString &sql, const QVariantList &values = {})
{
    QStringList result;
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql, values);
    while (q.next())
        result << q.value(0).toString();
    return result;
}

// Selects the list's items at these rows (and makes the first current), as Ctrl-clicks would.
inline void Select(const char *form, const QList<int> &rows)
{
    QTreeView *list = View(form);
    list->clearSelection();
    for (int row : rows) {
        if (row == rows.first())
            list->setCurrentIndex(Cell(form, row));
        list->selectionModel()->select(Cell(form, row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// A mouse release over the list: over the item at row, or over empty space when row is -1.
inline void Release(const char *form, int row, Qt::MouseButton button)
{
    QTreeView *list = View(form);
    const QPoint at = row < 0 ? QPoint(5, list->viewport()->height() - 3) : list->visualRect(Cell(form, row)).center();
    QTest::mouseClick(list->viewport(), button, Qt::NoModifier, at);
}

inline void DoubleClick(const char *form, int row)
{
    QTreeView *list = View(form);
    const QPoint at = row < 0 ? QPoint(5, list->viewport()->height() - 3) : list->visualRect(Cell(form, row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace MailingListTest

// Each case on a main window, shown, over a fresh archive with the contacts above; a box the case
// did not script fails it.
class MailingListTestCase : public QObject
{
    Q_OBJECT

protected:
    std::optional<MainWindowFixture> m_fx;
    // Further rows a test class puts into every case's archive.
    virtual void fill() {}

private slots:
    void init()
    {
        m_fx.emplace();
        m_fx->main->show();
        MailingListTest::FillContacts();
        fill();
    }

    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }
};
