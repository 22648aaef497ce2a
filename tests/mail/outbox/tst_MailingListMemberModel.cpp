// The editor's member rows without the window: the cells and roles a row answers, the sort by
// a column's tag (the insertion date as a date, texts as texts, equal keys keeping their order),
// rows added to a sorted list, and removals, with the model checked by Qt's model tester.
#include "QvTest.h"
#include "common/DateText.h"
#include "common/ui/ListViewItems.h"
#include "mail/outbox/MailingListMemberModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

namespace {

using Row = MailingListMemberModel::Row;

// The name is "N" followed by the id, so member 12 is named "N12". The keyword decides the key's
// suffix, as in cellsAndRoles.
Row Member(qint64 id, const QString &email, const QDateTime &dateIn, MailingListMemberModel::KeyWord keyWord = MailingListMemberModel::Id)
{
    return {{id, email, QStringLiteral("N") + QString::number(id), dateIn}, keyWord};
}

QDateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Five members; 1 and 5 were added at the same moment, 2 has no date.
void Fill(MailingListMemberModel &model)
{
    // The sort reads these SortTagRole tags: columns 0 and 1 are texts, and column 2 is a date.
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("STRING"), SortTagRole);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("STRING"), SortTagRole);
    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("DATE"), SortTagRole);
    MailingListMemberModel::Rows rows;
    rows.push_back(Member(1, QStringLiteral("b@x.it"), At(2024, 3, 1, 10)));
    rows.push_back(Member(2, QStringLiteral("A@x.it"), QDateTime()));
    rows.push_back(Member(3, QStringLiteral("c@x.it"), At(2023, 12, 31, 23, 59, 59)));
    rows.push_back(Member(4, QStringLiteral("a@x.it"), At(2024, 3, 1, 9)));
    rows.push_back(Member(5, QStringLiteral("e@x.it"), At(2024, 3, 1, 10)));
    model.append(std::move(rows));
}

// Reads rows() in the model's current order; stagedRowsWaitUntilShown shows that staged rows are
// included.
QList<qint64> Ids(const MailingListMemberModel &model)
{
    QList<qint64> ids;
    for (const Row &row : model.rows())
        ids << row.member.contactId;
    return ids;
}

} // namespace

class TestMailingListMemberModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsAndRoles()
    {
        MailingListMemberModel model;
        // The tester checks the model's invariants on every change and fails the test through
        // QtTest.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        MailingListMemberModel::Rows rows;
        // ItemId gives the key "12 ItemID", and the default Id gives "7 ID".
        rows.push_back(Member(12, QStringLiteral("x@y.it"), At(2024, 1, 2, 3, 4, 5), MailingListMemberModel::ItemId));
        rows.push_back(Member(7, QString(), QDateTime()));
        model.append(std::move(rows));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("x@y.it"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("N12"));
        QCOMPARE(model.index(0, 2).data().toString(), DateText::General(At(2024, 1, 2, 3, 4, 5)));
        QCOMPARE(ItemKey(model.index(0, 2)), QStringLiteral("12 ItemID"));
        QCOMPARE(ItemKeyId(model.index(1, 1)), 7);
        QCOMPARE(model.index(1, 0).data(KeyRole).toString(), QStringLiteral("7 ID"));
        QCOMPARE(model.index(0, 0).data(TagRole).toString(), QStringLiteral("12"));
        QCOMPARE(model.index(0, 2).data(TagRole).toDateTime(), At(2024, 1, 2, 3, 4, 5));
        // A member without a date shows an empty date cell.
        QCOMPARE(model.index(1, 2).data().toString(), QString());
        // The model is a flat list, so no item can have children.
        QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemNeverHasChildren));
    }

    void sortsByTheColumnsTag_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<qint64>>("ids");
        // Texts compare with their letter case; the date column by the moment, none first;
        // members of one moment stay in the order they came either way.
        QTest::newRow("email ascending") << 0 << int(Qt::AscendingOrder) << QList<qint64>{2, 4, 1, 3, 5};
        QTest::newRow("email descending") << 0 << int(Qt::DescendingOrder) << QList<qint64>{5, 3, 1, 4, 2};
        // No date sorts first (2). Then come 2023 (3) and 09:00 (4), and the two 10:00 members
        // stay as 1,5.
        QTest::newRow("date ascending") << 2 << int(Qt::AscendingOrder) << QList<qint64>{2, 3, 4, 1, 5};
        // Descending still keeps 1 before 5 at their shared moment, and the undated 2 goes last.
        QTest::newRow("date descending") << 2 << int(Qt::DescendingOrder) << QList<qint64>{1, 5, 4, 3, 2};
    }
    void sortsByTheColumnsTag()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QList<qint64>, ids);
        MailingListMemberModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model);
        model.sort(column, Qt::SortOrder(order));
        QCOMPARE(Ids(model), ids);
    }

    void sortedListKeepsItsOrderAndItsCurrentRow()
    {
        MailingListMemberModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model);
        // Before the sort, member 3 is at row 2. The descending date order 1,5,4,3,2 moves it to
        // row 3, and the column stays 1.
        const QPersistentModelIndex third(model.index(2, 1));   // member 3
        model.sort(2, Qt::DescendingOrder);
        QCOMPARE(third.row(), 3);
        QCOMPARE(third.column(), 1);
        MailingListMemberModel::Rows more;
        more.push_back(Member(6, QStringLiteral("f@x.it"), QDateTime()));
        more.push_back(Member(7, QStringLiteral("g@x.it"), At(2025, 1, 1, 0)));
        // The appended rows go to their sorted places: 7 (2025) goes first and the undated 6 goes
        // last. That pushes member 3 to row 4.
        model.append(std::move(more));
        QCOMPARE(Ids(model), (QList<qint64>{7, 1, 5, 4, 3, 2, 6}));
        QCOMPARE(third.row(), 4);
    }

    void stagedRowsWaitUntilShown()
    {
        MailingListMemberModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model);
        model.sort(2, Qt::AscendingOrder);
        // Staged member 6 is neither counted nor found by findEmail.
        model.stage(Member(6, QStringLiteral("f@x.it"), QDateTime()));
        // Staged rows are not shown, and sorts, removals and clearing pass them by.
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.findEmail(QStringLiteral("f@x.it")), -1);
        model.sort(2, Qt::DescendingOrder);
        // After the descending sort, row 0 is member 1, which is the one removed.
        QCOMPARE(model.removeRowsAt({0}), 1);
        QCOMPARE(Ids(model), (QList<qint64>{5, 4, 3, 2, 6}));
        model.showStaged();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(Ids(model), (QList<qint64>{5, 4, 3, 2, 6}));
        model.stage(Member(7, QStringLiteral("g@x.it"), At(2025, 1, 1, 0)));
        // clear empties the shown rows but keeps the staged one, so showStaged then gives only 7.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        model.showStaged();
        QCOMPARE(Ids(model), QList<qint64>{7});
    }

    void removesRunsOfRows()
    {
        MailingListMemberModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model);
        // The rows may come unordered and repeated: {4,0,3,3} removes rows 0, 3 and 4 (members 1,
        // 4 and 5), which is 3 rows.
        QCOMPARE(model.removeRowsAt({4, 0, 3, 3}), 3);
        QCOMPARE(Ids(model), (QList<qint64>{2, 3}));
        QCOMPARE(model.removeRowsAt({}), 0);
        QCOMPARE(model.findEmail(QStringLiteral("C@X.IT")), 1);
        QCOMPARE(model.findEmail(QStringLiteral("b@x.it")), -1);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }
};

QV_TEST(TestMailingListMemberModel)
#include "tst_MailingListMemberModel.moc"
