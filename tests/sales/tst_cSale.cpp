// The sale record on a real archive: load with Null columns and missing versions, save and
// update round trips with bound texts, failures reported as failures, deletion by id list.
#include "ArchiveRowsForTests.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/modQuorvanta.h"
#include "platform/ArchiveQuery.h"
#include "sales/cSale.h"

#include <QDateTime>

namespace {

// Exercises cSale on an archive opened by ProgramDirFixture. init resets the globals, opens the
// archive, and seeds one product version and three sales: a full row, an all-NULL row, and one
// naming the missing version 99. Exec, Row and Count write and read tab_sale apart from cSale, so
// results are checked in the stored data rather than in cSale's members. Failures show message
// boxes through MsgBoxScript, whose answers must be queued before the failing call. cleanup fails
// the test on any box that was not scripted.
void Exec(const QString &sql)
{
    ArchiveConnection cn;
    ArchiveExec(cn, sql);
}

// Column order is version, contact, seller, type, date, price, description. The tests use indexes
// 4 to 6 for date, price and description.
QVariantList Row(qint64 saleId)
{
    return ArchiveRow(QStringLiteral("SELECT productVersionID, contactID, sellerID, saleTypeID, saleDate, price, description "
                                     "FROM tab_sale WHERE saleID = ?"),
                      {saleId});
}

qint64 Count()
{
    return ArchiveCount(QStringLiteral("tab_sale"));
}

} // namespace

class TestcSale : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramDirFixture> m_dir;
    // Held by pointer so cleanup can destroy it before the archive goes.
    std::unique_ptr<MsgBoxScript> m_boxes;
    cSale m_sale;

private slots:
    void init()
    {
        modQuorvanta::ResetGlobals();
        m_dir = std::make_unique<ProgramDirFixture>();
        m_dir->openArchive();
        m_boxes = std::make_unique<MsgBoxScript>();
        // A new cSale per test, so members loaded in one test never reach the next.
        m_sale = cSale();
        Exec(QStringLiteral("INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber) "
                            "VALUES (1, 7, '2', '1')"));
        Exec(QStringLiteral("INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, saleDate, "
                            "price, description) VALUES (1, 1, 3, 2, 1, '2025-03-07 09:05:00', 125000, 'Prima'), "
                            "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (3, 99, 4, 0, 1, '2025-01-01 00:00:00', 0, '')"));
    }
    void cleanup()
    {
        const QStringList unexpected = m_boxes->unexpected();
        m_boxes.reset();
        // The archive is closed before the globals are reset again, mirroring init in reverse.
        m_dir.reset();
        modQuorvanta::ResetGlobals();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    void loadsRowAndProduct()
    {
        m_sale.EditingID = 1;
        QVERIFY(m_sale.Load());
        // The stored text '2025-03-07 09:05:00' loads as a QDateTime.
        QCOMPARE(m_sale.SaleDate.toDateTime(), QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
        QCOMPARE(m_sale.ContactID, qint64(3));
        QCOMPARE(m_sale.SaleTypeID, qint64(1));
        QCOMPARE(m_sale.ProductVersionID, qint64(1));
        // ProductID is looked up through the version row: version 1 has product 7.
        QCOMPARE(m_sale.ProductID(), qint64(7));
        QCOMPARE(m_sale.SellerID, qint64(2));
        QCOMPARE(m_sale.Description, QStringLiteral("Prima"));
        QCOMPARE(m_sale.Price, qint64(125000));
    }

    void loadsNullRowAsEmpty()
    {
        m_sale.EditingID = 1;
        // Row 1 is loaded first, so the checks show that the NULLs of row 2 replace earlier values
        // rather than keep them.
        QVERIFY(m_sale.Load());
        m_sale.EditingID = 2;
        QVERIFY(m_sale.Load());
        // A NULL date loads as a QVariant holding an empty string, not as an invalid QVariant.
        QCOMPARE(m_sale.SaleDate, QVariant(QString()));
        QCOMPARE(m_sale.ContactID + m_sale.SaleTypeID + m_sale.ProductVersionID + m_sale.ProductID() + m_sale.SellerID,
                 qint64(0));
        QVERIFY(m_sale.Description.isEmpty());
        QCOMPARE(m_sale.Price, qint64(0));
        // A version that no longer exists: no product.
        m_sale.EditingID = 3;
        QVERIFY(m_sale.Load());
        QCOMPARE(m_sale.ProductVersionID, qint64(99));
        QCOMPARE(m_sale.ProductID(), qint64(0));
    }

    void loadOfMissingKeyKeepsMembers()
    {
        m_sale.EditingID = 1;
        QVERIFY(m_sale.Load());
        m_sale.EditingID = 555;
        // An id with no row still returns true and leaves every member from row 1 in place.
        QVERIFY(m_sale.Load());
        QCOMPARE(m_sale.Description, QStringLiteral("Prima"));
        QCOMPARE(m_sale.ProductID(), qint64(7));
    }

    void saveThenUpdateRewritesNewRow()
    {
        m_sale.ProductVersionID = 1;
        m_sale.ContactID = 5;
        m_sale.SellerID = 0;
        m_sale.SaleTypeID = 2;
        // The unpadded text is stored zero-padded, as "2004-03-07 09:05:00".
        m_sale.SaleDate = QStringLiteral("2004-3-7 9:5:0");
        m_sale.Price = 123450000;   // 12345,00: exact
        m_sale.Description = QStringLiteral("l'offerta \"estate\"");
        // Save returns 0 on success, takes the new row's id (above the seeded ids 1 to 3) and
        // clears EditingMode.
        QCOMPARE(m_sale.Save(), 0);
        QVERIFY(m_sale.EditingID > 3);
        QVERIFY(!m_sale.EditingMode);
        QCOMPARE(Row(m_sale.EditingID),
                 (QVariantList{1, 5, 0, 2, QStringLiteral("2004-03-07 09:05:00"), qint64(123450000),
                               QStringLiteral("l'offerta \"estate\"")}));
        // Without a new Load, Update rewrites the row just inserted.
        m_sale.Description = QStringLiteral("dell'anno");
        // Update accepts a QDateTime as well as a text.
        m_sale.SaleDate = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
        m_sale.Price = -5000;
        QCOMPARE(m_sale.Update(), 0);
        const QVariantList row = Row(m_sale.EditingID);
        QCOMPARE(row.at(4).toString(), QStringLiteral("2024-12-31 23:59:59"));
        QCOMPARE(row.at(5).toLongLong(), qint64(-5000));
        QCOMPARE(row.at(6).toString(), QStringLiteral("dell'anno"));
        // Three seeded rows plus the one saved: Update inserted nothing.
        QCOMPARE(Count(), qint64(4));
    }

    void nullDateWrittenAsNull()
    {
        m_sale.EditingID = 1;
        QVERIFY(m_sale.Load());
        // An invalid QVariant is written as SQL NULL, unlike the empty string a NULL loads as.
        m_sale.SaleDate = QVariant();
        QCOMPARE(m_sale.Update(), 0);
        QVERIFY(Row(1).at(4).isNull());
    }

    void failuresAnswerFailure()
    {
        // A date text that is no date writes nothing.
        m_sale.EditingID = 1;
        QVERIFY(m_sale.Load());
        m_sale.SaleDate = QStringLiteral("domani");
        m_boxes->answer(vbOK);
        // Each failing call shows one box and returns -1.
        QCOMPARE(m_sale.Update(), -1);
        m_boxes->answer(vbOK);
        const qint64 before = m_sale.EditingID;
        QCOMPARE(m_sale.Save(), -1);
        // A failed Save leaves EditingID unchanged.
        QCOMPARE(m_sale.EditingID, before);
        QCOMPARE(Row(1).at(4).toString(), QStringLiteral("2025-03-07 09:05:00"));
        QCOMPARE(Count(), qint64(3));
        QCOMPARE(m_boxes->texts(), (QStringList{QStringLiteral("Error in Update: Tipo non corrispondente"),
                                                QStringLiteral("Error in Save: Tipo non corrispondente")}));
        // Without an archive every operation fails and says so.
        m_boxes->clear();
        m_sale.SaleDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
        // With the archive closed, all four calls fail, one box each, so four answers are queued.
        m_dir.reset();
        for (int i = 0; i < 4; ++i)
            m_boxes->answer(vbOK);
        QVERIFY(!m_sale.Load());
        QCOMPARE(m_sale.Save(), -1);
        QCOMPARE(m_sale.Update(), -1);
        QCOMPARE(m_sale.Delete(QStringLiteral("1")), -1);
        const QStringList texts = m_boxes->texts();
        QCOMPARE(texts.size(), 4);
        QVERIFY(texts.at(0).startsWith(QStringLiteral("Error in Load: ")));
        // The delete message uses lowercase "delete", unlike the other three.
        QVERIFY(texts.at(3).startsWith(QStringLiteral("Error in delete: ")));
    }

    void deleteByIdList()
    {
        // A comma list with spaces deletes ids 3 and 1 and leaves row 2.
        QCOMPARE(m_sale.Delete(QStringLiteral(" 3, 1")), 0);
        QCOMPARE(Count(), qint64(1));
        QVERIFY(!Row(2).isEmpty());
        m_boxes->answer(vbOK);
        // An empty list fails with one box and deletes nothing.
        QCOMPARE(m_sale.Delete(QString()), -1);
        QCOMPARE(m_boxes->texts().size(), 1);
        QVERIFY(m_boxes->texts().at(0).startsWith(QStringLiteral("Error in delete: ")));
        QCOMPARE(Count(), qint64(1));
    }
};

QV_TEST(TestcSale)
#include "tst_cSale.moc"
