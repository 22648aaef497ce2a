// The contact card driven as a user drives it: opening in both modes, the checks before a save,
// the duplicate question, saving new and existing contacts, Enter in "Generale", the extra-field
// labels, and what a failed load or save leaves behind.
#include "ContactCardFixture.h"
#include "QvTest.h"
#include "contacts/store/cViewFilter.h"
#include "settings/modQuorvantaSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <optional>

using namespace ContactCard;

// Qt Test runs each private slot as a test and calls init before and cleanup after every test
// function and every data row. Each test therefore starts from a freshly built Fixture. The tests
// take that starting archive to hold one contact, id 1, so the first contact a test creates gets
// id 2.
class TestfrmContact : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;
    // Valid only between init and cleanup, while m_fixture holds a Fixture; outside that window
    // the optional is empty.
    MsgBoxScript &boxes() { return m_fixture->boxes; }

    // Returns the number of contact rows. A check that expects 1 means no row was added; 2 means
    // exactly one new contact was created.
    static qint64 contactCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contact")).toLongLong(); }

private Q_SLOTS:
    // emplace builds a new Fixture each time, so no scripted answer, recorded box or archive
    // change carries over from the previous test or data row.
    void init() { m_fixture.emplace(); }

    void cleanup()
    {
        // The list has to be taken before reset, because reset destroys the MsgBoxScript that
        // holds it.
        const QStringList unexpected = boxes().unexpected();
        m_fixture.reset();
        // The check runs after reset, so the fixture is torn down even when QVERIFY2 fails and
        // returns early. The failure text joins every unexpected box with " | ".
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void newCardOpensBlank()
    {
        // Turns duplicate testing off; the duplicateQuestion rows show that 0 gives the "NON
        // attivo" label and asks no duplicate question.
        gbytTestDoubles = 0;
        frmContact *card = Fixture::openNew();
        // The expected title ends with a space.
        QCOMPARE(card->windowTitle(), QStringLiteral("Nuovo contatto "));
        auto *tabs = control<QTabWidget>(card, QStringLiteral("SSTab1"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"Generale", "Dettagli", "Attività", "Altri campi", "Vendite", "Promemoria",
                                        "Storico e-mail"}));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(control<QLabel>(card, QStringLiteral("lblTestDoubles"))->text(), QStringLiteral("Test duplicati NON attivo"));
        // isVisibleTo(card) judges visibility relative to the card, so the check holds whether or
        // not the window itself is shown.
        QVERIFY(!control<QLabel>(card, QStringLiteral("lblDateIn"))->isVisibleTo(card));
        QCOMPARE(card->txtCountry->text(), QStringLiteral("ITALIA"));
        QCOMPARE(card->CountryCode(), QStringLiteral("I"));
        QVERIFY(control<QCheckBox>(card, QStringLiteral("chkPrivacy"))->isChecked());
        // The first source in name order; the empty profession.
        QCOMPARE(combo(card, QStringLiteral("cboContactSource"))->currentData().toLongLong(), 2);
        // Index 0 is the empty entry, so a new contact starts with no profession.
        QCOMPARE(combo(card, QStringLiteral("cboProfession"))->currentIndex(), 0);
        QCOMPARE(columnTexts(list(card, QStringLiteral("lvwProducts")), 0), QStringList({"Alfa", "Beta", "Zeta"}));
        // These buttons all need a saved contact, and a new card has none. Each name is passed to
        // QVERIFY2 so a failure says which button was enabled.
        for (const char *command : {"cmdtaskAdd", "cmdTaskDelete", "cmdDeleteSale", "cmdOpenEmail"})
            QVERIFY2(!control(card, QLatin1String(command))->isEnabled(), command);
        // The sale card saves the new contact before its sale.
        QVERIFY(control(card, QStringLiteral("cmdAddSale"))->isEnabled());
    }

    // lastSource is put into glngLastContactSourceID before the card opens; selected is the
    // expected id of the chosen source, or -1 when nothing is selected.
    void sourcePreselection_data()
    {
        QTest::addColumn<int>("lastSource");
        QTest::addColumn<int>("selected");
        QTest::newRow("first card: first by name") << 0 << 2;
        QTest::newRow("last used, by id") << 3 << 3;
        // No source has id 42, so the remembered value cannot be found and the combo is left with
        // no current item rather than falling back to the first by name.
        QTest::newRow("last used is gone") << 42 << -1;
    }

    void sourcePreselection()
    {
        QFETCH(int, lastSource);
        QFETCH(int, selected);
        glngLastContactSourceID = lastSource;
        frmContact *card = Fixture::openNew();
        QComboBox *source = combo(card, QStringLiteral("cboContactSource"));
        // A missing selection is mapped to -1, so one comparison covers both a chosen id and no
        // choice at all.
        QCOMPARE(source->currentIndex() < 0 ? -1 : source->currentData().toInt(), selected);
    }

    void saleCardTurnsANewCardIntoItsContact()
    {
        // The sale card saves the card first, then makes its later saves update that contact.
        gbytTestDoubles = 0;
        frmContact *card = Fixture::openNew();
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Neri"));
        // Update is called directly, as the sale card does. It returns true and stores the new id
        // 2 in the static lngContactID.
        QVERIFY(card->Update());
        QCOMPARE(frmContact::lngContactID, 2);
        QVERIFY(control(card, QStringLiteral("cmdAddSale"))->isEnabled());
        // With EditingMode set on the global view filter, the next save on this card acts on
        // contact 2 and closes the card, as a save on an opened contact does.
        gobjViewFilter->EditingMode = true;
        type(box(card, QStringLiteral("txtFirstName")), QStringLiteral("Ugo"));
        click(card, QStringLiteral("cmdUpdate"));
        QVERIFY(!IsOpen());
        // Still 2, so the second save updated contact 2 instead of inserting another row; the
        // query below confirms both names landed on it.
        QCOMPARE(contactCount(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT lastName || ' ' || firstName FROM tab_contact WHERE contactID = 2")).toString(),
                 QStringLiteral("Neri Ugo"));
    }

    void modifyCardShowsTheContact()
    {
        frmContact *card = Fixture::openContact(1);
        // Two spaces separate the colon from the id.
        QCOMPARE(card->windowTitle(), QStringLiteral("Codice contatto:  1"));
        const QList<QPair<const char *, const char *>> fields = {
            {"txtTitle", "Dott."}, {"txtLastName", "Rossi"}, {"txtFirstName", "Mario"}, {"txtCompany", "Acme"},
            {"txtAddress", "Via Roma 1"}, {"txtZipCode", "20121"}, {"txtCity", "Milano"}, {"txtProvince", "MI"},
            {"txtCountry", "FRANCIA"}, {"txtEmail", "mario@acme.it"}, {"txtPhone", "02 1234"}, {"txtPhone2", "02 5678"},
            {"txtFax", "02 999"}, {"txtMobile", "333 1"}, {"txtMobile2", "333 2"}, {"txtWebUrl", "www.acme.it"},
            {"txtFiscalCode", "RSSMRA"}, {"txtExtra1", "edilizia"}, {"txtExtra4", "nord"}};
        // Each pair is a box name and the text it must show after loading contact 1. The texts are
        // UTF-8 literals, so they are converted with fromUtf8.
        for (const auto &[name, text] : fields)
            QCOMPARE(box(card, QLatin1String(name))->text(), QString::fromUtf8(text));
        QCOMPARE(control<QPlainTextEdit>(card, QStringLiteral("txtNote"))->toPlainText(), QStringLiteral("nota"));
        // Chosen by id: the second of two sources named "Fiera", the second of two professions.
        QCOMPARE(combo(card, QStringLiteral("cboContactSource"))->currentData().toLongLong(), 3);
        QCOMPARE(combo(card, QStringLiteral("cboProfession"))->currentData().toLongLong(), 2);
        QCOMPARE(combo(card, QStringLiteral("cboGenre"))->currentText(), QStringLiteral("M"));
        QVERIFY(!control<QCheckBox>(card, QStringLiteral("chkPrivacy"))->isChecked());
        QVERIFY(control<QCheckBox>(card, QStringLiteral("chkCustomer"))->isChecked());
        QTreeWidget *products = list(card, QStringLiteral("lvwProducts"));
        // Product 2 is linked to contact 1, so its item is checked and also shown in bold; product
        // 1 is not linked and stays unchecked.
        QCOMPARE(itemWithKeyId(products, 2)->checkState(0), Qt::Checked);
        QVERIFY(itemWithKeyId(products, 2)->font(0).bold());
        QCOMPARE(itemWithKeyId(products, 1)->checkState(0), Qt::Unchecked);
        // Unlike the new card, an opened contact shows the date-in label, and the label is filled.
        QVERIFY(control<QLabel>(card, QStringLiteral("lblDateIn"))->isVisibleTo(card));
        QVERIFY(!control<QLabel>(card, QStringLiteral("lblDateIn"))->text().isEmpty());
        QVERIFY(control(card, QStringLiteral("cmdUpdate"))->isEnabled());
    }

    // fault names one way to break an otherwise valid new card; messages lists, in order, the box
    // texts that the failed check must raise.
    void checksStopTheSave_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no source") << "source" << QStringList{
            "Attenzione: è indispensabile associare una 'fonte del contatto'.\r\nUtilizzare il menu strumenti -> Opzioni -> Contatti"};
        QTest::newRow("unknown country") << "country" << QStringList{"La sigla della nazione è errata"};
        QTest::newRow("two @") << "email"
                               << QStringList{"Email non corretta. Un indirizzo valido deve contenere al più un simbolo '@' "};
    }

    void checksStopTheSave()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, messages);
        gbytTestDoubles = 0;
        frmContact *card = Fixture::openNew();
        // Making the card the active window lets QApplication::focusWidget report the box that the
        // e-mail check moves focus to.
        QApplication::setActiveWindow(card);
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Bianchi"));
        // Each branch breaks one thing. Index -1 leaves no source chosen, "ZZ" is a country code
        // the check rejects, and a second '@' makes the address invalid.
        if (fault == QLatin1String("source"))
            combo(card, QStringLiteral("cboContactSource"))->setCurrentIndex(-1);
        else if (fault == QLatin1String("country"))
            card->SetCountry(QStringLiteral("ZZ"), QStringLiteral("ZETALANDIA"));
        else
            type(card->txtEmail, QStringLiteral("a@b@cc.it"));
        // One scripted OK is queued for each box the fault should raise, before the click that
        // raises them.
        for (qsizetype i = 0; i < messages.size(); ++i)
            boxes().answer(vbOK);
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts(), messages);
        // Still 1, so the refused save inserted nothing. The card also stays open with the typed
        // surname, and Save stays enabled for another try.
        QCOMPARE(contactCount(), 1);
        QVERIFY(IsOpen());
        QCOMPARE(box(card, QStringLiteral("txtLastName"))->text(), QStringLiteral("Bianchi"));
        QVERIFY(control(card, QStringLiteral("cmdUpdate"))->isEnabled());
        // Only the e-mail check is expected to put focus back on the offending box.
        if (fault == QLatin1String("email"))
            QCOMPARE(QApplication::focusWidget(), card->txtEmail);
    }

    void newContactStoresEveryFieldAndBlanksTheCard()
    {
        gbytTestDoubles = 0;
        frmContact *card = Fixture::openNew();
        // Every text field the card stores. txtExtra3 is left blank so the saved row shows "" for
        // it.
        const QList<QPair<const char *, const char *>> typed = {
            {"txtTitle", "Ing."}, {"txtLastName", "D'Amico"}, {"txtFirstName", "Anna"}, {"txtCompany", "Beta Srl"},
            {"txtAddress", "Corso Italia 2"}, {"txtZipCode", "10100"}, {"txtCity", "Torino"}, {"txtProvince", "to"},
            {"txtEmail", "anna@beta.it"}, {"txtPhone", "011 1"}, {"txtPhone2", "011 2"}, {"txtFax", "011 3"},
            {"txtMobile", "347 1"}, {"txtMobile2", "347 2"}, {"txtWebUrl", "beta.it"}, {"txtFiscalCode", "DMCNNA"},
            {"txtExtra1", "moda"}, {"txtExtra2", "L"}, {"txtExtra4", "sud"}, {"txtExtra5", "x"}};
        for (const auto &[name, text] : typed)
            type(box(card, QLatin1String(name)), QString::fromUtf8(text));
        control<QPlainTextEdit>(card, QStringLiteral("txtNote"))->setPlainText(QStringLiteral("prima riga\nseconda"));
        // The code is given in lower case; the saved row below holds "D".
        card->SetCountry(QStringLiteral("d"), QStringLiteral("GERMANIA"));
        QComboBox *source = combo(card, QStringLiteral("cboContactSource"));
        source->setCurrentIndex(source->findData(3));
        QComboBox *profession = combo(card, QStringLiteral("cboProfession"));
        profession->setCurrentIndex(profession->findData(2));
        // Genre index 2 is the entry saved as "F".
        combo(card, QStringLiteral("cboGenre"))->setCurrentIndex(2);
        control<QCheckBox>(card, QStringLiteral("chkPrivacy"))->setChecked(false);
        control<QCheckBox>(card, QStringLiteral("chkCustomer"))->setChecked(true);
        // Product 3 is checked before product 1, and the rowid check below expects the links in
        // that same order, "3,1".
        itemWithKeyId(list(card, QStringLiteral("lvwProducts")), 3)->setCheckState(0, Qt::Checked);
        itemWithKeyId(list(card, QStringLiteral("lvwProducts")), 1)->setCheckState(0, Qt::Checked);
        // Row 0 of the personal-field grid, which a save writes to tab_contactPersonalField.
        type(box(card, QStringLiteral("txtPersonalName(0)")), QStringLiteral("Colore"));
        type(box(card, QStringLiteral("txtPersonalValue(0)")), QStringLiteral("blu"));

        click(card, QStringLiteral("cmdUpdate"));
        // An empty list means the save raised no box at all: no check failed and no duplicate
        // question was asked.
        QCOMPARE(boxes().texts(), QStringList());
        const qint64 id = scalar(QStringLiteral("SELECT MAX(contactID) FROM tab_contact")).toLongLong();
        QCOMPARE(id, 2);
        ArchiveConnection cn;
        ArchiveQuery row(cn,
                         QStringLiteral("SELECT contactSourceID, professionID, title, lastName, firstName, company, address, "
                                        "zipCode, city, province, country, email, phone, phone2, fax, mobile, mobile2, webUrl, "
                                        "fiscalCode, note, genre, privacy, customer, extra1, extra2, extra3, extra4, extra5, "
                                        "dateIn, lastModified FROM tab_contact WHERE contactID = ?"),
                         {id});
        QVERIFY(row.next());
        // These are the expected values of columns 0 to 27. All are compared as strings, so the
        // numeric ids and the privacy 0 and customer 1 flags match their stored forms. The
        // province "to" comes back as "TO", and the note keeps its newline.
        const QVariantList expected = {3, 2, "Ing.", "D'Amico", "Anna", "Beta Srl", "Corso Italia 2", "10100", "Torino", "TO",
                                       "D", "anna@beta.it", "011 1", "011 2", "011 3", "347 1", "347 2", "beta.it", "DMCNNA",
                                       "prima riga\nseconda", "F", 0, 1, "moda", "L", "", "sud", "x"};
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(row.value(c).toString(), expected[c].toString());
        // Column 28 is dateIn, which an insert fills; column 29 is lastModified, which an insert
        // leaves NULL.
        QVERIFY(!row.isNull(28));
        QVERIFY(row.isNull(29));
        // SQLite does not fix the order of group_concat, so the subquery sorts by rowid to make
        // the result follow insertion order.
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(productID) FROM (SELECT productID FROM tab_contactProducts "
                                       "WHERE contactID = 2 ORDER BY rowid)")).toString(),
                 QStringLiteral("3,1"));
        QCOMPARE(scalar(QStringLiteral("SELECT name || '=' || content FROM tab_contactPersonalField WHERE contactID = 2")).toString(),
                 QStringLiteral("Colore=blu"));

        // Blank for the next contact, with no id of the saved one left anywhere.
        QVERIFY(IsOpen());
        // After saving a new contact the card stays open and starts over as a new card.
        // lngContactID returns to 0 and the source is remembered as the last one used.
        QCOMPARE(card->windowTitle(), QStringLiteral("Nuovo contatto "));
        QCOMPARE(frmContact::lngContactID, 0);
        QCOMPARE(glngLastContactSourceID, 3);
        // Names, e-mail and personal fields are cleared. Country goes back to "I", while extra1,
        // genre, the checked products and the source are carried over to the next contact.
        for (const char *name : {"txtLastName", "txtEmail", "txtPersonalName(0)", "txtPersonalValue(0)"})
            QVERIFY2(box(card, QLatin1String(name))->text().isEmpty(), name);
        QCOMPARE(card->CountryCode(), QStringLiteral("I"));
        QCOMPARE(box(card, QStringLiteral("txtExtra1"))->text(), QStringLiteral("moda"));
        QCOMPARE(combo(card, QStringLiteral("cboGenre"))->currentText(), QStringLiteral("F"));
        QCOMPARE(itemWithKeyId(list(card, QStringLiteral("lvwProducts")), 3)->checkState(0), Qt::Checked);
        QCOMPARE(source->currentData().toLongLong(), 3);
        // The task, sale and e-mail lists of the saved contact are emptied, and adding tasks is
        // disabled again until the next contact exists.
        for (const char *name : {"lvwTask", "lvwSales", "lvwEmail"})
            QCOMPARE(list(card, QLatin1String(name))->topLevelItemCount(), 0);
        QVERIFY(!control(card, QStringLiteral("cmdtaskAdd"))->isEnabled());

        // The next save creates another contact, and never touches the one before.
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Neri"));
        type(box(card, QStringLiteral("txtPersonalName(0)")), QStringLiteral("Altro"));
        click(card, QStringLiteral("cmdUpdate"));
        // 3 means the second save inserted a new contact. Contact 2 keeps its surname and its
        // single personal field, so nothing was written to it.
        QCOMPARE(contactCount(), 3);
        QCOMPARE(scalar(QStringLiteral("SELECT lastName FROM tab_contact WHERE contactID = 2")).toString(), QStringLiteral("D'Amico"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contactPersonalField WHERE contactID = 2")).toLongLong(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT name FROM tab_contactPersonalField WHERE contactID = 3")).toString(),
                 QStringLiteral("Altro"));
    }

    void unknownStoredCountryIsSavedUnchecked()
    {
        // A stored code in lower case that the country list does not know, with no last-modified
        // value.
        exec(QStringLiteral("UPDATE tab_contact SET country = 'zz', lastModified = NULL WHERE contactID = 1"));
        frmContact *card = Fixture::openContact(1);
        // An unknown stored code shows as "?" instead of a country name.
        QCOMPARE(card->txtCountry->text(), QStringLiteral("?"));
        // Never modified: the zero date shows as the time of midnight alone.
        QCOMPARE(control<QLabel>(card, QStringLiteral("lblDtLastModified"))->text(), QStringLiteral("00:00:00"));
        // Unlike a code set with SetCountry on a new card, this stored code raises no country
        // message on save, and it is written back in upper case as "ZZ".
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts(), QStringList());
        QCOMPARE(scalar(QStringLiteral("SELECT country FROM tab_contact WHERE contactID = 1")).toString(), QStringLiteral("ZZ"));
    }

    void modifiedContactIsSavedAndTheCardCloses()
    {
        frmContact *card = Fixture::openContact(1);
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Rossini"));
        // Typed in lower case; the saved row holds "BG".
        type(card->txtProvince, QStringLiteral("bg"));
        // Unchecking product 2 leaves product 3 as the only link the save keeps.
        itemWithKeyId(list(card, QStringLiteral("lvwProducts")), 2)->setCheckState(0, Qt::Unchecked);
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts(), QStringList());
        // Saving an opened contact closes the card and updates the existing row, so the count
        // stays 1.
        QVERIFY(!IsOpen());
        QCOMPARE(contactCount(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT lastName || '|' || province || '|' || contactSourceID || '|' || professionID "
                                       "FROM tab_contact WHERE contactID = 1")).toString(),
                 QStringLiteral("Rossini|BG|3|2"));
        // A change in lastModified shows that the update stamped it again.
        QVERIFY(!scalar(QStringLiteral("SELECT lastModified FROM tab_contact WHERE contactID = 1")).toString().startsWith("2024-03-01"));
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(productID) FROM tab_contactProducts WHERE contactID = 1")).toString(),
                 QStringLiteral("3"));
        QCOMPARE(glngLastContactSourceID, 3);
        // lngContactID keeps the id of the contact that was just saved.
        QCOMPARE(frmContact::lngContactID, 1);
    }

    // mode goes into gbytTestDoubles. The rows show that 2 checks the e-mail, 4 checks surname
    // with first name, and 6 checks either. warning is the text expected after "Attenzione: ",
    // empty when no question is asked, and answer is the reply to the confirmation box.
    void duplicateQuestion_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("created");
        const QString asked;
        QTest::newRow("off") << 0 << "mario@acme.it" << "Rossi" << "Mario" << 0 << "" << true;
        // The stored address is in lower case, so the match ignores the case of the e-mail.
        QTest::newRow("e-mail, yes") << 2 << "MARIO@acme.it" << "" << "" << int(vbYes) << "email duplicata" << true;
        QTest::newRow("e-mail, no") << 2 << "mario@acme.it" << "" << "" << int(vbNo) << "email duplicata" << false;
        QTest::newRow("e-mail, new") << 2 << "nuovo@acme.it" << "Rossi" << "Mario" << 0 << "" << true;
        QTest::newRow("names") << 4 << "" << "Rossi" << "Mario" << int(vbYes) << "cognome - nome duplicato" << true;
        // In names mode an empty first name raises no question, even though the e-mail matches
        // contact 1.
        QTest::newRow("names, first name empty") << 4 << "mario@acme.it" << "Rossi" << "" << 0 << "" << true;
        // When e-mail and names both match, one general warning replaces the two specific ones.
        QTest::newRow("either, all three") << 6 << "mario@acme.it" << "Rossi" << "Mario" << int(vbNo)
                                           << "il contatto è già presente in archivio." << false;
        QTest::newRow("either, names") << 6 << "" << "Rossi" << "Mario" << int(vbNo)
                                       << "un contatto con i dati relativi al 'cognome' e 'nome' specificati è già presente in archivio."
                                       << false;
        QTest::newRow("either, e-mail only") << 6 << "mario@acme.it" << "" << "" << int(vbYes)
                                             << "un contatto con associata l'email specificata è già presente in archivio." << true;
    }

    void duplicateQuestion()
    {
        QFETCH(int, mode);
        QFETCH(QString, email);
        QFETCH(QString, lastName);
        QFETCH(QString, firstName);
        QFETCH(int, answer);
        QFETCH(QString, warning);
        QFETCH(bool, created);
        gbytTestDoubles = quint8(mode);
        frmContact *card = Fixture::openNew();
        QCOMPARE(control<QLabel>(card, QStringLiteral("lblTestDoubles"))->text(),
                 mode ? QStringLiteral("Test duplicati attivo") : QStringLiteral("Test duplicati NON attivo"));
        type(card->txtEmail, email);
        type(box(card, QStringLiteral("txtLastName")), lastName);
        type(box(card, QStringLiteral("txtFirstName")), firstName);
        // A duplicate raises two boxes in turn: the warning, answered OK, then the confirmation,
        // answered with the row's reply.
        if (!warning.isEmpty()) {
            boxes().answer(vbOK);
            boxes().answer(answer);
        }
        click(card, QStringLiteral("cmdUpdate"));
        const QStringList expected = warning.isEmpty()
            ? QStringList()
            : QStringList{QStringLiteral("Attenzione: ") + warning, QStringLiteral("Confermi inserimento contatto? ")};
        QCOMPARE(boxes().texts(), expected);
        // The second box, the confirmation, carries the "Test duplicato" title.
        if (!warning.isEmpty())
            QCOMPARE(boxes().boxes().at(1).title, QStringLiteral("Test duplicato"));
        // vbYes lets the insert go ahead; vbNo leaves the archive unchanged.
        QCOMPARE(contactCount(), created ? 2 : 1);
        // A refused insert keeps the card as typed.
        QCOMPARE(box(card, QStringLiteral("txtLastName"))->text(), created ? QString() : lastName);
    }

    void enterMovesThroughGeneral()
    {
        frmContact *card = Fixture::openNew();
        // The card has to be the active window for focusWidget to follow the Enter presses.
        QApplication::setActiveWindow(card);
        // The order Enter follows on "Generale": it skips txtPhone2 and the country, and ends at
        // txtMobile.
        const QStringList order = {"txtTitle", "txtLastName", "txtFirstName", "txtCompany", "txtAddress", "txtZipCode",
                                   "txtCity", "txtProvince", "txtEmail", "txtPhone", "txtFax", "txtMobile"};
        box(card, order.first())->setFocus();
        // Enter is pressed on every box except the last; after each press focus must be on the
        // next name in the list.
        for (qsizetype i = 0; i + 1 < order.size(); ++i) {
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), order.last());
        // Boxes of other tabs keep Enter for themselves.
        QLineEdit *web = box(card, QStringLiteral("txtWebUrl"));
        // Switching to tab 1 makes txtWebUrl visible, so it can take focus.
        control<QTabWidget>(card, QStringLiteral("SSTab1"))->setCurrentIndex(1);
        web->setFocus();
        QTest::keyClick(web, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), web);
        // So do the lists.
        QTreeWidget *sales = control<QTreeWidget>(card, QStringLiteral("lvwSales"));
        // Switching to tab 4, "Vendite", makes the sales list visible, so it can take focus.
        control<QTabWidget>(card, QStringLiteral("SSTab1"))->setCurrentIndex(4);
        sales->setFocus();
        QTest::keyClick(sales, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), sales);
    }

    void escClosesWithoutSaving()
    {
        frmContact *card = Fixture::openContact(1);
        QLineEdit *last = box(card, QStringLiteral("txtLastName"));
        type(last, QStringLiteral("Rossini"));
        // Esc closes the card, and the typed surname is never written: contact 1 keeps "Rossi".
        QTest::keyClick(last, Qt::Key_Escape);
        QVERIFY(!IsOpen());
        QCOMPARE(scalar(QStringLiteral("SELECT lastName FROM tab_contact WHERE contactID = 1")).toString(), QStringLiteral("Rossi"));
    }

    // option is the stored text of contactExtraFieldNames, or an empty value meaning the row is
    // deleted. captions and enabled give the expected label and state of the five extra boxes.
    void extraFieldLabels_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<bool>>("enabled");
        const QStringList design = {"Campo 1", "Campo 2", "Campo 3", "Campo 4", "Campo 5"};
        QTest::newRow("none") << QString() << design << QList<bool>{false, false, false, false, false};
        // Six pieces: the empty third piece keeps the design caption and disables its box.
        QTest::newRow("third unused") << "Settore|Taglia||Zona|Note extra|"
                                      << QStringList{"Settore", "Taglia", "Campo 3", "Zona", "Note extra"}
                                      << QList<bool>{true, true, false, true, true};
        // Names are used as stored, spaces included.
        QTest::newRow("blanks kept") << " a |b|c|d|e|" << QStringList{" a ", "b", "c", "d", "e"}
                                     << QList<bool>{true, true, true, true, true};
        // Five pieces or seven pieces leave every design caption in place. All boxes are still
        // enabled, so only the six-piece form renames the labels.
        QTest::newRow("five pieces") << "a|b|c|d|e" << design << QList<bool>{true, true, true, true, true};
        QTest::newRow("seven pieces") << "a|b|c|d|e|f|" << design << QList<bool>{true, true, true, true, true};
    }

    void extraFieldLabels()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, captions);
        QFETCH(QList<bool>, enabled);
        // Deleting the row, rather than storing an empty value, covers a database that lacks the
        // option altogether.
        if (option.isEmpty())
            exec(QStringLiteral("DELETE FROM tab_option WHERE code = 'contactExtraFieldNames'"));
        else
            exec(QStringLiteral("UPDATE tab_option SET option = ? WHERE code = 'contactExtraFieldNames'"), {option});
        frmContact *card = Fixture::openContact(1);
        // Checks the label caption and the enabled state of all five extra boxes.
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(control<QLabel>(card, QStringLiteral("lblExtra%1").arg(k + 1))->text(), captions[k]);
            QCOMPARE(box(card, QStringLiteral("txtExtra%1").arg(k + 1))->isEnabled(), enabled[k]);
        }
        // A disabled box still shows, and saves back, the contact's value.
        QCOMPARE(box(card, QStringLiteral("txtExtra1"))->text(), QStringLiteral("edilizia"));
    }

    void failedSaveKeepsTheCard()
    {
        // A contact deleted by another window while its card is open.
        frmContact *card = Fixture::openContact(1);
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Rossini"));
        // Removing the row after loading makes Update find nothing to change.
        exec(QStringLiteral("DELETE FROM tab_contact WHERE contactID = 1"));
        boxes().answer(vbOK);
        // Update returns false and raises one error box. The card stays open with the typed text,
        // and the count of 0 shows the save did not re-insert the deleted row.
        QVERIFY(!card->Update());
        QCOMPARE(boxes().texts(), QStringList{"Error in Save: il contatto non è più presente in archivio."});
        QVERIFY(IsOpen());
        QCOMPARE(box(card, QStringLiteral("txtLastName"))->text(), QStringLiteral("Rossini"));
        QCOMPARE(contactCount(), 0);
    }

    void failedPersonalFieldsUndoTheNewContact()
    {
        gbytTestDoubles = 0;
        // RAISE(ABORT) makes SQLite reject every insert into the personal-field table, so the save
        // fails after the contact row itself.
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_contactPersonalField "
                            "BEGIN SELECT RAISE(ABORT, 'campo rifiutato'); END"));
        frmContact *card = Fixture::openNew();
        type(box(card, QStringLiteral("txtLastName")), QStringLiteral("Neri"));
        type(box(card, QStringLiteral("txtPersonalName(0)")), QStringLiteral("Colore"));
        boxes().answer(vbOK);
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts().size(), 1);
        QVERIFY(boxes().texts().first().startsWith(QStringLiteral("Error in SavePersonalFields: ")));
        // Still 1, and lngContactID is back to 0: the contact row inserted before the failure was
        // undone along with the personal fields.
        QCOMPARE(contactCount(), 1);
        QCOMPARE(frmContact::lngContactID, 0);
        QCOMPARE(box(card, QStringLiteral("txtLastName"))->text(), QStringLiteral("Neri"));
        QVERIFY(control(card, QStringLiteral("cmdUpdate"))->isEnabled());

        // Once the archive takes it, the same card creates exactly one contact.
        exec(QStringLiteral("DROP TRIGGER refuse"));
        // Clears the texts recorded by the failed attempt, so the next check sees only what the
        // second save raises.
        boxes().clear();
        click(card, QStringLiteral("cmdUpdate"));
        QCOMPARE(boxes().texts(), QStringList());
        // Exactly one new contact and one personal field, so the failed attempt left no partial
        // rows behind.
        QCOMPARE(contactCount(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tab_contactPersonalField")).toLongLong(), 1);
    }

    void failedLoadDisablesTheSave_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("messages");
        // Id 99 does not exist, so the card cannot load any contact.
        QTest::newRow("contact gone") << 99 << QString()
                                      << QStringList{"Error in ModifyContact: il contatto non è più presente in archivio."};
        // A text that is not a date in lastModified makes Load fail first, and ModifyContact then
        // reports the failed load.
        QTest::newRow("unreadable date") << 1 << "UPDATE tab_contact SET lastModified = 'ieri' WHERE contactID = 1"
                                         << QStringList{"Error in Load: Tipo non corrispondente",
                                                        "Error in ModifyContact: caricamento del contatto non riuscito."};
    }

    void failedLoadDisablesTheSave()
    {
        QFETCH(int, id);
        QFETCH(QString, damage);
        QFETCH(QStringList, messages);
        if (!damage.isEmpty())
            exec(damage);
        // Contact 1 is read before the card opens, so a change made by a failed load or save would
        // show in the final comparison.
        const QString before = scalar(QStringLiteral("SELECT lastName || email FROM tab_contact WHERE contactID = 1")).toString();
        // One OK is queued for each error box the load is expected to raise.
        for (qsizetype i = 0; i < messages.size(); ++i)
            boxes().answer(vbOK);
        frmContact *card = Fixture::openContact(id);
        QCOMPARE(boxes().texts(), messages);
        // After a failed load Save is disabled, and a direct Update still returns false and writes
        // nothing to contact 1.
        QVERIFY(!control(card, QStringLiteral("cmdUpdate"))->isEnabled());
        QVERIFY(!card->Update());
        QCOMPARE(scalar(QStringLiteral("SELECT lastName || email FROM tab_contact WHERE contactID = 1")).toString(), before);
    }
};

QV_TEST(TestfrmContact)
#include "tst_frmContact.moc"
