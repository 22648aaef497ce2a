// The notes driven as a user drives them: the notes window from the side bar, notes created,
// edited, recoloured and deleted through the command bar and the note window, the colour
// fallback, and the note record on its own.
#include "QvTest.h"
#include "ReminderFixture.h"
#include "common/ui/ListViewItems.h"
#include "common/ui/modCommonWindows.h"
#include "notes/NoteColors.h"
#include "notes/cNote.h"
#include "notes/frmNote.h"
#include "notes/frmNoteList.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>

using namespace ReminderTest;

// Each test builds a fresh Fixture in init and hands it to Finish in cleanup. The fixture lives in
// a std::optional so it can be emplaced again for every test and every data row, with the clock
// reset to 10:00 each time.
class TestNotes : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_fx;

    static frmNoteList *NoteList() { return Forms::get<frmNoteList>(); }
    static QListWidget *List() { return NoteList()->List(); }

    // Writes a row straight into tab_note, bypassing the notes window. An omitted date is bound as
    // a null QVariant, and tests later read that back as an invalid QVariant through Row.
    static void AddNote(qint64 id, const QVariant &content, const QVariant &color, const QVariant &date = QVariant())
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_note (noteID, content, color, noteDate) VALUES (?, ?, ?, ?)"),
                                {id, content, color, date});
    }
    // Returns content, color and noteDate in that order, or an empty list when the id has no row.
    // NULL columns become invalid QVariants, so an expected list can tell a NULL column
    // (QVariant()) from an empty string ("").
    static QVariantList Row(qint64 id)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT content, color, noteDate FROM tab_note WHERE noteID = ?"), {id});
        if (!q.next())
            return {};
        QVariantList row;
        for (int c = 0; c < 3; ++c)
            row << (q.isNull(c) ? QVariant() : q.value(c));
        return row;
    }
    // Finds the list item whose KeyRole data is the id followed by " ItemID", for example "12
    // ItemID" for note 12. Returns nullptr when none matches, which lets tests check presence with
    // QVERIFY.
    static QListWidgetItem *Item(qint64 id)
    {
        for (int i = 0; i < List()->count(); ++i) {
            if (List()->item(i)->data(KeyRole).toString() == QString::number(id) + QStringLiteral(" ItemID"))
                return List()->item(i);
        }
        return nullptr;
    }
    // Every id must already have an item, because Item's result is dereferenced unchecked. The
    // Select flag on setCurrentItem moves the current item without dropping the ids selected
    // earlier in the loop.
    static void Select(const QList<qint64> &ids)
    {
        List()->clearSelection();
        for (qint64 id : ids) {
            Item(id)->setSelected(true);
            List()->setCurrentItem(Item(id), QItemSelectionModel::Select);
        }
    }

    // Runs a command that opens the note window modally; `edit` works in the open window, which
    // is then closed with Esc (or by its close box).
    void withNote(const std::function<void()> &command, const std::function<void(frmNote *)> &edit, bool esc = true)
    {
        // The command opens the note window modally and does not return until it closes. The
        // zero-delay timer therefore fires inside that modal loop, and reached proves the window
        // was up while the timer ran. A failing QVERIFY inside the lambda leaves only the lambda,
        // so the checks after command() still run.
        bool reached = false;
        QTimer::singleShot(0, [&] {
            auto *note = static_cast<frmNote *>(Forms::find(QStringLiteral("frmNote")));
            QVERIFY(note && note->isVisible() && note->isShownModal());
            QVERIFY(!QApplication::overrideCursor());
            reached = true;
            edit(note);
            if (esc)
                QTest::keyClick(Text(note), Qt::Key_Escape);
            else
                note->close();
        });
        // After this returns, the note window must be unloaded and no wait cursor may be left
        // behind.
        command();
        QVERIFY(reached);
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmNote")));
        QVERIFY(!QApplication::overrideCursor());
    }
    static QPlainTextEdit *Text(frmNote *note) { return note->findChild<QPlainTextEdit *>(QStringLiteral("txtContent")); }
    // The note colour is read from the Base role of the text box's palette, not from the window's
    // own palette.
    static QColor Background(frmNote *note) { return Text(note)->palette().color(QPalette::Base); }

private Q_SLOTS:
    void init()
    {
        // Fresh archive, clock and sound recorder for each test. The main window gets a fixed size
        // and is shown so that widget geometry and mouse positions exist.
        m_fx.emplace();
        m_fx->main.main->resize(1024, 700);
        m_fx->main.main->show();
    }
    void cleanup() { Finish(m_fx); }

    void sideBarOpensTheIconViewInTheNotesColours()
    {
        AddNote(12, QStringLiteral("Ordine carta"), QStringLiteral("red"));
        // A NULL content must show as an item with empty text.
        AddNote(13, QVariant(), QStringLiteral("blue"));
        m_fx->main.click("barOutlook", "miNote");
        QCOMPARE(m_fx->main.visibleSectionBars(), QStringList({"barNote"}));
        QVERIFY(NoteList()->mdiSubWindow() && NoteList()->mdiSubWindow()->isMaximized());
        QCOMPARE(List()->viewMode(), QListView::IconMode);
        QCOMPARE(List()->count(), 2);
        QCOMPARE(Item(12)->text(), QStringLiteral("Ordine carta"));
        QCOMPARE(Item(13)->text(), QString());
        QCOMPARE(Item(12)->data(TagRole).toString(), QStringLiteral("Note"));
        // QIcon has no equality operator, so icons are compared as 32-pixel images.
        QCOMPARE(Item(12)->icon().pixmap(32).toImage(), NoteColors::Picture(QStringLiteral("red"), 32).pixmap(32).toImage());
        // The list fills the window below the title band, the picture sits at the band's right end.
        const int gap = TwipsToPixels(40);
        const QWidget *title = NoteList()->findChild<QWidget *>(QStringLiteral("lblFolderName"));
        const QWidget *picture = NoteList()->findChild<QWidget *>(QStringLiteral("picFolder"));
        QCOMPARE(title->width(), NoteList()->width() - gap);
        QCOMPARE(List()->width(), NoteList()->width() - List()->x() - gap);
        QCOMPARE(List()->height(), NoteList()->height() - title->height() - gap);
        QCOMPARE(picture->x(), title->width() - picture->width() - TwipsToPixels(240));
        // Coming back to the section lays the open window out again, without loading it twice.
        m_fx->main.click("barOutlook", "miListaContatti");
        m_fx->main.click("mnuTools", "miNote");
        QCOMPARE(Open<frmNoteList>("frmNoteList").size(), 1);
        QCOMPARE(m_fx->main.visibleSectionBars(), QStringList({"barNote"}));
    }

    void newNoteIsSavedOnCloseWithTheLastColour()
    {
        m_fx->main.click("barOutlook", "miNote");
        withNote([this] { m_fx->main.click("barNote", "miNoteNew"); }, [](frmNote *note) {
            QCOMPARE(note->windowTitle(), QStringLiteral("Note"));
            QCOMPARE(Background(note), NoteColors::Background(QStringLiteral("yellow")));
            QTest::keyClicks(Text(note), QStringLiteral("L'ordine dell'ufficio"));
        });
        QCOMPARE(List()->count(), 1);
        const qint64 first = ItemKeyId(List()->indexFromItem(List()->item(0)));
        // A new note with no chosen colour is stored with an empty colour string, not NULL, and
        // with the fixed clock time.
        QCOMPARE(Row(first), QVariantList({"L'ordine dell'ufficio", "", "2026-03-10 10:00:00"}));

        // Recoloured red: text and date stay; the next new note is stored red, its window yellow.
        Select({first});
        // Moving the clock to 11:00 shows that recolouring leaves the first note's date alone
        // while the next new note takes the new time.
        Clock::SetNow(At("2026-03-10 11:00:00"));
        m_fx->main.click("barNote", "miNoteColorRed");
        QCOMPARE(Row(first), QVariantList({"L'ordine dell'ufficio", "red", "2026-03-10 10:00:00"}));
        // Closed through the close box this time. The stored colour follows the last colour
        // command (red), yet the new window still opens yellow.
        withNote([this] { m_fx->main.click("barNote", "miNoteNew"); }, [](frmNote *note) {
            QCOMPARE(Background(note), NoteColors::Background(QStringLiteral("yellow")));
            QTest::keyClicks(Text(note), QStringLiteral("seconda"));
        }, false);
        QCOMPARE(List()->count(), 2);
        // This assumes the archive gives the next note the id after the first.
        QCOMPARE(Row(first + 1), QVariantList({"seconda", "red", "2026-03-10 11:00:00"}));
    }

    void openedNoteIsUpdatedOnClose()
    {
        // The date must be replaced on close, and the embedded newline must survive into both the
        // text and the window title.
        AddNote(5, QStringLiteral("prima riga\nseconda"), QStringLiteral("green"), QStringLiteral("2026-01-02 03:04:05"));
        m_fx->main.click("barOutlook", "miNote");
        Select({5});
        Clock::SetNow(At("2026-03-10 12:30:00"));
        withNote([this] { m_fx->main.click("mnuNote", "miNoteModify"); }, [](frmNote *note) {
            QCOMPARE(Text(note)->toPlainText(), QStringLiteral("prima riga\nseconda"));
            QCOMPARE(note->windowTitle(), QStringLiteral("prima riga\nseconda"));
            // Green is drawn as RGB 0,192,0 rather than Qt's pure green.
            QCOMPARE(Background(note), QColor(0, 192, 0));
            QVERIFY(!note->findChild<QStatusBar *>(QStringLiteral("sbNote"))->findChild<QLabel *>()->text().isEmpty());
            Text(note)->selectAll();
            QTest::keyClicks(Text(note), QStringLiteral("l'altra"));
        });
        QCOMPARE(Row(5), QVariantList({"l'altra", "green", "2026-03-10 12:30:00"}));
        QCOMPARE(Item(5)->text(), QStringLiteral("l'altra"));
        // A successful update raises no message box.
        QCOMPARE(m_fx->main.boxes.boxes().size(), 0);
    }

    // Text that is empty or only spaces writes nothing. For a new note no row is added. For an
    // opened note the stored row keeps its old text, colour and date.
    void emptyNoteWritesNothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("typed");
        QTest::newRow("new, empty") << false << "";
        QTest::newRow("new, blanks") << false << "   ";
        QTest::newRow("existing, emptied") << true << "";
        QTest::newRow("existing, blanks") << true << "  ";
    }
    void emptyNoteWritesNothing()
    {
        QFETCH(bool, existing);
        QFETCH(QString, typed);
        AddNote(5, QStringLiteral("resta"), QStringLiteral("white"), QStringLiteral("2026-01-02 03:04:05"));
        m_fx->main.click("barOutlook", "miNote");
        Select({5});
        // Row 5 is selected in both cases so that miNoteModify has a note to open.
        withNote([this, existing] { m_fx->main.click("mnuNote", existing ? "miNoteModify" : "miNoteNew"); },
                 [&typed](frmNote *note) {
                     Text(note)->clear();
                     QTest::keyClicks(Text(note), typed);
                 });
        QCOMPARE(m_fx->main.count(QStringLiteral("tab_note")), 1);
        QCOMPARE(Row(5), QVariantList({"resta", "white", "2026-01-02 03:04:05"}));
    }

    // A save the archive refuses (a full disk) keeps the window open with what was typed; the
    // next close saves it.
    void refusedSaveKeepsTheWindowAndItsText_data()
    {
        // The trigger makes the archive refuse an INSERT for a new note or an UPDATE for an opened
        // one. The error prefix names the operation that failed.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("esc");   // else the close box
        QTest::addColumn<QString>("error");
        QTest::newRow("new note, Esc") << false << true << "Error in Save: ";
        QTest::newRow("new note, close box") << false << false << "Error in Save: ";
        QTest::newRow("opened note, Esc") << true << true << "Error in Update: ";
    }
    void refusedSaveKeepsTheWindowAndItsText()
    {
        QFETCH(bool, existing);
        QFETCH(bool, esc);
        QFETCH(QString, error);
        AddNote(5, QStringLiteral("prima"), QStringLiteral("green"), QStringLiteral("2026-01-02 03:04:05"));
        m_fx->main.click("barOutlook", "miNote");
        Select({5});
        // The trigger aborts the statement with the message 'disco pieno', which must reappear
        // after the error prefix in the message box.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER full BEFORE %1 ON tab_note "
                                               "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END")
                                    .arg(existing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT")));
        const QString typed = QStringLiteral("da non perdere");
        bool keptOpen = false;
        QString keptText;
        withNote([this, existing] { m_fx->main.click("mnuNote", existing ? "miNoteModify" : "miNoteNew"); },
                 [&](frmNote *note) {
                     Text(note)->selectAll();
                     QTest::keyClicks(Text(note), typed);
                     // Queues the OK answer for the error box that the first close raises.
                     m_fx->main.boxes.answer(vbOK);
                     if (esc)
                         QTest::keyClick(Text(note), Qt::Key_Escape);
                     else
                         note->close();
                     // These are read right after the refused close, while the window is expected
                     // to still be loaded. Dropping the trigger then lets the close that withNote
                     // performs afterwards succeed.
                     keptOpen = modCommon::IsFormLoaded(QStringLiteral("frmNote")) && note->isVisible();
                     keptText = Text(note)->toPlainText();
                     MainWindowFixture::exec(QStringLiteral("DROP TRIGGER full"));
                 },
                 esc);
        QVERIFY(keptOpen);
        QCOMPARE(keptText, typed);
        QCOMPARE(m_fx->main.boxes.boxes().size(), 1);
        QVERIFY2(m_fx->main.boxes.texts().first().startsWith(error + QStringLiteral("disco pieno")),
                 qPrintable(m_fx->main.boxes.texts().first()));
        QCOMPARE(m_fx->main.boxes.boxes().first().icon, int(vbCritical));
        // The second close saved it.
        QCOMPARE(m_fx->main.count(QStringLiteral("tab_note")), existing ? 1 : 2);
        // A new note takes id 6, the one after the seeded row 5.
        QCOMPARE(Row(existing ? 5 : 6).value(0).toString(), typed);
        QVERIFY(Item(existing ? 5 : 6));
    }

    // Colours compare exactly; anything else is shown yellow. Blue writes white.
    void colourFallback_data()
    {
        // Only exact lowercase names are recognised. A capital letter, another spelling, an empty
        // string or NULL all fall back to yellow in both the list icon and the note window.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("whiteText");
        QTest::newRow("yellow") << QVariant("yellow") << "yellow" << false;
        QTest::newRow("white") << QVariant("white") << "white" << false;
        QTest::newRow("blue") << QVariant("blue") << "blue" << true;
        QTest::newRow("capital") << QVariant("Red") << "yellow" << false;
        QTest::newRow("misspelt") << QVariant("verde") << "yellow" << false;
        QTest::newRow("empty") << QVariant("") << "yellow" << false;
        QTest::newRow("null") << QVariant() << "yellow" << false;
    }
    void colourFallback()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(bool, whiteText);
        AddNote(7, QStringLiteral("nota"), stored);
        m_fx->main.click("barOutlook", "miNote");
        QCOMPARE(Item(7)->icon().pixmap(32).toImage(), NoteColors::Picture(shown, 32).pixmap(32).toImage());
        Select({7});
        // A default QPlainTextEdit supplies the expected text colour for every colour except blue,
        // which switches the text to white.
        const QColor designedText = QPlainTextEdit().palette().color(QPalette::Text);
        withNote([this] { m_fx->main.click("mnuNote", "miNoteModify"); }, [&](frmNote *note) {
            QCOMPARE(Background(note), NoteColors::Background(shown));
            QCOMPARE(Text(note)->palette().color(QPalette::Text), whiteText ? QColor(Qt::white) : designedText);
        });
    }

    // One delete command asks one question for the whole selection. Answering No keeps all three
    // rows, and the Delete key in the list does the same as the command.
    void deleteAsksOnceForEverySelectedNote()
    {
        AddNote(1, QStringLiteral("uno"), QStringLiteral("red"));
        AddNote(2, QStringLiteral("due"), QStringLiteral("red"));
        AddNote(3, QStringLiteral("tre"), QStringLiteral("red"));
        m_fx->main.click("barOutlook", "miNote");
        Select({1, 3});
        m_fx->main.boxes.answer(vbNo);
        m_fx->main.click("barNote", "miNoteDelete");
        QCOMPARE(m_fx->main.count(QStringLiteral("tab_note")), 3);
        m_fx->main.boxes.answer(vbYes);
        // With Yes queued, notes 1 and 3 go and only note 2 stays, in the archive and in the list.
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(m_fx->main.count(QStringLiteral("tab_note")), 1);
        QCOMPARE(List()->count(), 1);
        QVERIFY(Item(2));
        QCOMPARE(m_fx->main.boxes.boxes().size(), 2);
        const MsgBoxCall &box = m_fx->main.boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("Vuoi cancellare dal sistema le note selezionate ? "));
        QCOMPARE(box.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(box.buttons, int(vbYesNo));
        QCOMPARE(box.icon, int(vbQuestion));
        // Button 2 (No) is the default, so pressing Enter on the question keeps the notes.
        QCOMPARE(box.defaultButton, 2);
        // Nothing selected: no question at all.
        List()->clearSelection();
        m_fx->main.click("barNote", "miNoteDelete");
        QCOMPARE(m_fx->main.boxes.boxes().size(), 2);
    }

    // Without a selection, Modify shows an information box. A colour command instead reports an
    // error through "Error in SetColor: ", and the stored colour stays red.
    void commandsWithoutASelection()
    {
        AddNote(1, QStringLiteral("uno"), QStringLiteral("red"));
        m_fx->main.click("barOutlook", "miNote");
        List()->clearSelection();
        m_fx->main.boxes.answer(vbOK);
        m_fx->main.click("mnuNote", "miNoteModify");
        m_fx->main.boxes.answer(vbOK);
        m_fx->main.click("barNote", "miNoteColorBlue");
        QCOMPARE(m_fx->main.boxes.texts().at(0), QStringLiteral("Attenzione: selezionare una nota da modificare!"));
        QCOMPARE(m_fx->main.boxes.boxes().at(0).icon, int(vbInformation));
        QVERIFY(m_fx->main.boxes.texts().at(1).startsWith(QStringLiteral("Error in SetColor: ")));
        QCOMPARE(Row(1).at(1).toString(), QStringLiteral("red"));
        // Neither failure may leave the wait cursor set.
        QVERIFY(!QApplication::overrideCursor());
    }

    void mouseOverEmptySpaceAndOverAnIcon()
    {
        AddNote(1, QStringLiteral("uno"), QStringLiteral("red"));
        m_fx->main.click("barOutlook", "miNote");
        CommandBar *bar = m_fx->main.bar();
        const auto enabled = [bar](const char *band, const char *tool) {
            return bar->tool(QLatin1String(band), QLatin1String(tool))->isEnabled();
        };
        QListWidget *list = List();
        const QPoint icon = list->visualItemRect(Item(1)).center();
        // A point five pixels inside the bottom-right corner of the viewport, which the single
        // icon does not cover.
        const QPoint empty(list->viewport()->width() - 5, list->viewport()->height() - 5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, icon);
        QVERIFY(Item(1)->isSelected());
        // Selecting an icon enables the edit commands and the colour submenu.
        QVERIFY(enabled("mnuNote", "miNoteModify") && enabled("mnuNoteColor", "miNoteColorRed"));
        // A click on empty space clears the selection and leaves only New enabled among the
        // mnuNote tools.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        QVERIFY(!Item(1)->isSelected());
        QVERIFY(enabled("mnuNote", "miNoteNew"));
        for (const char *tool : {"miNoteModify", "miNoteDelete", "mnuNoteColor"})
            QVERIFY(!enabled("mnuNote", tool));
        QVERIFY(!enabled("mnuNoteColor", "miNoteColorWhite"));

        // The right button does the same and pops the menu up.
        QMenu *menu = bar->band(QStringLiteral("mnuNote"))->menu();
        // The right button selects or clears like the left one before popping up the mnuNote menu.
        // QTRY_VERIFY waits because the popup may appear only after the click returns.
        QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, icon);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QVERIFY(Item(1)->isSelected());
        QVERIFY(enabled("mnuNote", "miNoteDelete") && enabled("mnuNote", "mnuNoteColor")
                && enabled("mnuNoteColor", "miNoteColorWhite"));
        QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, empty);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QVERIFY(List()->selectedItems().isEmpty());
        QVERIFY(enabled("mnuNote", "miNoteNew") && !enabled("mnuNote", "miNoteModify")
                && !enabled("mnuNoteColor", "miNoteColorRed"));

        // A double click on empty space starts a new note; on an icon it opens that note.
        withNote([&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, empty); },
                 [](frmNote *note) { QCOMPARE(Text(note)->toPlainText(), QString()); });
        // The first click selects the note, so the double click opens that note instead of
        // starting a new one.
        withNote([&] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, icon);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, icon);
        }, [](frmNote *note) { QCOMPARE(Text(note)->toPlainText(), QStringLiteral("uno")); });
        // The blank new note wrote nothing and the reopened note was updated in place, so one row
        // remains.
        QCOMPARE(m_fx->main.count(QStringLiteral("tab_note")), 1);
    }

    void recordKeepsFieldsAndApostrophes()
    {
        // The record class is used with no window. Save fills EditingID with the new row's id and
        // leaves an unset NoteDate NULL in the archive.
        cNote note;
        note.Content = QStringLiteral("dell'anno");
        note.color = QStringLiteral("blue");
        note.Save();
        const qint32 id = note.EditingID;
        QVERIFY(id > 0);
        QCOMPARE(Row(id), QVariantList({"dell'anno", "blue", QVariant()}));
        note.Content = QStringLiteral("l'altro");
        note.NoteDate = At("2026-03-10 09:05:00");
        // Update writes the date given on the record, here 09:05, rather than the clock time.
        note.Update();
        QCOMPARE(Row(id), QVariantList({"l'altro", "blue", "2026-03-10 09:05:00"}));

        cNote other;
        other.EditingID = id;
        QVERIFY(other.Load());
        QCOMPARE(other.Content, QStringLiteral("l'altro"));
        QCOMPARE(other.NoteDate, std::optional<QDateTime>(At("2026-03-10 09:05:00")));
        // An id without a row leaves every field as it was.
        other.EditingID = 999;
        QVERIFY(other.Load());
        QCOMPARE(other.Content, QStringLiteral("l'altro"));
        QCOMPARE(other.color, QStringLiteral("blue"));

        other.EditingID = id;
        // Delete takes a comma-separated id list. The missing id 999 is ignored, and the existing
        // note is removed.
        other.Delete(QStringLiteral("999, ") + QString::number(id));
        QCOMPARE(m_fx->main.count(QStringLiteral("tab_note")), 0);
    }
};

QV_TEST(TestNotes)
#include "tst_Notes.moc"
