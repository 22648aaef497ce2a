// The contact list's rows without a window: every order, read in any order of pages, gives the
// rows of the plain query — none skipped, none twice — with NULL and empty keys side by side.
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "platform/ArchiveQuery.h"

#include <optional>

namespace {

constexpr int Contacts = 1300;   // several pages; every 50th contact has no source and is never listed

// Keys with ties in every letter case, NULLs and empty texts, in an indexed text column (city),
// one whose index holds a second column (lastName), one without index (note) and an indexed
// date (lastModified).
void Fill()
{
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    ArchiveExec(cn, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO tab_contact (contactID, contactSourceID, city, lastName, note, lastModified) SELECT i, "
        "CASE WHEN i % 50 = 0 THEN 99 ELSE 1 END, "
        "CASE i % 7 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE json_extract('[\"Roma\",\"roma\",\"ROMA\",\"Milano\",\"bari\"]', '$[' || (i % 5) || ']') END, "
        "CASE i % 9 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE json_extract('[\"Rossi\",\"rossi\",\"Bianchi\",\"Verdi\"]', '$[' || (i % 4) || ']') END, "
        "CASE i % 6 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'n' || (i % 37) END, "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('2024-01-%02d 10:00:00', i % 28 + 1) END "
        "FROM n"),
                {Contacts});
}

// The order the list must show, written plainly: NULL keys first when ascending (last when
// descending), then the empty texts, then the keys without regard to case; ties by contactID in
// the direction of the sort.
QList<qint64> Expected(const QString &field, Qt::SortOrder order, qint64 limit = -1)
{
    const bool asc = order == Qt::AscendingOrder;
    const QString dir = asc ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString collate = field == QLatin1String("lastModified") ? QString() : QStringLiteral(" COLLATE NOCASE");
    QString source = QStringLiteral("SELECT tab_contact.* FROM tab_contact JOIN tab_contactSource USING (contactSourceID)");
    if (limit >= 0)
        source += QStringLiteral(" ORDER BY contactID DESC LIMIT ") + QString::number(limit);
    const QString sql = QStringLiteral("SELECT contactID FROM (") + source + QStringLiteral(") ORDER BY (") + field
                        + QStringLiteral(" IS NULL)") + (asc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) + QStringLiteral(", ")
                        + field + collate + dir + QStringLiteral(", contactID") + dir;
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql);
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

QList<qint64> Newest(qint64 limit = -1)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT contactID FROM tab_contact WHERE contactSourceID = 1 ORDER BY contactID DESC")
                           + (limit >= 0 ? QStringLiteral(" LIMIT ") + QString::number(limit) : QString()));
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

enum Walk { Forward, Backward, EndFirstThenMiddle };

// The rows in the order a user would reach them: scrolling down, up from the end, or jumping.
QList<int> Rows(Walk walk, int count)
{
    QList<int> rows;
    for (int r = 0; r < count; ++r)
        rows << r;
    if (walk == Backward)
        std::reverse(rows.begin(), rows.end());
    if (walk == EndFirstThenMiddle && count > 0) {
        rows.clear();
        rows << count - 1;
        for (int r = count / 2; r < count; ++r)
            rows << r;
        for (int r = count / 2 - 1; r >= 0; --r)
            rows << r;
    }
    return rows;
}

// What the grid shows, row by row, read in the walk's order: the id and the key column's text.
QList<qint64> Read(const ContactListModel &model, Walk walk, QStringList *keys = nullptr)
{
    const int count = model.rowCount();
    QList<qint64> ids(count, 0);
    QStringList texts(count);
    for (int row : Rows(walk, count)) {
        ids[row] = model.index(row, 0).data(ContactListModel::ContactIdRole).toLongLong();
        texts[row] = model.index(row, 0).data().toString();
    }
    if (keys)
        *keys = texts;
    return ids;
}

} // namespace

class TestContactListModel : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

    static SqlCondition ListRows()
    {
        cViewFilter filter;
        return ContactQuery::ContactListRows(filter);
    }

    static void Columns(ContactListModel &model, const QString &field)
    {
        model.SetColumns({{QStringLiteral("key"), field}, {QStringLiteral("Cognome"), QStringLiteral("lastName")}});
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        Fill();
    }

    void cleanup() { m_dir.reset(); }

    void newestFirstFromEitherEnd_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("walk");
        for (const qint64 limit : {qint64(-1), qint64(777), qint64(5000), qint64(0)}) {
            for (const Walk walk : {Forward, Backward, EndFirstThenMiddle})
                QTest::addRow("limit %lld walk %d", limit, int(walk)) << limit << int(walk);
        }
    }

    void newestFirstFromEitherEnd()
    {
        QFETCH(qint64, limit);
        QFETCH(int, walk);
        ContactListModel model;
        Columns(model, QStringLiteral("city"));
        model.Load(ListRows(), limit);
        const QList<qint64> expected = Newest(limit);
        QCOMPARE(model.rowCount(), int(expected.size()));
        QCOMPARE(Read(model, Walk(walk)), expected);
        // Ids of rows never shown, for a selection, on a fresh model.
        ContactListModel fresh;
        Columns(fresh, QStringLiteral("city"));
        fresh.Load(ListRows(), limit);
        QCOMPARE(fresh.ContactIDs(0, fresh.rowCount() - 1), expected);
    }

    void sortedOrderEqualsThePlainQuery_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("reading");
        const int byKey = int(ContactListModel::Reading::ByKey);
        const int byIds = int(ContactListModel::Reading::ByIdList);
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const char *dir = order == Qt::AscendingOrder ? "asc" : "desc";
            QTest::addRow("city %s", dir) << QStringLiteral("city") << order << qint64(-1) << byKey;
            QTest::addRow("lastName %s", dir) << QStringLiteral("lastName") << order << qint64(-1) << byKey;
            QTest::addRow("lastModified %s", dir) << QStringLiteral("lastModified") << order << qint64(-1) << byKey;
            QTest::addRow("note (no index) %s", dir) << QStringLiteral("note") << order << qint64(-1) << byIds;
            QTest::addRow("city, limit 700 %s", dir) << QStringLiteral("city") << order << qint64(700) << byIds;
            QTest::addRow("city, limit above the count %s", dir) << QStringLiteral("city") << order << qint64(9000) << byKey;
        }
    }

    void sortedOrderEqualsThePlainQuery()
    {
        QFETCH(QString, field);
        QFETCH(Qt::SortOrder, order);
        QFETCH(qint64, limit);
        QFETCH(int, reading);
        const QList<qint64> expected = Expected(field, order, limit);
        for (const Walk walk : {Forward, Backward, EndFirstThenMiddle}) {
            ContactListModel model;
            Columns(model, field);
            model.Load(ListRows(), limit);
            model.SortBy(0, order);
            QCOMPARE(int(model.reading()), reading);
            QCOMPARE(model.rowCount(), int(expected.size()));
            QStringList keys;
            QCOMPARE(Read(model, walk, &keys), expected);
            // NULL and empty keys form one block: at the start ascending, at the end descending.
            int blank = 0;
            while (blank < keys.size() && keys.at(order == Qt::AscendingOrder ? blank : keys.size() - 1 - blank).isEmpty())
                ++blank;
            QCOMPARE(blank, int(std::count(keys.cbegin(), keys.cend(), QString())));
            QVERIFY(blank > 0);
        }
        ContactListModel fresh;
        Columns(fresh, field);
        fresh.Load(ListRows(), limit);
        fresh.SortBy(0, order);
        QCOMPARE(fresh.ContactIDs(0, fresh.rowCount() - 1), expected);
        QCOMPARE(fresh.ContactIDs(250, 1010), expected.mid(250, 761));
    }

    void countAndRowsFollowTheFilter()
    {
        // A condition with a bound value, as the tool bar's source choice writes it.
        ArchiveExec(ArchiveConnection(), QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (2, 'Web')"));
        ArchiveExec(ArchiveConnection(), QStringLiteral("UPDATE tab_contact SET contactSourceID = 2 WHERE contactID % 4 = 0 AND contactSourceID = 1"));
        cViewFilter filter;
        ContactQuery::ApplySourceChoice(filter, 2);
        ContactListModel model;
        Columns(model, QStringLiteral("city"));
        model.Load(ContactQuery::ContactListRows(filter), -1);
        QList<qint64> expected;
        for (qint64 id = Contacts; id >= 1; --id) {
            if (id % 4 == 0 && id % 50 != 0)
                expected << id;
        }
        QCOMPARE(Read(model, Backward), expected);
        model.SortBy(0, Qt::DescendingOrder);
        QCOMPARE(model.rowCount(), int(expected.size()));
        const QList<qint64> sorted = Read(model, EndFirstThenMiddle);
        QCOMPARE(QSet<qint64>(sorted.cbegin(), sorted.cend()), QSet<qint64>(expected.cbegin(), expected.cend()));
    }
};

QV_TEST(TestContactListModel)
#include "tst_ContactListModel.moc"
