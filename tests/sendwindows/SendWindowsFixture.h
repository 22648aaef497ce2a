// The composer's picker and viewer windows over a fresh archive: a main window, every box
// scripted, and a stand-in composer named "frmEmail" with the fields the pickers write.
#pragma once
#include "../app/MainWindowFixture.h"
#include "platform/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <optional>

namespace SendWindowsTest {

// The fields of the composer that the pickers fill.
class Composer : public Form
{
public:
    Composer() : Form(QStringLiteral("frmEmail"))
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"txtFrom", "txtFromName", "txtTo", "txtSubject"}) {
            auto *field = new QLineEdit(this);
            field->setObjectName(QString::fromLatin1(name));
            layout->addWidget(field);
        }
    }
    QLineEdit *field(const char *name) const { return findChild<QLineEdit *>(QString::fromLatin1(name)); }
};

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

inline void Click(const char *form, const char *name) { Control<QAbstractButton>(form, name)->click(); }

inline QTreeWidget *List(const char *form) { return Control<QTreeWidget>(form, "lvwItem"); }

// The rows of a list as "cell|cell", in list order.
inline QStringList Rows(const char *form)
{
    QStringList rows;
    QTreeWidget *list = List(form);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        rows << cells.join(u'|');
    }
    return rows;
}

inline QPoint RowPoint(QTreeWidget *list, int row)
{
    return row < 0 ? QPoint(5, list->viewport()->height() - 3) : list->visualItemRect(list->topLevelItem(row)).center();
}

inline void Release(const char *form, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTreeWidget *list = List(form);
    QTest::mouseClick(list->viewport(), button, Qt::NoModifier, RowPoint(list, row));
}

inline void DoubleClick(const char *form, int row)
{
    QTreeWidget *list = List(form);
    const QPoint at = RowPoint(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Ctrl-clicks on these rows: the first becomes current.
inline void Select(const char *form, const QList<int> &rows)
{
    QTreeWidget *list = List(form);
    list->clearSelection();
    for (int row : rows) {
        if (row == rows.first())
            list->setCurrentItem(list->topLevelItem(row));
        list->topLevelItem(row)->setSelected(true);
    }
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

} // namespace SendWindowsTest

// Each case on a shown main window over a fresh archive; a box the case did not script fails it.
class SendWindowsTestCase : public QObject
{
    Q_OBJECT

protected:
    std::optional<MainWindowFixture> m_fx;
    virtual void fill() {}
    SendWindowsTest::Composer *openComposer() { return Forms::createNew<SendWindowsTest::Composer>(); }

private slots:
    void init()
    {
        m_fx.emplace();
        m_fx->main->show();
        fill();
    }

    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }
};
