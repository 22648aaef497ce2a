// The card's lookup pickers driven as a user drives them: what each writes into the card, the
// lists they read, their sorting, and the empty and failing tables.
#include "ContactCardFixture.h"
#include "QvTest.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <optional>

using namespace ContactCard;

class TestPickers : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fixture;
    // Valid only between init and cleanup, while the fixture exists.
    MsgBoxScript &boxes() { return m_fixture->boxes; }

    // Provinces and titles arrive in mixed case so that the list's order shows it ignores case;
    // Spagna is stored without a code and must never be offered.
    static void FillLookups()
    {
        // Rows go in out of order, with "bari" and "avv." in lower case. The lists below also
        // expect Francia, Germania and Italia, which are not inserted here.
        exec(QStringLiteral("INSERT INTO tab_ITProvince (provincia, Sigla, IstatRegione) VALUES "
                            "('Torino', 'TO', '001'), ('bari', 'BA', '016'), ('Agrigento', 'AG', '019'), "
                            "('Milano', 'MI', '003')"));
        exec(QStringLiteral("INSERT INTO tab_country (nazione, sigla) VALUES ('Austria', 'A'), ('Spagna', NULL), "
                            "('zambia', 'Z')"));
        // "avv." has ID 2, the key its row is expected to carry once it sorts first.
        exec(QStringLiteral("INSERT INTO tab_contactTitle (contactTitleID, title) VALUES "
                            "(1, 'Sig.'), (2, 'avv.'), (3, 'Dott.'), (4, 'Ing.')"));
    }

    // Opens a new card and clicks the picker's button; the picker is then the open one.
    static Form *openPicker(frmContact *card, const QString &button, const QString &picker)
    {
        // A picker that fails to open ends the whole run, since every caller goes on to use it.
        click(card, button);
        Form *open = Forms::find(picker);
        if (!open)
            qFatal("picker %s not open", qPrintable(picker));
        return open;
    }

    static QTreeWidgetItem *rowWithText(QTreeWidget *view, const QString &text)
    {
        // Exact match on the first column; the first hit is used.
        const QList<QTreeWidgetItem *> found = view->findItems(text, Qt::MatchExactly, 0);
        if (found.isEmpty())
            qFatal("no row %s", qPrintable(text));
        return found.first();
    }

    static void pressEsc(QWidget *target)
    {
        // Only the press is sent, straight to the target, so its handler runs whatever has the
        // focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts from a fresh database with the lookups above.
        m_fixture.emplace();
        FillLookups();
    }

    void cleanup()
    {
        // The unexpected boxes are read before the fixture goes and checked afterwards, so a
        // failing check still leaves the fixture torn down.
        const QStringList unexpected = boxes().unexpected();
        m_fixture.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void pickWritesIntoTheCard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("row");     // empty: OK on the preselected row
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");

        const QString province = QStringLiteral("cmdProvince");
        const QString country = QStringLiteral("cmdCountry");
        const QString title = QStringLiteral("cmdTitleHelper");
        // The preselected row is the first after sorting: Agrigento writes "AG".
        QTest::newRow("province preselected") << province << "frmProvinceList" << "" << false << "txtProvince" << "AG" << "";
        // Provinces write their code, not their name.
        QTest::newRow("province chosen") << province << "frmProvinceList" << "bari" << false << "txtProvince" << "BA" << "";
        QTest::newRow("province double click") << province << "frmProvinceList" << "Torino" << true << "txtProvince" << "TO" << "";
        // Countries write their name in capitals and set the card's country code; Italia comes
        // preselected even though it is not first.
        QTest::newRow("country preselected: Italy") << country << "frmCountryList" << "" << false << "txtCountry" << "ITALIA" << "I";
        QTest::newRow("country in capitals") << country << "frmCountryList" << "zambia" << false << "txtCountry" << "ZAMBIA" << "Z";
        QTest::newRow("country double click") << country << "frmCountryList" << "Francia" << true << "txtCountry" << "FRANCIA" << "F";
        // Titles write the title text as stored; "avv." is preselected because it sorts first when
        // case is ignored.
        QTest::newRow("title preselected") << title << "frmContactTitleHelper" << "" << false << "txtTitle" << "avv." << "";
        QTest::newRow("title chosen") << title << "frmContactTitleHelper" << "Ing." << false << "txtTitle" << "Ing." << "";
        QTest::newRow("title double click") << title << "frmContactTitleHelper" << "Sig." << true << "txtTitle" << "Sig." << "";
    }

    void pickWritesIntoTheCard()
    {
        QFETCH(QString, button);
        QFETCH(QString, picker);
        QFETCH(QString, row);
        QFETCH(bool, doubleClick);
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFETCH(QString, tag);

        frmContact *card = Fixture::openNew();
        // Title and province hold "old" so each row shows the choice overwrites it; for country
        // rows the card's Italy default is what gets replaced.
        box(card, QStringLiteral("txtTitle"))->setText(QStringLiteral("old"));
        box(card, QStringLiteral("txtProvince"))->setText(QStringLiteral("old"));
        // Held in a QPointer because choosing a row deletes the picker.
        QPointer<Form> open = openPicker(card, button, picker);
        QVERIFY(open->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTreeWidget *view = list(open, QStringLiteral("lvwItem"));
        if (row.isEmpty()) {
            click(open, QStringLiteral("cmdOK"));
        } else {
            QTreeWidgetItem *item = rowWithText(view, row);
            // Scrolled into view so the click point, taken from the row's rectangle, lands on the
            // row.
            view->scrollToItem(item);
            const QPoint at = view->visualItemRect(item).center();
            // The single click selects the row; then either a double click on the same point or OK
            // confirms it.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            if (doubleClick)
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            else
                click(open, QStringLiteral("cmdOK"));
        }
        // Flushes deferred deletes so the closed picker is gone from Forms before isLoaded is
        // asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::isLoaded(picker));
        QCOMPARE(box(card, target)->text(), text);
        // Only country rows set a code.
        if (!tag.isEmpty())
            QCOMPARE(card->CountryCode(), tag);
    }

    // Each picker opens over the card that asked for it, wherever the card stands.
    void pickerCentredOnTheCard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picker");
        QTest::newRow("province") << "cmdProvince" << "frmProvinceList";
        QTest::newRow("country") << "cmdCountry" << "frmCountryList";
        QTest::newRow("title") << "cmdTitleHelper" << "frmContactTitleHelper";
    }
    void pickerCentredOnTheCard()
    {
        QFETCH(QString, button);
        QFETCH(QString, picker);
        frmContact *card = Fixture::openNew();
        // Moved away from its default place, so a picker placed anywhere but over the card shows
        // up as an offset.
        card->move(40, 30);
        Form *open = openPicker(card, button, picker);
        QVERIFY(open->isVisible());
        const QPoint offset = open->frameGeometry().center() - card->frameGeometry().center();
        // Two pixels of slack allow for rounding when odd sizes are halved.
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("off the card's centre by %1, %2")
                                                              .arg(offset.x()).arg(offset.y())));
    }

    // What each list offers and in which order, and which row comes preselected.
    void listsFollowTheirTables_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("selected");

        // Sorted by name ignoring case, so "bari" falls between Agrigento and Milano.
        QTest::newRow("provinces") << "cmdProvince" << "frmProvinceList" << "Selezione Provincia"
                                   << QStringList{"Agrigento", "bari", "Milano", "Torino"}
                                   << QStringList{"AG", "BA", "MI", "TO"} << "Agrigento";
        // Spagna, stored without a code, is left out; Italia comes preselected.
        QTest::newRow("countries, none without a code") << "cmdCountry" << "frmCountryList" << "Selezione Nazione"
                                   << QStringList{"Austria", "Francia", "Germania", "Italia", "zambia"}
                                   << QStringList{"A", "F", "D", "I", "Z"} << "Italia";
        // Titles have no code column, so only names are compared.
        QTest::newRow("titles") << "cmdTitleHelper" << "frmContactTitleHelper" << "Titolo contatto"
                                << QStringList{"avv.", "Dott.", "Ing.", "Sig."} << QStringList{} << "avv.";
    }

    void listsFollowTheirTables()
    {
        QFETCH(QString, button);
        QFETCH(QString, picker);
        QFETCH(QString, caption);
        QFETCH(QStringList, names);
        QFETCH(QStringList, codes);
        QFETCH(QString, selected);

        frmContact *card = Fixture::openNew();
        Form *open = openPicker(card, button, picker);
        QCOMPARE(open->windowTitle(), caption);
        QTreeWidget *view = list(open, QStringLiteral("lvwItem"));
        QCOMPARE(columnTexts(view, 0), names);
        if (!codes.isEmpty()) {
            QCOMPARE(columnTexts(view, 1), codes);
            // The first row's key is its code followed by " ItemID", giving "AG ItemID" for
            // provinces.
            QCOMPARE(ItemKey(view->topLevelItem(0)), codes.first() + QStringLiteral(" ItemID"));
        } else {
            // Titles are keyed by ID instead: "avv." has ID 2, giving "2 ID".
            QCOMPARE(ItemKey(view->topLevelItem(0)), QStringLiteral("2 ID"));
        }
        QCOMPARE(view->selectedItems().size(), 1);
        QCOMPARE(view->selectedItems().first()->text(0), selected);

        // A second click brings the open picker forward instead of opening another.
        click(card, button);
        QCOMPARE(Forms::find(picker), open);
    }

    void closingWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Annulla") << "Annulla";
        QTest::newRow("Esc on the window") << "Esc window";
        QTest::newRow("Esc in the list") << "Esc list";
    }

    void closingWritesNothing()
    {
        QFETCH(QString, how);
        frmContact *card = Fixture::openNew();
        Form *open = openPicker(card, QStringLiteral("cmdCountry"), QStringLiteral("frmCountryList"));
        QTreeWidget *view = list(open, QStringLiteral("lvwItem"));
        // Austria is made current first, so a close that wrote the current row would change the
        // card.
        view->setCurrentItem(rowWithText(view, QStringLiteral("Austria")));
        // Annulla is the cmdReset button; Esc goes either to the window or to the list that holds
        // the rows.
        if (how == QLatin1String("Annulla"))
            click(open, QStringLiteral("cmdReset"));
        else
            pressEsc(how == QLatin1String("Esc list") ? static_cast<QWidget *>(view) : open);
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmCountryList")));
        // The new card keeps its Italy default in both code and text.
        QCOMPARE(card->CountryCode(), QStringLiteral("I"));
        QCOMPARE(box(card, QStringLiteral("txtCountry"))->text(), QStringLiteral("ITALIA"));
    }

    // A double click below the rows, or OK with the selection cleared, writes nothing.
    void noRowNoWrite()
    {
        frmContact *card = Fixture::openNew();
        Form *open = openPicker(card, QStringLiteral("cmdTitleHelper"), QStringLiteral("frmContactTitleHelper"));
        QTreeWidget *view = list(open, QStringLiteral("lvwItem"));
        // Three pixels above the bottom of the viewport, below the four rows, as itemAt confirms.
        const QPoint below(10, view->viewport()->height() - 3);
        QVERIFY(!view->itemAt(below));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, below);
        // With the selection cleared, OK has no row to write.
        view->clearSelection();
        click(open, QStringLiteral("cmdOK"));
        QCOMPARE(box(card, QStringLiteral("txtTitle"))->text(), QString());
        // Nothing was chosen, so the picker stays open.
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContactTitleHelper")));
    }

    // A card closed while its picker stays open is not opened again to receive the choice.
    void closedCardIsNotReopened()
    {
        frmContact *card = Fixture::openNew();
        Form *open = openPicker(card, QStringLiteral("cmdProvince"), QStringLiteral("frmProvinceList"));
        // The card is unloaded while its picker is still open.
        card->Unload();
        QVERIFY(!IsOpen());
        // OK still closes the picker but brings no card back, so IsOpen stays false.
        click(open, QStringLiteral("cmdOK"));
        QVERIFY(!IsOpen());
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmProvinceList")));
    }

    // The first click on the first column sorts it descending; another column keeps the order
    // set; the column sorted last is remembered into the next opening. OK writes the row still
    // selected, not the one on top.
    void sortingKeepsTheChoice()
    {
        frmContact *card = Fixture::openNew();
        Form *open = openPicker(card, QStringLiteral("cmdProvince"), QStringLiteral("frmProvinceList"));
        QTreeWidget *view = list(open, QStringLiteral("lvwItem"));
        // Milano is selected before any sorting; OK must still write it after the rows move.
        view->setCurrentItem(rowWithText(view, QStringLiteral("Milano")));
        // Emitting the header's signal directly sorts as a click would, without a real mouse
        // event.
        view->header()->sectionClicked(0);
        // The first click on column 0 sorts descending.
        QCOMPARE(columnTexts(view, 0), (QStringList{"Torino", "Milano", "bari", "Agrigento"}));
        view->header()->sectionClicked(1);
        // Column 1 keeps the descending order just set.
        QCOMPARE(columnTexts(view, 1), (QStringList{"TO", "MI", "BA", "AG"}));
        view->header()->sectionClicked(1);
        // A second click on the same column reverses it.
        QCOMPARE(columnTexts(view, 1), (QStringList{"AG", "BA", "MI", "TO"}));
        click(open, QStringLiteral("cmdOK"));
        QCOMPARE(box(card, QStringLiteral("txtProvince"))->text(), QStringLiteral("MI"));
        // Flushed so the first picker is deleted before reopening; otherwise openPicker would find
        // it again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        open = openPicker(card, QStringLiteral("cmdProvince"), QStringLiteral("frmProvinceList"));
        view = list(open, QStringLiteral("lvwItem"));
        QCOMPARE(columnTexts(view, 0), (QStringList{"Agrigento", "bari", "Milano", "Torino"}));
        // Reopened, the names come ascending again, but column 1 is remembered as last sorted
        // ascending, so one click on it turns the order to descending.
        view->header()->sectionClicked(1);
        QCOMPARE(columnTexts(view, 1), (QStringList{"TO", "MI", "BA", "AG"}));
    }

    void emptyTableShowsItsMessage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("provinces") << "cmdProvince" << "frmProvinceList" << "tab_ITProvince"
                                   << "Attenzione: impossibile determinare la lista delle province.";
        QTest::newRow("countries") << "cmdCountry" << "frmCountryList" << "tab_country"
                                   << "Attenzione: impossibile determinare la lista delle nazioni.";
        QTest::newRow("titles") << "cmdTitleHelper" << "frmContactTitleHelper" << "tab_contactTitle"
                                << "Attenzione: nessun titolo definito";
    }

    void emptyTableShowsItsMessage()
    {
        QFETCH(QString, button);
        QFETCH(QString, picker);
        QFETCH(QString, table);
        QFETCH(QString, message);

        frmContact *card = Fixture::openNew();
        // The title is kept to show that closing the empty picker changes nothing.
        const QString title = box(card, QStringLiteral("txtTitle"))->text();
        // The table is emptied after the card opens, so only the picker's fill meets the empty
        // table.
        exec(QStringLiteral("DELETE FROM ") + table);
        // Boxes from opening the card are cleared, and one OK is queued for the message.
        boxes().clear();
        boxes().answer(vbOK);
        Form *open = openPicker(card, button, picker);
        QCOMPARE(boxes().texts(), QStringList{message});
        // A plain OK-only box with icon 0.
        QCOMPARE(boxes().boxes().first().buttons, int(vbOKOnly));
        QCOMPARE(boxes().boxes().first().icon, 0);
        // With no rows OK is disabled; Esc is the way out.
        QVERIFY(!control<QAbstractButton>(open, QStringLiteral("cmdOK"))->isEnabled());
        pressEsc(open);
        QVERIFY(!Forms::isLoaded(picker));
        QCOMPARE(box(card, QStringLiteral("txtTitle"))->text(), title);
    }

    // A failing read shows the fill's error box and keeps the rows read; a country list
    // without Italy is filled whole, then reports it and keeps the first row selected.
    void fillErrors()
    {
        frmContact *card = Fixture::openNew();
        // Dropping the province table makes its read fail. The error box comes first and the
        // empty-list message second, hence the two answers queued.
        exec(QStringLiteral("DROP TABLE tab_ITProvince"));
        // Italy is removed from the countries, so the preselection has nothing to find.
        exec(QStringLiteral("DELETE FROM tab_country WHERE sigla = 'I'"));
        boxes().clear();
        boxes().answer(vbOK);
        boxes().answer(vbOK);
        openPicker(card, QStringLiteral("cmdProvince"), QStringLiteral("frmProvinceList"));
        QCOMPARE(boxes().texts().size(), 2);
        // Only the start is compared; the rest carries the error that was reported.
        QVERIFY2(boxes().texts().at(0).startsWith(QStringLiteral("Error in MakeLvwContents: ")), qPrintable(boxes().texts().at(0)));
        QCOMPARE(boxes().texts().at(1), QStringLiteral("Attenzione: impossibile determinare la lista delle province."));

        boxes().clear();
        boxes().answer(vbOK);
        Form *open = openPicker(card, QStringLiteral("cmdCountry"), QStringLiteral("frmCountryList"));
        QCOMPARE(boxes().texts().size(), 1);
        // The same holds for the country fill's error box, the only box this time.
        QVERIFY2(boxes().texts().at(0).startsWith(QStringLiteral("Error in MakeLvwContentsErr: ")), qPrintable(boxes().texts().at(0)));
        QTreeWidget *view = list(open, QStringLiteral("lvwItem"));
        // Four rows remain: Austria, Francia, Germania and zambia, with Spagna still left out.
        QCOMPARE(view->topLevelItemCount(), 4);
        // With no Italy, the first row stays selected.
        QCOMPARE(view->selectedItems().first()->text(0), QStringLiteral("Austria"));
        click(open, QStringLiteral("cmdOK"));
        // OK writes that first row's code.
        QCOMPARE(card->CountryCode(), QStringLiteral("A"));
    }
};

QV_TEST(TestPickers)
#include "tst_Pickers.moc"
