// The task's linked contacts worked as a user works them: added from the contact list's
// selection, from the filter and by code, ticked, annotated, removed, saved and read back.
#include "../contacts/ui/ContactListFixture.h"
#include "QvTest.h"
#include "TaskCardFixture.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactList.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "tasks/frmTaskContactDetail.h"

#include <QPlainTextEdit>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <optional>

using namespace TaskCardTest;

// Message boxes are scripted: answers are queued on m_fx->boxes before an action, and the texts,
// icons and titles shown are read back afterwards.
class TestTaskContacts : public TaskCardTestCase
{
    Q_OBJECT

    QString caption(frmTask *card) { return card->lblContacts->text(); }

    // A task with contacts 1 (done, with a note) and 2 linked, and a link to a contact that no
    // longer exists.
    frmTask *openLinkedTask()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, status, priority, percentComplete) "
                                               "VALUES (5, 'Giro', 1, 2, 0)"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID, description, done) VALUES "
                                               "(1, 5, 'Richiamare', 1), (2, 5, NULL, 0), (77, 5, 'perso', 0)"));
        return Open(5);
    }

private slots:
    void fillShowsStoredLinks()
    {
        frmTask *card = openLinkedTask();
        QTreeWidget *list = card->lvwItem;
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Codice"));
        QCOMPARE(list->headerItem()->text(4), QStringLiteral("Note supplementari"));
        // Only contacts that exist are listed, so the stored link to contact 77 never becomes a
        // row.
        QCOMPARE(Rows(list), QStringList({"1", "2"}));
        QCOMPARE(Rows(list, 1), QStringList({"Rossi", "D'Angelo"}));
        QCOMPARE(Rows(list, 4), QStringList({"Richiamare", ""}));
        // Rows read from storage are keyed "<id> ID", and rows added on the card are keyed "<id>
        // ItemID" until saved.
        QCOMPARE(ItemKey(list->topLevelItem(0)), QStringLiteral("1 ID"));
        QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);
        // A done link shows column 3 in green (0,128,0).
        QCOMPARE(list->topLevelItem(0)->foreground(3).color(), QColor(0, 128, 0));
        QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QVERIFY(list->selectedItems().isEmpty());
        // The caption counts listed rows: two, although three links are stored.
        QCOMPARE(caption(card), QStringLiteral(" Contatti associati all'attività: (2)"));

        // The link to the lost contact goes at the next save.
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        // The save rewrites the links from the list, so contact 2's NULL description comes back as
        // an empty string: "2||0", not "2|NULL|0".
        QCOMPARE(Column(QStringLiteral("SELECT contactID || '|' || ifnull(description, 'NULL') || '|' || done "
                                       "FROM tab_contactTask ORDER BY contactID")),
                 QStringList({"1|Richiamare|1", "2||0"}));
    }

    void addByCode_data()
    {
        // Each row gives the typed text, the one message box expected and the codes listed
        // afterwards. Blanks around a code are ignored, and a contact with no names leaves gaps in
        // the message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("code") << "4" << "Il contatto: Verdi Anna è stato associato all'attività" << QStringList{"1", "2", "4"};
        QTest::newRow("blanks before") << "  4 " << "Il contatto: Verdi Anna è stato associato all'attività"
                                       << QStringList{"1", "2", "4"};
        QTest::newRow("no names") << "3" << "Il contatto:   è stato associato all'attività" << QStringList{"1", "2", "3"};
        QTest::newRow("listed") << "2" << "Il contatto corrispondente al codice digitato risulta già associato all'attività in oggetto."
                                << QStringList{"1", "2"};
        QTest::newRow("letters") << "abc" << "Il codice digitato non corrisponde ad alcun contatto presente in archivio."
                                 << QStringList{"1", "2"};
        QTest::newRow("unknown") << "404" << "Il codice digitato non corrisponde ad alcun contatto presente in archivio."
                                 << QStringList{"1", "2"};
        QTest::newRow("empty") << "   " << "Digitare il codice di un contatto da associare all'attività" << QStringList{"1", "2"};
    }
    void addByCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QStringList, rows);
        frmTask *card = openLinkedTask();
        AddByCode(*m_fx, card, typed);
        QCOMPARE(m_fx->boxes.texts(), QStringList{box});
        QCOMPARE(Rows(card->lvwItem), rows);
        // Only a successful add brings the list from two rows to three.
        const bool added = rows.size() == 3;
        // The code box is cleared only when the contact was added, and it keeps the text on any
        // failure.
        QCOMPARE(card->txtContact->text().isEmpty(), added);
        if (added)
            QCOMPARE(ItemKey(card->lvwItem->topLevelItem(2)), rows.last() + QStringLiteral(" ItemID"));
        // A successful add uses the information icon and every refusal the exclamation icon.
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(added ? vbInformation : vbExclamation));
        QCOMPARE(caption(card), QStringLiteral(" Contatti associati all'attività: (%1)").arg(rows.size()));
    }

    void addFromSelectionAndFilter()
    {
        ContactListTest::UseShippedColumns();
        frmTask *card = OpenNew();
        // Nothing selected in the contact list.
        m_fx->boxes.answer(vbOK);
        // Triggering the menu tool with no grid selection only reports it.
        card->commandBar()->tool(QStringLiteral("mnuContact"), QStringLiteral("miContactAddSelected"))->trigger();
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nessun contatto selezionato")});

        QTableView *grid = Forms::get<frmContactList>()->Grid();
        // Newest first: rows 0 and 2 are contacts 4 and 2.
        grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Two rows are selected together, so one call adds both contacts.
        grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        card->TaskContactAddSelected();
        // A second call finds both contacts already listed and adds none, yet still reports the
        // count.
        card->TaskContactAddSelected();
        QCOMPARE(m_fx->boxes.texts(), QStringList({"Nuovi contatti inseriti: 2", "Nuovi contatti inseriti: 0"}));
        // Rows come out in code order, 2 then 4, not in grid order.
        QCOMPARE(Rows(card->lvwItem), QStringList({"2", "4"}));

        // The filter of source 1 holds 1 to 4; contact 9 never.
        ContactQuery::ApplySourceChoice(*gobjViewFilter, 1);
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        card->commandBar()->tool(QStringLiteral("mnuContact"), QStringLiteral("miContactFilterIn"))->trigger();
        card->TaskContactFilterIn();
        QCOMPARE(m_fx->boxes.texts(), QStringList({"Nuovi contatti inseriti: 2", "Nuovi contatti inseriti: 0"}));
        // These count boxes carry no icon.
        QCOMPARE(m_fx->boxes.boxes().first().icon, 0);
        QCOMPARE(Rows(card->lvwItem).size(), 4);
        // The fill must leave the list enabled and redrawing afterwards.
        QVERIFY(card->lvwItem->isEnabled() && card->lvwItem->updatesEnabled());
        QCOMPARE(caption(card), QStringLiteral(" Contatti associati all'attività: (4)"));

        // Saved with the new task, under its new id.
        Type(card->txtName, QStringLiteral("Campagna"));
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        // The links are saved under the id the new task got at save time, and each row key then
        // ends in " ID".
        QCOMPARE(Column(QStringLiteral("SELECT contactID FROM tab_contactTask WHERE TaskID = ? ORDER BY contactID"),
                        {card->lngTaskID}),
                 QStringList({"1", "2", "3", "4"}));
        for (int i = 0; i < 4; ++i)
            QVERIFY(ItemKey(card->lvwItem->topLevelItem(i)).endsWith(QLatin1String(" ID")));
    }

    void removeByFilter()
    {
        frmTask *card = openLinkedTask();
        AddByCode(*m_fx, card, QStringLiteral("4"));
        // Contact 4 alone in the filter.
        gobjViewFilter->SQLcontactFilter = {cViewFilter::BaseCondition + QStringLiteral(" AND tab_contact.contactID = ?"), {4}};
        card->lvwItem->setCurrentItem(Row(card->lvwItem, QStringLiteral("1")));
        m_fx->boxes.clear();
        // Answering No still leaves the filtered row selected next to the one already current,
        // while the title ends in a space and the second button is the default. Nothing is
        // removed: two selected, three listed.
        m_fx->boxes.answer(vbNo);
        card->TaskContactFilterOut();
        QCOMPARE(m_fx->boxes.boxes().first().title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(m_fx->boxes.boxes().first().defaultButton, 2);
        QCOMPARE(card->lvwItem->selectedItems().size(), 2);
        QCOMPARE(Rows(card->lvwItem).size(), 3);

        // Yes removes the filtered row and the one selected before.
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        card->TaskContactFilterOut();
        QCOMPARE(m_fx->boxes.texts(), QStringList({"Vuoi eliminare dalla lista gli elementi selezionati ? ",
                                                   "Elementi eliminati dalla lista: 2"}));
        // Yes removes contact 4 and contact 1, which was selected before.
        QCOMPARE(Rows(card->lvwItem), QStringList{QStringLiteral("2")});

        // No filtered contact listed: nothing asked.
        m_fx->boxes.clear();
        // With contact 4 gone, the filter matches no listed row, so no box appears.
        card->TaskContactFilterOut();
        QVERIFY(m_fx->boxes.texts().isEmpty());
    }

    void ticksSelectionAndDeleteKey()
    {
        frmTask *card = openLinkedTask();
        QTreeWidget *list = card->lvwItem;
        list->setFocus();
        m_fx->boxes.answer(vbOK);
        // Delete with nothing selected only shows a hint.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.texts(),
                 QStringList{QStringLiteral("Selezionare uno o più contatti che si intende eliminare dalla lista.")});

        // Select all selects every row and ticks it.
        card->TaskContactSelectAll();
        QCOMPARE(list->selectedItems().size(), 2);
        QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Checked);
        // Ticked now, green only after the save.
        QVERIFY(list->topLevelItem(1)->foreground(0).color() != QColor(0, 128, 0));
        list->clearSelection();
        list->topLevelItem(0)->setSelected(true);
        // Checking and then unchecking contact 1 again leaves it unticked, and the save below
        // stores 1 as not done and 2 as done.
        card->TaskContactDeCheckSelected();
        QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
        card->TaskContactCheckSelected();
        card->TaskContactDeCheckSelected();
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QCOMPARE(Column(QStringLiteral("SELECT contactID || '|' || done FROM tab_contactTask ORDER BY contactID")),
                 QStringList({"1|0", "2|1"}));
        QCOMPARE(Row(list, QStringLiteral("2"))->foreground(0).color(), QColor(0, 128, 0));

        // Delete removes the selection at once, with no question.
        list->clearSelection();
        Row(list, QStringLiteral("1"))->setSelected(true);
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        // Delete removes the selection with only the count box, and the caption drops to one.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Elementi eliminati dalla lista: 1")});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        QCOMPARE(caption(card), QStringLiteral(" Contatti associati all'attività: (1)"));
        // An empty list leaves no link.
        card->TaskContactSelectAll();
        m_fx->boxes.answer(vbOK);
        card->TaskContactSelectedOut();
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contactTask")), 0);
    }

    void noteOfALink()
    {
        frmTask *card = openLinkedTask();
        m_fx->boxes.answer(vbOK);
        // With no current row the note dialog does not open.
        card->TaskContactDetail();
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Nessun contatto selezionato.")});

        card->lvwItem->setCurrentItem(Row(card->lvwItem, QStringLiteral("2")));
        // The note has 315 characters, longer than the dialog accepts.
        const QString note = QStringLiteral("L'ultima volta ") + QString(300, u'x');
        // The timer fires only once the dialog's own event loop runs, after TaskContactDetail has
        // shown it, so the lambda can fill and confirm it.
        QTimer::singleShot(0, [note] {
            auto *dialog = qobject_cast<frmTaskContactDetail *>(Forms::find(QStringLiteral("frmTaskContactDetail")));
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Note supplementari - D'Angelo Luca"));
            dialog->txtDescription->setPlainText(note);
            // The text field cuts the note at MaxNoteLength, and the list below shows that this
            // keeps the first 255 characters.
            QCOMPARE(dialog->txtDescription->toPlainText().size(), frmTaskContactDetail::MaxNoteLength);
            dialog->cmdOK->click();
        });
        card->TaskContactDetail();
        QCOMPARE(Row(card->lvwItem, QStringLiteral("2"))->text(4), note.left(255));

        // Annulla keeps the note.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<frmTaskContactDetail *>(Forms::find(QStringLiteral("frmTaskContactDetail")));
            dialog->txtDescription->setPlainText(QStringLiteral("no"));
            // Closing with cmdClose drops the typed "no", so the 255-character note is what gets
            // saved.
            dialog->cmdClose->click();
        });
        card->TaskContactDetail();
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QCOMPARE(Scalar(QStringLiteral("SELECT description FROM tab_contactTask WHERE contactID = 2")).toString(),
                 note.left(255));
    }

    void openContactCard()
    {
        frmTask *card = openLinkedTask();
        card->lvwItem->setCurrentItem(Row(card->lvwItem, QStringLiteral("2")));
        // Return on the current row opens that contact's card, in editing mode, for contact 2.
        QTest::keyClick(card->lvwItem, Qt::Key_Return);
        Settle();
        QVERIFY(Forms::isLoaded(QStringLiteral("frmContact")));
        QCOMPARE(frmContact::lngContactID, 2);
        QVERIFY(gobjViewFilter->EditingMode);
    }

    void popUpMenuFollowsThePointer()
    {
        frmTask *card = openLinkedTask();
        card->showNormal();
        card->resize(900, 700);
        QTreeWidget *list = card->lvwItem;
        QVERIFY(QTest::qWaitForWindowExposed(card));
        auto enabled = [card](const char *tool) {
            return card->commandBar()->tool(QStringLiteral("mnuContact"), QLatin1String(tool))->isEnabled();
        };
        // The point sits 5 pixels above the bottom of the viewport, below the two rows, where no
        // item is.
        const QPoint empty(10, list->viewport()->height() - 5);
        QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, empty);
        // The band is hidden again, and only the enabled states that the right-click set are
        // checked.
        card->commandBar()->band(QStringLiteral("mnuContact"))->setVisible(false);
        QVERIFY(enabled("miContactSelectAll") && enabled("miContactFilterIn") && enabled("miContactFilterOut"));
        // With no row under the pointer, the row tools are disabled and the list-wide tools stay
        // enabled.
        QVERIFY(!enabled("miContactSelectedOut") && !enabled("miContactSelectedProperty") && !enabled("miContactDetail"));
        QVERIFY(enabled("miContactAddSelected"));

        const QPoint onRow = list->visualItemRect(list->topLevelItem(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, onRow);
        // A left click on a row makes it current and selected, and it enables the row tools.
        QVERIFY(enabled("miContactSelectedOut") && enabled("miContactDetail"));
        QVERIFY(list->currentItem() && list->currentItem()->isSelected());
        // A click on empty space unselects the current row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        QVERIFY(list->selectedItems().isEmpty());
    }

    void codesSortAsText()
    {
        // Contact 10 is added so that text order and number order differ.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName) VALUES (10, 1, 'Dieci')"));
        frmTask *card = OpenNew();
        AddByCode(*m_fx, card, QStringLiteral("4"));
        AddByCode(*m_fx, card, QStringLiteral("10"));
        // The first click sorts down, the second up.
        emit card->lvwItem->header()->sectionClicked(0);
        emit card->lvwItem->header()->sectionClicked(0);
        // Codes compare as text, so "10" sorts before "4" in ascending order; in number order it
        // would come last.
        QCOMPARE(Rows(card->lvwItem).first(), QStringLiteral("10"));
    }
};

QV_TEST(TestTaskContacts)
#include "tst_TaskContacts.moc"
