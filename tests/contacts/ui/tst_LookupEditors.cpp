// The lookup editors of the options window driven as a user drives them: contact sources with
// their edit dialog, titles, professions, and the extra-field names with the personal-field count.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "app/frmOptions.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "contacts/filter/frmFilter.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactSource.h"
#include "contacts/ui/frmContactSourceEdit.h"
#include "contacts/ui/frmOptionsContactTitle.h"
#include "contacts/ui/frmOptionsExtraField.h"
#include "contacts/ui/frmOptionsProfession.h"
#include "settings/modQuorvantaArchive.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>
#include <optional>

namespace {

// Drives the options window's lookup editors through their widgets and checks both what they show
// and what reaches the archive. Each test gets a fresh MainWindowFixture whose message-box script
// answers every box in turn and records its text, icon, title and parent. The helpers find a form
// and its controls by object name, type into line edits through key events, and read list rows and
// archive columns back as strings. WhileModal queues the checks before pressing the button, so
// they run inside the modal dialog's own event loop. The window titles, messages and sort orders
// expected are those the forms produce in Italian.
Form *Find(const QString &name) { return Forms::find(name); }

template <class T = QWidget>
T *Control(const QString &form, const QString &name)
{
    // Stops the whole run with qFatal when the form or the control is missing, so a renamed widget
    // fails loudly here instead of crashing on a null pointer later in the test.
    T *found = Find(form) ? Find(form)->findChild<T *>(name) : nullptr;
    if (!found)
        qFatal("control %s.%s missing", qPrintable(form), qPrintable(name));
    return found;
}

void Click(const QString &form, const QString &name) { Control<QPushButton>(form, name)->click(); }

// Clears first so the typed text replaces what the box held; keyClicks sends real key events, so
// the text arrives the way a user's typing would.
void Type(QLineEdit *box, const QString &text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

// For two-column lists each row becomes "name/description", so a source with no description reads
// "Web/"; one-column lists give column 0 alone.
QStringList Items(const QString &form)
{
    QStringList texts;
    auto *list = Control<QTreeWidget>(form, QStringLiteral("lvwItem"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        texts << (list->columnCount() > 1 ? item->text(0) + '/' + item->text(1) : item->text(0));
    }
    return texts;
}

// Reads the first column of every row as text, in the order the query returns them.
QStringList Column(const QString &sql)
{
    QStringList values;
    ArchiveConnection cn;
    ArchiveQuery q(cn, sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Runs inside once a modal window opened by trigger has started its loop.
void WhileModal(const std::function<void()> &trigger, const std::function<void()> &inside)
{
    // The zero-delay timer is queued before trigger runs; the modal dialog's own event loop then
    // dispatches it, so inside runs while the dialog is open. If no dialog opens, inside waits for
    // the next event processing, which is why callers that may open nothing process events
    // afterwards.
    QTimer::singleShot(0, inside);
    trigger();
}

} // namespace

// Each test builds its own fixture in init and destroys it in cleanup, so no form, box answer or
// archive row carries over from one test to the next.
class TestLookupEditors : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Answers queued here are consumed in order by the boxes the forms show; texts() and boxes()
    // then report what was actually shown.
    MsgBoxScript &boxes() { return m_fx->boxes; }

private slots:
    void init()
    {
        m_fx.emplace();
        // Every test starts with a personal-field count of 10 and five extra-field names, each
        // followed by a bar.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('maxPersonalFields', '10'), "
                                               "('contactExtraFieldNames', 'Extra1|Extra2|Extra3|Extra4|Extra5|')"));
    }

    void cleanup()
    {
        // The unexpected boxes are read before the fixture is destroyed, and checked only after
        // the reset, so a failing check still leaves the fixture torn down for the next test.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void optionButtonsOpenTheEditorsModally_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        // Each row pairs a button of the options window with the form it must open modally.
        QTest::newRow("sources") << "cmdContactSource" << "frmContactSource";
        QTest::newRow("titles") << "cmdTitle" << "frmOptionsContactTitle";
        QTest::newRow("professions") << "cmdProfession" << "frmOptionsProfession";
        QTest::newRow("extra") << "cmdExtra" << "frmOptionsExtraField";
    }

    void optionButtonsOpenTheEditorsModally()
    {
        QFETCH(QString, button);
        QFETCH(QString, form);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactTitle (title) VALUES ('Dott.')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_profession (description) VALUES ('Medico')"));
        frmOptions *options = Forms::get<frmOptions>();
        options->Show();
        bool modal = false;
        bool optionsEnabled = true;
        // The button is found with a plain findChild on the options window itself rather than
        // through Control.
        WhileModal([&] { options->findChild<QPushButton *>(button)->click(); },
                   [&] {
                       modal = Find(form) && Find(form)->isModal();
                       optionsEnabled = options->isEnabled();
                       // The form is closed only when it exists, so a button that opened nothing
                       // does not stop the run through Control; closing it ends its modal loop,
                       // which lets the click in trigger return.
                       if (Find(form))
                           Click(form, QStringLiteral("cmdClose"));
                   });
        QVERIFY(modal);
        // The source list leaves the options window enabled while it is open; the other three
        // editors disable it.
        QCOMPARE(optionsEnabled, form != QLatin1String("frmContactSource"));
        QVERIFY(!Find(form));
        // Whatever the editor did to the options window, it must be enabled again once the editor
        // has closed.
        QVERIFY(options->isEnabled());
        options->Unload();
    }

    // --- contact sources

    void sourceListShowsTheTableAndItsButtons()
    {
        Forms::get<frmContactSource>()->Show();
        const QString list = QStringLiteral("frmContactSource");
        // On an empty table the list has no rows, and Properties and Delete start disabled because
        // there is nothing to act on.
        QCOMPARE(Find(list)->windowTitle(), QStringLiteral("Fonte contatti"));
        QVERIFY(Items(list).isEmpty());
        QVERIFY(!Control<QPushButton>(list, "cmdProperties")->isEnabled());
        QVERIFY(!Control<QPushButton>(list, "cmdDelete")->isEnabled());
        Find(list)->Unload();

        // The ids are 4, 7 and 9 and one description is NULL, so the list must cope with a missing
        // second column.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name, description) "
                                               "VALUES (4, 'Web', NULL), (7, 'Fiera', 'Milano'), (9, 'agenzia', 'bari')"));
        Forms::get<frmContactSource>()->Show();
        auto *lvw = Control<QTreeWidget>(list, "lvwItem");
        QCOMPARE(Items(list), QStringList({"Web/", "Fiera/Milano", "agenzia/bari"}));
        // The first row is current after loading, and its key joins the id and the field name with
        // a space.
        QCOMPARE(ItemKey(lvw->currentItem()), QStringLiteral("4 ContactSourceID"));
        QCOMPARE(ItemTag(lvw->topLevelItem(1)).toString(), QStringLiteral("ContactSource"));
        QVERIFY(Control<QPushButton>(list, "cmdDelete")->isEnabled());

        // First click on "nome" sorts descending, the second ascending, then "descrizione" keeps
        // it; letter case does not count.
        lvw->header()->sectionClicked(0);
        QCOMPARE(Items(list), QStringList({"Web/", "Fiera/Milano", "agenzia/bari"}));
        lvw->header()->sectionClicked(0);
        QCOMPARE(Items(list), QStringList({"agenzia/bari", "Fiera/Milano", "Web/"}));
        lvw->header()->sectionClicked(1);
        QCOMPARE(Items(list), QStringList({"Web/", "agenzia/bari", "Fiera/Milano"}));
    }

    // A double-click opens the source under the pointer; on empty space it opens nothing.
    void sourceListDoubleClick_data()
    {
        QTest::addColumn<bool>("onRow");
        QTest::newRow("on a row") << true;
        QTest::newRow("empty space") << false;
    }

    void sourceListDoubleClick()
    {
        QFETCH(bool, onRow);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (name, description) VALUES ('Web', 'Sito')"));
        Forms::get<frmContactSource>()->Show();
        auto *lvw = Control<QTreeWidget>(QStringLiteral("frmContactSource"), "lvwItem");
        // On a row the point is the centre of the first row; otherwise it is near the bottom of
        // the viewport, below the single row, which the next check confirms.
        const QPoint at = onRow ? lvw->visualItemRect(lvw->topLevelItem(0)).center() : QPoint(10, lvw->viewport()->height() - 3);
        QCOMPARE(lvw->itemAt(at) != nullptr, onRow);
        const QString edit = QStringLiteral("frmContactSourceEdit");
        QString caption, name;
        WhileModal([&] {
                       // A single click precedes the double click, as a real mouse produces press
                       // and release before the double click.
                       QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, at);
                       QTest::mouseDClick(lvw->viewport(), Qt::LeftButton, {}, at);
                   },
                   [&] {
                       // On empty space no edit dialog opens, so inside returns without touching
                       // anything and caption and name stay empty.
                       if (!Find(edit))
                           return;
                       caption = Find(edit)->windowTitle();
                       name = Control<QLineEdit>(edit, "txtName")->text();
                       Click(edit, "cmdClose");
                   });
        // Runs inside when no modal loop has dispatched it, so the queued call cannot fall into a
        // later step.
        QCoreApplication::processEvents();
        QCOMPARE(caption, onRow ? QStringLiteral("Fonte contatti - modifica") : QString());
        QCOMPARE(name, onRow ? QStringLiteral("Web") : QString());
        // Opening, or not opening, the editor must leave no override cursor behind and must leave
        // the list enabled.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(Find(QStringLiteral("frmContactSource"))->isEnabled());
    }

    // Esc closes the edit dialog without saving what was typed, and the list without touching
    // the archive.
    void sourceEscapeWritesNothing()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (name, description) VALUES ('Web', 'Sito')"));
        Forms::get<frmContactSource>()->Show();
        const QString edit = QStringLiteral("frmContactSourceEdit");
        bool closed = false;
        WhileModal([&] { Click(QStringLiteral("frmContactSource"), "cmdProperties"); },
                   [&] {
                       auto *name = Control<QLineEdit>(edit, "txtName");
                       Type(name, QStringLiteral("Altro"));
                       QTest::keyClick(name, Qt::Key_Escape);
                       // Flushes queued deleteLater calls, so a form closed by Esc is gone before
                       // Find looks for it.
                       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                       closed = !Find(edit);
                       // Cancel is clicked only when Esc left the dialog open, so that the modal
                       // loop still ends and trigger can return.
                       if (!closed)
                           Click(edit, "cmdClose");
                   });
        QVERIFY(closed);
        QVERIFY(Find(QStringLiteral("frmContactSource"))->isEnabled());
        // Esc on the list itself must close the list form as well.
        QTest::keyClick(Control<QTreeWidget>(QStringLiteral("frmContactSource"), "lvwItem"), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Find(QStringLiteral("frmContactSource")));
        // The name typed before Esc was never saved: the single row still holds its first values.
        QCOMPARE(Column(QStringLiteral("SELECT name || '|' || description FROM tab_contactSource")), QStringList{"Web|Sito"});
    }

    // A list that cannot be read shows the fill's error box; "Nuovo" still works.
    void sourceListFillFails()
    {
        // With the table renamed, the list's fill query cannot find it, and the form must still
        // open.
        MainWindowFixture::exec(QStringLiteral("ALTER TABLE tab_contactSource RENAME TO tab_contactSourceGone"));
        boxes().answer(vbOK);
        Forms::get<frmContactSource>()->Show();
        const QString list = QStringLiteral("frmContactSource");
        QCOMPARE(boxes().texts().size(), 1);
        // Exactly one critical box is shown, and its text begins with the fill routine's name.
        QVERIFY2(boxes().texts().constFirst().startsWith(QStringLiteral("Error in MakeLvwContents: ")), qPrintable(boxes().texts().constFirst()));
        QCOMPARE(boxes().boxes().constFirst().icon, vbCritical);
        QVERIFY(Items(list).isEmpty());
        QVERIFY(!Control<QPushButton>(list, "cmdProperties")->isEnabled());
        QVERIFY(!Control<QPushButton>(list, "cmdDelete")->isEnabled());
        // Only "Nuovo" stays usable, because adding a source needs no selected row.
        QVERIFY(Control<QPushButton>(list, "cmdNew")->isEnabled());
    }

    void sourceEditorSavesOrRefuses_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        // Names and descriptions are stored exactly as typed, blanks and apostrophes included; a
        // name of blanks only is refused with a message and nothing is written.
        QTest::newRow("new") << false << " L'agente " << "per l'Italia" << QStringList()
                             << QStringList({"Web|Sito", " L'agente |per l'Italia"});
        // An empty description is stored as empty text: a NULL would make the concatenated column
        // NULL instead of "Fiera|".
        QTest::newRow("new, empty description") << false << "Fiera" << "" << QStringList() << QStringList({"Web|Sito", "Fiera|"});
        QTest::newRow("modify") << true << "Sito d'Italia" << "" << QStringList() << QStringList({"Sito d'Italia|"});
        QTest::newRow("blank name") << false << "   " << "x" << QStringList({"Il nome è obbligatorio"}) << QStringList({"Web|Sito"});
    }

    void sourceEditorSavesOrRefuses()
    {
        QFETCH(bool, modify);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (name, description) VALUES ('Web', 'Sito')"));
        Forms::get<frmContactSource>()->Show();
        const QString edit = QStringLiteral("frmContactSourceEdit");
        // One OK is queued for each message the row expects, so each box has its answer.
        for (int i = 0; i < messages.size(); ++i)
            boxes().answer(vbOK);
        QString caption, loadedName;
        bool stillOpen = false;
        // Modify opens the current row, the first one, which holds "Web"; new opens an empty
        // dialog.
        WhileModal([&] { Click(QStringLiteral("frmContactSource"), modify ? "cmdProperties" : "cmdNew"); },
                   [&] {
                       caption = Find(edit)->windowTitle();
                       loadedName = Control<QLineEdit>(edit, "txtName")->text();
                       Type(Control<QLineEdit>(edit, "txtName"), name);
                       Control<QPlainTextEdit>(edit, "txtDescription")->setPlainText(description);
                       Click(edit, "cmdOK");
                       // The dialog stays open only when the save was refused; it is then closed
                       // with Cancel so the modal loop ends.
                       stillOpen = Find(edit) != nullptr;
                       if (stillOpen)
                           Click(edit, "cmdClose");
                   });
        QCOMPARE(caption, modify ? QStringLiteral("Fonte contatti - modifica") : QStringLiteral("Fonte contatti - nuovo"));
        QCOMPARE(loadedName, modify ? QStringLiteral("Web") : QString());
        QCOMPARE(boxes().texts(), messages);
        QCOMPARE(stillOpen, !messages.isEmpty());
        // Rows are read in id order, so a new source follows "Web" and a modified one replaces it.
        QCOMPARE(Column(QStringLiteral("SELECT name || '|' || description FROM tab_contactSource ORDER BY contactSourceID")), stored);
        // The list is refilled after saving: it holds as many rows as the table.
        QCOMPARE(Items(QStringLiteral("frmContactSource")).size(), stored.size());
    }

    // A source that contacts name is refused with their count before any question; an unused
    // one goes after one confirmation.
    void sourceDeletion_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("icon");   // of the first box
        QTest::addColumn<int>("left");
        // The wording of both messages, double blanks included, must match the boxes exactly.
        const QString question = QStringLiteral("Vuoi cancellare dal sistema  'Web' ? ");
        const QString refused = QStringLiteral("Impossibile cancellare la fonte 'Web': è indicata da ");
        // Trace of the data: with no contacts, No keeps the source and Yes deletes it after one
        // question; with one or two contacts a single exclamation box names the count in singular
        // or plural and nothing is deleted.
        QTest::newRow("no") << QList<int>{vbNo} << 0 << QStringList{question} << int(vbQuestion) << 1;
        QTest::newRow("unused") << QList<int>{vbYes} << 0 << QStringList{question} << int(vbQuestion) << 0;
        QTest::newRow("used by one contact")
            << QList<int>{vbOK} << 1
            << QStringList{refused + "1 contatto.\r\nAssegnare un'altra fonte a questo contatto prima di cancellarla."}
            << int(vbExclamation) << 1;
        QTest::newRow("used by two contacts")
            << QList<int>{vbOK} << 2
            << QStringList{refused + "2 contatti.\r\nAssegnare un'altra fonte a questi contatti prima di cancellarla."}
            << int(vbExclamation) << 1;
    }

    void sourceDeletion()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, contacts);
        QFETCH(QStringList, messages);
        QFETCH(int, icon);
        QFETCH(int, left);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (5, 'Web')"));
        // Each inserted contact names source 5, the one about to be deleted.
        for (int i = 0; i < contacts; ++i)
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactSourceID, lastName) VALUES (5, 'Rossi')"));
        for (int answer : answers)
            boxes().answer(answer);
        Forms::get<frmContactSource>()->Show();
        Click(QStringLiteral("frmContactSource"), "cmdDelete");
        QCOMPARE(boxes().texts(), messages);
        QCOMPARE(boxes().boxes().constFirst().icon, icon);
        // Only the question box carries the confirmation title; the refusal boxes are not checked
        // for it.
        if (icon == vbQuestion)
            QCOMPARE(boxes().boxes().constFirst().title, QStringLiteral("Conferma eliminazione "));
        // The list stays on top: every box stands over it and stays on top too.
        for (const MsgBoxCall &box : boxes().boxes()) {
            QCOMPARE(box.parent.data(), Find(QStringLiteral("frmContactSource")));
            QVERIFY(box.stayOnTop);
        }
        QCOMPARE(Column(QStringLiteral("SELECT name FROM tab_contactSource")).size(), left);
        QCOMPARE(Items(QStringLiteral("frmContactSource")).size(), left);
        // Deleting or refusing a source never touches the contacts that name it.
        QCOMPARE(Column(QStringLiteral("SELECT contactID FROM tab_contact WHERE contactSourceID = 5")).size(), contacts);
    }

    // The archive refuses the deletion: its reason, then what could not be deleted.
    void sourceDeletionRefusedByTheArchive()
    {
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (5, 'Web')"));
        // The trigger makes the archive abort every deletion on the table, with a reason of its
        // own.
        MainWindowFixture::exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tab_contactSource "
                                               "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
        // Three answers for three boxes: yes to the question, then OK to the error box and OK to
        // the final message.
        boxes().answer(vbYes);
        boxes().answer(vbOK);
        boxes().answer(vbOK);
        Forms::get<frmContactSource>()->Show();
        Click(QStringLiteral("frmContactSource"), "cmdDelete");
        const QStringList texts = boxes().texts();
        QCOMPARE(texts.size(), 3);
        // The second box names the deleting routine and carries the archive's own reason.
        QVERIFY2(texts.at(1).startsWith(QStringLiteral("Error in DeleteContactSource: ")) && texts.at(1).contains("disco pieno"),
                 qPrintable(texts.at(1)));
        QCOMPARE(texts.at(2), QStringLiteral("Impossibile cancellare la fonte contatti"));
        // The aborted deletion leaves the source in place.
        QCOMPARE(Column(QStringLiteral("SELECT name FROM tab_contactSource")), QStringList{QStringLiteral("Web")});
    }

    // --- titles and professions

    void insertion_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("listed");
        // An empty table shows its warning as soon as the form opens, which is why the first
        // entry's row expects a message although its insertion succeeds.
        QTest::newRow("first title") << "frmOptionsContactTitle" << "" << "Dott." << QStringList{"Attenzione: nessun titolo definito"} << QStringList{"Dott."};
        QTest::newRow("blank title") << "frmOptionsContactTitle" << "Ing." << "  " << QStringList{"Digitare un titolo"} << QStringList{"Ing."};
        // Titles accept the same text twice, while professions refuse a duplicate that differs
        // only in letter case.
        QTest::newRow("same title twice") << "frmOptionsContactTitle" << "Ing." << "Ing." << QStringList() << QStringList{"Ing.", "Ing."};
        QTest::newRow("apostrophe") << "frmOptionsContactTitle" << "Ing." << "Sig.ra d'Amico" << QStringList() << QStringList{"Ing.", "Sig.ra d'Amico"};
        QTest::newRow("listed without regard to case") << "frmOptionsContactTitle" << "avv." << "Dott." << QStringList() << QStringList{"avv.", "Dott."};
        QTest::newRow("first profession") << "frmOptionsProfession" << "" << "Medico" << QStringList{"Attenzione: nessuna professione definita"} << QStringList{"Medico"};
        QTest::newRow("blank profession") << "frmOptionsProfession" << "Medico" << "" << QStringList{"Digitare una professione"} << QStringList{"Medico"};
        QTest::newRow("duplicate in other case") << "frmOptionsProfession" << "Medico" << "MEDICO"
                                                 << QStringList{"La professione 'MEDICO' indicata è già presente.\r\nUtilizzare un nome differente."}
                                                 << QStringList{"Medico"};
        // The duplicate check does not trim the text: " medico" passes, and it is listed first
        // because a blank sorts before letters.
        QTest::newRow("leading blank passes") << "frmOptionsProfession" << "Medico" << " medico" << QStringList() << QStringList{" medico", "Medico"};
    }

    void insertion()
    {
        QFETCH(QString, form);
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, listed);
        const bool titles = form == QLatin1String("frmOptionsContactTitle");
        if (!existing.isEmpty())
            MainWindowFixture::exec(titles ? QStringLiteral("INSERT INTO tab_contactTitle (title) VALUES (?)")
                                           : QStringLiteral("INSERT INTO tab_profession (description) VALUES (?)"),
                                    {existing});
        // One OK is queued per expected message, whether it comes at opening or at insertion.
        for (int i = 0; i < messages.size(); ++i)
            boxes().answer(vbOK);
        if (titles)
            Forms::get<frmOptionsContactTitle>()->Show();
        else
            Forms::get<frmOptionsProfession>()->Show();
        auto *box = Control<QLineEdit>(form, titles ? "txtTitle" : "txtProfession");
        Type(box, typed);
        Click(form, "cmdOK");
        QCOMPARE(boxes().texts(), messages);
        QCOMPARE(Items(form), listed);
        // The box is emptied only when a row was added, that is when the list grew past the one
        // preexisting entry; for "blank title" the list stays at one row, so the box keeps its
        // blanks.
        QCOMPARE(box->text(), listed.size() > (existing.isEmpty() ? 0 : 1) ? QString() : typed);
        // The archive read without regard to case must match the list's order exactly.
        QCOMPARE(Column(titles ? QStringLiteral("SELECT title FROM tab_contactTitle ORDER BY title COLLATE NOCASE")
                               : QStringLiteral("SELECT description FROM tab_profession ORDER BY description COLLATE NOCASE")),
                 listed);
    }

    void deletionAndModification_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("listed");
        // Each row says which button is pressed, the answer to the question, and what the list
        // then holds.
        QTest::newRow("title kept") << "frmOptionsContactTitle" << "cmdDelete" << int(vbNo) << QStringList{"Avvocato", "Medico"};
        QTest::newRow("title deleted") << "frmOptionsContactTitle" << "cmdDelete" << int(vbYes) << QStringList{"Medico"};
        QTest::newRow("profession deleted") << "frmOptionsProfession" << "cmdDelete" << int(vbYes) << QStringList{"Medico"};
        // Renaming is allowed even to a name already listed, which leaves two rows reading
        // "Medico".
        QTest::newRow("profession renamed to a listed one") << "frmOptionsProfession" << "cmdModify" << int(vbYes) << QStringList{"Medico", "Medico"};
        QTest::newRow("profession not renamed") << "frmOptionsProfession" << "cmdModify" << int(vbNo) << QStringList{"Avvocato", "Medico"};
    }

    void deletionAndModification()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(QStringList, listed);
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactTitle (title) VALUES ('Medico'), ('Avvocato')"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_profession (professionID, description) VALUES (1, 'Medico'), (2, 'Avvocato')"));
        // The contact names profession 2, "Avvocato", the entry that gets deleted or renamed.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactSourceID, professionID, lastName) VALUES (0, 2, 'Rossi')"));
        if (form == QLatin1String("frmOptionsContactTitle"))
            Forms::get<frmOptionsContactTitle>()->Show();
        else
            Forms::get<frmOptionsProfession>()->Show();
        if (button == QLatin1String("cmdModify")) {
            // A click on an entry copies it into the box, ready for changing.
            auto *lvw = Control<QTreeWidget>(form, "lvwItem");
            QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, lvw->visualItemRect(lvw->topLevelItem(1)).center());
            QCOMPARE(Control<QLineEdit>(form, "txtProfession")->text(), QStringLiteral("Medico"));
            // The current row then moves to "Avvocato" without a click, so the box keeps "Medico"
            // and the rename turns "Avvocato" into "Medico".
            lvw->setCurrentItem(lvw->topLevelItem(0));
        }
        boxes().answer(answer);
        Click(form, button);
        // Both questions name "Avvocato", the current row, the first one in the sorted list.
        QCOMPARE(boxes().texts().constFirst(),
                 button == QLatin1String("cmdModify")
                     ? QStringLiteral("Vuoi modificare la descrizione della professione  'Avvocato' in : 'Medico' ? ")
                     : QStringLiteral("Vuoi cancellare dal sistema  'Avvocato' ? "));
        QCOMPARE(Items(form), listed);
        // Contacts keep the id of a deleted profession.
        QCOMPARE(Column(QStringLiteral("SELECT professionID FROM tab_contact")), QStringList{"2"});
    }

    void emptyListIgnoresDeleteAndModify()
    {
        // The only box is the empty-list warning shown at opening; Delete and Modify then act
        // silently on nothing.
        boxes().answer(vbOK);
        Forms::get<frmOptionsProfession>()->Show();
        Click(QStringLiteral("frmOptionsProfession"), "cmdDelete");
        Click(QStringLiteral("frmOptionsProfession"), "cmdModify");
        QCOMPARE(boxes().texts(), QStringList{"Attenzione: nessuna professione definita"});
    }

    // --- extra-field names and personal-field count

    void extraFieldsLoad_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("shownCount");
        QTest::addColumn<int>("rows");
        // Trace of the rows: five names with a final bar load into the five boxes, the empty third
        // one included; without the final bar, or with six names, every box stays empty.
        QTest::newRow("third empty") << "Settore|Taglia||Zona|Note|" << "25" << QStringList{"Settore", "Taglia", "", "Zona", "Note"} << "25" << 25;
        QTest::newRow("no final bar") << "a|b|c|d|e" << "5" << QStringList(5, QString()) << "5" << 10;
        // A stored count of 0 shows as 10, and a stored count of 5 shows as 5 but still gives 10
        // rows.
        QTest::newRow("bar inside a name") << "a|b|c|d|e|f|" << "0" << QStringList(5, QString()) << "10" << 10;
    }

    void extraFieldsLoad()
    {
        QFETCH(QString, names);
        QFETCH(QString, count);
        QFETCH(QStringList, shown);
        QFETCH(QString, shownCount);
        QFETCH(int, rows);
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_option SET option = ? WHERE code = 'contactExtraFieldNames'"), {names});
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_option SET option = ? WHERE code = 'maxPersonalFields'"), {count});
        Forms::get<frmOptionsExtraField>()->Show();
        const QString form = QStringLiteral("frmOptionsExtraField");
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Control<QLineEdit>(form, QStringLiteral("txtExtra%1").arg(i + 1))->text(), shown.at(i));
        QCOMPARE(Control<QLineEdit>(form, "txtMaxPersonalFields")->text(), shownCount);
        // Loading the form sets the global personal-field count, which can differ from the count
        // shown.
        QCOMPARE(glngMaxPersonalFields, rows);
        // Annulla writes nothing.
        Click(form, "cmdClose");
        // The codes sort "contactExtraFieldNames" before "maxPersonalFields", so names come first;
        // Cancel leaves both options as stored.
        QCOMPARE(Column(QStringLiteral("SELECT option FROM tab_option ORDER BY code")), QStringList({names, count}));
    }

    void extraFieldsOk_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("storedCount");
        QTest::addColumn<int>("rows");
        // Names are saved joined with a bar after each, blanks included; a bar typed inside a name
        // stays, so it reads back as an extra separator.
        QTest::newRow("apostrophe") << QStringList{"Settore d'uso", "", "Zona", "", "Note"} << "30" << "Settore d'uso||Zona||Note|" << "30" << 30;
        QTest::newRow("bar inside") << QStringList{"a|b", "", "", "", ""} << "12" << "a|b|||||" << "12" << 12;
        // An empty count is stored as "0" and a count of 5 as typed, but both give 10 rows;
        // letters are dropped, so "1x2" becomes 12; only 25 of 26 typed characters reach the
        // archive.
        QTest::newRow("empty count") << QStringList(5, QString()) << "" << "|||||" << "0" << 10;
        QTest::newRow("small count") << QStringList(5, QString()) << "5" << "|||||" << "5" << 10;
        QTest::newRow("letters dropped") << QStringList(5, QString()) << "1x2" << "|||||" << "12" << 12;
        QTest::newRow("26 characters") << QStringList{QString(26, 'n'), "", "", "", ""} << "10" << QString(25, 'n') + "|||||" << "10" << 10;
    }

    void extraFieldsOk()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, count);
        QFETCH(QString, names);
        QFETCH(QString, storedCount);
        QFETCH(int, rows);
        Forms::get<frmOptionsExtraField>()->Show();
        const QString form = QStringLiteral("frmOptionsExtraField");
        for (int i = 0; i < 5; ++i)
            Type(Control<QLineEdit>(form, QStringLiteral("txtExtra%1").arg(i + 1)), typed.at(i));
        Type(Control<QLineEdit>(form, "txtMaxPersonalFields"), count);
        // The OK button's object name is "cmkOk" as it stands.
        Click(form, "cmkOk");
        QVERIFY(!Find(form));
        // Saving closes the form and writes both options.
        QCOMPARE(Column(QStringLiteral("SELECT option FROM tab_option ORDER BY code")), QStringList({names, storedCount}));
        QCOMPARE(glngMaxPersonalFields, rows);
        // The stored names are also read back through the settings module, which must return the
        // same string.
        QCOMPARE(modQuorvanta::ReadExtraFields(), names);
    }

    void extraNamesReadBackByTheCardAndTheFilter()
    {
        Forms::get<frmOptionsExtraField>()->Show();
        const QString form = QStringLiteral("frmOptionsExtraField");
        const QStringList typed{"Settore", "Taglia", "", "Zona", "Note d'uso"};
        for (int i = 0; i < 5; ++i)
            Type(Control<QLineEdit>(form, QStringLiteral("txtExtra%1").arg(i + 1)), typed.at(i));
        Click(form, "cmkOk");

        // The global view filter is taken out of editing mode before the card and the filter form
        // open.
        gobjViewFilter->EditingMode = false;
        Forms::get<frmContact>()->Show();
        Forms::get<frmFilter>()->Show();
        // The empty third name is skipped; the other four labels on both forms must show the names
        // just saved.
        for (const QString reader : {QStringLiteral("frmContact"), QStringLiteral("frmFilter")}) {
            for (int i : {0, 1, 3, 4})
                QCOMPARE(Control<QLabel>(reader, QStringLiteral("lblExtra%1").arg(i + 1))->text(), typed.at(i));
        }
    }
};

QV_TEST(TestLookupEditors)
#include "tst_LookupEditors.moc"
