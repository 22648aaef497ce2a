// Every window that shows a stored or received text, opened as the program opens it on a value of
// one line of megabytes without a blank: it opens, paints, answers, shows the line in pieces, and
// a save without a change writes the line back whole. (The contact card has its own test.)
#include "../contacts/ui/ContactListFixture.h"
#include "MainWindowFixture.h"
#include "PaintCounter.h"
#include "QvTest.h"
#include "ScriptedPop3Server.h"
#include "common/ui/FolderTreeListWindow.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "transfer/frmContactDoubles.h"
#include "contacts/ui/frmContactSource.h"
#include "sales/frmSeller.h"
#include "sales/frmProduct.h"
#include "contacts/ui/LookupRecordCard.h"
#include "contacts/ui/frmContact.h"
#include "contacts/ui/frmContactTitleHelper.h"
#include "contacts/ui/frmOptionsProfession.h"
#include "contacts/ui/frmContactSourceEdit.h"
#include "mail/compose/ComposerOpener.h"
#include "mail/compose/ComposerWindows.h"
#include "mail/compose/frmEmail.h"
#include "mail/outbox/cFolder.h"
#include "mail/outbox/frmFolder.h"
#include "mail/outbox/frmMailingListMemberHistory.h"
#include "mail/outbox/frmSendMail.h"
#include "mail/pop3/cPop3Folder.h"
#include "mail/pop3/frmPop3Folder.h"
#include "mail/pop3/frmPop3List.h"
#include "notes/frmNoteList.h"
#include "platform/IniFile.h"
#include "platform/ui/CommandBarTool.h"
#include "printing/cLabel.h"
#include "printing/frmLabelType.h"
#include "sales/cSale.h"
#include "sales/frmContactSale.h"
#include "sales/frmProductEdit.h"
#include "sales/frmProductVersion.h"
#include "sales/frmSale.h"
#include "sales/frmSellerEdit.h"
#include "tasks/cTaskFolder.h"
#include "tasks/frmContactAlarm.h"
#include "tasks/frmTask.h"
#include "tasks/frmTaskFolder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyleOptionViewItem>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>
#include <optional>

namespace {

// Four megabytes of one character: laid out as one paragraph it takes seconds and hundreds of
// megabytes. QV_LONG_LINE_MIB sets another size, to time a window by hand.
QString Line()
{
    // Size in MiB, 4 by default. For example, 4 gives 4 × 1024 × 1024 = 4,194,304 characters. The
    // count is widened to qsizetype before multiplying, so a large setting does not overflow an
    // int.
    const int mib = qEnvironmentVariableIsSet("QV_LONG_LINE_MIB") ? qEnvironmentVariableIntValue("QV_LONG_LINE_MIB") : 4;
    return QString(qsizetype(mib) * 1024 * 1024, QLatin1Char('x'));
}

// A received header block is read up to a megabyte: a subject from the server is that long at most.
QString ReceivedLine()
{
    // 900 × 1024 = 921,600 characters, under a megabyte. When QV_LONG_LINE_MIB makes the line
    // shorter, left() returns all of it.
    return Line().left(900 * 1024);
}

// How a row opens its window.
struct Opening
{
    // Runs the user's steps that open the window. It may block in a modal loop until WhileOpen's
    // timer unloads the window, so the checks cannot run after it returns.
    std::function<void(MainWindowFixture &)> open;
};

// A record card of a lookup list, on the record with this id.
template <class C>
Opening Lookup(qint64 id)
{
    // The id is captured by value. The card is opened modally, so the call returns only once the
    // window is unloaded.
    return {[id](MainWindowFixture &) { LookupRecordCard::OpenModal<C>(true, id); }};
}

// A window that edits the record its global names, shown modally as its list opens it.
template <class F, class R>
Opening Edited(R *const &record, qint64 id)
{
    // The global pointer is captured by reference, not by value. The record is therefore read when
    // the row runs, not when the data table is built.
    return {[&record, id](MainWindowFixture &) {
        // Editing mode and the id are set before the window is shown, so it loads that record
        // instead of a new one.
        record->EditingMode = true;
        record->EditingID = id;
        Forms::get<F>()->ShowModal();
    }};
}

// Handles both kinds of text editor. Any other widget gives null, which Check reports as no text
// editor.
QTextDocument *DocumentOf(QWidget *editor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->document();
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        return rich->document();
    return nullptr;
}

// A click on a row of a list or tree, as the user clicks it.
void ClickItem(QTreeWidget *list, QTreeWidgetItem *item)
{
    // On a null item QVERIFY fails the test and returns from this function before the click.
    QVERIFY(item);
    // Scrolled first, so the item's rect lies inside the viewport. A rect outside it would make
    // the click miss the row.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// A command of the main window's bar.
Opening Command(const char *band, const char *tool)
{
    // The band and tool names are captured as pointers; the callers pass string literals, which
    // outlive the lambda.
    return {[=](MainWindowFixture &fx) { fx.click(band, tool); }};
}

// A section with a folder tree, and the folder with this key clicked.
Opening FolderNode(const char *tool, const char *window, const QString &key)
{
    return {[=](MainWindowFixture &fx) {
        fx.click("barOutlook", tool);
        // The section's window is created by the click above, so it is looked up only after it.
        auto *folders = qobject_cast<FolderTreeListWindow *>(Forms::find(QString::fromLatin1(window)));
        // The main window must be on screen before a mouse click on the tree can land.
        QVERIFY(QTest::qWaitForWindowExposed(fx.main.get()));
        // The key names the folder as the tree stores it: "1 ID" is the folder with id 1.
        ClickItem(folders->Tree(), folders->NodeByKey(key));
    }};
}

// The outbox's folder, then its message, clicked.
Opening OutboxMessage()
{
    return {[](MainWindowFixture &fx) {
        fx.click("barOutlook", "miPostaElettronica");
        auto *outbox = Forms::get<frmSendMail>();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main.get()));
        // Folder 1 is the seeded "Offerte", and message 1 is the only message in it, so it is the
        // first row of the message list.
        ClickItem(outbox->Tree(), outbox->NodeByKey(QStringLiteral("1 ID")));
        auto *messages = outbox->findChild<QTreeWidget *>(QStringLiteral("lvwEmail"));
        // Clicking the message fills the preview and the subject label the rows check.
        ClickItem(messages, messages->topLevelItem(0));
    }};
}

// The first mailing list, opened from the list window.
Opening MailingListCard()
{
    return {[](MainWindowFixture &fx) {
        fx.click("barOutlook", "miMailingList");
        // The first row is taken as current before Modify, because the menu command acts on the
        // current list.
        auto *lists = Forms::find(QStringLiteral("frmMailingList"))->findChild<QTreeWidget *>();
        lists->setCurrentItem(lists->topLevelItem(0));
        fx.click("mnuMailingList", "miMailingListModify");
    }};
}

// The sale card on sale 1; its save asks whether the sale goes to the contact.
Opening SaleOne()
{
    return {[](MainWindowFixture &fx) {
        // Queued before the window opens, because the card's save asks this question and the
        // answer must already be waiting.
        fx.boxes.answer(vbYes);   // "Vuoi attribuire la vendita al contatto..."
        gobjSale->EditingMode = true;
        gobjSale->EditingID = 1;
        Forms::get<frmSale>()->Show();
    }};
}

// The duplicate finder over all contacts, two of them sharing contact 1's address, and the
// address found clicked.
Opening DoublesOfTheAddress()
{
    return {[](MainWindowFixture &fx) {
        // Contact 1's address is copied into a new contact 2. This runs after the row stored its
        // value, so both contacts share the long address.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, email) "
                                               "SELECT 2, 1, 'Bianchi', email FROM tab_contact WHERE contactID = 1"));
        fx.click("mnuContact", "miContactDoublesFinder");
        Form *doubles = Forms::find(QStringLiteral("frmContactDoubles"));
        doubles->findChild<QAbstractButton *>(QStringLiteral("optSelection(3)"))->click();
        // Queued before the search starts, so the summary box it raises is answered.
        fx.boxes.answer(vbOK);   // the search's summary
        doubles->findChild<QAbstractButton *>(QStringLiteral("cmdStart"))->click();
        auto *found = doubles->findChild<QTreeWidget *>(QStringLiteral("lvwItem1"));
        // The search runs in the window's own time; the finder is given up to a minute to list a
        // result.
        QTRY_VERIFY_WITH_TIMEOUT(found->topLevelItemCount() > 0, 60000);
        ClickItem(found, found->topLevelItem(0));
    }};
}

// A window the composer opens, from the composer on message 1.
Opening FromComposer(void (*show)(frmEmail *))
{
    return {[show](MainWindowFixture &) {
        // The composer opens on stored message 1. The function given then opens the secondary
        // window from that composer.
        ComposerOpener::OpenStored(1, 1);
        show(Forms::get<frmEmail>());
    }};
}

// The mailbox connected to a server that lists one message whose subject is a received line.
Opening RemoteHeaders()
{
    return {[](MainWindowFixture &fx) {
        using S = ScriptedPop3Server;
        // Parented to the main window, so the server goes away with the fixture.
        auto *server = new S(fx.main.get());
        // "Subject: " followed by 921,600 characters, sent as one header line.
        const QByteArray subject = "Subject: " + ReceivedLine().toLatin1();
        // The replies are served in order, one per command, the second one being "-ERR". Both the
        // status reply and the listing announce one message of 300 octets.
        server->setScript({S::reply("+OK ready"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"), S::reply("+OK 1 300"),
                           S::multiLine({"From: a@x", subject, "", "b"}), S::multiLine({"1 300"})});
        QVERIFY(server->start());
        // The mailbox reads the port from this variable; cleanup unsets it.
        qputenv("QUORVANTA_POP3_PORT", QByteArray::number(server->port()));
        fx.click("mnuTools", "miPOP3");
        fx.tool("barPop3", "miPop3TxtServer")->setText(QStringLiteral("127.0.0.1"));
        fx.tool("barPop3", "miPop3TxtLogin")->setText(QStringLiteral("anna"));
        // The password box is a line edit attached to the bar's tool, not the tool itself.
        qobject_cast<QLineEdit *>(fx.tool("barPop3", "miPop3TxtPassword")->attached())->setText(QStringLiteral("segreta"));
        // Queued for the question the connection raises.
        fx.boxes.answer(vbYes);
        fx.click("barPop3", "miPop3Connect");
    }};
}

// True when the editor takes keys that move a caret: editable, or selectable by keyboard. Callers
// pass only editors DocumentOf accepted, so one of the casts succeeds.
bool KeyboardCaret(QWidget *editor)
{
    auto *plain = qobject_cast<QPlainTextEdit *>(editor);
    const Qt::TextInteractionFlags flags =
        plain ? plain->textInteractionFlags() : qobject_cast<QTextEdit *>(editor)->textInteractionFlags();
    return flags & (Qt::TextEditable | Qt::TextSelectableByKeyboard);
}

// The same two kinds as KeyboardCaret; anything else would dereference a null cast.
int CaretOf(QWidget *editor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->textCursor().position();
    return qobject_cast<QTextEdit *>(editor)->textCursor().position();
}

} // namespace

// Lets Opening be a column of the test data and come back through QFETCH.
Q_DECLARE_METATYPE(Opening)

class TestLongLinesOnScreen : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // The window's checks, run while it is open; empty when it passes. The window is saved as
    // `save` says (a button, "close", or a tool of the composer's bar), or left unchanged.
    static QString Check(const QString &window, const QString &editorName, const QString &save, const QElapsedTimer &clock)
    {
        // The window may not exist yet when the check starts, so its existence and its visibility
        // are both polled, for up to a minute.
        if (!QTest::qWaitFor([&] { return Forms::find(window) && Forms::find(window)->isVisible(); }, 60000))
            return QStringLiteral("the window did not open");
        Form *form = Forms::find(window);
        auto *editor = form->findChild<QWidget *>(editorName);
        // An object of another kind with the editor's name gives no document and is reported.
        QTextDocument *document = editor ? DocumentOf(editor) : nullptr;
        if (!document)
            return QStringLiteral("no text editor ") + editorName;
        // Each tab widget above the editor is switched to the tab that holds it, nested ones
        // included, so the editor can become visible.
        for (QWidget *w = editor->parentWidget(); w; w = w->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (tabs->widget(i)->isAncestorOf(editor))
                        tabs->setCurrentIndex(i);
                }
            }
        }
        // Both editor kinds are scroll areas. Paints happen on the viewport, so the counter
        // watches it.
        auto *viewport = static_cast<QAbstractScrollArea *>(editor)->viewport();
        // Created before the window is exposed, so it sees the first paints. It is parented to the
        // viewport, which frees it.
        auto *counter = new PaintCounter(viewport);
        if (!QTest::qWaitForWindowExposed(form, 60000))
            return QStringLiteral("the window was not shown");
        if (!editor->isVisible())
            return QStringLiteral("the text box is hidden");
        // A false result is reported as no paint within a minute. The time spent here is what a
        // one-paragraph layout of megabytes would make long.
        if (!counter->updateAndWait())
            return QStringLiteral("the text was not painted within a minute");
        // Timings are printed only when the size is set by hand.
        if (qEnvironmentVariableIsSet("QV_LONG_LINE_MIB"))
            qInfo("%s: opened and painted in %lld ms", qPrintable(window), clock.elapsed());
        // A title bar shows a line: one of megabytes takes the window manager seconds to draw.
        if (form->windowTitle().size() > 2000)
            return QStringLiteral("the caption holds the whole text");
        // The line must be laid out as several blocks. A single block of megabytes is what freezes
        // the window.
        if (document->blockCount() < 2)
            return QStringLiteral("the line is shown as one paragraph");
        // Ctrl+End moves the caret to the end; a view without a keyboard caret scrolls there
        // with End.
        editor->setFocus();
        auto *area = static_cast<QAbstractScrollArea *>(editor);
        // With a keyboard caret the caret's position is checked. Otherwise only scrolling can show
        // the end.
        if (KeyboardCaret(editor)) {
            QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
            // The document counts one extra character for its closing paragraph separator, so the
            // last position is characterCount − 1. For example, "ab" has characterCount 3 and its
            // end is position 2.
            if (CaretOf(editor) != document->characterCount() - 1)
                return QStringLiteral("Ctrl+End did not reach the end");
        } else {
            QTest::keyClick(editor, Qt::Key_End);
            // With no caret, End must bring the vertical scroll bar to its maximum.
            if (area->verticalScrollBar()->value() != area->verticalScrollBar()->maximum())
                return QStringLiteral("End did not reach the end");
        }
        // "close" closes the window. A name starting with "mi" is a tool of the composer's File
        // band. Any other name is a button. Empty leaves the window as it is.
        if (save == QLatin1String("close")) {
            form->close();
        } else if (save.startsWith(QLatin1String("mi"))) {
            // Only the composer's rows pass a tool name, so the cast to frmEmail holds for them.
            qobject_cast<frmEmail *>(form)->ABEmail()->tool(QStringLiteral("mnuFile"), save)->trigger();
        } else if (!save.isEmpty()) {
            auto *button = form->findChild<QAbstractButton *>(save);
            if (!button)
                return QStringLiteral("no button ") + save;
            button->click();
        }
        // An empty answer means every check passed.
        return QString();
    }

    // The records the windows open on.
    static void Seed()
    {
        // The rows the windows open on: contact 1, folder 1 with message 1, task folder 1 with
        // task 1, product 1 with version 1, reseller 1, and sale 1 tying them together. Source 1
        // and sale type 1 are inserted with OR IGNORE, so a row already holding that id is kept.
        for (const char *sql : {
                 "INSERT OR IGNORE INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')",
                 "INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName) VALUES (1, 1, 'Rossi', 'Mario')",
                 "INSERT INTO tab_emailFolder (eMailFolderID, parentID, name) VALUES (1, 0, 'Offerte')",
                 "INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML) VALUES (1, 1, 'Offerta', '', 0)",
                 "INSERT INTO tab_taskFolder (taskFolderID, parentID, name) VALUES (1, 0, 'Clienti')",
                 "INSERT INTO tab_task (taskID, name, taskFolderID, alarmOn) VALUES (1, 'Offerta', 1, 0)",
                 "INSERT INTO tab_product (productID, name) VALUES (1, 'Gestionale')",
                 "INSERT INTO tab_productVersion (productVersionID, productID, majorNumber, minorNumber, versionDate) "
                 "VALUES (1, 1, '2', '1', '2023-01-01 00:00:00')",
                 "INSERT OR IGNORE INTO tab_saleType (saleTypeID, typeName) VALUES (1, 'Vendita diretta')",
                 "INSERT INTO tab_Seller (SellerID, company) VALUES (1, 'Acme')",
                 "INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, saleDate, price) "
                 "VALUES (1, 1, 1, 1, 1, '2024-03-05 09:05:00', 0)",
             })
            MainWindowFixture::exec(QString::fromUtf8(sql));
    }

    // Opens the window as `opening` does and runs `check` once it is open, also while it is shown
    // modally; then unloads it. The check's fault fails the test.
    void WhileOpen(const Opening &opening, const QString &window, const std::function<QString()> &check)
    {
        QString fault;
        bool checked = false;
        bool opened = false;
        QTimer poll;
        // Every 20 ms the timer checks whether the window can be checked.
        poll.setInterval(20);
        // The timer fires in whichever event loop is running, including a modal dialog's loop
        // started inside opening.open. This is how the check runs while the opener has not
        // returned.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Once the opener has returned, or has shown the window modally.
            if (!opened && !(Forms::find(window) && Forms::find(window)->isShownModal()))
                return;
            // Stopped before the check, because the check spins event loops in its waits and the
            // timer must not enter it again.
            poll.stop();
            fault = check();
            checked = true;
            // Unloading ends a modal window's loop, so opening.open returns. If the window is
            // already gone, nothing is unloaded.
            if (Form *open = Forms::find(window))
                open->Unload();
        });
        poll.start();
        opening.open(*m_fx);
        // Set only after the opener returns. A window shown without a modal loop is then checked
        // on the next tick.
        opened = true;
        // Three minutes in all, since the check's own steps each wait up to a minute.
        QTRY_VERIFY_WITH_TIMEOUT(checked, 180000);
        // Reported after the window has been unloaded, so a failure leaves no window open for the
        // next row.
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The window once it is open and on screen; null, with the fault, when it is not.
    static Form *ShownForm(const QString &window, QString &fault)
    {
        // As in Check, the window may still be being created, so both its existence and its
        // visibility are awaited.
        if (!QTest::qWaitFor([&] { return Forms::find(window) && Forms::find(window)->isVisible(); }, 60000)) {
            fault = QStringLiteral("the window did not open");
            return nullptr;
        }
        Form *form = Forms::find(window);
        if (!QTest::qWaitForWindowExposed(form, 60000)) {
            fault = QStringLiteral("the window was not shown");
            return nullptr;
        }
        return form;
    }

    // Runs the query and compares its first value with the line. The sizes are compared first, so
    // a mismatch reports two numbers. The strings are then compared with QVERIFY, which does not
    // print megabytes.
    static void VerifyStoredWhole(const QString &stored, const QString &line)
    {
        // The connection lives only inside the lambda, so it is closed before the comparison.
        const QVariant back = [&] {
            ArchiveConnection cn;
            ArchiveQuery q(cn, stored);
            return q.next() ? q.value(0) : QVariant();
        }();
        QCOMPARE(back.toString().size(), line.size());
        QVERIFY(back.toString() == line);
    }

    // Runs `look` on the window while it is open; when it finds nothing wrong, saves the window
    // with `save` (when given) and checks that the line is stored whole.
    void LookSaveAndVerify(const Opening &opening, const QString &window, const QString &save, const QString &stored,
                           const QString &line, const std::function<QString()> &look)
    {
        // The save button is clicked inside the check, while the window is still open and before
        // WhileOpen unloads it.
        WhileOpen(opening, window, [&] {
            const QString fault = look();
            if (fault.isEmpty() && !save.isEmpty())
                Forms::find(window)->findChild<QAbstractButton *>(save)->click();
            return fault;
        });
        // After a failure the store is not read, so only the first fault is reported.
        if (QTest::currentTestFailed())
            return;
        VerifyStoredWhole(stored, line);
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        // A fixed size, and a shown window, so every window opened from it can be exposed and
        // painted.
        m_fx->main->resize(1200, 850);
        m_fx->main->show();
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
        // Cleared in case the mailbox row set it, so the next test starts without a scripted
        // server port.
        qunsetenv("QUORVANTA_POP3_PORT");
    }

    void windowOpensAndKeepsTheLine_data()
    {
        QTest::addColumn<QString>("store");     // the value bound to the one "?"
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("save");      // empty: the window only shows the text
        QTest::addColumn<QString>("stored");

        // The description is stored, but the value read back is descriptionPlainText. A save must
        // therefore write the plain text column whole.
        QTest::newRow("task card") << "UPDATE tab_task SET description = ? WHERE taskID = 1"
                                   << Opening{[](MainWindowFixture &) { frmTask::OpenTask(1); }} << "frmTask"
                                   << "rtfDescription" << "cmdOK"
                                   << "SELECT descriptionPlainText FROM tab_task WHERE taskID = 1";
        // The note is inserted with id 5 and is the only note, so row 0 of the note list is the
        // note.
        QTest::newRow("note") << "INSERT INTO tab_note (noteID, content, color, noteDate) "
                                 "VALUES (5, ?, 'yellow', '2024-01-01 00:00:00')"
                              << Opening{[](MainWindowFixture &fx) {
                                     fx.click("barOutlook", "miNote");
                                     QListWidget *list = Forms::get<frmNoteList>()->List();
                                     list->setCurrentRow(0);
                                     fx.click("mnuNote", "miNoteModify");
                                 }}
                              << "frmNote" << "txtContent" << "close" << "SELECT content FROM tab_note WHERE noteID = 5";
        // Lookup cards open modally on record 1, seeded by Seed.
        QTest::newRow("product") << "UPDATE tab_product SET description = ? WHERE productID = 1" << Lookup<frmProductEdit>(1)
                                 << "frmProductEdit" << "txtDescription" << "cmdOK"
                                 << "SELECT description FROM tab_product WHERE productID = 1";
        QTest::newRow("product version") << "UPDATE tab_productVersion SET details = ? WHERE productVersionID = 1"
                                         << Lookup<frmProductVersion>(1) << "frmProductVersion" << "txtDetails" << "cmdOK"
                                         << "SELECT details FROM tab_productVersion WHERE productVersionID = 1";
        QTest::newRow("reseller") << "UPDATE tab_Seller SET notes = ? WHERE SellerID = 1" << Lookup<frmSellerEdit>(1)
                                  << "frmSellerEdit" << "txtNotes" << "cmdOK" << "SELECT notes FROM tab_Seller WHERE SellerID = 1";
        QTest::newRow("contact source") << "UPDATE tab_contactSource SET description = ? WHERE contactSourceID = 1"
                                        << Lookup<frmContactSourceEdit>(1) << "frmContactSourceEdit" << "txtDescription"
                                        << "cmdOK" << "SELECT description FROM tab_contactSource WHERE contactSourceID = 1";
        QTest::newRow("sale") << "UPDATE tab_sale SET description = ? WHERE saleID = 1"
                              << SaleOne()
                              << "frmSale" << "txtDescription" << "cmdOK" << "SELECT description FROM tab_sale WHERE saleID = 1";
        // The contact card of contact 1 is loaded first, then the sale window over sale 1.
        QTest::newRow("contact's sale") << "UPDATE tab_sale SET description = ? WHERE saleID = 1"
                                        << Opening{[](MainWindowFixture &) {
                                               frmContact::LoadContact(1, true);
                                               gobjSale->EditingMode = true;
                                               gobjSale->EditingID = 1;
                                               Forms::get<frmContactSale>()->Show();
                                           }}
                                        << "frmContactSale" << "txtDescription" << "cmdOK"
                                        << "SELECT description FROM tab_sale WHERE saleID = 1";
        // isHTML 0 keeps the body plain text. The composer saves with its File band's tool.
        QTest::newRow("message") << "UPDATE tab_email SET body = ?, isHTML = 0 WHERE emailID = 1"
                                 << Opening{[](MainWindowFixture &) { ComposerOpener::OpenStored(1, 1); }} << "frmEmail"
                                 << "txtBody" << "miFileSave" << "SELECT body FROM tab_email WHERE emailID = 1";
        // No save: the preview only shows the body.
        QTest::newRow("outbox preview") << "UPDATE tab_email SET body = ?, isHTML = 0 WHERE emailID = 1"
                                        << OutboxMessage()
                                        << "frmSendMail" << "rtfEmail" << "" << "SELECT body FROM tab_email WHERE emailID = 1";
        // The received message is given id 12. A row keyed "12 ID" is added to the local list by
        // hand and opened through the list's double-click handler.
        QTest::newRow("received message") << "INSERT INTO tab_pop3 (pop3ID, pop3FolderID, \"From\", bodyPlain) "
                                             "VALUES (12, 0, 'anna@example.com', ?)"
                                          << Opening{[](MainWindowFixture &fx) {
                                                 fx.click("mnuTools", "miPOP3");
                                                 QTreeWidget *local = Forms::get<frmPop3List>()->LocalList();
                                                 auto *row = new ListViewItem(local, {QStringLiteral("anna@example.com")});
                                                 SetItemKey(row, QStringLiteral("12 ID"));
                                                 local->setCurrentItem(row);
                                                 Forms::get<frmPop3List>()->lvwLocal_DblClick();
                                             }}
                                          << "frmPop3Email" << "rtfEmail" << "" << "SELECT bodyPlain FROM tab_pop3 WHERE pop3ID = 12";
        // Mailing list 3 is the only list, so MailingListCard's first row is it.
        QTest::newRow("mailing list") << "INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                         "VALUES (3, 'Clienti', ?, 0)"
                                      << MailingListCard()
                                      << "frmMailingListMembers" << "txtDescription" << "cmdOK"
                                      << "SELECT description FROM tab_mailingList WHERE mailingListID = 3";
        // Edited sets the global folder record to editing id 1 before the window shows.
        QTest::newRow("outbox folder") << "UPDATE tab_emailFolder SET description = ? WHERE eMailFolderID = 1"
                                       << Edited<frmFolder>(gobjFolder, 1) << "frmFolder" << "txtDescription" << "cmdOK"
                                       << "SELECT description FROM tab_emailFolder WHERE eMailFolderID = 1";
        QTest::newRow("task folder") << "UPDATE tab_taskFolder SET description = ? WHERE taskFolderID = 1"
                                     << Edited<frmTaskFolder>(gobjTaskFolder, 1) << "frmTaskFolder" << "txtDescription"
                                     << "cmdOK" << "SELECT description FROM tab_taskFolder WHERE taskFolderID = 1";
        // The mailbox folder is inserted with id 4, the id Edited opens.
        QTest::newRow("mailbox folder") << "INSERT INTO tab_pop3Folder (pop3FolderID, parentID, name, description) "
                                           "VALUES (4, 0, 'Clienti', ?)"
                                        << Edited<frmPop3Folder>(gobjPop3Folder, 4) << "frmPop3Folder" << "txtDescription"
                                        << "cmdOK" << "SELECT description FROM tab_pop3Folder WHERE pop3FolderID = 4";
        // The label sheet is inserted with id 6 and code L7160, its description being the line.
        QTest::newRow("label sheet") << "INSERT INTO tab_label (labelID, code, description, nRows, nCols, cellWidth, cellHeight, "
                                        "cellMargin, margSx, margDx, margTop, margBottom) "
                                        "VALUES (6, 'L7160', ?, 7, 3, 63, 38, 0, 7, 7, 15, 15)"
                                     << Edited<frmLabelType>(gobjLabel, 6) << "frmLabelType" << "txtDescription" << "cmdOK"
                                     << "SELECT description FROM tab_label WHERE labelID = 6";
    }
    void windowOpensAndKeepsTheLine()
    {
        QFETCH(QString, store);
        QFETCH(Opening, opening);
        QFETCH(QString, window);
        QFETCH(QString, editor);
        QFETCH(QString, save);
        QFETCH(QString, stored);
        Seed();
        gstrSenderName = QStringLiteral("Ufficio vendite");
        gstrSenderAddress = QStringLiteral("vendite@example.com");
        const QString line = Line();
        // The line is bound to the one "?" of the row's statement.
        MainWindowFixture::exec(store, {line});

        QElapsedTimer clock;
        // Started before the window opens, so the printed time covers opening and painting.
        clock.start();
        // The check runs while the window is open, modal or not; the stored value is read only
        // after it is unloaded.
        WhileOpen(opening, window, [&] { return Check(window, editor, save, clock); });
        if (QTest::currentTestFailed())
            return;
        // A save without a change, or none, must leave the stored line whole.
        VerifyStoredWhole(stored, line);
    }

    // A caption or a label that names a stored text (a name, a folder's path, a subject) shows
    // its start; the window paints, and a save without a change keeps the text whole.
    void captionShowsTheStartOfALongText_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");   // empty: the window's caption
        QTest::addColumn<QString>("save");    // a button; empty: the window only shows the text
        QTest::addColumn<QString>("stored");

        // An empty label column means the window's caption is checked.
        QTest::newRow("task card") << "UPDATE tab_task SET name = ? WHERE taskID = 1"
                                   << Opening{[](MainWindowFixture &) { frmTask::OpenTask(1); }} << "frmTask" << ""
                                   << "cmdOK" << "SELECT name FROM tab_task WHERE taskID = 1";
        // The task is tied to contact 1, so the card's contact list has it in row 0, and the
        // detail opens on it.
        QTest::newRow("task's contact note") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                             << Opening{[](MainWindowFixture &) {
                                                    MainWindowFixture::exec(QStringLiteral(
                                                        "INSERT INTO tab_contactTask (contactID, TaskID) VALUES (1, 1)"));
                                                    frmTask *card = frmTask::OpenTask(1);
                                                    auto *contacts = card->findChild<QTreeWidget *>(QStringLiteral("lvwItem"));
                                                    contacts->setCurrentItem(contacts->topLevelItem(0));
                                                    card->TaskContactDetail();
                                                }}
                                             << "frmTaskContactDetail" << "" << ""
                                             << "SELECT lastName FROM tab_contact WHERE contactID = 1";
        // The list's name is the line; the card's caption names it.
        QTest::newRow("mailing list") << "INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                         "VALUES (3, ?, 'Clienti', 0)"
                                      << MailingListCard()
                                      << "frmMailingListMembers" << "" << "cmdOK"
                                      << "SELECT name FROM tab_mailingList WHERE mailingListID = 3";
        // The sales window's tab 1 holds the product box. Product 1 is chosen by its data, and the
        // statistics label then names the product.
        QTest::newRow("sales statistics") << "UPDATE tab_product SET name = ? WHERE productID = 1"
                                          << Opening{[](MainWindowFixture &fx) {
                                                 fx.click("barOutlook", "Vendite");
                                                 Form *sales = Forms::find(QStringLiteral("frmSaleS"));
                                                 sales->findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
                                                 auto *products = sales->findChild<QComboBox *>(QStringLiteral("cboProduct"));
                                                 products->setCurrentIndex(products->findData(qint64(1)));
                                                 sales->findChild<QAbstractButton *>(QStringLiteral("cmdStatistics"))->click();
                                             }}
                                          << "frmSaleS" << "lblStatistiche" << ""
                                          << "SELECT name FROM tab_product WHERE productID = 1";
        // The sale card's contact label shows contact 1's last name.
        QTest::newRow("sale's buyer") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                      << SaleOne()
                                      << "frmSale" << "lblContactID" << "cmdOK"
                                      << "SELECT lastName FROM tab_contact WHERE contactID = 1";
        // Clicking folder 1 in the tree makes the list's folder label name it.
        QTest::newRow("task folder") << "UPDATE tab_taskFolder SET name = ? WHERE taskFolderID = 1"
                                     << FolderNode("miAttivita", "frmTaskList", QStringLiteral("1 ID")) << "frmTaskList"
                                     << "lblFolderName" << "" << "SELECT name FROM tab_taskFolder WHERE taskFolderID = 1";
        QTest::newRow("outbox folder") << "UPDATE tab_emailFolder SET name = ? WHERE eMailFolderID = 1"
                                       << FolderNode("miPostaElettronica", "frmSendMail", QStringLiteral("1 ID")) << "frmSendMail"
                                       << "lblFolderName" << "" << "SELECT name FROM tab_emailFolder WHERE eMailFolderID = 1";
        QTest::newRow("outbox subject") << "UPDATE tab_email SET subject = ? WHERE emailID = 1"
                                        << OutboxMessage()
                                        << "frmSendMail" << "lblEmail" << "" << "SELECT subject FROM tab_email WHERE emailID = 1";
        // The subject box takes 255 characters: the composer's caption names the stored subject.
        QTest::newRow("message") << "UPDATE tab_email SET subject = ? WHERE emailID = 1"
                                 << Opening{[](MainWindowFixture &) { ComposerOpener::OpenStored(1, 1); }} << "frmEmail" << ""
                                 << "" << "SELECT subject FROM tab_email WHERE emailID = 1";
        // Contact 2 is read back: DoublesOfTheAddress copied the long address into it, and the
        // finder's label shows that address.
        QTest::newRow("doubles finder") << "UPDATE tab_contact SET email = ? WHERE contactID = 1" << DoublesOfTheAddress()
                                        << "frmContactDoubles" << "lblContactDoubles" << ""
                                        << "SELECT email FROM tab_contact WHERE contactID = 2";
        // Reminder 4 for contact 1 is switched off and opened directly, so no due check is
        // involved.
        QTest::newRow("contact reminder") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                          << Opening{[](MainWindowFixture &) {
                                                 MainWindowFixture::exec(QStringLiteral(
                                                     "INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, subject) "
                                                     "VALUES (4, 1, 0, 'Chiamare')"));
                                                 frmContactAlarm::Open(4, 1);
                                             }}
                                          << "frmContactAlarm" << "lblContactName" << ""
                                          << "SELECT lastName FROM tab_contact WHERE contactID = 1";
        QTest::newRow("member history") << "UPDATE tab_contact SET email = ? WHERE contactID = 1"
                                        << Opening{[](MainWindowFixture &) {
                                               // The address is read when the row runs, after the
                                               // store, so it is the long line.
                                               const QString address = [] {
                                                   ArchiveConnection cn;
                                                   ArchiveQuery q(cn, QStringLiteral("SELECT email FROM tab_contact WHERE contactID = 1"));
                                                   return q.next() ? q.value(0).toString() : QString();
                                               }();
                                               frmMailingListMemberHistory::ShowFor(address);
                                           }}
                                        << "frmMailingListMemberHistory" << "" << ""
                                        << "SELECT email FROM tab_contact WHERE contactID = 1";
    }
    void captionShowsTheStartOfALongText()
    {
        QFETCH(QString, store);
        QFETCH(Opening, opening);
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, save);
        QFETCH(QString, stored);
        Seed();
        const QString line = Line();
        MainWindowFixture::exec(store, {line});
        // The look runs while the window is open. The save and the read-back follow only when it
        // finds nothing wrong.
        LookSaveAndVerify(opening, window, save, stored, line, [&]() -> QString {
            QString fault;
            Form *form = ShownForm(window, fault);
            if (!form)
                return fault;
            // With no label the form itself is checked, through its caption.
            QWidget *shows = label.isEmpty() ? static_cast<QWidget *>(form) : form->findChild<QLabel *>(label);
            if (!shows)
                return QStringLiteral("no label ") + label;
            const QString shown = label.isEmpty() ? form->windowTitle() : static_cast<QLabel *>(shows)->text();
            // More than 2000 characters means the text was not cut.
            if (shown.size() > 2000)
                return QStringLiteral("%1 characters shown").arg(shown.size());
            // The start must be cut and followed by an ellipsis (U+2026). Because the line is all
            // one character, a cut at 900 or at 1500 both contain 900 characters followed by the
            // ellipsis. Together with the bound above, this allows a cut at anything from 900 up
            // to just under 2000.
            if (!shown.contains(line.left(900) + QChar(0x2026)))
                return QStringLiteral("not the start of the text: ") + shown.left(80);
            // Watches the label, or the whole form when the caption is checked.
            auto *counter = new PaintCounter(shows);
            if (!shows->isVisible())
                return QStringLiteral("hidden");
            if (!counter->updateAndWait())
                return QStringLiteral("not painted within a minute");
            return QString();
        });
    }

    // A list that shows each stored text in a line or a few (the notes' icons, the mailing
    // lists' descriptions) shows the start of a text of megabytes, and paints.
    void listShowsTheStartOfALongText_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("column");   // of a tree; -1 for an icon list
        QTest::newRow("notes") << "INSERT INTO tab_note (noteID, content, color, noteDate) "
                                  "VALUES (5, ?, 'yellow', '2024-01-01 00:00:00')"
                               << QByteArray("miNote") << "frmNoteList" << -1;
        QTest::newRow("mailing lists") << "INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                          "VALUES (3, 'Clienti', ?, 0)"
                                       << QByteArray("miMailingList") << "frmMailingList" << 1;
    }
    void listShowsTheStartOfALongText()
    {
        QFETCH(QString, store);
        QFETCH(QByteArray, tool);
        QFETCH(QString, window);
        QFETCH(int, column);
        const QString line = Line();
        MainWindowFixture::exec(store, {line});
        // Opens the list's section from the main bar; the row gives the tool's name.
        m_fx->click("barOutlook", tool.constData());
        QAbstractItemView *view = nullptr;
        QString shown, tip;
        // A negative column means an icon list, read through its single item.
        if (column < 0) {
            auto *list = Forms::find(window)->findChild<QListWidget *>();
            // Exactly one item: the stored row.
            QCOMPARE(list->count(), 1);
            shown = list->item(0)->text();
            tip = list->item(0)->toolTip();
            view = list;
        } else {
            auto *tree = Forms::find(window)->findChild<QTreeWidget *>();
            QCOMPARE(tree->topLevelItemCount(), 1);
            shown = tree->topLevelItem(0)->text(column);
            tip = tree->topLevelItem(0)->toolTip(column);
            view = tree;
        }
        // Cut to under 2000 characters, ending in an ellipsis, and the rest is the line's start.
        // For example, "xxx…" chopped by one gives "xxx", a prefix of the line.
        QVERIFY2(shown.size() < 2000, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(line.startsWith(shown.chopped(1)));
        // The tooltip is bounded as well, since it too would lay out the whole line.
        QVERIFY(tip.size() < 2000);
        auto *counter = new PaintCounter(view->viewport());
        // The main window must be exposed before a paint can be awaited.
        QVERIFY(QTest::qWaitForWindowExposed(m_fx->main.get()));
        QVERIFY(counter->updateAndWait());
    }

    // A list, a tree or a grid whose cell holds a stored text whole (it sorts, copies and saves
    // it) measures and paints only its start, and the window paints and answers.
    void cellShowsTheStartOfALongText_data()
    {
        QTest::addColumn<QString>("store");   // the value bound to the one "?"
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<QString>("window");

        // Wraps a form getter into an opening that shows the form without a modal loop.
        const auto shown = [](std::function<Form *()> form) {
            return Opening{[=](MainWindowFixture &) { form()->Show(); }};
        };
        QTest::newRow("contact list") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                      << Opening{[](MainWindowFixture &fx) {
                                             ContactListTest::UseShippedColumns();
                                             // Opens the contact list from the main bar.
                                             fx.click("barOutlook", "miListaContatti");
                                         }}
                                      << "frmContactList";
        QTest::newRow("task list") << "UPDATE tab_task SET name = ? WHERE taskID = 1" << FolderNode("miAttivita", "frmTaskList", QStringLiteral("1 ID"))
                                   << "frmTaskList";
        QTest::newRow("task folder tree") << "UPDATE tab_taskFolder SET name = ? WHERE taskFolderID = 1"
                                          << FolderNode("miAttivita", "frmTaskList", QStringLiteral("1 ID")) << "frmTaskList";
        QTest::newRow("outbox list") << "UPDATE tab_email SET subject = ? WHERE emailID = 1" << OutboxMessage() << "frmSendMail";
        QTest::newRow("outbox folder tree") << "UPDATE tab_emailFolder SET name = ? WHERE eMailFolderID = 1"
                                            << FolderNode("miPostaElettronica", "frmSendMail", QStringLiteral("1 ID")) << "frmSendMail";
        QTest::newRow("mailing lists") << "INSERT INTO tab_mailingList (mailingListID, name, description, elementCount) "
                                          "VALUES (3, ?, 'Clienti', 0)"
                                       << Command("barOutlook", "miMailingList") << "frmMailingList";
        // List 3 with contact 1 as its one member, so the members grid of the first list shows
        // contact 1's last name.
        QTest::newRow("mailing list members") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                              << Opening{[](MainWindowFixture &fx) {
                                                     MainWindowFixture::exec(QStringLiteral(
                                                         "INSERT INTO tab_mailingList (mailingListID, name, elementCount) "
                                                         "VALUES (3, 'Clienti', 1)"));
                                                     MainWindowFixture::exec(QStringLiteral(
                                                         "INSERT INTO tab_contactMailingList (mailingListID, contactID) VALUES (3, 1)"));
                                                     MailingListCard().open(fx);
                                                 }}
                                              << "frmMailingListMembers";
        // The date box is set to index 4 before the search.
        QTest::newRow("sales list") << "UPDATE tab_product SET name = ? WHERE productID = 1"
                                    << Opening{[](MainWindowFixture &fx) {
                                           fx.click("barOutlook", "Vendite");
                                           Form *sales = Forms::find(QStringLiteral("frmSaleS"));
                                           sales->findChild<QComboBox *>(QStringLiteral("cboDate"))->setCurrentIndex(4);
                                           sales->findChild<QAbstractButton *>(QStringLiteral("cmdSearch"))->click();
                                       }}
                                    << "frmSaleS";
        QTest::newRow("sale's buyers") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                       << Opening{[](MainWindowFixture &) {
                                              gobjSale->EditingMode = true;
                                              gobjSale->EditingID = 1;
                                              Forms::get<frmSale>()->Show();
                                              // The sale card's contact search is what fills its
                                              // list of buyers.
                                              Forms::get<frmSale>()->findChild<QAbstractButton *>(QStringLiteral("cmdContactSearch"))->click();
                                          }}
                                       << "frmSale";
        // Reminder 4 for contact 1 gives the reminder list a row naming the contact.
        QTest::newRow("contact reminders") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                           << Opening{[](MainWindowFixture &fx) {
                                                  MainWindowFixture::exec(QStringLiteral(
                                                      "INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, subject) "
                                                      "VALUES (4, 1, 0, 'Chiamare')"));
                                                  fx.click("mnuContact", "miContactAlarmList");
                                              }}
                                           << "frmContactAlarmList";
        QTest::newRow("task's contacts") << "UPDATE tab_contact SET lastName = ? WHERE contactID = 1"
                                         << Opening{[](MainWindowFixture &) {
                                                MainWindowFixture::exec(
                                                    QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID) VALUES (1, 1)"));
                                                frmTask::OpenTask(1);
                                            }}
                                         << "frmTask";
        QTest::newRow("contact's sales") << "UPDATE tab_product SET name = ? WHERE productID = 1"
                                         << Opening{[](MainWindowFixture &) { frmContact::LoadContact(1, true); }} << "frmContact";
        QTest::newRow("products") << "UPDATE tab_product SET name = ? WHERE productID = 1"
                                  << shown([] { return Forms::get<frmProduct>(); }) << "frmProduct";
        QTest::newRow("resellers") << "UPDATE tab_Seller SET company = ? WHERE SellerID = 1"
                                   << shown([] { return Forms::get<frmSeller>(); }) << "frmSeller";
        QTest::newRow("contact sources") << "UPDATE tab_contactSource SET name = ? WHERE contactSourceID = 1"
                                         << shown([] { return Forms::get<frmContactSource>(); }) << "frmContactSource";
        QTest::newRow("filter") << "UPDATE tab_product SET name = ? WHERE productID = 1"
                                << Command("mnuContact", "miContactFilterSet") << "frmFilter";
        QTest::newRow("doubles finder") << "UPDATE tab_contact SET email = ? WHERE contactID = 1"
                                        << DoublesOfTheAddress() << "frmContactDoubles";
        QTest::newRow("product's versions") << "UPDATE tab_productVersion SET majorNumber = ? WHERE productVersionID = 1"
                                            << Lookup<frmProductEdit>(1) << "frmProductEdit";
        QTest::newRow("label sheets") << "INSERT INTO tab_label (labelID, code, description, nRows, nCols, cellWidth, cellHeight, "
                                         "cellMargin, margSx, margDx, margTop, margBottom) "
                                         "VALUES (6, ?, 'A4', 7, 3, 63, 38, 0, 7, 7, 15, 15)"
                                      << Command("barOutlook", "Etichette") << "frmLabelS";
        QTest::newRow("contact's tasks") << "UPDATE tab_task SET name = ? WHERE taskID = 1"
                                         << Opening{[](MainWindowFixture &) {
                                                MainWindowFixture::exec(
                                                    QStringLiteral("INSERT INTO tab_contactTask (contactID, TaskID) VALUES (1, 1)"));
                                                frmContact::LoadContact(1, true);
                                            }}
                                         << "frmContact";
        QTest::newRow("titles") << "INSERT INTO tab_contactTitle (contactTitleID, title) VALUES (1, ?)"
                                << shown([] { return Forms::get<frmContactTitleHelper>(); }) << "frmContactTitleHelper";
        QTest::newRow("professions") << "INSERT INTO tab_profession (professionID, description) VALUES (1, ?)"
                                     << shown([] { return Forms::get<frmOptionsProfession>(); }) << "frmOptionsProfession";
        // No store: the text comes from the server.
        QTest::newRow("mailbox remote list") << "" << RemoteHeaders() << "frmPop3List";
        QTest::newRow("options' accounts") << "INSERT INTO tab_eMailAccount (accountID, description) VALUES (1, ?)"
                                           << Command("mnuTools", "miOptions") << "frmOptions";
        QTest::newRow("sender list") << "INSERT INTO tab_eMailAccount (accountID, description, emailName, emailAddress) "
                                        "VALUES (1, 'Ufficio', ?, 'ufficio@example.com')"
                                     << FromComposer(ComposerWindows::ShowSenderPicker) << "frmSenderList";
        QTest::newRow("composer's attachments") << "UPDATE tab_email SET attach = ? WHERE emailID = 1"
                                                << Opening{[](MainWindowFixture &) { ComposerOpener::OpenStored(1, 1); }} << "frmEmail";
        QTest::newRow("message's recipients") << "INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) "
                                                 "VALUES (1, 1, ?, '2024-03-05 09:05:00')"
                                              << FromComposer(ComposerWindows::ShowRecipientHistory) << "frmEmailContact";
        QTest::newRow("member history") << "UPDATE tab_email SET subject = ? WHERE emailID = 1"
                                        << Opening{[](MainWindowFixture &) {
                                               MainWindowFixture::exec(QStringLiteral(
                                                   "INSERT INTO tab_eMailContact (eMailID, contactID, eMailRecipient, dateSend) "
                                                   "VALUES (1, 1, 'anna@example.com', '2024-03-05 09:05:00')"));
                                               frmMailingListMemberHistory::ShowFor(QStringLiteral("anna@example.com"));
                                           }}
                                        << "frmMailingListMemberHistory";
        QTest::newRow("contact's task folders") << "UPDATE tab_taskFolder SET name = ? WHERE taskFolderID = 1"
                                                << Opening{[](MainWindowFixture &) { frmContact::LoadContact(1, true); }}
                                                << "frmContact";
        QTest::newRow("filter's task folders") << "UPDATE tab_taskFolder SET name = ? WHERE taskFolderID = 1"
                                               << Command("mnuContact", "miContactFilterSet") << "frmFilter";
    }
    void cellShowsTheStartOfALongText()
    {
        QFETCH(QString, store);
        QFETCH(Opening, opening);
        QFETCH(QString, window);
        Seed();
        // With no store the text comes from the scripted server, so the 900 KiB received line is
        // the one searched for.
        const QString line = store.isEmpty() ? ReceivedLine() : Line();
        if (!store.isEmpty())
            MainWindowFixture::exec(store, {line});
        QElapsedTimer clock;
        clock.start();
        WhileOpen(opening, window, [&]() -> QString {
            QString fault;
            Form *form = ShownForm(window, fault);
            if (!form)
                return fault;
            if (qEnvironmentVariableIsSet("QV_LONG_LINE_MIB"))
                qInfo("%s: opened in %lld ms", qPrintable(window), clock.elapsed());
            // The lists of the window (not the pop-ups of its combo boxes) and their cells that
            // show the text, once they are filled.
            QList<QAbstractItemView *> popUps;
            // The pop-up list of each combo box is an item view too. It is excluded, so a combo
            // holding the text is not counted as a cell.
            for (QComboBox *combo : form->findChildren<QComboBox *>())
                popUps << combo->view();
            QList<QPair<QAbstractItemView *, QModelIndex>> cells;
            // Searches every item view with a model, except headers and combo pop-ups. For each
            // view it takes the first cell, in any column and in any depth of a tree, whose text
            // contains the line's first 900 characters. It stops at the first column of that view
            // with a match. Calls before the lists are filled add nothing, so retries do not
            // duplicate cells.
            const auto findCells = [&] {
                for (QAbstractItemView *view : form->findChildren<QAbstractItemView *>()) {
                    QAbstractItemModel *model = view->model();
                    if (popUps.contains(view) || qobject_cast<QHeaderView *>(view) || !model)
                        continue;
                    for (int c = 0; c < model->columnCount(); ++c) {
                        const QModelIndexList found = model->match(model->index(0, c), Qt::DisplayRole, line.left(900), 1,
                                                                   Qt::MatchContains | Qt::MatchRecursive);
                        if (!found.isEmpty()) {
                            cells << qMakePair(view, found.first());
                            break;
                        }
                    }
                }
                return !cells.isEmpty();
            };
            // Lists are filled in the window's own time, so the search is retried for up to a
            // minute.
            if (!QTest::qWaitFor(findCells, 60000))
                return QStringLiteral("no list holds the text");
            int seen = 0;
            for (const auto &[view, index] : cells) {
                // The cell must hold the whole line: the view may cut what it shows, never what
                // the model keeps.
                if (!index.data().toString().contains(line))
                    return view->objectName() + QStringLiteral(": the cell does not keep the whole text");
                // A list on a tab is seen on its tab.
                for (QWidget *w = view->parentWidget(); w; w = w->parentWidget()) {
                    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
                        for (int i = 0; i < tabs->count(); ++i) {
                            if (tabs->widget(i)->isAncestorOf(view))
                                tabs->setCurrentIndex(i);
                        }
                    }
                }
                // A view still hidden after its tabs are chosen is skipped, not counted.
                if (!view->isVisible())
                    continue;   // a pane the window keeps hidden
                ++seen;
                // Scrolled to the cell, so the repaint draws it.
                view->scrollTo(index);
                auto *counter = new PaintCounter(view->viewport());
                QElapsedTimer paint;
                paint.start();
                // repaint() paints at once, so the printed time is the cell's paint.
                view->viewport()->repaint();
                if (qEnvironmentVariableIsSet("QV_LONG_LINE_MIB"))
                    qInfo("%s %s: painted in %lld ms", qPrintable(window), qPrintable(view->objectName()), paint.elapsed());
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.font = view->font();
                // Measured by the view's own delegate with the view's font, as the view would size
                // the cell.
                const int width = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                // The bound is the width of 2000 'x' characters in that font. A cell measuring the
                // whole line would be far wider.
                const int bound = QFontMetrics(view->font()).horizontalAdvance(QString(2000, QLatin1Char('x')));
                if (width > bound)
                    return view->objectName() + QStringLiteral(": the cell measures %1 pixels").arg(width);
                // The repaint above normally counts already; the wait covers a viewport that
                // paints only later.
                if (!QTest::qWaitFor([counter] { return counter->paints > 0; }, 60000))
                    return view->objectName() + QStringLiteral(": not painted within a minute");
            }
            // At least one view showing the text must have been visible.
            if (!seen)
                return QStringLiteral("no list that shows the text is on screen");
            return QString();
        });
    }

    // The contact list heads a column of an extra field with the field's name as the archive
    // keeps it: of a long name it shows the start, and the name stays whole.
    void columnHeaderShowsTheStartOfALongName()
    {
        const QString line = Line();
        // The names are separated by "|". The line is the first extra field's name, followed by
        // Extra2 to Extra5 and a closing "|".
        MainWindowFixture::exec(QStringLiteral("INSERT OR REPLACE INTO tab_option (code, option) VALUES ('contactExtraFieldNames', ?)"),
                                {QVariant(line + QStringLiteral("|Extra2|Extra3|Extra4|Extra5|"))});
        // The list's columns are last name and extra1, so column 1 is headed with the long name.
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("contactColumnsFieldNames"),
                       QStringLiteral("lastName|extra1"));
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QStringLiteral("contactColumnsFieldDescriptions"),
                       QStringLiteral("Cognome|Extra1"));
        m_fx->click("barOutlook", "miListaContatti");
        auto *grid = Forms::find(QStringLiteral("frmContactList"))->findChild<QTableView *>(QStringLiteral("fpSpread1"));
        QVERIFY(grid);
        QHeaderView *header = grid->horizontalHeader();
        // The header's text as the model gives it for column 1.
        const QString shown = grid->model()->headerData(1, Qt::Horizontal).toString();
        QVERIFY2(shown.size() < 2000, qPrintable(QString::number(shown.size())));
        // The text without its last character must be the line's start.
        QVERIFY(line.startsWith(shown.chopped(1)));
        // Watches the header's viewport, where the heading is painted.
        auto *counter = new PaintCounter(header->viewport());
        QVERIFY(QTest::qWaitForWindowExposed(m_fx->main.get()));
        QVERIFY(counter->updateAndWait());
        // substr reads the first line.size() characters, the name before "|Extra2". It must equal
        // the line, so opening the list leaves the stored name whole.
        VerifyStoredWhole(QStringLiteral("SELECT substr(option, 1, %1) FROM tab_option WHERE code = 'contactExtraFieldNames'")
                              .arg(line.size()),
                          line);
    }

    // A pop-up list filled from the archive shows the start of a long name in its items, its box
    // and its pop-up, and the window answers; choosing the entry and saving keeps the name whole.
    void comboShowsTheStartOfALongText_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("save");     // a button; empty: the window only shows the list
        QTest::addColumn<QString>("stored");   // the name, read through the saved choice where there is one

        // The contact card of contact 1, reused by the rows that save with its update button.
        const Opening contactCard{[](MainWindowFixture &) { frmContact::LoadContact(1, true); }};
        QTest::newRow("sales window") << "UPDATE tab_product SET name = ? WHERE productID = 1" << Command("barOutlook", "Vendite")
                                      << "frmSaleS" << "" << "SELECT name FROM tab_product WHERE productID = 1";
        // Read through the join with sale 1, so the check covers both the saved choice of reseller
        // and the reseller's name.
        QTest::newRow("sale's reseller") << "UPDATE tab_Seller SET company = ? WHERE SellerID = 1" << SaleOne() << "frmSale"
                                         << "cmdOK"
                                         << "SELECT company FROM tab_Seller JOIN tab_sale USING (SellerID) WHERE saleID = 1";
        QTest::newRow("sale's type") << "UPDATE tab_saleType SET typeName = ? WHERE saleTypeID = 1" << SaleOne() << "frmSale"
                                     << "cmdOK"
                                     << "SELECT typeName FROM tab_saleType JOIN tab_sale USING (saleTypeID) WHERE saleID = 1";
        // The contact's source is read through contact 1, so the saved choice must still point at
        // source 1.
        QTest::newRow("contact's source") << "UPDATE tab_contactSource SET name = ? WHERE contactSourceID = 1" << contactCard
                                          << "frmContact" << "cmdUpdate"
                                          << "SELECT name FROM tab_contactSource JOIN tab_contact USING (contactSourceID) "
                                             "WHERE contactID = 1";
        // The profession is inserted with id 1, and the name is read back only through contact 1's
        // saved profession.
        QTest::newRow("contact's profession") << "INSERT INTO tab_profession (professionID, description) VALUES (1, ?)"
                                              << contactCard << "frmContact" << "cmdUpdate"
                                              << "SELECT description FROM tab_profession JOIN tab_contact USING (professionID) "
                                                 "WHERE contactID = 1";
        QTest::newRow("filter") << "UPDATE tab_contactSource SET name = ? WHERE contactSourceID = 1"
                                << Command("mnuContact", "miContactFilterSet") << "frmFilter" << ""
                                << "SELECT name FROM tab_contactSource WHERE contactSourceID = 1";
        QTest::newRow("sale's version") << "UPDATE tab_productVersion SET majorNumber = ? WHERE productVersionID = 1" << SaleOne()
                                        << "frmSale" << "cmdOK"
                                        << "SELECT majorNumber FROM tab_productVersion JOIN tab_sale USING (productVersionID) "
                                           "WHERE saleID = 1";
        QTest::newRow("filter's products") << "UPDATE tab_product SET name = ? WHERE productID = 1"
                                           << Command("mnuContact", "miContactFilterSet") << "frmFilter" << ""
                                           << "SELECT name FROM tab_product WHERE productID = 1";
        QTest::newRow("quick filter") << "UPDATE tab_contactSource SET name = ? WHERE contactSourceID = 1"
                                      << Command("barOutlook", "miListaContatti") << "frmContactList" << ""
                                      << "SELECT name FROM tab_contactSource WHERE contactSourceID = 1";
        QTest::newRow("mailbox accounts") << "INSERT INTO tab_eMailAccount (accountID, description) VALUES (1, ?)"
                                          << Command("mnuTools", "miPOP3") << "frmPop3List" << ""
                                          << "SELECT description FROM tab_eMailAccount WHERE accountID = 1";
        // The version's major number, read directly, since these windows save nothing.
        const QString version = QStringLiteral("SELECT majorNumber FROM tab_productVersion WHERE productVersionID = 1");
        QTest::newRow("sales window's versions") << "UPDATE tab_productVersion SET majorNumber = ? WHERE productVersionID = 1"
                                                 << Opening{[](MainWindowFixture &fx) {
                                                        fx.click("barOutlook", "Vendite");
                                                        auto *products = Forms::find(QStringLiteral("frmSaleS"))
                                                                             ->findChild<QComboBox *>(QStringLiteral("cboProduct"));
                                                        // Product 1 is chosen by its data. setCurrentIndex
                                                        // does not emit activated, so the signal is emitted
                                                        // by hand, as a user's choice would emit it, to fill
                                                        // the versions.
                                                        const int at = products->findData(1);
                                                        products->setCurrentIndex(at);
                                                        emit products->activated(at);
                                                    }}
                                                 << "frmSaleS" << "" << version;
        QTest::newRow("filter's versions") << "UPDATE tab_productVersion SET majorNumber = ? WHERE productVersionID = 1"
                                           << Opening{[](MainWindowFixture &fx) {
                                                  fx.click("mnuContact", "miContactFilterSet");
                                                  // Choosing the first product in the filter's product
                                                  // box fills the versions beside it.
                                                  Forms::find(QStringLiteral("frmFilter"))
                                                      ->findChild<QComboBox *>(QStringLiteral("cboProduct(1)"))
                                                      ->setCurrentIndex(0);
                                              }}
                                           << "frmFilter" << "" << version;
        const QString source = QStringLiteral("SELECT name FROM tab_contactSource WHERE contactSourceID = 1");
        // The text import window lists the contact sources.
        QTest::newRow("text import's sources") << "UPDATE tab_contactSource SET name = ? WHERE contactSourceID = 1"
                                               << Command("mnuContact", "miContactImport2") << "frmContactImport" << ""
                                               << source;
        QTest::newRow("archive import's sources") << "UPDATE tab_contactSource SET name = ? WHERE contactSourceID = 1"
                                                  << Opening{[](MainWindowFixture &fx) {
                                                         fx.click("mnuContact", "miContactImport");
                                                         // The archive import lists its sources on the page
                                                         // after the first.
                                                         Forms::find(QStringLiteral("frmImport"))
                                                             ->findChild<QAbstractButton *>(QStringLiteral("cmdNext"))
                                                             ->click();
                                                     }}
                                                  << "frmImport" << "" << source;
    }
    void comboShowsTheStartOfALongText()
    {
        QFETCH(QString, store);
        QFETCH(Opening, opening);
        QFETCH(QString, window);
        QFETCH(QString, save);
        QFETCH(QString, stored);
        Seed();
        const QString line = Line();
        MainWindowFixture::exec(store, {line});
        QElapsedTimer clock;
        clock.start();
        // The main window's bar holds pop-up lists too, so they are searched along with the
        // window's own.
        QWidget *main = m_fx->main.get();
        LookSaveAndVerify(opening, window, save, stored, line, [&]() -> QString {
            QString fault;
            Form *form = ShownForm(window, fault);
            if (!form)
                return fault;
            int found = 0;
            // The program's own bar holds pop-up lists too.
            for (QComboBox *combo : form->findChildren<QComboBox *>() + main->findChildren<QComboBox *>()) {
                // An entry is found by the line's first 900 characters, whether the entry is cut
                // or whole.
                const int at = combo->findText(line.left(900), Qt::MatchStartsWith);
                if (at < 0)
                    continue;
                ++found;
                const QString name = combo->objectName();
                // The entry must be cut to under 2000 characters.
                if (combo->itemText(at).size() > 2000)
                    return name + QStringLiteral(": the entry holds %1 characters").arg(combo->itemText(at).size());
                QElapsedTimer shown;
                shown.start();
                // Chooses the entry and paints the box at once, so a slow paint of the chosen text
                // shows in the timing.
                combo->setCurrentIndex(at);
                combo->repaint();
                combo->showPopup();
                // The pop-up opens in its own time, so its visibility is awaited for up to a
                // minute.
                if (!QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 60000))
                    return name + QStringLiteral(": the pop-up did not open");
                // The pop-up's viewport is watched once it is visible.
                auto *counter = new PaintCounter(combo->view()->viewport());
                if (!counter->updateAndWait())
                    return name + QStringLiteral(": the pop-up was not painted within a minute");
                // Closed before the next box, so only one pop-up is open at a time.
                combo->hidePopup();
                if (qEnvironmentVariableIsSet("QV_LONG_LINE_MIB"))
                    qInfo("%s %s: opened in %lld ms, chosen and popped up in %lld ms", qPrintable(window), qPrintable(name),
                          clock.elapsed() - shown.elapsed(), shown.elapsed());
            }
            // At least one pop-up list must hold the text.
            if (!found)
                return QStringLiteral("no pop-up list holds the text");
            return QString();
        });
    }

    // The labels window names the chosen sheet type by its description: the start of a long one.
    void labelSheetInfoShowsTheStartOfALongDescription()
    {
        const QString line = Line();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_label (labelID, code, description, nRows, nCols, cellWidth, "
                                               "cellHeight, cellMargin, margSx, margDx, margTop, margBottom) "
                                               "VALUES (6, 'L7160', ?, 7, 3, 63, 38, 0, 7, 7, 15, 15)"),
                                {line});
        m_fx->click("barOutlook", "Etichette");
        Form *window = Forms::find(QStringLiteral("frmLabelS"));
        QVERIFY(window);
        auto *types = window->findChild<QListWidget *>(QStringLiteral("lstLabelType"));
        // The sheet is chosen by its code, L7160. value(0) gives null when no item matches, which
        // leaves nothing chosen.
        types->setCurrentItem(types->findItems(QStringLiteral("L7160"), Qt::MatchExactly).value(0));
        auto *info = window->findChild<QLabel *>(QStringLiteral("lblMailingLabelInfo"));
        // The info label is cut to under 2000 characters and ends in an ellipsis.
        QVERIFY2(info->text().size() < 2000, qPrintable(QString::number(info->text().size())));
        QVERIFY(info->text().endsWith(QChar(0x2026)));
        // The text without the ellipsis must be the description's start.
        QVERIFY(line.startsWith(info->text().chopped(1)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // repaint() paints at once, so a slow paint of the label would show as a slow test.
        window->repaint();
    }
};

QV_SCREEN_TEST(TestLongLinesOnScreen)
#include "tst_LongLinesOnScreen.moc"
