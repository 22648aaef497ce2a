// The intermediate file of the archive import: what the reading of another archive writes,
// byte for byte, and what the import creates from a file.
#include "ArchiveImportFixture.h"
#include "QvTest.h"
#include "common/DateText.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ui/MsgBox.h"
#include "transfer/ArchiveImport.h"
#include "transfer/ImportXml.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QXmlStreamReader>

using namespace ArchiveImportTest;

namespace {

// An other archive written by an older program: yes/no columns may be Null there.
const QStringList kNullableContactTable{
    QStringLiteral("DROP TABLE tab_contact"),
    QStringLiteral("CREATE TABLE tab_contact (contactID INTEGER PRIMARY KEY, contactSourceID INTEGER, professionID INTEGER, "
                   "lastName, firstName, company, address, zipCode, city, province, country, phone, fax, mobile, email, "
                   "note, privacy INTEGER, customer INTEGER, lastModified TEXT)")};

// Runs the reading half of the import on the archive at path and returns the number of contacts
// that XMLExport reports; the same number is also stored in lngContactCount, so the import's
// progress bar sees it.
int Read(ArchiveImport &imp, const QString &path)
{
    imp.strImportConnectionString = path;
    imp.GetProductList();
    // Two empty entries are seeded, and writesTheFileByteForByte expects them to stay in front of
    // the names that the reading adds.
    imp.astrMissingProducts = QStringList{QString(), QString()};
    imp.lngContactCount = imp.XMLExport();
    return imp.lngContactCount;
}

// Returns false without opening the working archive when the intermediate file cannot be opened;
// otherwise ParseAndCreate runs inside one transaction, and its result is returned.
bool Import(ArchiveImport &imp, qint64 sourceID)
{
    QFile file;
    QXmlStreamReader xml;
    if (!ArchiveImport::OpenImportFile(file, xml))
        return false;
    ArchiveConnection cn;
    ArchiveTransaction tx(cn);
    // The source id given here is what the tests below expect on records that carry a
    // contactSource element.
    imp.lngImportContactSourceID = sourceID;
    return imp.ParseAndCreate(xml, &tx);
}

// The lines a message box shows the text in, laid out as its label lays it out, without a width
// that would wrap it.
int BoxLines(const QString &text)
{
    // The text is laid out at a width no line reaches, so the count includes only the breaks the
    // text itself makes, never a wrap.
    QTextDocument document;
    document.setPlainText(MsgBoxDisplayText(text));
    document.setTextWidth(1e6);
    // Asking for the size makes the layout run, so each block's layout holds its lines before
    // lineCount reads them.
    document.documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// One contact element with CRLF line ends, the form the expected file bytes use.
QByteArray Record(const QByteArray &fields)
{
    return "<contact>\r\n" + fields + "</contact>\r\n";
}

} // namespace

class TestArchiveImportFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapesAndEncodes()
    {
        // Only &, < and > are escaped; quotes pass unchanged, since the values are element text
        // and never attributes.
        QCOMPARE(ImportXml::XmlEscape(QStringLiteral("a&b<c>d\"e'f")), QStringLiteral("a&amp;b&lt;c&gt;d\"e'f"));
        // A CR would come back as LF; its reference comes back as the CR.
        QCOMPARE(ImportXml::XmlEscape(QStringLiteral("a\r\nb\rc\nd\te")), QStringLiteral("a&#13;\nb&#13;c\nd\te"));
        // An element is written even with no value or a null one, so an absent value still gives
        // an empty pair of tags.
        QCOMPARE(ImportXml::XmlElement(QStringLiteral("city")), QStringLiteral("<city></city>\r\n"));
        QCOMPARE(ImportXml::XmlElement(QStringLiteral("city"), QString()), QStringLiteral("<city></city>\r\n"));
        // Latin-1 as bytes, beyond it numeric references (a pair of surrogates as one), control
        // characters and unpaired surrogates left out, tab and line ends kept.
        const QString text = QStringLiteral("è€\t\r\n") + QChar(0x01) + QChar(0x1F) + QString::fromUcs4(U"\U0001F600")
                             + QChar(0xD800) + QStringLiteral("x") + QChar(0xFFFE);
        // Traced: "è" stays one byte, "€" becomes &#8364;, tab, CR and LF stay, U+0001 and U+001F
        // are dropped, the emoji's two surrogates become the single reference &#128512;, the lone
        // U+D800 is dropped, "x" stays, and U+FFFE is dropped.
        QCOMPARE(ImportXml::ToFileBytes(text), QByteArray("\xE8&#8364;\t\r\n&#128512;x"));
    }

    void writesTheFileByteForByte()
    {
        Fixture f;
        // The working archive's ids are the ones the file must carry. The other archive's
        // profession 7 "medico" comes out as 1, and its products 10 "libri" and 13 "Riviste" come
        // out as 3 and 4, so names are matched without regard to letter case.
        ExecWorking({QStringLiteral("INSERT INTO tab_profession (professionID, description) VALUES (1, 'Medico')"),
                     QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (3, 'LIBRI'), (4, 'Riviste')")});
        // The older table lets privacy be NULL, which the expected file shows written as 0.
        QStringList other = kNullableContactTable;
        // Contact 1 exercises escaping, "€" as a reference, "ì" as a Latin-1 byte, a control
        // character dropped from the phone (giving "123") and CRLF in the note. Contact 2 has
        // profession 0, which has no row and is written as 0, and it has a stored date. Product 11
        // is linked twice and has a blank at its end.
        other << QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (5, 'Fiera <2024>'), (6, NULL)")
              << QStringLiteral("INSERT INTO tab_profession (professionID, description) VALUES (7, 'medico')")
              << QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (10, 'libri'), (11, 'Dischi '), (12, 'Dischi'), (13, 'Riviste')")
              << QStringLiteral("INSERT INTO tab_contact VALUES (1, 5, 7, 'Rossi & Figli', NULL, 'A<B>C \"q\" ''a''', 'Via €uro 1', '', "
                                "'Forlì', 'FC', 'I', '12' || char(1) || '3', NULL, NULL, 'r@x.it', 'riga1' || char(13, 10) || 'riga2', "
                                "NULL, 1, NULL)")
              << QStringLiteral("INSERT INTO tab_contact VALUES (2, 6, 0, 'Bianchi', 'Anna', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                "NULL, NULL, NULL, NULL, 1, 0, '2024-03-05 14:07:09')")
              // A contact whose source has no row is not read.
              << QStringLiteral("INSERT INTO tab_contact VALUES (3, 99, 7, 'Orfano', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                "NULL, NULL, NULL, NULL, 0, 0, NULL)")
              << QStringLiteral("INSERT INTO tab_contactProducts VALUES (1, 10), (1, 13), (2, 11), (2, 12), (2, 11)");
        // The statements run through a connection of ExecOn's own, so the working archive's
        // connection is not involved.
        ExecOn(f.other, other);

        ArchiveImport imp;
        // Two, not three: contact 3's source 99 has no row.
        QCOMPARE(Read(imp, f.other), 2);
        QVERIFY(imp.blnFileWritten);
        // Both "Dischi" names of the other archive are one missing interest, listed without the blank.
        QCOMPARE(imp.astrMissingProducts, (QStringList{QString(), QString(), QStringLiteral("Dischi")}));

        // The date's written form comes from DateText, so the expected bytes take it from the same
        // function and not from a fixed text.
        const QByteArray modified = DateText::GeneralFromStored(QStringLiteral("2024-03-05 14:07:09")).toLatin1();
        // The prolog declares ISO-8859-1 to match the single bytes that ToFileBytes writes. In
        // each record, products follow customer and come before lastModified. Contact 2 has no
        // product element, because neither "Dischi" name exists in the working archive.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"QuorvantaImport.xsl\"?><contacts>\r\n"
            + Record("<contactSource>Fiera &lt;2024&gt;</contactSource>\r\n<profession>1</profession>\r\n"
                     "<lastName>Rossi &amp; Figli</lastName>\r\n<firstName></firstName>\r\n"
                     "<company>A&lt;B&gt;C \"q\" 'a'</company>\r\n<address>Via &#8364;uro 1</address>\r\n"
                     "<zipCode></zipCode>\r\n<city>Forl\xEC</city>\r\n<province>FC</province>\r\n<country>I</country>\r\n"
                     "<phone>123</phone>\r\n<fax></fax>\r\n<mobile></mobile>\r\n<email>r@x.it</email>\r\n"
                     "<note>riga1&#13;\nriga2</note>\r\n<privacy>0</privacy>\r\n<customer>1</customer>\r\n"
                     "<product>3</product>\r\n<product>4</product>\r\n<lastModified></lastModified>\r\n")
            + Record("<contactSource></contactSource>\r\n<profession>0</profession>\r\n<lastName>Bianchi</lastName>\r\n"
                     "<firstName>Anna</firstName>\r\n<company></company>\r\n<address></address>\r\n<zipCode></zipCode>\r\n"
                     "<city></city>\r\n<province></province>\r\n<country></country>\r\n<phone></phone>\r\n<fax></fax>\r\n"
                     "<mobile></mobile>\r\n<email></email>\r\n<note></note>\r\n<privacy>1</privacy>\r\n"
                     "<customer>0</customer>\r\n<lastModified>" + modified + "</lastModified>\r\n")
            + "</contacts>\r\n";
        QCOMPARE(ReadFile(f.importFile()), expected);
        // A reading that goes through shows no box at all.
        QVERIFY(f.boxes.boxes().isEmpty());
    }

    void importsTheFileItWrote()
    {
        Fixture f;
        // The working archive's ids: source 1, profession 4, products 8 and 9.
        ExecWorking({QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Qui')"),
                     QStringLiteral("INSERT INTO tab_profession (professionID, description) VALUES (4, 'Ingegnere')"),
                     QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (8, 'Libri'), (9, 'Dischi')")});
        // "INGEGNERE", "libri" and "dischi" match regardless of case, so the contact is stored
        // with profession 4. Its links, libri then dischi, arrive as 8 then 9. phone2 is not read,
        // so the stored value is an empty text and not "non letto". The note mixes CRLF, a lone CR
        // and a lone LF, and all three come back unchanged.
        ExecOn(f.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (2, 'Là')"),
                         QStringLiteral("INSERT INTO tab_profession (professionID, description) VALUES (2, 'INGEGNERE')"),
                         QStringLiteral("INSERT INTO tab_product (productID, name) VALUES (1, 'dischi'), (2, 'libri')"),
                         QStringLiteral("INSERT INTO tab_contact (contactSourceID, professionID, lastName, company, city, note, "
                                        "privacy, customer, phone2) VALUES (2, 2, 'Verdi', 'A&B <srl>', 'Forlì €', "
                                        "'uno' || char(13, 10) || 'due' || char(13) || 'tre' || char(10) || 'quattro', "
                                        "1, 1, 'non letto')"),
                         QStringLiteral("INSERT INTO tab_contactProducts VALUES (1, 2), (1, 1)")});
        ArchiveImport imp;
        QCOMPARE(Read(imp, f.other), 1);
        // Source 1 is the working archive's source and replaces the other archive's source 2 in
        // the stored row.
        QVERIFY(Import(imp, 1));
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Importazione terminata!")});
        QCOMPARE(Rows(QStringLiteral("SELECT contactSourceID, professionID, lastName, company, city, note, privacy, customer, "
                                     "phone2, lastModified FROM tab_contact")),
                 QStringList{QStringLiteral("1|4|Verdi|A&B <srl>|Forlì €|uno\r\ndue\rtre\nquattro|1|1||NULL")});
        QCOMPARE(Rows(QStringLiteral("SELECT productID FROM tab_contactProducts ORDER BY rowid")),
                 (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
    }

    // A byte-order mark at the start of a value comes through; control characters, which the
    // file cannot hold, are left out and named by contact and field: the first ten, then a count.
    void keepsAByteOrderMarkAndNamesWhatItLeavesOut()
    {
        Fixture f;
        // The working archive needs source 1 to exist for the import at the end.
        ExecWorking({QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Qui')")});
        // Contact 5 has a BOM at the start of lastName and note, a U+0007 ending firstName, and
        // ESC, tab, ESC, VT between "a" and "b" in the note. Contacts 10 to 20 (eleven of them)
        // have no lastName, and each has a backspace in phone.
        ExecOn(f.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (2, 'Fiera' || char(1))"),
                         QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, company, note) "
                                        "VALUES (5, 2, char(65279) || 'Rossi', 'Anna' || char(7), NULL, "
                                        "char(65279) || 'a' || char(27, 9, 27, 11) || 'b')"),
                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                                        "INSERT INTO tab_contact (contactID, contactSourceID, company, phone) "
                                        "SELECT i, 2, 'Ditta ' || i, '0543' || char(8) || i FROM n")});
        ArchiveImport imp;
        // Twelve contacts: number 5 plus the eleven from 10 to 20.
        QCOMPARE(Read(imp, f.other), 12);
        QVERIFY(imp.blnFileWritten);
        const QByteArray file = ReadFile(f.importFile());
        QVERIFY(file.contains("<lastName>&#65279;Rossi</lastName>\r\n<firstName>Anna</firstName>\r\n"));
        // The tab is kept, while both ESCs and the VT are dropped.
        QVERIFY(file.contains("<note>&#65279;a\tb</note>\r\n"));
        // Thirteen fields lost characters: firstName and note of contact 5, plus the eleven
        // phones.
        QCOMPARE(imp.droppedCharacters.count(), 13);
        // Traced: each field names each dropped character once, in first-seen order, so the note's
        // two ESCs give one U+001B. Contacts without a last name are labelled by company. The
        // first ten fields are listed: two of contact 5, then phones 10 to 17. Phones 18 to 20 are
        // left to the count "altri 3".
        QCOMPARE(imp.droppedCharacters.warning(),
                 QStringLiteral("Attenzione: il file di importazione non può contenere i caratteri di controllo; sono stati "
                                "tolti dai campi seguenti:\r\n"
                                "contatto 5 (Rossi Anna), Nome: U+0007\r\n"
                                "contatto 5 (Rossi Anna), Note: U+001B U+000B\r\n")
                     + [] {
                           QStringList lines;
                           for (int i = 10; i <= 17; ++i)
                               lines << QStringLiteral("contatto %1 (Ditta %1), Telefono: U+0008").arg(i);
                           return lines.join(QStringLiteral("\r\n"));
                       }()
                     + QStringLiteral("\r\ne altri 3 campi."));
        // The BOM read back from the reference is stored as U+FEFF at the start of both values.
        QVERIFY(Import(imp, 1));
        QCOMPARE(Rows(QStringLiteral("SELECT lastName, firstName, note FROM tab_contact WHERE firstName = 'Anna'")),
                 QStringList{QChar(0xFEFF) + QStringLiteral("Rossi|Anna|") + QChar(0xFEFF) + QStringLiteral("a\tb")});
        // A reading that leaves nothing out names nothing.
        ExecOn(f.other, {QStringLiteral("DELETE FROM tab_contact WHERE contactID <> 5"),
                         QStringLiteral("UPDATE tab_contact SET firstName = 'Anna', note = NULL")});
        // The same ArchiveImport read again starts from an empty list of dropped characters.
        QCOMPARE(Read(imp, f.other), 1);
        QCOMPARE(imp.droppedCharacters.count(), 0);
        QCOMPARE(imp.droppedCharacters.warning(), QString());
    }

    // What cannot come as the other archive holds it is named before anything is imported, each
    // field on a line of its own as the box lays it out: characters left out, called what they
    // are, and texts whose bytes are no UTF-8, which come in with U+FFFD for each broken sequence
    // (as every other reading of such a text shows it).
    void namesTheValuesThatChange_data()
    {
        QTest::addColumn<QString>("lastName");   // SQL
        QTest::addColumn<QString>("note");       // SQL
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("imported");   // the note as the import stores it
        // %1 takes the wording for what was dropped: control characters, U+FFFE/U+FFFF, or both
        // together.
        const QString left = QStringLiteral("Attenzione: il file di importazione non può contenere %1; sono stati tolti "
                                            "dai campi seguenti:\r\n");
        const QString controls = left.arg(QStringLiteral("i caratteri di controllo"));
        // Unlike the dropped-characters warning, this one names only the contact and field, not
        // the characters.
        const QString notUtf8 = QStringLiteral("Attenzione: nell'archivio da importare i campi seguenti contengono byte che "
                                               "non formano testo UTF-8 valido; ogni sequenza non valida è stata sostituita "
                                               "dal carattere U+FFFD (\uFFFD):\r\n");
        QTest::addRow("control") << "'Rossi'" << "'a' || char(7) || 'b'" << controls + "contatto 5 (Rossi), Note: U+0007"
                                 << "ab";
        QTest::addRow("U+FFFE and U+FFFF") << "'Rossi'" << "'a' || char(65534, 65535) || 'b'"
                                           << left.arg(QStringLiteral("i caratteri U+FFFE e U+FFFF"))
                                                  + "contatto 5 (Rossi), Note: U+FFFE U+FFFF"
                                           << "ab";
        // Traced: U+FFFF then U+0001 are named in the order found, the wording joins both kinds,
        // and only "c" is stored.
        QTest::addRow("both") << "'Rossi'" << "char(65535, 1) || 'c'"
                              << left.arg(QStringLiteral("i caratteri di controllo né i caratteri U+FFFE e U+FFFF"))
                                     + "contatto 5 (Rossi), Note: U+FFFF U+0001"
                              << "c";
        // The same bytes stored as text and as a blob give the same warning and the same stored
        // note, with U+FFFD in place of the invalid sequence.
        QTest::addRow("Latin-1 text") << "'Rossi'" << "CAST(X'4E6F746120E8' AS TEXT)" << notUtf8 + "contatto 5 (Rossi), Note"
                                      << "Nota \uFFFD";
        QTest::addRow("Latin-1 blob") << "'Rossi'" << "X'4E6F746120E8'" << notUtf8 + "contatto 5 (Rossi), Note"
                                      << "Nota \uFFFD";
        // When both kinds occur, the control-character paragraph comes first and a blank line
        // separates the two.
        QTest::addRow("broken bytes and a control") << "'Rossi'" << "CAST(X'E807' AS TEXT)"
                                                    << controls + "contatto 5 (Rossi), Note: U+0007\r\n\r\n" + notUtf8
                                                           + "contatto 5 (Rossi), Note"
                                                    << "\uFFFD";
        // U+2028 and U+2029 in the name appear as blanks in the label ("Ros si Bis"), so they
        // cannot break the warning into extra lines.
        QTest::addRow("line separators in the name") << "'Ros' || char(8232) || 'si' || char(8233) || 'Bis'"
                                                     << "'a' || char(7)" << controls + "contatto 5 (Ros si Bis), Note: U+0007"
                                                     << "a";
    }

    void namesTheValuesThatChange()
    {
        QFETCH(QString, lastName);
        QFETCH(QString, note);
        QFETCH(QString, warning);
        QFETCH(QString, imported);
        Fixture f;
        ExecWorking({QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Qui')")});
        ExecOn(f.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (2, 'Fiera')"),
                         QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, note) VALUES (5, 2, %1, %2)")
                             .arg(lastName, note)});
        ArchiveImport imp;
        QCOMPARE(Read(imp, f.other), 1);
        QCOMPARE(imp.droppedCharacters.warning(), warning);
        // The box must show exactly one line per CRLF-separated line of the warning; any other
        // character that breaks a line would change the count.
        QCOMPARE(BoxLines(warning), warning.count(QStringLiteral("\r\n")) + 1);
        QVERIFY(Import(imp, 1));
        // Only one contact exists in the working archive after the import, so the single note row
        // is this contact's.
        QCOMPARE(Rows(QStringLiteral("SELECT note FROM tab_contact")), QStringList{imported});
    }

    void readsWhatTheFileSays()
    {
        Fixture f;
        // Elements in any order, unknown names ignored, the source from the wizard, products only
        // as whole numbers, "1" alone is yes.
        WriteFile(f.importFile(),
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n"
                  "<contact>\r\n<note>a\r\nb</note>\r\n<LastName>No</LastName>\r\n<lastName>Gi\xF9</lastName>\r\n"
                  "<contactSource>ignorato</contactSource>\r\n<profession>5</profession>\r\n<privacy> 1</privacy>\r\n"
                  "<customer>1</customer>\r\n<product>3</product>\r\n<product>1) OR 1=1 --</product>\r\n<product></product>\r\n"
                  "<product>4</product>\r\n<email>x@y.it</email>\r\n<email>z@y.it</email>\r\n</contact>\r\n"
                  "<contact>\r\n<privacy>-1</privacy>\r\n<lastName>Senza fonte</lastName>\r\n</contact>\r\n"
                  "</contacts>\r\n");
        // Traced from the file: "LastName" differs in case and is ignored; the Latin-1 byte gives
        // "Giù"; the note's CRLF is read as LF; " 1" is not yes, so privacy is 0; the second email
        // wins. The second record has no contactSource element and is stored with source 0; the
        // first, which has one, gets 7.
        ArchiveImport imp;
        // No reading ran, so the record count is set by hand to the two records in the file.
        imp.lngContactCount = 2;
        QVERIFY(Import(imp, 7));
        QCOMPARE(Rows(QStringLiteral("SELECT contactSourceID, professionID, lastName, note, privacy, customer, email "
                                     "FROM tab_contact ORDER BY contactID")),
                 (QStringList{QStringLiteral("7|5|Giù|a\nb|0|1|z@y.it"), QStringLiteral("0|0|Senza fonte||0|0|")}));
        // Only 3 and 4 become links; a text that is not a whole number, SQL included, and an empty
        // element make none.
        QCOMPARE(Rows(QStringLiteral("SELECT contactID, productID FROM tab_contactProducts ORDER BY rowid")),
                 (QStringList{QStringLiteral("1|3"), QStringLiteral("1|4")}));
    }

    // An element's text is all the text inside it, in the forms a file from elsewhere may use.
    void readsTextsAndNumbersInEveryForm_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("row");
        // The lastName's text is built from nested elements' text in order, skips the comment, and
        // resolves &amp;, &#8364; and the surrogate-range reference.
        QTest::newRow("nested elements, comment, references")
            << QByteArray("<lastName>a<b>x<i>y</i></b>&amp;&#8364;<!-- no -->&#128512;z</lastName>")
            << QStringLiteral("0|axy&€\U0001F600z|");
        QTest::newRow("CDATA and Latin-1") << QByteArray("<lastName><![CDATA[<P&G>]]> Citt\xE0</lastName>")
                                           << QStringLiteral("0|<P&G> Città|");
        QTest::newRow("profession with leading zeros") << QByteArray("<profession>007</profession>")
                                                       << QStringLiteral("7||");
        QTest::newRow("profession beyond nine digits") << QByteArray("<profession>2147483647</profession>")
                                                       << QStringLiteral("2147483647||");
        // Profession accepts the blank and drops the fraction, so 2.5 is stored as 2, while
        // privacy " 1" elsewhere does not count as yes.
        QTest::newRow("profession with blanks and a fraction") << QByteArray("<profession> 2.5</profession>")
                                                               << QStringLiteral("2||");
        // The later city element clears "Roma" to an empty text, not NULL, as the expected row
        // shows.
        QTest::newRow("a later element overwrites, an empty one clears")
            << QByteArray("<lastName>Primo</lastName><city>Roma</city><lastName>Secondo</lastName><city></city>")
            << QStringLiteral("0|Secondo|");
    }

    void readsTextsAndNumbersInEveryForm()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, row);
        Fixture f;
        // A second record follows each case, so the check also shows that values of one record do
        // not carry into the next.
        WriteFile(f.importFile(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n<contact>" + fields
                                      + "</contact>\r\n<contact><city>Dopo</city></contact>\r\n</contacts>\r\n");
        ArchiveImport imp;
        QVERIFY(Import(imp, 1));
        QCOMPARE(Rows(QStringLiteral("SELECT professionID, lastName, city FROM tab_contact ORDER BY contactID")),
                 (QStringList{row, QStringLiteral("0||Dopo")}));
    }

    // The bar may skip positions on the way, never the last record reached.
    void theProgressBarEndsOnTheLastRecord()
    {
        Fixture f;
        QByteArray file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n";
        for (int i = 0; i < 9; ++i)
            file += "<contact><lastName>N" + QByteArray::number(i) + "</lastName></contact>\r\n";
        WriteFile(f.importFile(), file + "</contacts>\r\n");
        // The bar is given to the import directly; no window is involved.
        QProgressBar bar;
        ArchiveImport imp;
        imp.ProgressBarStep4 = &bar;
        imp.lngContactCount = 7000;   // a file holding fewer records than the reading counted
        QVERIFY(Import(imp, 1));
        // The maximum comes from lngContactCount, not from the nine records actually present.
        QCOMPARE(bar.maximum(), 7000);
        // The value ends on 9, the last record reached, even though 7000 was expected.
        QCOMPARE(bar.value(), 9);
    }

    void anErrorOnARecordKeepsTheContactsBeforeIt()
    {
        Fixture f;
        // Profession "medico" is not a number; the first record is already stored, and the third
        // is never reached.
        WriteFile(f.importFile(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n"
                                  "<contact><lastName>Primo</lastName><profession>2</profession></contact>\r\n"
                                  "<contact><lastName>Secondo</lastName><profession>medico</profession></contact>\r\n"
                                  "<contact><lastName>Terzo</lastName></contact>\r\n</contacts>\r\n");
        ArchiveImport imp;
        // A record that cannot be read ends the import, and Import returns false.
        QVERIFY(!Import(imp, 1));
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Error in ParseAndCreate: Tipo non corrispondente")});
        QCOMPARE(Rows(QStringLiteral("SELECT lastName FROM tab_contact")), QStringList{QStringLiteral("Primo")});
    }

    // Records are stored while the file is still being read: a failure far into a long file
    // ends the reading there, and keeps or takes back what the records before it created as
    // on a short file.
    void aLongFileEndsWhereItFails_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("kept");
        // Traced: record 3000 cannot be read, so records 0 to 2999 are kept (3000). A trigger
        // refusing one insert lets the rest go on (5999 of 6000). RAISE(ROLLBACK) ends the
        // archive's transaction, so nothing is kept and two boxes show.
        QTest::newRow("profession") << QByteArray("<profession>medico</profession>") << QString()
                                    << QStringList{QStringLiteral("Error in ParseAndCreate: Tipo non corrispondente")} << 3000;
        QTest::newRow("record refused")
            << QByteArray("<lastName>No</lastName>")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_contact WHEN NEW.lastName = 'No' "
                              "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")
            << QStringList{QStringLiteral("Error in Create: rifiutato"), QStringLiteral("Importazione terminata!")} << 5999;
        QTest::newRow("archive ends it")
            << QByteArray("<lastName>Stop</lastName>")
            << QStringLiteral("CREATE TRIGGER stop_all BEFORE INSERT ON tab_contact WHEN NEW.lastName = 'Stop' "
                              "BEGIN SELECT RAISE(ROLLBACK, 'archivio pieno'); END")
            << QStringList{QStringLiteral("Error in Create: archivio pieno"),
                           QStringLiteral("Error in ParseAndCreate: l'archivio ha annullato l'importazione: nessun contatto è "
                                          "stato importato.")}
            << 0;
    }

    void aLongFileEndsWhereItFails()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, trigger);
        QFETCH(QStringList, boxes);
        QFETCH(int, kept);
        Fixture f;
        if (!trigger.isEmpty())
            ExecWorking({trigger});
        const int records = 6000;
        QByteArray file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n";
        for (int i = 0; i < records; ++i)
            file += Record(i == 3000 ? bad : "<lastName>N" + QByteArray::number(i) + "</lastName>\r\n");
        WriteFile(f.importFile(), file + "</contacts>\r\n");
        ArchiveImport imp;
        imp.lngContactCount = records;
        // Import returns true only where the import reached its end, which the data marks by a
        // last box of "Importazione terminata!".
        QCOMPARE(Import(imp, 1), boxes.last() == QLatin1String("Importazione terminata!"));
        QCOMPARE(f.boxes.texts(), boxes);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contact")), QStringList{QString::number(kept)});
    }

    void aDamagedFileImportsNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("lineText");
        QTest::addColumn<QString>("lineNumber");
        QTest::newRow("unclosed") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n"
                                                "<contact><lastName>A</lastName>\r\n<contact><city>B</cyti></contact>\r\n")
                                  << QStringLiteral("<contact><city>B</cyti></contact>") << QStringLiteral("4");
        // Found only after records were created: those are taken back.
        QTest::newRow("damaged after records")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n"
                          "<contact><lastName>A</lastName></contact>\r\n<contact><lastName>B</lastName></contact>\r\n"
                          "</contacts>\r\n<altro/>\r\n")
            << QStringLiteral("<altro/>") << QStringLiteral("6");
        // A record's own error further up does not hide the damage.
        QTest::newRow("bad record, then damaged")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n"
                          "<contact><lastName>A</lastName></contact>\r\n<contact><profession>x</profession></contact>\r\n"
                          "<contact><city>B</cyti></contact>\r\n</contacts>\r\n")
            << QStringLiteral("<contact><city>B</cyti></contact>") << QStringLiteral("5");
        // An empty line number means the number part is not compared.
        QTest::newRow("empty") << QByteArray() << QString() << QStringLiteral("");
        // "-" means no file is written at all.
        QTest::newRow("missing") << QByteArray("-") << QString() << QStringLiteral("0");
    }

    void aDamagedFileImportsNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, lineText);
        QFETCH(QString, lineNumber);
        Fixture f;
        if (content != "-")
            WriteFile(f.importFile(), content);
        ArchiveImport imp;
        QVERIFY(!Import(imp, 1));
        // Whatever the damage, exactly one box shows, so a record's own error does not add a
        // second.
        QCOMPARE(f.boxes.boxes().size(), 1);
        const MsgBoxCall box = f.boxes.boxes().first();
        QCOMPARE(box.icon, 0);
        QCOMPARE(box.buttons, int(vbOKOnly));
        QCOMPARE(box.title, QStringLiteral("Quorvanta"));
        // The box text has three CRLF-separated parts: a message, the line number, and that line's
        // text.
        const QStringList parts = box.text.split(QStringLiteral("\r\n"));
        QCOMPARE(parts.size(), 3);
        QVERIFY(!parts.at(0).isEmpty());
        if (!lineNumber.isEmpty())
            QCOMPARE(parts.at(1), lineNumber);
        QCOMPARE(parts.at(2), lineText);
        // Records created before the damage was found are taken back too.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contact")), QStringList{QStringLiteral("0")});
    }

    void aRecordThatFailsDoesNotStopTheOthers()
    {
        Fixture f;
        // The trigger refuses only the link to product 4; the contact row and its link to product
        // 3 are inserted first.
        ExecWorking({QStringLiteral("CREATE TRIGGER no_product_4 BEFORE INSERT ON tab_contactProducts WHEN NEW.productID = 4 "
                                    "BEGIN SELECT RAISE(ABORT, 'prodotto bloccato'); END")});
        WriteFile(f.importFile(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n"
                                  "<contact><lastName>Primo</lastName><product>3</product><product>4</product></contact>\r\n"
                                  "<contact><lastName>Secondo</lastName><product>3</product></contact>\r\n</contacts>\r\n");
        ArchiveImport imp;
        // One failed link does not end the import, so the second contact is still created.
        QVERIFY(Import(imp, 1));
        QCOMPARE(f.boxes.texts(), (QStringList{QStringLiteral("Error in Create: prodotto bloccato"),
                                               QStringLiteral("Importazione terminata!")}));
        // The contact whose links failed keeps its row, as a single Create leaves it.
        QCOMPARE(Rows(QStringLiteral("SELECT c.lastName, p.productID FROM tab_contact c LEFT JOIN tab_contactProducts p "
                                     "ON p.contactID = c.contactID ORDER BY c.contactID, p.rowid")),
                 (QStringList{QStringLiteral("Primo|3"), QStringLiteral("Secondo|3")}));
    }

    void anArchiveThatEndsTheImportKeepsNothing()
    {
        Fixture f;
        // RAISE(ROLLBACK) on the second record ends the transaction, which takes "Primo" back as
        // well.
        ExecWorking({QStringLiteral("CREATE TRIGGER stop_all BEFORE INSERT ON tab_contact WHEN NEW.lastName = 'Stop' "
                                    "BEGIN SELECT RAISE(ROLLBACK, 'archivio pieno'); END")});
        WriteFile(f.importFile(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n"
                                  "<contact><lastName>Primo</lastName></contact>\r\n<contact><lastName>Stop</lastName></contact>\r\n"
                                  "<contact><lastName>Terzo</lastName></contact>\r\n</contacts>\r\n");
        ArchiveImport imp;
        QVERIFY(!Import(imp, 1));
        QCOMPARE(f.boxes.texts().size(), 2);
        QCOMPARE(f.boxes.texts().at(0), QStringLiteral("Error in Create: archivio pieno"));
        // Only the prefix is compared for the second box.
        QVERIFY(f.boxes.texts().at(1).startsWith(QStringLiteral("Error in ParseAndCreate: ")));
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contact")), QStringList{QStringLiteral("0")});
    }

    // A large import into an archive with few contacts builds the indexes once at its end; a
    // damage found afterwards brings back the archive as it was, indexes included.
    void aLargeImportKeepsTheIndexes_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("whole") << false;
        QTest::newRow("damaged") << true;
    }

    void aLargeImportKeepsTheIndexes()
    {
        QFETCH(bool, damaged);
        Fixture f;
        // Names and SQL of every index on tab_contact; comparing them before and after shows none
        // was lost or changed.
        const QString indexes = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tab_contact' "
                                               "ORDER BY name");
        // One contact already exists, so the archive is not empty and the count after the import
        // is records + 1.
        ExecWorking({QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastName) VALUES (1, 'Già qui')")});
        const QStringList before = Rows(indexes);
        // More than three indexes must be present, so the comparison is not made on an almost
        // empty list.
        QVERIFY(before.size() > 3);
        QByteArray file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<contacts>\r\n";
        const int records = 1500;
        for (int i = 0; i < records; ++i)
            file += "<contact>\r\n<lastName>Rossi " + QByteArray::number(i) + "</lastName>\r\n<city>Forl\xEC</city>\r\n"
                    "<product>" + QByteArray::number(i % 3) + "</product>\r\n</contact>\r\n";
        // In the damaged case, an unclosed contact replaces the closing root tag, so the damage is
        // met only after all 1500 records.
        file += damaged ? "<contact>\r\n" : "</contacts>\r\n";
        WriteFile(f.importFile(), file);
        ArchiveImport imp;
        imp.lngContactCount = records;
        QCOMPARE(Import(imp, 1), !damaged);
        QCOMPARE(Rows(indexes), before);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*), count(DISTINCT city) FROM tab_contact")),
                 QStringList{damaged ? QStringLiteral("1|0") : QStringLiteral("%1|1").arg(records + 1)});
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tab_contactProducts")),
                 QStringList{QString::number(damaged ? 0 : records)});
        if (!damaged)
            QCOMPARE(Rows(QStringLiteral("SELECT lastName FROM tab_contact INDEXED BY ix_contact_city WHERE city = 'Forlì' "
                                         "ORDER BY contactID DESC LIMIT 1")),
                     QStringList{QStringLiteral("Rossi 1499")});
    }

    void aReadingThatFailsWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("text file") << "text" << "non è un archivio di Quorvanta (database SQLite)";
        QTest::newRow("empty file") << "empty" << "è vuoto";
        QTest::newRow("not chosen") << "none" << "Nessun archivio di Quorvanta indicato.";
        QTest::newRow("missing file") << "missing" << "non esiste";
        QTest::newRow("no contact table") << "notable" << "tabella o colonna mancante";
        // Another archive without contacts reads 0 and shows no box.
        QTest::newRow("no contact") << "nocontact" << "";
    }

    void aReadingThatFailsWritesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Fixture f;
        // An earlier intermediate file is written first, so the snapshot can show it is kept
        // unchanged.
        WriteFile(f.importFile(), "earlier");
        QString path = f.other;
        if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
            path = f.dir.file(QStringLiteral("finto.QV"));
            WriteFile(path, kind == QLatin1String("text") ? QByteArray("Rossi;Mario\r\n") : QByteArray());
        } else if (kind == QLatin1String("none")) {
            path.clear();
        } else if (kind == QLatin1String("missing")) {
            path = f.dir.file(QStringLiteral("assente.QV"));
        } else if (kind == QLatin1String("notable")) {
            // The other archive exists but lacks tab_contact.
            ExecOn(f.other, {QStringLiteral("DROP TABLE tab_contact")});
        }
        const auto before = f.dir.snapshot();
        ArchiveImport imp;
        QCOMPARE(Read(imp, path), 0);
        QVERIFY(!imp.blnFileWritten);
        // The directory is compared whole: no file was created, none was changed, and "earlier" is
        // still the intermediate file.
        QCOMPARE(f.dir.snapshot(), before);   // no file made, none changed, the earlier one kept
        if (message.isEmpty()) {
            QVERIFY(f.boxes.boxes().isEmpty());
        } else {
            QCOMPARE(f.boxes.boxes().size(), 1);
            // Each failure's box starts with "Error in XMLExport: " and contains the case's
            // wording.
            QVERIFY2(f.boxes.texts().first().startsWith(QStringLiteral("Error in XMLExport: ")), qPrintable(f.boxes.texts().first()));
            QVERIFY2(f.boxes.texts().first().contains(message), qPrintable(f.boxes.texts().first()));
            QCOMPARE(f.boxes.boxes().first().icon, int(vbCritical));
        }
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        Fixture f;
        // A directory sits at the intermediate file's path, so the file cannot be written there.
        QVERIFY(QDir().mkpath(f.importFile()));
        ExecOn(f.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'X')"),
                         QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastName) VALUES (1, 'Uno')")});
        ArchiveImport imp;
        // The reading still counts its one contact, even though nothing was written.
        QCOMPARE(Read(imp, f.other), 1);
        QVERIFY(!imp.blnFileWritten);
        QCOMPARE(f.boxes.boxes().size(), 1);
        // The failure to write is reported by PersistXML, not by XMLExport.
        QVERIFY(f.boxes.texts().first().startsWith(QStringLiteral("Error in PersistXML: ")));
    }

    // The intermediate file on a full disk: the earlier file stays whole and the box says why.
    void aFullDiskKeepsTheEarlierFile()
    {
        FullDisk disk;
        // Without the full disk mounted, the test is skipped.
        QV_SKIP_UNLESS_MOUNTED(disk);
        Fixture f;
        // The intermediate file becomes a link to a file holding "earlier" on the full disk.
        const QString file = f.importFileOnFullDisk(disk, "earlier");
        QVERIFY(!file.isEmpty());
        ExecOn(f.other, {QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'X')"),
                         QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastName) VALUES (1, 'Uno')")});
        const auto before = disk.snapshot();
        ArchiveImport imp;
        QCOMPARE(Read(imp, f.other), 1);
        QVERIFY(!imp.blnFileWritten);
        // The box names the file on the full disk that the link points to, not the link itself.
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Error in PersistXML: Impossibile scrivere il file \"%1\": "
                                                             "il disco è pieno.").arg(file)});
        // Nothing on the full disk changed, so the earlier file is still whole.
        QCOMPARE(disk.snapshot(), before);
    }
};

QV_TEST(TestArchiveImportFile)
#include "tst_ArchiveImportFile.moc"
