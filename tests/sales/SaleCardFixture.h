// Helpers of the sales tests: a main window on a fresh archive under Italian regional settings,
// controls found by name, modal windows driven from inside their loop, the archive read back.
#pragma once
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "platform/ui/Forms.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

namespace SaleTest {

inline Form *Find(const QString &name) { return Forms::find(name); }

template <class T = QWidget>
T *Control(const QString &form, const QString &name)
{
    T *found = Find(form) ? Find(form)->findChild<T *>(name) : nullptr;
    if (!found)
        qFatal("control %s.%s missing", qPrintable(form), qPrintable(name));
    return found;
}

inline void Click(const QString &form, const QString &name) { Control<QPushButton>(form, name)->click(); }

inline void Type(const QString &form, const QString &name, const QString &text)
{
    auto *box = Control<QLineEdit>(form, name);
    box->clear();
    QTest::keyClicks(box, text);
}

// The rows of a list: first column, or "first/second" with two columns.
inline QStringList Items(const QString &form, const QString &list = QStringLiteral("lvwItem"))
{
    QStringList texts;
    auto *lvw = Control<QTreeWidget>(form, list);
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvw->topLevelItem(i);
        texts << (lvw->columnCount() > 1 ? item->text(0) + '/' + item->text(1) : item->text(0));
    }
    return texts;
}

// One text column of a statement on the archive.
inline QStringList Column(const QString &sql)
{
    QStringList values;
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Runs inside once the modal window opened by trigger has started its loop.
inline void WhileModal(const std::function<void()> &trigger, const std::function<void()> &inside)
{
    QTimer::singleShot(0, inside);
    trigger();
}

inline void Unload(const QString &form)
{
    if (Form *f = Find(form))
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace SaleTest

// The fixture of every sales test class: Italian settings, a fresh archive, scripted boxes.
struct SaleFixture : MainWindowFixture
{
    SaleFixture() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    ~SaleFixture() { QLocale::setDefault(QLocale::c()); }
};
