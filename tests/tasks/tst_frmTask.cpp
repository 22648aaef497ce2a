// The task card driven as a user drives it: saves of every field read back through the archive,
// the load of odd rows, the percent field and its bar, and the saves that fail and lose nothing.
#include "QvTest.h"
#include "TaskCardFixture.h"
#include "contacts/ui/frmContact.h"
#include "platform/ui/UiHelpers.h"
#include "tasks/frmTaskList.h"

#include <QToolButton>
#include <optional>

using namespace TaskCardTest;

namespace {

// Joins the checked columns into one '|'-separated string, so a whole row compares in one
// QCOMPARE. In SQL, concatenating NULL yields NULL. Each nullable column therefore goes through
// ifnull and appears as the word NULL, which also tells NULL apart from an empty text. A NULL in
// any column without ifnull would turn the whole result NULL.
const QString kRow = QStringLiteral(
    "SELECT name || '|' || ifnull(startDate, 'NULL') || '|' || ifnull(endDate, 'NULL') || '|' || "
    "ifnull(estimatedStartDate, 'NULL') || '|' || ifnull(estimatedEndDate, 'NULL') || '|' || status || '|' || "
    "priority || '|' || percentComplete || '|' || alarmOn || '|' || ifnull(alarmDate, 'NULL') || '|' || "
    "descriptionPlainText || '|' || taskFolderID FROM tab_task WHERE taskID = ?");

} // namespace

// OpenNew, Open, Card, Type, Pick, Choose, Settle and m_fx come from TaskCardTestCase or the
// TaskCardTest namespace. Each test drives a card and reads the archive back.
class TestfrmTask : public TaskCardTestCase
{
    Q_OBJECT

private slots:
    void newTaskSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("stored");
        // Stored codes follow the list texts. Status: Non iniziata 1, In corso 2, Completata 3, In
        // attesa 4, Rinviata 5. Priority: Bassa 1, Normale 2, Alta 3. Picked dates keep their
        // seconds (14:22:07), the alarm date joins the day picker's date with the hour picker's
        // time, and taskFolderID is 0 because no folder is chosen.
        QTest::newRow("every field")
            << "Chiamata" << true << "40" << "In attesa" << "Alta" << true << "Da fare"
            << "Chiamata|2024-03-05 14:22:07|2024-03-06 09:00:00|2024-03-01 08:00:00|2024-03-31 18:30:00|4|3|40|1|"
               "2024-04-02 09:15:00|Da fare|0";
        QTest::newRow("defaults, dates unticked")
            << "Visita" << false << "0" << "Non iniziata" << "Normale" << false << ""
            << "Visita|NULL|NULL|NULL|NULL|1|2|0|0|NULL||0";
        // Blanks around the name and the apostrophes reach the archive unchanged. Only an
        // all-blank name is refused, as blankNameIsRefused shows.
        QTest::newRow("blanks and apostrophe kept")
            << "  L'offerta  " << false << "100" << "Completata" << "Bassa" << false << "dell'anno"
            << "  L'offerta  |NULL|NULL|NULL|NULL|3|1|100|0|NULL|dell'anno|0";
        // A typed 150 is stored as 100, and an empty field as 0.
        QTest::newRow("percent typed above 100") << "A" << false << "150" << "In corso" << "Normale" << false << ""
                                                 << "A|NULL|NULL|NULL|NULL|2|2|100|0|NULL||0";
        QTest::newRow("empty percent") << "B" << false << "" << "Rinviata" << "Normale" << false << ""
                                       << "B|NULL|NULL|NULL|NULL|5|2|0|0|NULL||0";
    }
    void newTaskSaves()
    {
        QFETCH(QString, name);
        QFETCH(bool, dates);
        QFETCH(QString, percent);
        QFETCH(QString, status);
        QFETCH(QString, priority);
        QFETCH(bool, alarm);
        QFETCH(QString, description);
        QFETCH(QString, stored);

        frmTask *card = OpenNew();
        // The title of a new card ends in a space.
        QCOMPARE(card->windowTitle(), QStringLiteral("Nuova Attività "));
        Type(card->txtName, name);
        if (dates) {
            Pick(card->dtpStartDate, QDateTime(QDate(2024, 3, 5), QTime(14, 22, 7)));
            Pick(card->dtpEndDate, QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
            Pick(card->dtpEstimatedStartDate, QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
            Pick(card->dtpEstimatedEndDate, QDateTime(QDate(2024, 3, 31), QTime(18, 30)));
        }
        Choose(card->cboState, status);
        Type(card->txtPercentComplete, percent);
        Choose(card->cboPriority, priority);
        if (alarm) {
            card->chkAlarm->click();
            // Ticking the alarm enables the day and hour pickers; left unticked, they stay
            // disabled.
            QVERIFY(card->dtpAlarmDay->isEnabled() && card->dtpAlarmHour->isEnabled());
            card->dtpAlarmDay->setDate(QDate(2024, 4, 2));
            card->dtpAlarmHour->setTime(QTime(9, 15));
        }
        card->rtfDescription->setPlainText(description);
        QTest::mouseClick(card->cmdOK, Qt::LeftButton);
        Settle();
        // OK saves and closes the card, so Card() is null after Settle.
        QVERIFY(!Card());
        const QStringList ids = Column(QStringLiteral("SELECT taskID FROM tab_task"));
        QCOMPARE(ids.size(), 1);
        QCOMPARE(Scalar(kRow, {ids.first()}).toString(), stored);
        // The plain text goes to descriptionPlainText, while the description column receives an
        // HTML document.
        QVERIFY(Scalar(QStringLiteral("SELECT description FROM tab_task")).toString().contains(QLatin1String("<html")));
    }

    void applyInsertsOnceThenUpdates()
    {
        frmTask *card = OpenNew();
        Type(card->txtName, QStringLiteral("Prima"));
        card->chkAlarm->click();
        card->dtpAlarmDay->setDate(QDate(2025, 1, 2));
        card->dtpAlarmHour->setTime(QTime(7, 5));
        Pick(card->dtpStartDate, QDateTime(QDate(2025, 1, 1), QTime(10, 0)));
        // The first Apply inserts the row and keeps the card open. It sets lngTaskID and puts the
        // task's name in the title; the second Apply updates that same row instead of adding one.
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QCOMPARE(card->windowTitle(), QStringLiteral("Attività - Prima"));
        const qint32 id = card->lngTaskID;
        QVERIFY(id > 0);

        // The reminder switched off keeps its date; an unticked date becomes NULL.
        Type(card->txtName, QStringLiteral("Seconda d'anno"));
        // Unticking the alarm disables the pickers. As the stored row shows, it still keeps
        // 2025-01-02 07:05:00, with alarmOn 0.
        card->chkAlarm->click();
        QVERIFY(!card->dtpAlarmDay->isEnabled() && !card->dtpAlarmHour->isEnabled());
        // Unticking the start date's own check box stores NULL.
        card->dtpStartDate->checkBox()->click();
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QCOMPARE(Scalar(QStringLiteral("SELECT COUNT(*) FROM tab_task")).toInt(), 1);
        QCOMPARE(card->lngTaskID, id);
        QCOMPARE(Scalar(kRow, {id}).toString(), QStringLiteral("Seconda d'anno|NULL|NULL|NULL|NULL|1|2|0|0|2025-01-02 07:05:00||0"));
        QCOMPARE(card->windowTitle(), QStringLiteral("Attività - Seconda d'anno"));
        card->Unload();
        Settle();

        // Loading shows the kept reminder in the disabled pickers.
        card = Open(id);
        QCOMPARE(card->windowTitle(), QStringLiteral("Attività - Seconda d'anno"));
        QVERIFY(!card->chkAlarm->isChecked());
        QVERIFY(!card->dtpAlarmDay->isEnabled());
        QCOMPARE(card->dtpAlarmDay->date(), QDate(2025, 1, 2));
        QCOMPARE(card->dtpAlarmHour->time(), QTime(7, 5));
        // The unticked start date loads as an empty optional.
        QVERIFY(!card->dtpStartDate->value());
    }

    void blankNameIsRefused()
    {
        frmTask *card = OpenNew();
        // A name of spaces only counts as no name.
        Type(card->txtName, QStringLiteral("   "));
        m_fx->boxes.answer(vbOK);
        QTest::mouseClick(card->cmdOK, Qt::LeftButton);
        Settle();
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Indicare un nome per l'attività.")});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        // The refusal raises an exclamation box, keeps the card open and writes no row.
        QCOMPARE(Card(), card);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_task")), 0);
    }

    void loadBringsOddValuesIntoRange_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QVariant>("priority");
        QTest::addColumn<QVariant>("percent");
        QTest::addColumn<QString>("shown");
        // NULL or out-of-range values load as the defaults. Status 0 or 6 shows Non iniziata,
        // priority 0 or 4 shows Normale, and a percent of -5 or 150 shows 0, not the 100 a typed
        // 150 gives. The bounds row confirms that 5, 3 and 100 stay as they are.
        QTest::newRow("in range") << QVariant(3) << QVariant(1) << QVariant(30) << "Completata|Bassa|30";
        QTest::newRow("nulls") << QVariant() << QVariant() << QVariant() << "Non iniziata|Normale|0";
        QTest::newRow("low") << QVariant(0) << QVariant(0) << QVariant(-5) << "Non iniziata|Normale|0";
        QTest::newRow("high") << QVariant(6) << QVariant(4) << QVariant(150) << "Non iniziata|Normale|0";
        QTest::newRow("bounds") << QVariant(5) << QVariant(3) << QVariant(100) << "Rinviata|Alta|100";
    }
    void loadBringsOddValuesIntoRange()
    {
        QFETCH(QVariant, status);
        QFETCH(QVariant, priority);
        QFETCH(QVariant, percent);
        QFETCH(QString, shown);
        // The start date with seconds and the set alarm are the same in every row. They check that
        // these load alongside the odd codes.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, status, priority, percentComplete, "
                                               "startDate, alarmOn) VALUES (7, 'X', ?, ?, ?, '2024-03-05 14:22:07', 1)"),
                                {status, priority, percent});
        frmTask *card = Open(7);
        QCOMPARE(card->cboState->currentText() + u'|' + card->cboPriority->currentText() + u'|'
                     + card->txtPercentComplete->text(),
                 shown);
        QCOMPARE(card->dtpStartDate->value(), std::optional(QDateTime(QDate(2024, 3, 5), QTime(14, 22, 7))));
        QVERIFY(card->chkAlarm->isChecked() && card->dtpAlarmDay->isEnabled());
        // Saved again, every code is one of its list.
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        // Three parts means no column is NULL. A NULL anywhere would make the concatenation NULL,
        // toString would give an empty string, and split would return one part.
        QCOMPARE(Scalar(QStringLiteral("SELECT status || '|' || priority || '|' || percentComplete FROM tab_task")).toString()
                     .split(u'|').size(), 3);
        QVERIFY(Scalar(QStringLiteral("SELECT status BETWEEN 1 AND 5 AND priority BETWEEN 1 AND 3 AND "
                                      "percentComplete BETWEEN 0 AND 100 FROM tab_task")).toBool());
    }

    void missingTaskLoadsNothing()
    {
        // No task 404 exists, so the card opens with the bare title and default values.
        frmTask *card = Open(404);
        QCOMPARE(card->windowTitle(), QStringLiteral("Attività"));
        QCOMPARE(card->cboState->currentText(), QStringLiteral("Non iniziata"));
        Type(card->txtName, QStringLiteral("Nessuna"));
        // Applying then adds no row and raises no box.
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_task")), 0);
        QVERIFY(m_fx->boxes.texts().isEmpty());
    }

    void percentField()
    {
        frmTask *card = OpenNew();
        // Letters typed into the percent field are dropped, leaving "0". In "4x0" only the digits
        // remain, giving "40".
        QTest::keyClicks(card->txtPercentComplete, QStringLiteral("ab"));
        QCOMPARE(card->txtPercentComplete->text(), QStringLiteral("0"));
        Type(card->txtPercentComplete, QStringLiteral("4x0"));
        QCOMPARE(card->txtPercentComplete->text(), QStringLiteral("40"));
        // The bar spans 8000 twips split by the percent. At 40, the pale yellow part is 3200 twips
        // and the red remainder 4800.
        QCOMPARE(card->Shape1->width(), TwipsToPixels(3200));
        QCOMPARE(card->Shape2->width(), TwipsToPixels(4800));
        QCOMPARE(card->Shape1->palette().color(QPalette::Window), QColor(255, 255, 192));
        QCOMPARE(card->Shape2->palette().color(QPalette::Window), QColor(255, 0, 0));

        // The arrows move by 10 and stop at 0 and 100. For example, 95 up gives 100 and 5 down
        // gives 0.
        const struct { const char *from; int direction; const char *to; } steps[] = {
            {"95", 1, "100"}, {"100", 1, "100"}, {"5", -1, "0"}, {"100", -1, "90"}, {"40", 1, "50"}};
        for (const auto &step : steps) {
            card->txtPercentComplete->setText(QLatin1String(step.from));
            (step.direction > 0 ? card->UpDownPercentUp : card->UpDownPercentDown)->click();
            QCOMPARE(card->txtPercentComplete->text(), QLatin1String(step.to));
        }
        card->txtPercentComplete->setText(QStringLiteral("0"));
        // At 0 only the red part shows; at 100 only the yellow one.
        QVERIFY(card->Shape2->isVisibleTo(card) && !card->Shape1->isVisibleTo(card));
        // "Completata" fills the bar; another status afterwards leaves it full.
        Choose(card->cboState, QStringLiteral("Completata"));
        QCOMPARE(card->txtPercentComplete->text(), QStringLiteral("100"));
        QVERIFY(card->Shape1->isVisibleTo(card) && !card->Shape2->isVisibleTo(card));
        Choose(card->cboState, QStringLiteral("In corso"));
        // Choosing another status after Completata leaves the percent at 100.
        QCOMPARE(card->txtPercentComplete->text(), QStringLiteral("100"));
    }

    void closingDiscardsWithoutAsking()
    {
        frmTask *card = OpenNew();
        Type(card->txtName, QStringLiteral("Mai"));
        // A contact link is added so that discarding also covers the link list.
        AddByCode(*m_fx, card, QStringLiteral("1"));
        // Esc on the name field here, and the close button below, each close the card with no box.
        // Neither writes the task or its link.
        QTest::keyClick(card->txtName, Qt::Key_Escape);
        Settle();
        QVERIFY(!Card());
        card = OpenNew();
        Type(card->txtName, QStringLiteral("Mai"));
        card->cmdClose->click();
        Settle();
        QVERIFY(!Card());
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_task")), 0);
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_contactTask")), 0);
    }

    void failedLinkSaveKeepsEverything()
    {
        // The archive refuses every link row: the task row goes back with them.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_contactTask "
                                               "BEGIN SELECT RAISE(ABORT, 'collegamento rifiutato'); END"));
        frmTask *card = OpenNew();
        Type(card->txtName, QStringLiteral("Nuova"));
        AddByCode(*m_fx, card, QStringLiteral("1"));
        // Ticks every link row, which is why the saved link below has done = 1.
        card->TaskContactSelectAll();
        // Clears earlier boxes, so only the save's box is counted.
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        QTest::mouseClick(card->cmdOK, Qt::LeftButton);
        Settle();
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QLatin1String("Error in SaveListView: ")));
        // One box, from SaveListView, carries the trigger's message.
        QVERIFY(m_fx->boxes.texts().first().contains(QLatin1String("collegamento rifiutato")));
        QCOMPARE(Card(), card);
        // The task row went back with the refused links. lngTaskID is 0 again, the title is still
        // that of a new card, and tab_task is empty.
        QCOMPARE(card->lngTaskID, 0);
        QCOMPARE(card->windowTitle(), QStringLiteral("Nuova Attività "));
        QCOMPARE(MainWindowFixture::count(QStringLiteral("tab_task")), 0);
        // The link row stays in the list, still ticked.
        QCOMPARE(Rows(card->lvwItem), QStringList{QStringLiteral("1")});
        QCOMPARE(card->lvwItem->topLevelItem(0)->checkState(0), Qt::Checked);
        // The buttons, the list and the card's repainting are all enabled again after the failure.
        QVERIFY(card->cmdOK->isEnabled() && card->cmdApply->isEnabled() && card->cmdClose->isEnabled());
        QVERIFY(card->lvwItem->isEnabled() && card->updatesEnabled());

        MainWindowFixture::exec(QStringLiteral("DROP TRIGGER refuse"));
        // Without the trigger, the same OK saves the task and its link together.
        QTest::mouseClick(card->cmdOK, Qt::LeftButton);
        Settle();
        QVERIFY(!Card());
        QCOMPARE(Column(QStringLiteral("SELECT t.name || '|' || c.contactID || '|' || c.done FROM tab_task t "
                                       "JOIN tab_contactTask c ON c.TaskID = t.taskID")),
                 QStringList{QStringLiteral("Nuova|1|1")});
    }

    void lockedArchiveFailsTheUpdate()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, status, priority, percentComplete) "
                                               "VALUES (5, 'Vecchia', 1, 2, 0)"));
        // Contact 1 is already linked to task 5; contact 2 is added on the card.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (1, 5, 0)"));
        frmTask *card = Open(5);
        Type(card->txtName, QStringLiteral("Nuovo nome"));
        AddByCode(*m_fx, card, QStringLiteral("2"));
        m_fx->boxes.clear();
        {
            // Another connection holds a reserved lock on the archive only within this block. The
            // OK inside the block fails, and the Apply after it succeeds.
            ArchiveLock other(m_fx->dir.archivePath(), ArchiveLock::Reserved);
            m_fx->boxes.answer(vbOK);
            QTest::mouseClick(card->cmdOK, Qt::LeftButton);
            Settle();
        }
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        // The other program's lock is named, and the card stays as the user left it.
        QVERIFY2(m_fx->boxes.texts().first().contains(QLatin1String("bloccato")), qPrintable(m_fx->boxes.texts().first()));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        QCOMPARE(Card(), card);
        QCOMPARE(card->txtName->text(), QStringLiteral("Nuovo nome"));
        QCOMPARE(Rows(card->lvwItem), QStringList({"1", "2"}));
        // The archive still holds the old name.
        QCOMPARE(Scalar(QStringLiteral("SELECT name FROM tab_task")).toString(), QStringLiteral("Vecchia"));

        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QCOMPARE(Scalar(QStringLiteral("SELECT name FROM tab_task")).toString(), QStringLiteral("Nuovo nome"));
        QCOMPARE(Column(QStringLiteral("SELECT contactID FROM tab_contactTask ORDER BY contactID")), QStringList({"1", "2"}));
        // The new link row is keyed by contact ID, as "2 ID".
        QCOMPARE(ItemKey(card->lvwItem->topLevelItem(1)), QStringLiteral("2 ID"));
    }

    void contactCardOpensTheTask()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, name, status, priority, percentComplete) "
                                               "VALUES (5, 'Dal contatto', 1, 2, 0), (6, 'Altra', 1, 2, 0)"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID, done) VALUES (1, 5, 0), (1, 6, 1)"));
        frmTask *first = Open(6);
        // The card for task 6 carries an unsaved name.
        Type(first->txtName, QStringLiteral("non salvato"));
        frmContact *contact = frmContact::LoadContact(1, true);
        auto *tasks = contact->findChild<QTreeWidget *>(QStringLiteral("lvwTask"));
        QTreeWidgetItem *row = nullptr;
        for (int i = 0; i < tasks->topLevelItemCount(); ++i) {
            if (ItemKeyId(tasks->topLevelItem(i)) == 5)
                row = tasks->topLevelItem(i);
        }
        QVERIFY(row);
        tasks->setCurrentItem(row);
        contact->findChild<QToolButton *>(QStringLiteral("cmdTaskOpen"))->click();
        Settle();
        // Opening task 5 from the contact's task list gives a new card instead of reusing the one
        // for task 6.
        QVERIFY(Card() && Card() != first);
        QCOMPARE(Card()->windowTitle(), QStringLiteral("Attività - Dal contatto"));
        // Task 6's unsaved name was not written along the way.
        QCOMPARE(Scalar(QStringLiteral("SELECT name FROM tab_task WHERE taskID = 6")).toString(), QStringLiteral("Altra"));
    }

    void savesFollowTheTaskList()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_taskFolder (taskFolderID, parentID, name) VALUES "
                                               "(1, 0, 'Vendite'), (2, 0, 'Acquisti')"));
        frmTask *card = OpenNew();
        // The card's load opened the task list.
        auto *tasks = qobject_cast<frmTaskList *>(Forms::find(QStringLiteral("frmTaskList")));
        QVERIFY(tasks);
        // Makes the node current and runs the node-click handler on it.
        auto show = [tasks](const char *key) {
            QTreeWidgetItem *node = tasks->NodeByKey(QLatin1String(key));
            tasks->Tree()->setCurrentItem(node);
            tasks->tvwFolder_NodeClick(node);
        };
        show("1 ID");
        Type(card->txtName, QStringLiteral("Ordine"));
        // The folder selected when saving counts, not the one selected at opening.
        show("2 ID");
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        // Folder 2, selected at save time, is stored, not folder 1, which was selected while
        // typing.
        QCOMPARE(Scalar(QStringLiteral("SELECT taskFolderID FROM tab_task")).toInt(), 2);
        QTreeWidgetItem *current = tasks->List()->currentItem();
        QVERIFY(current && current->isSelected());
        // After the save, the list selects the new task's row, keyed "<taskID> ItemID".
        QCOMPARE(ItemKey(current), QString::number(card->lngTaskID) + QStringLiteral(" ItemID"));

        // Updated while the list shows another folder: the task stays where it was, silently.
        show("1 ID");
        Type(card->txtName, QStringLiteral("Ordine bis"));
        // Updating keeps folder 2 and raises no box. The task does not enter folder 1's list,
        // which stays empty.
        QTest::mouseClick(card->cmdApply, Qt::LeftButton);
        QVERIFY(m_fx->boxes.texts().isEmpty());
        QCOMPARE(Scalar(QStringLiteral("SELECT name || '|' || taskFolderID FROM tab_task")).toString(),
                 QStringLiteral("Ordine bis|2"));
        QCOMPARE(tasks->List()->topLevelItemCount(), 0);

        // At the root a new task has no folder.
        card->Unload();
        Settle();
        // "0 ID" is the root node; a new task saved there gets taskFolderID 0.
        show("0 ID");
        card = OpenNew();
        Type(card->txtName, QStringLiteral("Radice"));
        QTest::mouseClick(card->cmdOK, Qt::LeftButton);
        QCOMPARE(Scalar(QStringLiteral("SELECT taskFolderID FROM tab_task WHERE name = 'Radice'")).toInt(), 0);
    }

    void minimumSize()
    {
        frmTask *card = OpenNew();
        card->showNormal();
        card->resize(TwipsToPixels(2500), TwipsToPixels(4000));
        // In the normal window state, a 2500 by 4000 twip request comes out at 3000 by 6000.
        QCOMPARE(card->size(), QSize(TwipsToPixels(3000), TwipsToPixels(6000)));
        card->resize(TwipsToPixels(4500), TwipsToPixels(5500));
        // 4500 by 5500 is kept as asked, height included.
        QCOMPARE(card->size(), QSize(TwipsToPixels(4500), TwipsToPixels(5500)));
    }
};

QV_TEST(TestfrmTask)
#include "tst_frmTask.moc"
