// The label-sheet type record on a real archive: the shipped types, texts with apostrophes and
// line breaks through Save and Update, numbers read back whole, deletion, and failures shown as
// such.
#include "ArchiveRowsForTests.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/modQuorvanta.h"
#include "platform/ArchiveQuery.h"
#include "printing/cLabel.h"
#include "ShippedLabelTypes.h"

namespace {

// Exec opens its own connection for each call, so rows can be seeded or cleared directly without
// going through cLabel.
void Exec(const QString &sql)
{
    ArchiveConnection cn;
    ArchiveExec(cn, sql);
}

// The columns come in the same order as Numbers lists the fields, after code and description, so a
// row read back compares position by position; for an id with no row the list is empty.
QVariantList Row(qint64 id)
{
    return ArchiveRow(QStringLiteral("SELECT code, description, nRows, nCols, cellWidth, cellHeight, cellMargin, margSx, "
                                     "margDx, margTop, margBottom FROM tab_label WHERE labelID = ?"),
                      {id});
}

qint64 Count()
{
    return ArchiveCount(QStringLiteral("tab_label"));
}

QList<qint32> Numbers(const cLabel &l)
{
    return {l.nRows, l.nCols, l.CellWidth, l.CellHeight, l.cellMargin, l.MargSx, l.MargDx, l.MargTop, l.MargBottom};
}

// The nine fields are filled in Numbers' order; n must hold at least nine values, since at() is
// used.
void SetNumbers(cLabel &l, const QList<qint32> &n)
{
    qint32 *targets[9] = {&l.nRows, &l.nCols, &l.CellWidth, &l.CellHeight, &l.cellMargin,
                          &l.MargSx, &l.MargDx, &l.MargTop, &l.MargBottom};
    for (int i = 0; i < 9; ++i)
        *targets[i] = n.at(i);
}

} // namespace

// Each test starts from a new program folder whose archive holds the shipped label types, so
// tab_label begins with three rows.
class TestcLabel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramDirFixture> m_dir;
    std::unique_ptr<MsgBoxScript> m_boxes;

private slots:
    void init()
    {
        // Globals are reset on both sides of each test so that objects created in one test cannot
        // be seen in the next.
        modQuorvanta::ResetGlobals();
        m_dir = std::make_unique<ProgramDirFixture>();
        m_dir->openArchive();
        InsertShippedLabelTypes();
        m_boxes = std::make_unique<MsgBoxScript>();
    }
    void cleanup()
    {
        // The unexpected boxes are taken before the fixtures go, and checked only after both are
        // released, so a failing check still leaves nothing behind.
        const QStringList unexpected = m_boxes->unexpected();
        m_boxes.reset();
        m_dir.reset();
        modQuorvanta::ResetGlobals();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    void globalObjectLivesWithTheMainWindow()
    {
        // gobjLabel exists only between CreateGlobalObjects and ReleaseGlobalObjects; when created
        // it is not editing, its id is 0 and all nine numbers are 0.
        QVERIFY(!gobjLabel);
        modQuorvanta::CreateGlobalObjects();
        QVERIFY(gobjLabel);
        QVERIFY(!gobjLabel->EditingMode);
        QCOMPARE(gobjLabel->EditingID, 0);
        QCOMPARE(Numbers(*gobjLabel), QList<qint32>(9, 0));
        modQuorvanta::ReleaseGlobalObjects();
        QVERIFY(!gobjLabel);
    }

    void shippedTypesListedAndLoaded()
    {
        const QList<cLabel::ListItem> items = cLabel::List();
        QStringList codes;
        for (const cLabel::ListItem &item : items)
            codes << item.code;
        QCOMPARE(codes, (QStringList{"A4 2x4 105x74", "A4 2x8 105x37", "A4 3x8 70x37"}));

        cLabel label;
        // Load reads the row named by EditingID; entry 2 of the sorted list is the 3x8 type.
        label.EditingID = items.at(2).labelID;
        QVERIFY(label.Load());
        QCOMPARE(label.Code, QStringLiteral("A4 3x8 70x37"));
        QCOMPARE(label.Description, QStringLiteral("24 etichette da 70 x 37 mm su foglio A4"));
        // The 3x8 type gives 8 rows, 3 columns, 70 by 37 cells, a cell margin of 4 and a bottom
        // margin of 1.
        QCOMPARE(Numbers(label), (QList<qint32>{8, 3, 70, 37, 4, 0, 0, 0, 1}));

        // The same row read without the global record, as the label-sheet window lays it out.
        const std::optional<cLabel> found = cLabel::Find(items.at(2).labelID);
        QVERIFY(found);
        QCOMPARE(found->EditingID, items.at(2).labelID);
        QCOMPARE(found->Code, label.Code);
        QCOMPARE(Numbers(*found), Numbers(label));
        // Find returns an empty optional for an id that has no row.
        QVERIFY(!cLabel::Find(999));
    }

    void listSortsWithoutRegardToCase()
    {
        Exec(QStringLiteral("DELETE FROM tab_label"));
        // The NULL code is listed first as an empty text, and "A" and "a" both come before "b".
        Exec(QStringLiteral("INSERT INTO tab_label (labelID, code) VALUES (7, 'b'), (8, 'A'), (9, 'a'), (10, NULL)"));
        QStringList codes;
        for (const cLabel::ListItem &item : cLabel::List())
            codes << QString::number(item.labelID) + u' ' + item.code;
        QCOMPARE(codes, (QStringList{"10 ", "8 A", "9 a", "7 b"}));
    }

    void textsSurviveSaveAndUpdate_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        // The rows cover quotes, CRLF line breaks, text shaped like a statement, an empty
        // description and characters outside ASCII.
        QTest::newRow("apostrophe") << " L'A4 " << "l'etichetta";
        QTest::newRow("line breaks") << "multi" << "prima riga\r\nseconda\r\n\r\nquarta";
        QTest::newRow("statement text") << "x'; DELETE FROM tab_label; --" << "' OR 1=1 --";
        QTest::newRow("empty description") << "vuota" << "";
        QTest::newRow("accents") << QString::fromUtf8("però €") << QString::fromUtf8("così è");
    }
    void textsSurviveSaveAndUpdate()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        const qint64 before = Count();
        cLabel label;
        label.Code = code;
        label.Description = description;
        // The numbers include a negative value and 2147483647, the top of the 32-bit range, which
        // must be stored exactly.
        SetNumbers(label, {2, 3, 70, 37, 4, -5, 0, 10, 2147483647});
        // Save returns 0, gives EditingID the new row's id and leaves editing mode off.
        QCOMPARE(label.Save(), 0);
        QVERIFY(label.EditingID > 0);
        QVERIFY(!label.EditingMode);
        QCOMPARE(Count(), before + 1);
        QCOMPARE(Row(label.EditingID),
                 (QVariantList{code, description, 2, 3, 70, 37, 4, -5, 0, 10, 2147483647}));

        // The same texts written over another row.
        cLabel other;
        // Update writes over shipped row 1 without adding a row: the count stays at before + 1.
        other.EditingID = 1;
        other.Code = code;
        other.Description = description;
        // int(-2147483648LL) is the lowest 32-bit value and checks the other end of the range.
        SetNumbers(other, {1, 1, 1, 1, 1, 1, 1, 1, int(-2147483648LL)});
        QCOMPARE(other.Update(), 0);
        QCOMPARE(Count(), before + 1);
        QCOMPARE(Row(1), (QVariantList{code, description, 1, 1, 1, 1, 1, 1, 1, 1, int(-2147483648LL)}));

        cLabel loaded;
        loaded.EditingID = 1;
        QVERIFY(loaded.Load());
        QCOMPARE(loaded.Code, code);
        QCOMPARE(loaded.Description, description);
        QCOMPARE(loaded.MargBottom, int(-2147483648LL));
    }

    // For an id with no row, Load still returns true and leaves every field as it was; Update and
    // Delete return 0, and the three rows stay.
    void missingRowsChangeNothing()
    {
        cLabel label;
        label.EditingID = 999;
        label.Code = QStringLiteral("kept");
        label.nRows = 4;
        QVERIFY(label.Load());
        QCOMPARE(label.Code, QStringLiteral("kept"));
        QCOMPARE(label.nRows, 4);
        QCOMPARE(label.Update(), 0);
        QCOMPARE(label.Delete(999), 0);
        QCOMPARE(Count(), qint64(3));
        QVERIFY(Row(999).isEmpty());
    }

    void loadReadsNullsAndFractionsWhole()
    {
        // The fractions round half to even: 2.5 gives 2, 3.5 gives 4, 2.6 gives 3 and -2.5 gives
        // -2. The text '7' reads as 7, a NULL number as 0, and a NULL text replaces "before" with
        // an empty string.
        Exec(QStringLiteral("INSERT INTO tab_label (labelID, code, description, nRows, nCols, cellWidth, cellHeight, "
                            "cellMargin, margSx, margDx, margTop, margBottom) "
                            "VALUES (50, NULL, NULL, 2.5, 3.5, 2.6, -2.5, NULL, '7', 0, 0, 0)"));
        cLabel label;
        label.Code = QStringLiteral("before");
        label.Description = QStringLiteral("before");
        label.cellMargin = 9;
        label.EditingID = 50;
        QVERIFY(label.Load());
        QCOMPARE(label.Code, QString());
        QCOMPARE(label.Description, QString());
        QCOMPARE(Numbers(label), (QList<qint32>{2, 4, 3, -2, 0, 7, 0, 0, 0}));
    }

    void deleteRemovesOneRow()
    {
        const QList<cLabel::ListItem> items = cLabel::List();
        cLabel label;
        // Delete removes the row whose id it is given, not the row named by EditingID.
        QCOMPARE(label.Delete(items.at(1).labelID), 0);
        QCOMPARE(Count(), qint64(2));
        QVERIFY(Row(items.at(1).labelID).isEmpty());
        QVERIFY(!Row(items.at(0).labelID).isEmpty());
    }

    void failuresShowTheirBoxes()
    {
        // A stored number past the 32-bit range cannot be read: nothing of the row is taken.
        Exec(QStringLiteral("INSERT INTO tab_label (labelID, code, nRows) VALUES (60, 'big', 3000000000)"));
        cLabel label;
        label.EditingID = 60;
        label.Code = QStringLiteral("before");
        // One OK answer is queued for the critical box that the failing Load shows.
        m_boxes->answer(vbOK);
        QVERIFY(!label.Load());
        QCOMPARE(label.Code, QStringLiteral("before"));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Error in Load: Overflow")});
        QCOMPARE(m_boxes->boxes().at(0).icon, int(vbCritical));
        // Find shows no box; QvErrorText captures the error Find raises as its text.
        QCOMPARE(QvErrorText([] { cLabel::Find(60); }), QStringLiteral("Overflow"));

        // Without an archive every operation fails and says so; the id stays.
        m_boxes->clear();
        // Dropping the fixture closes the archive. Four OK answers are queued, one for each call
        // that fails.
        m_dir.reset();
        for (int i = 0; i < 4; ++i)
            m_boxes->answer(vbOK);
        QVERIFY(!label.Load());
        // A failing Save returns 0 and leaves EditingID at 60.
        QCOMPARE(label.Save(), 0);
        QCOMPARE(label.EditingID, 60);
        QCOMPARE(label.Update(), 0);
        QCOMPARE(label.Delete(1), 0);
        const QStringList texts = m_boxes->texts();
        QCOMPARE(texts.size(), 4);
        // Delete's box uses a lowercase "delete" in its prefix.
        const QStringList prefixes{"Error in Load: ", "Error in Save: ", "Error in Update: ", "Error in delete: "};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(texts.at(i).startsWith(prefixes.at(i)), qPrintable(texts.at(i)));
    }
};

QV_TEST(TestcLabel)
#include "tst_cLabel.moc"
