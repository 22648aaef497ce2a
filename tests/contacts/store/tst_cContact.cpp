/*
 * Tests that cContact's Create, Load, Save and FindDoubles keep a contact's columns and product
 * links intact in a fresh archive. Each test starts from a new program directory with products 3,
 * 5 and 7 already stored. A BoxScript captures every message box, and any box a test did not
 * expect fails that test at cleanup. The helpers read rows through connections of their own, so
 * both the stored form and the loaded form of a value can be checked. Each cContact case overrides
 * one column on top of the base values.
 */
#include "BoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "contacts/store/cContact.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ArchiveTransaction.h"
#include "settings/modQuorvantaSettings.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <optional>

namespace {

// Every column a contact record writes, with a value whose stored and loaded forms are the
// value itself, so that a value landing in the wrong column shows.
const QList<std::pair<QString, QVariant>> &BaseColumns()
{
    // The lambda runs once, and every test then shares the one list in the same order. The four
    // non-text columns come first. Province, country and genre get short values that are already
    // upper-case, so the load's upper-casing of province and country leaves the base values
    // unchanged.
    static const QList<std::pair<QString, QVariant>> columns = [] {
        QList<std::pair<QString, QVariant>> list{{QStringLiteral("contactSourceID"), 2},
                                                 {QStringLiteral("professionID"), 3},
                                                 {QStringLiteral("privacy"), true},
                                                 {QStringLiteral("customer"), true},
                                                 {QStringLiteral("province"), QStringLiteral("MI")},
                                                 {QStringLiteral("country"), QStringLiteral("I")},
                                                 {QStringLiteral("genre"), QStringLiteral("F")}};
        // Each text column gets its own name plus " base", for example "city base", so any two
        // columns hold different text.
        for (const char *name : {"title", "firstName", "lastName", "company", "address", "zipCode", "city", "phone",
                                 "phone2", "fax", "mobile", "mobile2", "email", "webUrl", "fiscalCode", "note",
                                 "extra1", "extra2", "extra3", "extra4", "extra5"})
            list.append(std::pair<QString, QVariant>(QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral(" base")));
        return list;
    }();
    return columns;
}

// Maps the name of each text column to the cContact member that holds it. Province, country and
// genre are included, but the two ids and the two yes/no columns are not, because SetProperty and
// PropertyText handle those four first. Callers pass only names from BaseColumns.
const QHash<QString, QString cContact::*> &TextProperties()
{
    static const QHash<QString, QString cContact::*> properties{
        {QStringLiteral("title"), &cContact::Title},       {QStringLiteral("firstName"), &cContact::FirstName},
        {QStringLiteral("lastName"), &cContact::LastName}, {QStringLiteral("company"), &cContact::Company},
        {QStringLiteral("address"), &cContact::Address},   {QStringLiteral("zipCode"), &cContact::ZipCode},
        {QStringLiteral("city"), &cContact::City},         {QStringLiteral("province"), &cContact::Province},
        {QStringLiteral("country"), &cContact::Country},   {QStringLiteral("phone"), &cContact::Phone},
        {QStringLiteral("phone2"), &cContact::Phone2},     {QStringLiteral("fax"), &cContact::Fax},
        {QStringLiteral("mobile"), &cContact::Mobile},     {QStringLiteral("mobile2"), &cContact::Mobile2},
        {QStringLiteral("email"), &cContact::Email},       {QStringLiteral("webUrl"), &cContact::WebUrl},
        {QStringLiteral("fiscalCode"), &cContact::FiscalCode}, {QStringLiteral("note"), &cContact::Note},
        {QStringLiteral("genre"), &cContact::Genre},       {QStringLiteral("extra1"), &cContact::Extra1},
        {QStringLiteral("extra2"), &cContact::Extra2},     {QStringLiteral("extra3"), &cContact::Extra3},
        {QStringLiteral("extra4"), &cContact::Extra4},     {QStringLiteral("extra5"), &cContact::Extra5},
    };
    return properties;
}

// Ids are converted with toLongLong and the two flags with toBool. Every other name is written
// through the member pointer, so a QVariant holding an int would land there as its decimal text.
void SetProperty(cContact &c, const QString &column, const QVariant &value)
{
    if (column == QLatin1String("contactSourceID"))
        c.ContactSourceID = value.toLongLong();
    else if (column == QLatin1String("professionID"))
        c.ProfessionID = value.toLongLong();
    else if (column == QLatin1String("privacy"))
        c.Privacy = value.toBool();
    else if (column == QLatin1String("customer"))
        c.Customer = value.toBool();
    else
        c.*TextProperties().value(column) = value.toString();
}

// Gives the loaded form used in comparisons: ids as decimal text and flags as "true" or "false".
// This is why the data rows expect "false" as the loaded form of privacy.
QString PropertyText(const cContact &c, const QString &column)
{
    if (column == QLatin1String("contactSourceID"))
        return QString::number(c.ContactSourceID);
    if (column == QLatin1String("professionID"))
        return QString::number(c.ProfessionID);
    if (column == QLatin1String("privacy"))
        return c.Privacy ? QStringLiteral("true") : QStringLiteral("false");
    if (column == QLatin1String("customer"))
        return c.Customer ? QStringLiteral("true") : QStringLiteral("false");
    return c.*TextProperties().value(column);
}

// Everything a record holds, for comparing two records whole.
QStringList Snapshot(const cContact &c)
{
    // Beyond the base columns it also records the id, the product list and both dates in ISO form,
    // so comparing two snapshots catches a change in any of them.
    QStringList all;
    for (const auto &[column, value] : BaseColumns())
        all << column + QLatin1Char('=') + PropertyText(c, column);
    all << QStringLiteral("ContactID=%1").arg(c.ContactID) << QStringLiteral("Products=") + c.Products
        << QStringLiteral("DtInsertDate=") + c.DtInsertDate.toString(Qt::ISODate)
        << QStringLiteral("DtLastModified=") + c.DtLastModified.toString(Qt::ISODate);
    return all;
}

// Sets every column to its base value through the same SetProperty used for overrides.
cContact BaseContact()
{
    cContact c;
    for (const auto &[column, value] : BaseColumns())
        SetProperty(c, column, value);
    return c;
}

// A stored value as text, Null told apart from the empty text; yes/no as 0 or 1.
QString Stored(const QVariant &value)
{
    // Booleans are mapped to "1" or "0" so that a base value such as privacy true matches the
    // integer 1 read back from the row. The bool branch turns QVariant(true) into "1", and the
    // stored integer 1 falls through to toString and also gives "1".
    if (value.isNull())
        return QStringLiteral("<Null>");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// Reads the row's columns keyed by name, with no conversion by cContact. When no row has that id,
// the map is empty and every lookup yields a Null value, which Stored shows as "<Null>".
QVariantMap RawRow(qint64 contactID)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT * FROM tab_contact WHERE contactID = ?"), {contactID});
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord record = q.query().record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
    }
    return row;
}

// Orders by rowid, so the result follows the order the links were inserted, such as "7,3". A
// contact with no links gives the empty text.
QString Links(qint64 contactID)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT productID FROM tab_contactProducts WHERE contactID = ? ORDER BY rowid"),
                   {contactID});
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    return ids.join(QLatin1Char(','));
}

// The table name is spliced into the statement, so only the fixed names used by these tests are
// passed. COUNT(*) always answers one row, which is why the result of next() is not checked.
qint64 Count(const QString &table)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    q.next();
    return q.value(0).toLongLong();
}

// Runs one statement on a connection that lives only for this call.
void Exec(const QString &sql, const QVariantList &values = {})
{
    ArchiveExec(ArchiveConnection(), sql, values);
}

// Checks the row and a fresh load of it against the base values, with one column overridden.
void VerifyColumns(qint64 id, const QString &column, const QString &stored, const QString &loaded)
{
    // The row is read before the load so that the stored forms come from the archive itself. Every
    // label is prefixed with the column name, so a failed comparison names the column.
    const QVariantMap row = RawRow(id);
    cContact l;
    QVERIFY(l.Load(id));
    QCOMPARE(l.ContactID, id);
    for (const auto &[name, base] : BaseColumns()) {
        const bool overridden = name == column;
        QCOMPARE(QStringLiteral("%1: %2").arg(name, Stored(row.value(name))),
                 QStringLiteral("%1: %2").arg(name, overridden ? stored : Stored(base)));
        // A fresh record holding only this column's base value gives its loaded form, for example
        // "true" for privacy or "2" for contactSourceID.
        cContact baseRecord;
        SetProperty(baseRecord, name, base);
        QCOMPARE(QStringLiteral("%1: %2").arg(name, PropertyText(l, name)),
                 QStringLiteral("%1: %2").arg(name, overridden ? loaded : PropertyText(baseRecord, name)));
    }
}

} // namespace

// Each test gets a new program directory, a new archive and a new box script in init. Cleanup
// drops them in reverse order after checking that no box was left unexpected.
class TestcContact : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    // Tests that expect an error box queue an answer with answer(vbOK) before the call. texts()
    // and boxes() then list what was shown.
    std::optional<BoxScript> m_boxes;

private Q_SLOTS:
    void init()
    {
        // The fixture comes first, then the open archive, then the box script. The products must
        // exist before any test stores links to ids 3, 5 or 7.
        m_dir.emplace();
        m_dir->openArchive();
        m_boxes.emplace();
        Exec(QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (3, 'Tre'), (5, 'Cinque'), (7, 'Sette')"));
    }
    void cleanup()
    {
        // A box that no test queued an answer for fails the test here, even after all of its own
        // checks have passed.
        QCOMPARE(m_boxes->unexpected(), QStringList());
        m_boxes.reset();
        m_dir.reset();
    }

    // Rows are named by column. Province and country expect the loaded form in upper case, for
    // example "country dell'Àrvo…" loads as "COUNTRY DELL'ÀRVO…".
    void createLoadRoundTrip_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        for (const auto &[column, base] : BaseColumns()) {
            if (base.typeId() != QMetaType::QString)
                continue;
            // The accented letters, the euro sign, both kinds of quotes, the semicolon and "--"
            // must all come back unchanged in both the stored and the loaded form.
            const QString text = column + QStringLiteral(" dell'Àrvo € ß ‘x’ \"q\" ; --");
            const bool code = column == QLatin1String("province") || column == QLatin1String("country");
            QTest::addRow("%s", qPrintable(column)) << column << QVariant(text) << text << (code ? text.toUpper() : text);
        }
        QTest::newRow("source id") << "contactSourceID" << QVariant(41) << "41" << "41";
        QTest::newRow("profession id") << "professionID" << QVariant(0) << "0" << "0";
        // A false flag is stored as 0 and loads as false, the opposite of the base value true, so
        // a flag that is not written would show.
        QTest::newRow("privacy no") << "privacy" << QVariant(false) << "0" << "false";
        QTest::newRow("customer no") << "customer" << QVariant(false) << "0" << "false";
        QTest::newRow("province upper-cased by the load") << "province" << QVariant("mi") << "mi" << "MI";
        QTest::newRow("country upper-cased by the load") << "country" << QVariant("ch") << "ch" << "CH";
        QTest::newRow("accented province") << "province" << QVariant("àò") << "àò" << "ÀÒ";
        // An empty text must be written as the empty text, so Stored gives "" and not "<Null>".
        QTest::newRow("empty text stored empty, not Null") << "lastName" << QVariant(QString()) << "" << "";
        QTest::newRow("note with line breaks") << "note" << QVariant("uno\r\ndue\rtre\n") << "uno\r\ndue\rtre\n"
                                               << "uno\r\ndue\rtre\n";
        QTest::newRow("blanks kept") << "firstName" << QVariant("  Anna ") << "  Anna " << "  Anna ";
    }
    void createLoadRoundTrip()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        // Every other column keeps its base value, so an override that lands in the wrong column
        // breaks two comparisons.
        cContact c = BaseContact();
        SetProperty(c, column, value);
        QVERIFY(c.Create(c));
        QVERIFY(c.ContactID > 0);
        // Exactly one row is expected, so Create must not insert twice.
        QCOMPARE(Count(QStringLiteral("tab_contact")), 1);
        VerifyColumns(c.ContactID, column, stored, loaded);
    }

    // Save is checked against the same rows as Create.
    void saveRoundTrip_data() { createLoadRoundTrip_data(); }
    void saveRoundTrip()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        // A second contact that must come through the Save untouched, which shows the update is
        // limited to one id.
        cContact other;
        other.LastName = QStringLiteral("Altro");
        QVERIFY(other.Create(other));
        cContact c;
        // Every text column starts as "old" and the ids and flags as 9, which loads as true for
        // the flags. The Save must therefore overwrite each column with the base or overridden
        // value.
        for (const auto &[name, base] : BaseColumns())
            SetProperty(c, name, base.typeId() == QMetaType::QString ? QVariant(QStringLiteral("old")) : QVariant(9));
        QVERIFY(c.Create(c));
        // Saved here so the test can check afterwards that Save leaves the insert date alone.
        const QString dateIn = RawRow(c.ContactID).value(QStringLiteral("dateIn")).toString();

        cContact edited = BaseContact();
        edited.ContactID = c.ContactID;
        SetProperty(edited, column, value);
        QVERIFY(edited.Save(edited));
        VerifyColumns(c.ContactID, column, stored, loaded);
        QCOMPARE(RawRow(c.ContactID).value(QStringLiteral("dateIn")).toString(), dateIn);
        QCOMPARE(RawRow(other.ContactID).value(QStringLiteral("lastName")).toString(), QStringLiteral("Altro"));
    }

    void insertAndUpdateDates()
    {
        // The archive stores moments with a space, not an ISO "T". The lower bound is one second
        // back because the stored moment has whole seconds: at 10:00:00.700 the row holds
        // 10:00:00, which lies before the current moment.
        const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        cContact c;
        QVERIFY(c.Create(c));
        QVariantMap row = RawRow(c.ContactID);
        // A new row has no last-modified moment, and a load reads that Null as ZeroDateTime.
        QVERIFY(row.value(QStringLiteral("lastModified")).isNull());
        const QString dateIn = row.value(QStringLiteral("dateIn")).toString();
        QVERIFY2(iso.match(dateIn).hasMatch(), qPrintable(dateIn));
        const QDateTime inserted = QDateTime::fromString(dateIn, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(inserted >= before && inserted <= QDateTime::currentDateTime());

        cContact fresh;
        QVERIFY(fresh.Load(c.ContactID));
        QCOMPARE(fresh.DtInsertDate, inserted);
        QCOMPARE(fresh.DtLastModified, cContact::ZeroDateTime());

        // Even an unchanged record gets a last-modified moment on Save, while dateIn stays as it
        // was.
        QVERIFY(c.Save(c));
        row = RawRow(c.ContactID);
        const QString modified = row.value(QStringLiteral("lastModified")).toString();
        QVERIFY2(iso.match(modified).hasMatch(), qPrintable(modified));
        QCOMPARE(row.value(QStringLiteral("dateIn")).toString(), dateIn);
        cContact again;
        QVERIFY(again.Load(c.ContactID));
        QCOMPARE(again.DtLastModified, QDateTime::fromString(modified, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    void freshRecord()
    {
        const cContact c;
        QCOMPARE(c.ContactID, 0);
        // A default record starts with id 0, both dates equal to this zero moment, both flags off
        // and no text.
        QCOMPARE(c.DtInsertDate, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        QCOMPARE(c.DtLastModified, c.DtInsertDate);
        QVERIFY(!c.Privacy && !c.Customer && c.Products.isEmpty() && c.LastName.isEmpty());
    }

    // A load is meant for a fresh record: what the row lacks keeps the property's value.
    void loadLeavesPropertyWhereColumnIsNullOrEmpty_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("Null") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
    }
    void loadLeavesPropertyWhereColumnIsNullOrEmpty()
    {
        // Contact 8 is stored with note and email Null, or both empty, and with no dates. Note is
        // preset before the load, so the test can see that a Null or empty column keeps the value
        // already in the record.
        QFETCH(QVariant, stored);
        Exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, note, email, privacy, dateIn, "
                            "lastModified) VALUES (8, 1, ?, ?, 0, NULL, NULL)"),
             {stored, stored});
        cContact c;
        c.Note = QStringLiteral("kept note");
        c.Privacy = true;
        QVERIFY(c.Load(8));
        QCOMPARE(c.Note, QStringLiteral("kept note"));
        QCOMPARE(c.Email, QString());
        // privacy is 0 in the row and not Null, so the load overwrites the preset true.
        QVERIFY(!c.Privacy);
        QCOMPARE(c.DtInsertDate, cContact::ZeroDateTime());
    }

    // Rows written by other programs may lack the two ids.
    void loadReadsNullIdsAsZero()
    {
        // CREATE TABLE … AS SELECT copies only the columns and none of the constraints, so the
        // copy accepts NULL in columns the real table may refuse.
        Exec(QStringLiteral("ALTER TABLE tab_contact RENAME TO tab_contact_strict"));
        Exec(QStringLiteral("CREATE TABLE tab_contact AS SELECT * FROM tab_contact_strict WHERE 0"));
        Exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, professionID, lastName, privacy, "
                            "customer) VALUES (5, NULL, NULL, 'Neri', NULL, NULL)"));
        cContact c;
        // Preset to 9 so the test can tell a Null id read as 0 from a property the load left
        // alone.
        c.ContactSourceID = 9;
        c.ProfessionID = 9;
        QVERIFY(c.Load(5));
        QCOMPARE(c.ContactSourceID, 0);
        QCOMPARE(c.ProfessionID, 0);
        QCOMPARE(c.LastName, QStringLiteral("Neri"));
        QVERIFY(!c.Privacy && !c.Customer);
    }

    void loadOfMissingIdChangesOnlyTheId_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::newRow("number") << QVariant(qint64(4242));
        QTest::newRow("text") << QVariant(QStringLiteral("4242"));
    }
    void loadOfMissingIdChangesOnlyTheId()
    {
        QFETCH(QVariant, id);
        // Products "3" is set and the orphan link (4242, 5) exists, yet the expected snapshot
        // differs from the record only in its id. This holds whether the id is passed as a number
        // or as text, and the load still returns true.
        cContact c = BaseContact();
        c.Products = QStringLiteral("3");
        cContact expected = c;
        expected.ContactID = 4242;
        // Links left behind by a contact deleted elsewhere must not turn up.
        Exec(QStringLiteral("INSERT INTO tab_contactProducts (contactID, productID) VALUES (4242, 5)"));
        QVERIFY(c.Load(id));
        QCOMPARE(Snapshot(c), Snapshot(expected));
    }

    void productInterests_data()
    {
        // created is the product list at Create, saved is the list given to Save, and links is
        // what the link table and a reload must then show.
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("links");
        QTest::newRow("none, then two") << "" << "3,7" << "3,7";
        QTest::newRow("two, then another") << "3,7" << "5" << "5";
        QTest::newRow("two, then none") << "3,7" << "" << "";
        QTest::newRow("order as chosen") << "3" << "7,3" << "7,3";
        // Blanks around the ids are dropped, so " 3, 7" is stored as the links 3 and 7 and reloads
        // as "3,7".
        QTest::newRow("blanks as the filter writes ids") << "" << " 3, 7" << "3,7";
    }
    void productInterests()
    {
        QFETCH(QString, created);
        QFETCH(QString, saved);
        QFETCH(QString, links);
        // The neighbour's links 5 and 7 overlap the contact's ids. They must survive every Save,
        // which shows that Save replaces only the contact's own links.
        cContact neighbour;
        neighbour.Products = QStringLiteral("5,7");
        QVERIFY(neighbour.Create(neighbour));

        cContact c;
        c.Products = created;
        QVERIFY(c.Create(c));
        QCOMPARE(Links(c.ContactID), created);
        cContact loaded;
        QVERIFY(loaded.Load(c.ContactID));
        QCOMPARE(loaded.Products, created);

        loaded.Products = saved;
        QVERIFY(loaded.Save(loaded));
        QCOMPARE(Links(c.ContactID), links);
        cContact reloaded;
        QVERIFY(reloaded.Load(c.ContactID));
        QCOMPARE(reloaded.Products, links);
        QCOMPARE(Links(neighbour.ContactID), QStringLiteral("5,7"));
    }

    void linkToDeletedProductDroppedAtNextSave()
    {
        // After product 3 is deleted, the load skips its link but keeps the order of the rest,
        // giving "7,5". The next Save writes exactly that list.
        cContact c;
        c.Products = QStringLiteral("7,3,5");
        QVERIFY(c.Create(c));
        Exec(QStringLiteral("DELETE FROM tab_product WHERE productID = 3"));
        cContact loaded;
        QVERIFY(loaded.Load(c.ContactID));
        QCOMPARE(loaded.Products, QStringLiteral("7,5"));
        QVERIFY(loaded.Save(loaded));
        QCOMPARE(Links(c.ContactID), QStringLiteral("7,5"));
    }

    void createOnReusedRecordGetsNewId()
    {
        // Creating twice from one record inserts a second row with a larger id. Both rows and both
        // copies of link 3 remain.
        cContact c;
        c.LastName = QStringLiteral("Primo");
        c.Products = QStringLiteral("3");
        QVERIFY(c.Create(c));
        const qint64 first = c.ContactID;
        c.LastName = QStringLiteral("Secondo");
        QVERIFY(c.Create(c));
        QVERIFY(c.ContactID > first);
        QCOMPARE(RawRow(first).value(QStringLiteral("lastName")).toString(), QStringLiteral("Primo"));
        QCOMPARE(RawRow(c.ContactID).value(QStringLiteral("lastName")).toString(), QStringLiteral("Secondo"));
        QCOMPARE(Links(first), QStringLiteral("3"));
        QCOMPARE(Links(c.ContactID), QStringLiteral("3"));
    }

    void saveOfDeletedContactChangesNothing()
    {
        // Once its row has been deleted elsewhere, Save must fail with one critical box. It must
        // not insert the row again or touch the old link 3.
        cContact c;
        c.Products = QStringLiteral("3");
        QVERIFY(c.Create(c));
        Exec(QStringLiteral("DELETE FROM tab_contact WHERE contactID = ?"), {c.ContactID});
        c.Products = QStringLiteral("5,7");
        m_boxes->answer(vbOK);
        QVERIFY(!c.Save(c));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Error in Save: il contatto non è più presente in archivio.")});
        QCOMPARE(m_boxes->boxes().first().icon, int(vbCritical));
        QCOMPARE(Count(QStringLiteral("tab_contact")), 0);
        QCOMPARE(Links(c.ContactID), QStringLiteral("3"));
    }

    // A failure at the product links takes back the whole save.
    void failedLinkUndoesTheWholeWrite_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("Create") << true;
        QTest::newRow("Save") << false;
    }
    // The trigger refuses product 666 only after link 5 has been inserted. Afterwards there must
    // still be one contact row and one link, the original 3, with lastName "Prima" and no
    // last-modified moment. So both the row and link 5 are taken back, and a failed Create also
    // clears the id it had been given.
    void failedLinkUndoesTheWholeWrite()
    {
        QFETCH(bool, create);
        cContact c;
        c.LastName = QStringLiteral("Prima");
        c.Products = QStringLiteral("3");
        QVERIFY(c.Create(c));
        const qint64 existing = c.ContactID;
        Exec(QStringLiteral("CREATE TRIGGER tr_refuse BEFORE INSERT ON tab_contactProducts WHEN NEW.productID = 666 "
                            "BEGIN SELECT RAISE(ABORT, 'prodotto rifiutato'); END"));
        c.LastName = QStringLiteral("Dopo");
        c.Products = QStringLiteral("5,666");
        m_boxes->answer(vbOK);
        QVERIFY(!(create ? c.Create(c) : c.Save(c)));
        const QString procedure = create ? QStringLiteral("Create") : QStringLiteral("Save");
        QCOMPARE(m_boxes->texts().size(), 1);
        QVERIFY2(m_boxes->texts().first().startsWith(QStringLiteral("Error in %1: ").arg(procedure)),
                 qPrintable(m_boxes->texts().first()));
        QVERIFY(m_boxes->texts().first().contains(QStringLiteral("prodotto rifiutato")));
        QCOMPARE(c.ContactID, create ? 0 : existing);
        QCOMPARE(Count(QStringLiteral("tab_contact")), 1);
        QCOMPARE(Count(QStringLiteral("tab_contactProducts")), 1);
        QCOMPARE(RawRow(existing).value(QStringLiteral("lastName")).toString(), QStringLiteral("Prima"));
        QVERIFY(RawRow(existing).value(QStringLiteral("lastModified")).isNull());
        QCOMPARE(Links(existing), QStringLiteral("3"));
    }

    void writesJoinAnOuterTransaction_data() { failedLinkUndoesTheWholeWrite_data(); }
    // The window opens its own transaction before the write, and its rollback must undo the Create
    // or Save. Afterwards there is one contact row with lastName "Prima" and the single link 3.
    void writesJoinAnOuterTransaction()
    {
        QFETCH(bool, create);
        cContact c;
        c.LastName = QStringLiteral("Prima");
        c.Products = QStringLiteral("3");
        QVERIFY(c.Create(c));
        const qint64 existing = c.ContactID;
        {
            ArchiveConnection cn;
            ArchiveTransaction window(cn);
            c.LastName = QStringLiteral("Dopo");
            c.Products = QStringLiteral("5,7");
            QVERIFY(create ? c.Create(c) : c.Save(c));
            // Inside the window's transaction the write is there, and still uncommitted.
            QCOMPARE(Links(c.ContactID), QStringLiteral("5,7"));
            window.rollback();
        }
        QCOMPARE(Count(QStringLiteral("tab_contact")), 1);
        QCOMPARE(RawRow(existing).value(QStringLiteral("lastName")).toString(), QStringLiteral("Prima"));
        QCOMPARE(Count(QStringLiteral("tab_contactProducts")), 1);
        QCOMPARE(Links(existing), QStringLiteral("3"));
    }

    // Inside a window's transaction a failed Create still answers no id, whatever step failed.
    void failedCreateInAnOuterTransactionKeepsNoId()
    {
        // The box appears during the Create, so one answer is queued inside the block. The later
        // rollback must leave no contact row behind.
        Exec(QStringLiteral("CREATE TRIGGER tr_refuse BEFORE INSERT ON tab_contactProducts WHEN NEW.productID = 666 "
                            "BEGIN SELECT RAISE(ABORT, 'prodotto rifiutato'); END"));
        cContact c;
        c.LastName = QStringLiteral("Nuovo");
        c.Products = QStringLiteral("5,666");
        {
            ArchiveConnection cn;
            ArchiveTransaction window(cn);
            m_boxes->answer(vbOK);
            QVERIFY(!c.Create(c));
            QCOMPARE(c.ContactID, 0);
            window.rollback();
        }
        QCOMPARE(m_boxes->texts().size(), 1);
        QCOMPARE(Count(QStringLiteral("tab_contact")), 0);
    }

    void findDoubles_data()
    {
        // The tests expect gbytTestDoubles 0 to turn the check off, 2 to compare e-mail, 4 to
        // compare both names and 6 to accept either. Modes 1, 3 and 7 find nothing even when
        // everything matches. Comparison ignores case, including accented letters such as "ÀLVARO"
        // against "Àlvaro". An empty e-mail or a single name never counts as a match.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("found");
        const QString rossi = QStringLiteral("mario.rossi@example.it");
        const QString other = QStringLiteral("nessuno@example.it");
        QTest::newRow("off, all match") << 0 << rossi << "Rossi" << "Mario" << false;
        QTest::newRow("unknown mode 1") << 1 << rossi << "Rossi" << "Mario" << false;
        QTest::newRow("unknown mode 3") << 3 << rossi << "Rossi" << "Mario" << false;
        QTest::newRow("unknown mode 7") << 7 << rossi << "Rossi" << "Mario" << false;
        QTest::newRow("e-mail") << 2 << rossi << "" << "" << true;
        QTest::newRow("e-mail, other case") << 2 << "Mario.ROSSI@Example.IT" << "" << "" << true;
        QTest::newRow("e-mail, none such") << 2 << other << "Rossi" << "Mario" << false;
        QTest::newRow("e-mail, empty") << 2 << "" << "Rossi" << "Mario" << false;
        QTest::newRow("names") << 4 << "" << "Rossi" << "Mario" << true;
        QTest::newRow("names, other case") << 4 << rossi << "ROSSI" << "mario" << true;
        QTest::newRow("names with apostrophe") << 4 << "" << "d'angelo" << "LUCIA" << true;
        QTest::newRow("names, accented letter as typed") << 4 << "" << "ÀLVARO" << "Noè" << true;
        QTest::newRow("names crossed") << 4 << "" << "Rossi" << "Lucia" << false;
        QTest::newRow("names, first name empty") << 4 << "" << "Rossi" << "" << false;
        QTest::newRow("names, last name empty") << 4 << "" << "" << "Mario" << false;
        QTest::newRow("either, e-mail only") << 6 << rossi.toUpper() << "" << "" << true;
        QTest::newRow("either, names only") << 6 << "" << "rossi" << "MARIO" << true;
        QTest::newRow("either, e-mail matches") << 6 << rossi << "Verdi" << "Ugo" << true;
        QTest::newRow("either, names match") << 6 << other << "D'Angelo" << "Lucia" << true;
        QTest::newRow("either, nothing matches") << 6 << other << "Verdi" << "Ugo" << false;
        QTest::newRow("either, nothing given") << 6 << "" << "" << "" << false;
        QTest::newRow("either, one name only") << 6 << "" << "Rossi" << "" << false;
    }
    void findDoubles()
    {
        QFETCH(int, mode);
        QFETCH(QString, email);
        QFETCH(QString, lastName);
        QFETCH(QString, firstName);
        QFETCH(bool, found);
        // Only the first person has an e-mail, so the name rows must be matched through the names
        // alone.
        const QList<QStringList> people{{QStringLiteral("mario.rossi@example.it"), QStringLiteral("Rossi"), QStringLiteral("Mario")},
                                        {QString(), QStringLiteral("D'Angelo"), QStringLiteral("Lucia")},
                                        {QString(), QStringLiteral("Àlvaro"), QStringLiteral("Noè")}};
        for (const QStringList &person : people) {
            cContact c;
            c.Email = person.at(0);
            c.LastName = person.at(1);
            c.FirstName = person.at(2);
            QVERIFY(c.Create(c));
        }
        // A global that outlives the test. Every test that calls FindDoubles sets it first.
        gbytTestDoubles = quint8(mode);
        cContact probe;
        QCOMPARE(probe.FindDoubles(email, lastName, firstName), found);
    }

    // Contacts whose e-mail is empty are no duplicates of one another.
    void findDoublesIgnoresEmptyAddresses()
    {
        // Both the new contact's empty e-mail and the inserted Null e-mail must fail to match a
        // real address in e-mail mode.
        cContact c;
        QVERIFY(c.Create(c));
        Exec(QStringLiteral("INSERT INTO tab_contact (contactSourceID, email) VALUES (1, NULL)"));
        gbytTestDoubles = 2;
        QVERIFY(!c.FindDoubles(QStringLiteral("x@example.it")));
    }

    void errorsReportedWithNeutralResult_data()
    {
        QTest::addColumn<QString>("procedure");
        for (const char *name : {"Create", "Load", "Save", "FindDoubles"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void errorsReportedWithNeutralResult()
    {
        QFETCH(QString, procedure);
        // Closing the archive makes every procedure's access fail. Each one must then return false
        // and show exactly one critical box whose text starts with "Error in " and the procedure's
        // name.
        cContact c;
        c.ContactID = 41;
        Archive::Close();
        gbytTestDoubles = 0;
        m_boxes->answer(vbOK);
        bool result = true;
        if (procedure == QLatin1String("Create"))
            result = c.Create(c);
        else if (procedure == QLatin1String("Load"))
            result = c.Load(7);
        else if (procedure == QLatin1String("Save"))
            result = c.Save(c);
        else
            result = c.FindDoubles(QStringLiteral("a@b.it"));
        QVERIFY(!result);
        QCOMPARE(m_boxes->boxes().size(), 1);
        const BoxCall box = m_boxes->boxes().first();
        QVERIFY2(box.text.startsWith(QStringLiteral("Error in %1: ").arg(procedure)), qPrintable(box.text));
        QVERIFY(box.text.size() > procedure.size() + 10);
        QCOMPARE(box.icon, int(vbCritical));
        // Create never leaves an earlier contact's id behind; Load takes the id before failing.
        const qint64 expectedId = procedure == QLatin1String("Create") ? 0 : procedure == QLatin1String("Load") ? 7 : 41;
        QCOMPARE(c.ContactID, expectedId);
    }

    void loadOfAnIdThatIsNoNumber()
    {
        // A text id that is not a number must fail the load and show exactly this box text.
        m_boxes->answer(vbOK);
        cContact c;
        QVERIFY(!c.Load(QStringLiteral("abc")));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Error in Load: Tipo non corrispondente")});
    }
};

QV_TEST(TestcContact)
#include "tst_cContact.moc"
