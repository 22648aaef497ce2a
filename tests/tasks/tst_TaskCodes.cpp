// The task's code lists and their fallbacks for stored values outside them.
#include "QvTest.h"
#include "tasks/TaskCodes.h"

class TestTaskCodes : public QObject
{
    Q_OBJECT
private slots:
    // Status names exist for codes 1 to 5 and priority names for 1 to 3. Null, 0, out-of-range,
    // fractional and non-numeric values fall back to "Non iniziata" and "Normale", while numeric
    // text such as "3" counts as its number.
    void names_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("priority");
        QTest::newRow("null") << QVariant() << "Non iniziata" << "Normale";
        QTest::newRow("0") << QVariant(0) << "Non iniziata" << "Normale";
        QTest::newRow("1") << QVariant(1) << "Non iniziata" << "Bassa";
        QTest::newRow("2") << QVariant(2) << "In corso" << "Normale";
        QTest::newRow("3") << QVariant(3) << "Completata" << "Alta";
        QTest::newRow("4") << QVariant(4) << "In attesa" << "Normale";
        QTest::newRow("5") << QVariant(5) << "Rinviata" << "Normale";
        QTest::newRow("6") << QVariant(6) << "Non iniziata" << "Normale";
        QTest::newRow("-1") << QVariant(-1) << "Non iniziata" << "Normale";
        QTest::newRow("2.5") << QVariant(2.5) << "Non iniziata" << "Normale";
        QTest::newRow("text") << QVariant(QStringLiteral("x")) << "Non iniziata" << "Normale";
        QTest::newRow("text 3") << QVariant(QStringLiteral("3")) << "Completata" << "Alta";
    }
    void names()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, status);
        QFETCH(QString, priority);
        QCOMPARE(TaskCodes::StatusName(stored), status);
        QCOMPARE(TaskCodes::PriorityName(stored), priority);
        // StatusCode is 1-based into StatusNames. For example, stored 3 gives code 3, and at(2) is
        // "Completata"; every fallback row must produce a code whose name is "Non iniziata".
        QCOMPARE(TaskCodes::StatusNames().at(TaskCodes::StatusCode(stored) - 1), status);
    }
};

QV_TEST(TestTaskCodes)
#include "tst_TaskCodes.moc"
