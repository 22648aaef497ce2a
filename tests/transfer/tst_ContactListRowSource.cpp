// The contact list as a row source: the rows in the list's order (newest first, a header sort by
// key or by id list, the row limit), the columns in screen order, read in sequence or by jumps,
// and unmoved by what the grid does after the source was made. Its raw rows and the delimited
// file written from them: byte for byte what its cells give, stored values of every kind included.
#include "QvTest.h"
#include "ContactListOnScreen.h"
#include "ProgramDirFixture.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/QvError.h"
#include "transfer/ContactListRawRows.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SpreadTextExport.h"
#include "transfer/SpreadXmlExport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTableView>
#include <QtTest/QTest>

#include <optional>

namespace {

constexpr int Contacts = 2500;   // several pages of the list and of the source; every 40th contact has no source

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

// Values the driver turns into text its own way: reals, blobs, bytes that are not well-formed
// UTF-8 (SQLite's UTF-16 decides), noncharacters, NULs, a byte-order mark that starts the text,
// and the fields a delimited file quotes.
void FillAwkward()
{
    ArchiveConnection cn;
    const QList<std::pair<int, QString>> notes = {
        {7, "'a;b \"q\"' || char(13, 10) || 'x'"}, {8, "CAST(X'41C3' AS TEXT)"}, {10, "CAST(X'80FF41' AS TEXT)"},
        {11, "char(65534, 122, 65535)"}, {13, "CAST(X'EDA080' AS TEXT)"}, {14, "'a' || char(0) || 'b'"},
        {16, "X'C3A96869'"}, {17, "'é😀\t,'"}, {19, "CAST(X'F4908080' AS TEXT)"}, {20, "CAST(X'C0AF' AS TEXT)"},
        {22, "CAST(X'E282AC2CF09F9880' AS TEXT)"}, {23, "1.5"}, {25, "''"}, {26, "char(65279, 65279) || 'Zeta'"}};
    for (const auto &[id, value] : notes)
        ArchiveExec(cn, QStringLiteral("UPDATE tab_contact SET note = %1 WHERE contactID = ?").arg(value), {id});
    const QList<std::pair<int, QString>> privacy = {{21, "1.5"}, {22, "1e20"}, {23, "0.1"}, {24, "-2.5e-7"},
                                                    {25, "3.0"}, {26, "9223372036854775807"}, {27, "123456789.0"},
                                                    {28, "1e300 * 1e300"}};
    for (const auto &[id, value] : privacy)
        ArchiveExec(cn, QStringLiteral("UPDATE tab_contact SET privacy = %1 WHERE contactID = ?").arg(value), {id});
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

    std::optional<ProgramDirFixture> m_dir;
    std::optional<ContactListModel> m_model;
    std::optional<QTableView> m_grid;

    // Columns id, city, last name, note; on screen: last name, id, note (city hidden). More
    // columns come after them.
    void makeList(qint64 limit, const QList<ContactListModel::Column> &more = {})
    {
        ShowContactList(m_model, m_grid,
                        QList<ContactListModel::Column>{{QStringLiteral("Codice"), QStringLiteral("contactID")},
                                                        {QStringLiteral("Città"), QStringLiteral("city")},
                                                        {QStringLiteral("Cognome"), QStringLiteral("lastName")},
                                                        {QStringLiteral("Note"), QStringLiteral("note")}}
                            + more,
                        limit)
            ->resizeSection(0, 77);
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
        QTest::addRow("newest first, limit") << qint64(1333) << -1 << Qt::DescendingOrder << "contactID DESC";
        QTest::addRow("by key: city asc") << qint64(-1) << 1 << Qt::AscendingOrder
                                          << "city IS NOT NULL, city COLLATE NOCASE, contactID";
        QTest::addRow("by key: city desc") << qint64(-1) << 1 << Qt::DescendingOrder
                                           << "city IS NULL, city COLLATE NOCASE DESC, contactID DESC";
        QTest::addRow("by ids: note, no index") << qint64(-1) << 3 << Qt::AscendingOrder
                                                << "note IS NOT NULL, note COLLATE NOCASE, contactID";
        QTest::addRow("by ids: city, limit") << qint64(1401) << 1 << Qt::DescendingOrder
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

    void rawRowsAreTheCellsBytes_data() { rowsInTheListsOrder_data(); }

    void rawRowsAreTheCellsBytes()
    {
        QFETCH(qint64, limit);
        QFETCH(int, sortColumn);
        QFETCH(Qt::SortOrder, order);
        FillAwkward();
        // A privacy of reals, a column the archive does not know, the city again on screen.
        makeList(limit, {{QStringLiteral("Privacy"), QStringLiteral("privacy")}, {QStringLiteral("Sconosciuta"), QString()},
                         {QStringLiteral("Città ; \"2\""), QStringLiteral("city")}});
        if (sortColumn >= 0)
            m_model->SortBy(sortColumn, order);
        const ContactListRowSource source(*m_grid);
        QCOMPARE(source.spreadColumnCount(), 6);

        ContactListRawRows rows(source);
        QCOMPARE(rows.columnCount(), 6);
        using Type = ContactListRawRows::Type;
        const auto bit = [](Type type) { return 1 << int(type); };
        int noteTypes = 0, privacyTypes = 0;   // the kinds of value seen
        int row = 0;
        while (rows.next()) {
            ++row;
            for (int c = 1; c <= 6; ++c)
                QCOMPARE(rows.cell(c).toByteArray(), source.spreadCell(row, c).toUtf8());
            QCOMPARE(rows.type(2), Type::Integer);
            QCOMPARE(rows.type(5), Type::Null);
            noteTypes |= bit(rows.type(3));
            privacyTypes |= bit(rows.type(4));
        }
        QCOMPARE(row, source.spreadRowCount());
        QVERIFY(!rows.next());
        if (limit < 0) {
            QCOMPARE(noteTypes, bit(Type::Null) | bit(Type::Text) | bit(Type::Blob));
            QCOMPARE(privacyTypes, bit(Type::Integer) | bit(Type::Real));
        }

        // The files: the same bytes as the cells written one by one, for each separator and as XML.
        QTemporaryDir dir;
        const QString cells = dir.filePath(QStringLiteral("cells"));
        const QString raw = dir.filePath(QStringLiteral("raw"));
        const auto sameFiles = [&] {
            QFile a(cells), b(raw);
            return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() > 2500 * 10 && a.readAll() == b.readAll();
        };
        const SpreadRowSource &asCells = source;
        for (const QChar separator : {QChar(u';'), QChar(u'\t'), QChar(u','), QChar(u'é')}) {
            QVERIFY(SpreadExportText(asCells, cells, separator, QStringLiteral("\r\n")));
            QVERIFY(SpreadExportText(source, raw, separator, QStringLiteral("\r\n")));
            QVERIFY2(sameFiles(), qPrintable(QString(separator)));
        }
        const QStringList names = {"lastName", "contactID", "note", "privacy", "", "city"};
        QVERIFY(SpreadExportXml(asCells, cells, QStringLiteral("Quorvanta"), QStringLiteral("contatto"), names));
        QVERIFY(SpreadExportXml(source, raw, QStringLiteral("Quorvanta"), QStringLiteral("contatto"), names));
        QVERIFY(sameFiles());
    }

    void aContactDeletedAfterTheSortIsLeftOut()
    {
        makeList(-1);
        m_model->SortBy(3, Qt::AscendingOrder);   // by id list
        const ContactListRowSource source(*m_grid);
        ArchiveExec(ArchiveConnection(), QStringLiteral("DELETE FROM tab_contact WHERE contactID IN (1, 2500)"));
        ContactListRawRows rows(source);
        int count = 0;
        while (rows.next()) {
            ++count;
            QVERIFY(rows.cell(2).toByteArray() != "1" && rows.cell(2).toByteArray() != "2500");
        }
        QCOMPARE(count, source.spreadRowCount() - 2);
    }

    void aFailedRawReadThrowsAndLeavesNoFile()
    {
        makeList(-1);
        const ContactListRowSource source(*m_grid);
        {
            ContactListRawRows rows(source);
            QVERIFY(rows.next());
            Archive::Close();
            QVERIFY_THROWS_EXCEPTION(QvError, rows.next());
        }
        QTemporaryDir dir;
        QVERIFY(!SpreadExportText(source, dir.filePath(QStringLiteral("x.csv")), QLatin1Char(';'), QStringLiteral("\r\n")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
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
