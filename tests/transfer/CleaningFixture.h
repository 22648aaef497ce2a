// The duplicate finder's and the e-mail check's tests: a main window on a fresh archive whose
// contacts share addresses in the ways that matter (exactly, by letter case, by a trailing
// blank, with an apostrophe, through a contact without its source row), the contact list open
// where a scope needs its selection, and the window driven through its controls.
#pragma once
#include "../contacts/ui/ContactListFixture.h"
#include "common/ui/ListViewItems.h"
#include "platform/ui/UiHelpers.h"
#include "transfer/ProgressPump.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <optional>

namespace CleaningTest {

template <class W>
struct CleaningFixture : MainWindowFixture
{
    CleaningFixture() { QCoreApplication::processEvents(); }
    ~CleaningFixture() { ProgressPump::SetEveryRowForTests({}); }

    W *window() const { return Forms::get<W>(); }

    template <class C>
    C *control(const char *name) const
    {
        C *c = window()->template findChild<C *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    QTreeWidget *addresses() const { return control<QTreeWidget>("lvwItem1"); }
    QTreeWidget *holders() const { return control<QTreeWidget>("lvwItem2"); }
    QString title() const { return control<QLabel>("lblFolderName")->text(); }
    bool startEnabled() const { return control<QPushButton>("cmdStart")->isEnabled(); }
    bool stopEnabled() const { return control<QPushButton>("cmdStop")->isEnabled(); }

    // Starts a run over option 1, 2 or 3.
    void run(int scope)
    {
        control<QRadioButton>(QStringLiteral("optSelection(%1)").arg(scope).toLatin1().constData())->setChecked(true);
        control<QPushButton>("cmdStart")->click();
    }

    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < addresses()->topLevelItemCount(); ++i)
            texts << addresses()->topLevelItem(i)->text(0);
        return texts;
    }
    // The holder list's rows as "id:last name", in list order.
    QStringList holderRows() const
    {
        QStringList rows;
        for (int i = 0; i < holders()->topLevelItemCount(); ++i)
            rows << QString::number(ItemKeyId(holders()->topLevelItem(i))) + u':' + holders()->topLevelItem(i)->text(0);
        return rows;
    }
    // A left click on the first address entry with this text.
    void clickAddress(const QString &address) const
    {
        QTreeWidget *list = addresses();
        const QList<QTreeWidgetItem *> found = list->findItems(address, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
    }
    // Selects the holder rows at these positions, as Ctrl+clicks would.
    void selectHolders(const QList<int> &rows) const
    {
        holders()->clearSelection();
        for (int r : rows)
            holders()->topLevelItem(r)->setSelected(true);
        if (!rows.isEmpty())
            holders()->setCurrentItem(holders()->topLevelItem(rows.first()), 0, QItemSelectionModel::NoUpdate);
    }
};

// Selects the contact list's rows of these contacts (the list is opened when it is not).
inline void SelectInList(const QList<qint64> &ids)
{
    QTableView *grid = ContactListTest::Grid();
    grid->clearSelection();
    QAbstractItemModel *model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (ids.contains(model->index(r, 0).data(ContactListModel::ContactIdRole).toLongLong()))
            grid->selectionModel()->select(model->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

inline qint64 Count(const QString &table, const QString &condition)
{
    return ContactListTest::CountWhere(table, condition);
}

} // namespace CleaningTest
