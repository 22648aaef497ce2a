// The contact list written as an .xlsx sheet straight from the archive: the same sheet as its
// cells written one by one, awkward stored values and every reading order included; a list that
// cannot be read leaves no file.
#include "QvTest.h"
#include "ContactListOnScreen.h"
#include "ProgramDirFixture.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/ContactListModel.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "transfer/ContactListRowSource.h"
#include "transfer/SpreadExcelExport.h"

#include <QDir>
#include <QHeaderView>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <optional>

namespace {

constexpr int Contacts = 2500;   // more than a page of the list's reading

void Fill()
{
    ArchiveConnection cn;
    ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
    ArchiveExec(cn, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO tab_contact (contactID, contactSourceID, city, lastName, note) SELECT i, 1, "
        "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'roma' ELSE 'Bari' END, 'L' || (i % 13), "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE 'n' || (i % 17) END FROM n"),
                {Contacts});
    // Line breaks, XML's own characters, blanks at the ends, bytes that are not
    // UTF-8, a NUL, a real, a blob; among the newest, so that the row limit keeps them.
    const QList<std::pair<int, QString>> notes = {
        {2481, "'a;b \"q\"' || char(13, 10) || 'x' || char(13) || 'y'"}, {2482, "'<&> ]]> ''x'''"}, {2484, "'  lati  '"},
        {2485, "CAST(X'80FF41' AS TEXT)"}, {2487, "'a' || char(0) || 'b'"}, {2488, "1.5"}, {2490, "X'C3A96869'"},
        {2491, "'é😀' || char(9) || char(1)"}, {2499, "char(13, 10)"}};
    for (const auto &[id, value] : notes)
        ArchiveExec(cn, QStringLiteral("UPDATE tab_contact SET note = %1 WHERE contactID = ?").arg(value), {id});
}

// The sheet's XML inside the file (the workbook's other parts carry the time it was written).
QByteArray SheetXml(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import zipfile,sys\n"
                                                       "z=zipfile.ZipFile(sys.argv[1])\n"
                                                       "print(z.read('xl/workbook.xml').decode().count('Foglio 1'))\n"
                                                       "sys.stdout.buffer.write(z.read('xl/worksheets/sheet1.xml'))"),
                  path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return "python3: " + python.readAllStandardError();
    return python.readAllStandardOutput();
}

} // namespace

class TestContactListSheet : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    std::optional<ContactListModel> m_model;
    std::optional<QTableView> m_grid;

    // On screen: last name, id, note, a column the archive does not know (city hidden).
    void makeList(qint64 limit)
    {
        ShowContactList(m_model, m_grid,
                        {{QStringLiteral("Codice"), QStringLiteral("contactID")},
                         {QStringLiteral("Città"), QStringLiteral("city")},
                         {QStringLiteral("Cognome"), QStringLiteral("lastName")},
                         {QStringLiteral("Note <&>"), QStringLiteral("note")},
                         {QStringLiteral("Sconosciuta"), QString()}},
                        limit);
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

    void sheetIsTheCellsSheet_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addRow("newest first") << qint64(-1) << -1 << Qt::DescendingOrder;
        QTest::addRow("by key, limit") << qint64(1333) << 1 << Qt::AscendingOrder;
        QTest::addRow("by ids") << qint64(-1) << 3 << Qt::DescendingOrder;
    }

    void sheetIsTheCellsSheet()
    {
        QFETCH(qint64, limit);
        QFETCH(int, sortColumn);
        QFETCH(Qt::SortOrder, order);
        makeList(limit);
        if (sortColumn >= 0)
            m_model->SortBy(sortColumn, order);
        const ContactListRowSource source(*m_grid);
        QTemporaryDir dir;
        const QString cells = dir.filePath(QStringLiteral("cells.xlsx"));
        const QString raw = dir.filePath(QStringLiteral("raw.xlsx"));
        const QString sheet = QStringLiteral("Foglio 1 di Quorvanta");
        QVERIFY(SpreadExportExcelList(static_cast<const SpreadRowSource &>(source), cells, sheet));
        QVERIFY(SpreadExportExcelList(source, raw, sheet));
        const QByteArray expected = SheetXml(cells);
        QVERIFY2(expected.startsWith("1\n<?xml"), expected.left(200).constData());
        const QByteArray lastRow = "<row r=\"" + QByteArray::number(source.spreadRowCount() + 1) + "\">";
        QVERIFY(expected.contains(lastRow));
        // A CR and a NUL in the format's escaped form.
        QVERIFY(expected.contains("a;b \"q\"_x000D_\nx_x000D_y</t>"));
        QVERIFY(expected.contains(">a_x0000_b</t>"));
        QCOMPARE(SheetXml(raw), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"cells.xlsx", "raw.xlsx"}));
    }

    void aListThatCannotBeReadLeavesNoFile()
    {
        makeList(-1);
        const ContactListRowSource source(*m_grid);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.xlsx"));
        Archive::Close();
        QVERIFY(!SpreadExportExcelList(source, path, QStringLiteral("S")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QV_TEST(TestContactListSheet)
#include "tst_ContactListSheet.moc"
