// The composer's picker and viewer windows over a fresh archive: a main window, every box
// scripted, and a stand-in composer named "frmEmail" with the fields the pickers write.
#pragma once
#include "MainWindowFixture.h"
#include "../outbox/MailingListFixture.h"
#include "platform/ui/Form.h"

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

// The mailing-list windows' ways of finding controls and working a list.
using MailingListTest::Click;
using MailingListTest::Column;
using MailingListTest::Control;
using MailingListTest::DoubleClick;
using MailingListTest::Find;
using MailingListTest::List;
using MailingListTest::Release;
using MailingListTest::Rows;
using MailingListTest::Select;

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
