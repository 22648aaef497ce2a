// The duplicate finder driven as a user drives it: the three scopes over contacts that share an
// address exactly, by letter case only or but for a trailing blank; the end box and summary; the
// holders of an address; deletion; stopping a run; opening a contact; the holder list's pop-up.
#include "CleaningFixture.h"
#include "QvTest.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "settings/modQuorvantaSettings.h"
#include "transfer/frmContactDoubles.h"

#include <QMenu>
#include <QRegularExpression>

using namespace CleaningTest;

namespace {

// 1 and 2 share an address, as do 8 and 9 (with an apostrophe) and 10 and 11, where 10's source
// row is missing. 4 and 5 differ in letter case only, 6 and 7 by a trailing blank.
void FillDoubles()
{
    // Contact 10 points at source 99, which does not exist. Contact 12 has an empty address and
    // contact 13 a NULL one. There is no contact 3.
    for (const char *sql : {
             "INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera'), (2, 'Web')",
             "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName, company, email) VALUES "
             "(1, 1, 'Rossi', 'Anna', 'Acme', 'dup@x.it'),"
             "(2, 2, 'Bianchi', NULL, '', 'dup@x.it'),"
             "(4, 1, 'Case', 'Uno', NULL, 'case@x.it'),"
             "(5, 1, 'Case', 'Due', NULL, 'Case@x.it'),"
             "(6, 1, 'Blank', 'Uno', NULL, 'blank@x.it'),"
             "(7, 1, 'Blank', 'Due', NULL, 'blank@x.it '),"
             "(8, 1, 'O''Neil', 'Uno', NULL, 'o''neil@x.it'),"
             "(9, 2, 'O''Neil', 'Due', NULL, 'o''neil@x.it'),"
             "(10, 99, 'Orfano', NULL, NULL, 'orphan@x.it'),"
             "(11, 1, 'Verdi', NULL, NULL, 'orphan@x.it'),"
             "(12, 1, 'Vuoto', NULL, NULL, ''),"
             "(13, 1, 'Nullo', NULL, NULL, NULL)",
         })
        MainWindowFixture::exec(QString::fromLatin1(sql));
}

// %1 is the number of duplicates listed and %2 the number of contacts examined. The time that
// follows is checked by a separate pattern.
const QString kEnd = QStringLiteral("Ricerca duplicati completata!\r\nIndividuati %1 duplicati su %2 elementi\r\nTempo impiegato: ");

} // namespace

class TestfrmContactDoubles : public QObject
{
    Q_OBJECT

    using Fixture = CleaningFixture<frmContactDoubles>;
    std::optional<Fixture> m_fx;

    // A completed run shows one end box, answered OK here.
    void answerEndBox() { m_fx->boxes.answer(vbOK); }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        ContactListTest::UseShippedColumns();
        // The data is in place before the window is shown.
        FillDoubles();
        m_fx->window()->Show();
    }
    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void opensFromTheMainWindowIdle()
    {
        m_fx->click("mnuContact", "miContactDoublesFinder");
        frmContactDoubles *w = m_fx->window();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Contatti duplicati"));
        QCOMPARE(m_fx->title(), QStringLiteral(" Ricerca duplicati in base all'indirizzo email"));
        QVERIFY(m_fx->template control<QRadioButton>("optSelection(1)")->isChecked());
        QVERIFY(m_fx->startEnabled());
        QVERIFY(!m_fx->stopEnabled());
        // The address list has the single column "Email". The holder list has five columns.
        QCOMPARE(m_fx->addresses()->headerItem()->text(0), QStringLiteral("Email"));
        QCOMPARE(m_fx->holders()->columnCount(), 5);
        QCOMPARE(m_fx->holders()->headerItem()->text(2), QStringLiteral("Società"));
        QCOMPARE(m_fx->template control<QLabel>("lblContactDoubles")->text(), QStringLiteral("Elenco contatti duplicati"));
        // Before any run, the results label is empty.
        QVERIFY(m_fx->template control<QLabel>("lblResults")->text().isEmpty());
    }

    // Scope 1 is the selection, 2 the contact list's filter and 3 all contacts. Addresses are
    // matched against the whole table, whatever the scope.
    void scopes_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QList<qint64>>("selected");
        QTest::addColumn<int>("limit");   // the contact list's row limit; 0 off
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("examined");

        // Letter case and a trailing blank make no duplicate; the contact without its source row
        // still makes 11's address a duplicate, and is one itself where the scope holds it.
        QTest::newRow("all") << 3 << QList<qint64>{} << 0
                             << QStringList{"dup@x.it", "dup@x.it", "o'neil@x.it", "o'neil@x.it", "orphan@x.it", "orphan@x.it"}
                             << 10;
        QTest::newRow("filter: its sources only")
            << 2 << QList<qint64>{} << 0 << QStringList{"dup@x.it", "dup@x.it", "o'neil@x.it", "o'neil@x.it", "orphan@x.it"} << 9;
        // The list's newest five: 13 and 12 have no address.
        QTest::newRow("filter under the row limit") << 2 << QList<qint64>{} << 5
                                                    << QStringList{"o'neil@x.it", "o'neil@x.it", "orphan@x.it"} << 3;
        // Contact 2 alone is examined, but its partner, contact 1, outside the selection still
        // makes it a duplicate.
        QTest::newRow("one of two holders selected") << 1 << QList<qint64>{2} << 0 << QStringList{"dup@x.it"} << 1;
        // Four of the six selected contacts have addresses. None of them is listed, because case
        // and trailing-blank differences do not match.
        QTest::newRow("selection without a duplicate") << 1 << QList<qint64>{4, 5, 6, 7, 12, 13} << 0 << QStringList{} << 4;
        QTest::newRow("selection without an address") << 1 << QList<qint64>{12, 13} << 0 << QStringList{} << 0;
    }
    void scopes()
    {
        QFETCH(int, scope);
        QFETCH(QList<qint64>, selected);
        QFETCH(int, limit);
        QFETCH(QStringList, entries);
        QFETCH(int, examined);

        // Scope 2 follows the global view filter, so its source choice is set before the run. The
        // row limit is global state too, and a limit of 0 leaves it off.
        if (scope == 2)
            ContactQuery::ApplySourceChoice(*gobjViewFilter, -1);
        if (limit) {
            gblnMaxContactResultsOn = true;
            glngMaxContactResults = limit;
        }
        if (!selected.isEmpty())
            SelectInList(selected);
        answerEndBox();
        m_fx->run(scope);

        // The scope's own order is the database's: the entries are compared sorted.
        QStringList shown = m_fx->entries();
        shown.sort();
        QCOMPARE(shown, entries);
        // Unlike the e-mail check, this window shows one box whether or not anything is found.
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall &end = m_fx->boxes.boxes().first();
        // For "all", the expected start is kEnd.arg(6).arg(10).
        QVERIFY2(end.text.startsWith(kEnd.arg(entries.size()).arg(examined)), qPrintable(end.text));
        QVERIFY(QRegularExpression(QStringLiteral("Tempo impiegato: \\d+,\\d secondi\\.$")).match(end.text).hasMatch());
        QCOMPARE(end.icon, int(vbInformation));
        QCOMPARE(end.title, QStringLiteral("Quorvanta"));
        // The label drops the box's first line and puts "Ultima ricerca: \n" in its place.
        QCOMPARE(m_fx->template control<QLabel>("lblResults")->text(),
                 QStringLiteral("Ultima ricerca: \n") + end.text.mid(end.text.indexOf(u'\n') + 1));
        // After any run, the title reads " Ricerca duplicati", not the heading shown at opening.
        QCOMPARE(m_fx->title(), QStringLiteral(" Ricerca duplicati"));
        QVERIFY(m_fx->startEnabled());
        QVERIFY(!m_fx->stopEnabled());
    }

    void noSelectionIsRefused()
    {
        m_fx->boxes.answer(vbOK);
        // The refusal comes before the contact list would be needed, so the list is not opened.
        m_fx->run(1);   // the contact list is not even open
        QCOMPARE(m_fx->boxes.texts(), QStringList{"Nessun contatto selezionato per la ricerca duplicati!"});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactList")));
        QVERIFY(m_fx->entries().isEmpty());
        QCOMPARE(m_fx->holders()->topLevelItemCount(), 0);
        QCOMPARE(m_fx->title(), QStringLiteral(" Ricerca duplicati"));
        QVERIFY(m_fx->startEnabled());
        QVERIFY(!m_fx->stopEnabled());
        QVERIFY(m_fx->template control<QLabel>("lblResults")->text().isEmpty());
    }

    void holdersOfAnAddressInRed()
    {
        answerEndBox();
        m_fx->run(3);
        m_fx->clickAddress(QStringLiteral("o'neil@x.it"));
        // Contacts 8 and 9 hold the address. Row 1 is contact 9.
        QCOMPARE(m_fx->holderRows(), QStringList({"8:O'Neil", "9:O'Neil"}));
        QTreeWidgetItem *row = m_fx->holders()->topLevelItem(1);
        // Each holder row carries the key "<id> ItemID" and the tag "contact".
        QCOMPARE(ItemKey(row), QStringLiteral("9 ItemID"));
        QCOMPARE(ItemTag(row).toString(), QStringLiteral("contact"));
        QCOMPARE(row->text(3), QStringLiteral("o'neil@x.it"));
        // The last column holds the source name taken from tab_contactSource: source 2 is "Web".
        QCOMPARE(row->text(4), QStringLiteral("Web"));
        for (int c = 0; c < 5; ++c)
            QCOMPARE(row->foreground(c).color(), QColor(255, 0, 0));
        QCOMPARE(m_fx->template control<QLabel>("lblContactDoubles")->text(),
                 QStringLiteral("Elenco concatti duplicati associati all'email: o'neil@x.it"));

        // Empty columns stay empty; the contact without its source row is not among the holders.
        m_fx->clickAddress(QStringLiteral("dup@x.it"));
        QCOMPARE(m_fx->holderRows(), QStringList({"1:Rossi", "2:Bianchi"}));
        // Contact 2's NULL first name shows as an empty cell.
        QCOMPARE(m_fx->holders()->topLevelItem(1)->text(1), QString());
        m_fx->clickAddress(QStringLiteral("orphan@x.it"));
        // Only 11 is listed, because contact 10 has no source row.
        QCOMPARE(m_fx->holderRows(), QStringList({"11:Verdi"}));

        // The heading stays across a new run; the holder list does not.
        answerEndBox();
        // A new run empties the holder list, but the heading still names the last address clicked.
        m_fx->run(3);
        QCOMPARE(m_fx->holders()->topLevelItemCount(), 0);
        QCOMPARE(m_fx->template control<QLabel>("lblContactDoubles")->text(),
                 QStringLiteral("Elenco concatti duplicati associati all'email: orphan@x.it"));
    }

    // The address list starts with the 6 entries of an "all" run.
    void deletion_data()
    {
        QTest::addColumn<QList<int>>("rows");          // holder rows selected
        QTest::addColumn<QList<int>>("answers");       // to the questions, in order
        QTest::addColumn<QStringList>("texts");        // every box shown
        QTest::addColumn<QStringList>("holdersAfter");
        QTest::addColumn<int>("entriesAfter");

        const QString ask = QStringLiteral("Vuoi cancellare dal sistema i contatti selezionati ? ");
        const QString askAll =
            QStringLiteral("Attenzione: sono stati selezionati TUTTI i contatti! Si intende procedere con la cancellazione? ");
        // Deleting one of the two holders asks once. The list keeps its 6 entries, and one holder
        // row stays.
        QTest::newRow("one of two") << QList<int>{1} << QList<int>{vbYes, vbOK} << QStringList{ask, "Contatti eliminati: 1"}
                                    << QStringList{"1:Rossi"} << 6;
        QTest::newRow("one of two, No") << QList<int>{1} << QList<int>{vbNo} << QStringList{ask}
                                        << QStringList{"1:Rossi", "2:Bianchi"} << 6;
        // Selecting every holder adds a second warning. After two Yes answers both holders go, and
        // the list drops to 5 entries.
        QTest::newRow("all of them") << QList<int>{0, 1} << QList<int>{vbYes, vbYes, vbOK}
                                     << QStringList{ask, askAll, "Contatti eliminati: 2"} << QStringList{} << 5;
        // A No to the second warning aborts the deletion, and the holders stay.
        QTest::newRow("all of them, No the second time") << QList<int>{0, 1} << QList<int>{vbYes, vbNo, vbOK}
                                                         << QStringList{ask, askAll, "Cancellazione abortita!"}
                                                         << QStringList{"1:Rossi", "2:Bianchi"} << 6;
        // With nothing selected, no box is shown and nothing is deleted.
        QTest::newRow("none selected") << QList<int>{} << QList<int>{} << QStringList{} << QStringList{"1:Rossi", "2:Bianchi"} << 6;
    }
    void deletion()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, holdersAfter);
        QFETCH(int, entriesAfter);

        ContactListTest::FillSatellites();   // rows of contacts 2, 4 and 6
        answerEndBox();
        m_fx->run(3);
        m_fx->clickAddress(QStringLiteral("dup@x.it"));
        // The end box is cleared from the log, so only the deletion boxes are compared.
        m_fx->boxes.clear();
        m_fx->selectHolders(rows);
        for (int answer : answers)
            m_fx->boxes.answer(answer);
        // The deletion is started through the holder list's pop-up command.
        m_fx->click("mnuContactDoubles", "miContactDoublesDelete");

        QCOMPARE(m_fx->boxes.texts(), texts);
        if (!texts.isEmpty()) {
            // The first question defaults to button 2.
            QCOMPARE(m_fx->boxes.boxes().first().title, QStringLiteral("Conferma eliminazione "));
            QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbQuestion));
            QCOMPARE(m_fx->boxes.boxes().first().defaultButton, 2);
        }
        QCOMPARE(m_fx->holderRows(), holdersAfter);
        QCOMPARE(m_fx->addresses()->topLevelItemCount(), entriesAfter);
        // Whether contact 2 was deleted is read from the expected holder rows, and every table
        // check follows it.
        const bool twoGone = !holdersAfter.contains(QStringLiteral("2:Bianchi"));
        QCOMPARE(Count(QStringLiteral("tab_contact"), QStringLiteral("contactID = 2")), twoGone ? 0 : 1);
        // What hangs on a deleted contact goes with it; its e-mail history and sales stay.
        for (const char *table : {"tab_contactProducts", "tab_contactAlarm", "tab_contactPersonalField", "tab_contactTask",
                                  "tab_contactMailingList"})
            QCOMPARE(Count(QLatin1String(table), QStringLiteral("contactID = 2")), twoGone ? 0 : 1);
        // Contact 2's e-mail history and sales rows stay in every case.
        QCOMPARE(Count(QStringLiteral("tab_eMailContact"), QStringLiteral("contactID = 2")), 1);
        QCOMPARE(Count(QStringLiteral("tab_sale"), QStringLiteral("contactID = 2")), 1);
        QCOMPARE(Count(QStringLiteral("tab_contactProducts"), QStringLiteral("contactID = 4")), 1);
    }

    void failedDeletionDeletesNothing()
    {
        ContactListTest::FillSatellites();
        answerEndBox();
        m_fx->run(3);
        m_fx->clickAddress(QStringLiteral("dup@x.it"));
        // A trigger fails a statement after the contact's own: that one must be undone with it.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tab_contactProducts "
                                               "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
        // The selection is holder row 1, which is contact 2, the one with satellite rows.
        m_fx->boxes.clear();
        m_fx->selectHolders({1});
        // The answers go to the question, the error box and the final failure box, in that order.
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        // DeleteContact is called directly, with the same effect as the menu command.
        m_fx->window()->DeleteContact();
        QCOMPARE(m_fx->boxes.texts().size(), 3);
        // The second box carries the error text, and the third tells the user nothing was deleted.
        QVERIFY(m_fx->boxes.texts().at(1).startsWith(QStringLiteral("Error in DeleteSelectedItems: ")));
        QCOMPARE(m_fx->boxes.texts().at(2), QStringLiteral("Impossibile eliminare gli elementi selezionati!"));
        QCOMPARE(m_fx->boxes.boxes().at(2).icon, int(vbCritical));
        // Contact 2 and its alarm row are both still there. The contact's own delete was undone
        // together with the step that failed.
        QCOMPARE(Count(QStringLiteral("tab_contact"), QStringLiteral("contactID = 2")), 1);
        QCOMPARE(Count(QStringLiteral("tab_contactAlarm"), QStringLiteral("contactID = 2")), 1);
        QCOMPARE(m_fx->holderRows(), QStringList({"1:Rossi", "2:Bianchi"}));
    }

    void stopMidway_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Interrompi") << "button";
        QTest::newRow("the main window's command") << "command";
        QTest::newRow("closing the window") << "close";
    }
    void stopMidway()
    {
        QFETCH(QString, how);
        Fixture &fx = *m_fx;
        // Closing the window can delete it, so a guarded pointer is kept. The close case checks
        // the window only through Forms.
        QPointer<frmContactDoubles> w = fx.window();
        // Each way of stopping fires while row 6 is processed.
        ProgressPump::SetEveryRowForTests([&](int row) {
            if (row != 6)
                return;
            if (how == QLatin1String("button"))
                fx.template control<QPushButton>("cmdStop")->click();
            else if (how == QLatin1String("command"))
                fx.click("mnuContact", "miContactDoublesFinderStop");
            else
                w->close();
        });
        fx.boxes.answer(vbOK);
        fx.run(3);
        QCOMPARE(fx.boxes.texts(), QStringList{"Ricerca duplicati interrotta dall'utente!"});
        QCOMPARE(fx.boxes.boxes().first().icon, int(vbExclamation));
        if (how == QLatin1String("close")) {
            // Posted deferred deletions are flushed so the closed window is really gone before
            // Forms is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactDoubles")));
            return;
        }
        // In address order the fifth and sixth contacts share theirs: both were found before the stop.
        QCOMPARE(fx.entries(), QStringList({"dup@x.it", "dup@x.it"}));
        QCOMPARE(fx.title(), QStringLiteral(" Ricerca duplicati"));
        QVERIFY(fx.startEnabled());
        QVERIFY(!fx.stopEnabled());
        // A stopped run writes no summary into the results label.
        QVERIFY(fx.template control<QLabel>("lblResults")->text().isEmpty());
        // The stop flag is cleared once the run ends, so it does not carry into the next run.
        QVERIFY(!w->blnDoublesFinderStopped);
    }

    void progressInTheTitle()
    {
        QStringList titles;
        Fixture &fx = *m_fx;
        ProgressPump::SetEveryRowForTests([&](int) { titles << fx.title(); });
        answerEndBox();
        fx.run(3);
        // The hook runs after the row's title: each shows the rows up to its own.
        QCOMPARE(titles.first(), QStringLiteral(" Duplicati individuati: 0 su 1"));
        QCOMPARE(titles.at(4), QStringLiteral(" Duplicati individuati: 1 su 5"));
        QCOMPARE(titles.at(5), QStringLiteral(" Duplicati individuati: 2 su 6"));
        QCOMPARE(titles.last(), QStringLiteral(" Duplicati individuati: 6 su 10"));
        QCOMPARE(titles.size(), 10);
    }

    void commandsWithoutTheWindowOpenNothing()
    {
        // The window is unloaded and its deletion flushed first. The band commands and the main
        // window's stop command must then reopen nothing.
        m_fx->window()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *tool : {"miContactDoublesProperty", "miContactDoublesDelete"})
            m_fx->click("mnuContactDoubles", tool);
        m_fx->click("mnuContact", "miContactDoublesFinderStop");
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactDoubles")));
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContact")));
    }

    void openingAContactReplacesAnOpenCard()
    {
        answerEndBox();
        m_fx->run(3);
        m_fx->clickAddress(QStringLiteral("dup@x.it"));
        // A card for contact 11 is opened first, so the Property command has a card to replace.
        frmContact::LoadContact(11, true);
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContact")));
        m_fx->selectHolders({1});
        m_fx->click("mnuContactDoubles", "miContactDoublesProperty");
        // The flush removes the old card before the lookup finds the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *card = qobject_cast<frmContact *>(Forms::find(QStringLiteral("frmContact")));
        QVERIFY(card);
        QCOMPARE(card->ContactId(), 2);
        // The card is opened for editing.
        QVERIFY(gobjViewFilter->EditingMode);

        // Enter and a double click on a row open it too; nothing selected opens nothing.
        m_fx->selectHolders({0});
        QTest::keyClick(m_fx->holders(), Qt::Key_Return);
        // lngContactID names the contact the card loaded. It is reset to 0, so ModifyContact with
        // no selection can be seen to load nothing.
        QCOMPARE(frmContact::lngContactID, 1);
        m_fx->selectHolders({1});
        QTreeWidget *list = m_fx->holders();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->topLevelItem(1)).center());
        QCOMPARE(frmContact::lngContactID, 2);
        m_fx->selectHolders({});
        frmContact::lngContactID = 0;
        m_fx->window()->ModifyContact();
        QCOMPARE(frmContact::lngContactID, 0);
        QVERIFY(m_fx->boxes.unexpected().isEmpty());
    }

    void popUpTools()
    {
        answerEndBox();
        m_fx->run(3);
        m_fx->clickAddress(QStringLiteral("dup@x.it"));
        QTreeWidget *list = m_fx->holders();
        CommandBarBand *band = m_fx->bar()->band(QStringLiteral("mnuContactDoubles"));
        const auto enabled = [&] {
            return m_fx->tool("mnuContactDoubles", "miContactDoublesProperty")->isEnabled()
                   && m_fx->tool("mnuContactDoubles", "miContactDoublesDelete")->isEnabled();
        };
        const auto disabled = [&] {
            return !m_fx->tool("mnuContactDoubles", "miContactDoublesProperty")->isEnabled()
                   && !m_fx->tool("mnuContactDoubles", "miContactDoublesDelete")->isEnabled();
        };
        // onRow is the middle of holder row 0. empty sits 2 pixels above the viewport's bottom,
        // below the two holder rows.
        const QPoint onRow = list->visualItemRect(list->topLevelItem(0)).center();
        const QPoint empty(onRow.x(), list->viewport()->height() - 2);

        // A right click on empty space still shows the band, with both tools disabled.
        QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, empty);
        QVERIFY(disabled());
        QVERIFY(band->isVisible());
        // The band is hidden between steps, so each check sees only what the last click did.
        band->setVisible(false);

        // A left click selects the row and enables the tools without showing the band.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, onRow);
        QVERIFY(enabled());
        QVERIFY(!band->isVisible());

        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        QVERIFY(list->selectedItems().isEmpty());
        // After the selection has been cleared, a right click on a row selects it, enables the
        // tools and shows the band.
        QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, onRow);
        QVERIFY(enabled());
        QVERIFY(band->isVisible());
        band->setVisible(false);
    }

    void sortingTheAddressList()
    {
        answerEndBox();
        m_fx->run(3);
        QHeaderView *header = m_fx->addresses()->header();
        // The first click already reverses the run's order; the next puts it back.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, header->height() / 2));
        QCOMPARE(m_fx->entries().first(), QStringLiteral("orphan@x.it"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, header->height() / 2));
        QCOMPARE(m_fx->entries().first(), QStringLiteral("dup@x.it"));
        // A later run's entries keep the order.
        answerEndBox();
        // The next run fills the list in ascending order again.
        m_fx->run(3);
        QCOMPARE(m_fx->entries().first(), QStringLiteral("dup@x.it"));
        QCOMPARE(m_fx->entries().last(), QStringLiteral("orphan@x.it"));
    }

    void resizeAndEscape()
    {
        frmContactDoubles *w = m_fx->window();
        w->Show();
        // The size asked for is below the window's minimum, which is 3000 by 6000 twips.
        w->resize(TwipsToPixels(2000), TwipsToPixels(4000));
        QCOMPARE(w->size(), QSize(TwipsToPixels(3000), TwipsToPixels(6000)));
        auto *heading = m_fx->template control<QLabel>("lblContactDoubles");
        QTreeWidget *holders = m_fx->holders();
        // The holder list is 40 twips narrower than the window and sits 40 twips above its bottom
        // edge.
        QCOMPARE(holders->width(), w->width() - TwipsToPixels(40));
        QCOMPARE(holders->y(), w->height() - holders->height() - heading->height() - TwipsToPixels(40));
        // The heading ends exactly where the holder list starts. The address list ends 80 twips
        // above the heading.
        QCOMPARE(heading->y() + heading->height(), holders->y());
        QCOMPARE(m_fx->addresses()->y() + m_fx->addresses()->height(), holders->y() - heading->height() - TwipsToPixels(80));

        // Escape in the holder list unloads the window, and the flush makes the unload visible to
        // Forms.
        QTest::keyClick(holders, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactDoubles")));
    }

    void searchErrorLeavesTheWindowIdle()
    {
        // With the source table renamed, the scope-2 search fails.
        MainWindowFixture::exec(QStringLiteral("ALTER TABLE tab_contactSource RENAME TO tab_sourceGone"));
        m_fx->boxes.answer(vbOK);
        m_fx->run(2);
        // The failure shows one critical box whose text starts with the error prefix.
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in DoublesFinderErr: ")));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        // After the error, the window is idle: Start enabled, Stop disabled.
        QCOMPARE(m_fx->title(), QStringLiteral(" Ricerca duplicati"));
        QVERIFY(m_fx->startEnabled());
        QVERIFY(!m_fx->stopEnabled());
    }
};

QV_TEST(TestfrmContactDoubles)
#include "tst_frmContactDoubles.moc"
