// The contact list as a row source: the rows in the list's order (newest first, a header sort by
// key or by id list, the row limit), the columns in screen order, read in sequence or by jumps,
// and unmoved by what the grid does after the source was made.
#include "QvTest.h"
#include "TestProgramDir.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "transfer/ContactListRowSource.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest/QTest>

#include <optional>

namespace {

constexpr int Contacts = 950;   // several pages of the list; every 40th contact has no source

void Fill()
{
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    ArchiveExec(cn, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO tab_contact (contactID, contactSourceID, city, lastName, note) SELECT i, "
        "CASE WHEN i % 40 = 0 THEN 99 ELSE 1 END, "
        "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'roma' WHEN 2 THEN 'Roma' ELSE 'Bari' END, "
        "'L' || (i % 13), CASE WHEN i % 3 = 0 THEN NULL ELSE 'n' || (i % 17) END FROM n"),
                {Contacts});
}

// The list's rows as the plain statement gives them: "contactID|city|lastName" per row.
QStringList Expected(const QString &order, qint64 limit = -1)
{
    QString source = QStringLiteral("SELECT tab_contact.* FROM tab_contact JOIN tab_contactSource USING (contactSourceID)");
    if (limit >= 0)
        source += QStringLiteral(" ORDER BY contactID DESC LIMIT ") + QString::number(limit);
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT lastName, contactID, ifnull(note, '') FROM (") + source
                           + QStringLiteral(") ORDER BY ") + order);
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
    return rows;
}

QString Row(const SpreadRowSource &source, int row)
{
    QStringList cells;
    for (int c = 1; c <= source.spreadColumnCount(); ++c)
        cells << source.spreadCell(row, c);
    return cells.join(QLatin1Char('|'));
}

} // namespace

class TestContactListRowSource : public QObject
{
    Q_OBJECT

    std::optional<TestProgramDir> m_dir;
    std::optional<ContactListModel> m_model;
    std::optional<QTableView> m_grid;

    // Columns id, city, last name, note; on screen: last name, id, note (city hidden).
    void makeList(qint64 limit)
    {
        m_model.emplace();
        m_model->SetColumns({{QStringLiteral("Codice"), QStringLiteral("contactID")},
                             {QStringLiteral("Città"), QStringLiteral("city")},
                             {QStringLiteral("Cognome"), QStringLiteral("lastName")},
                             {QStringLiteral("Note"), QStringLiteral("note")}});
        cViewFilter filter;
        m_model->Load(ContactQuery::ContactListRows(filter), limit);
        m_grid.emplace();
        m_grid->setModel(&*m_model);
        QHeaderView *header = m_grid->horizontalHeader();
        header->moveSection(2, 0);
        header->setSectionHidden(1, true);
        header->resizeSection(0, 77);
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        Fill();
    }

    void cleanup()
    {
        m_grid.reset();
        m_model.reset();
        m_dir.reset();
    }

    void columnsInScreenOrder()
    {
        makeList(-1);
        const ContactListRowSource source(*m_grid);
        QCOMPARE(source.spreadColumnCount(), 3);
        QCOMPARE(QStringList({source.spreadCaption(1), source.spreadCaption(2), source.spreadCaption(3)}),
                 QStringList({"Cognome", "Codice", "Note"}));
        QCOMPARE(QStringList({source.ColumnField(1), source.ColumnField(2), source.ColumnField(3)}),
                 QStringList({"lastName", "contactID", "note"}));
        QCOMPARE(source.ColumnWidth(2), 77);
        QCOMPARE(source.spreadCell(1, 4), QString());
        QCOMPARE(source.spreadCell(0, 1), QString());
    }

    void rowsInTheListsOrder_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QString>("expectedOrder");
        QTest::addRow("newest first") << qint64(-1) << -1 << Qt::DescendingOrder << "contactID DESC";
        QTest::addRow("newest first, limit") << qint64(333) << -1 << Qt::DescendingOrder << "contactID DESC";
        QTest::addRow("by key: city asc") << qint64(-1) << 1 << Qt::AscendingOrder
                                          << "city IS NOT NULL, city COLLATE NOCASE, contactID";
        QTest::addRow("by key: city desc") << qint64(-1) << 1 << Qt::DescendingOrder
                                           << "city IS NULL, city COLLATE NOCASE DESC, contactID DESC";
        QTest::addRow("by ids: note, no index") << qint64(-1) << 3 << Qt::AscendingOrder
                                                << "note IS NOT NULL, note COLLATE NOCASE, contactID";
        QTest::addRow("by ids: city, limit") << qint64(401) << 1 << Qt::DescendingOrder
                                             << "city IS NULL, city COLLATE NOCASE DESC, contactID DESC";
    }

    void rowsInTheListsOrder()
    {
        QFETCH(qint64, limit);
        QFETCH(int, sortColumn);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QString, expectedOrder);
        makeList(limit);
        if (sortColumn >= 0)
            m_model->SortBy(sortColumn, order);
        const QStringList expected = Expected(expectedOrder, limit);
        const ContactListRowSource source(*m_grid);
        QCOMPARE(source.spreadRowCount(), int(expected.size()));

        // The grid scrolls and sorts afresh after the source was made: the source keeps its rows.
        m_model->index(expected.size() - 1, 0).data();
        m_model->SortBy(0, Qt::AscendingOrder);

        QStringList read;
        for (int r = 1; r <= source.spreadRowCount(); ++r)
            read << Row(source, r);
        QCOMPARE(read, expected);
        // Jumps: the last row, the first, one in the middle, then the last again.
        for (const int r : {source.spreadRowCount(), 1, source.spreadRowCount() / 2, source.spreadRowCount()})
            QCOMPARE(Row(source, r), expected.at(r - 1));
        QCOMPARE(source.spreadError(), QString());
    }

    void aFailedReadIsReported()
    {
        makeList(-1);
        const ContactListRowSource source(*m_grid);
        QCOMPARE(Row(source, 1), Expected(QStringLiteral("contactID DESC")).first());
        Archive::Close();
        QCOMPARE(Row(source, source.spreadRowCount()), QStringLiteral("||"));
        QVERIFY(!source.spreadError().isEmpty());
    }
};

QV_TEST(TestContactListRowSource)
#include "tst_ContactListRowSource.moc"
