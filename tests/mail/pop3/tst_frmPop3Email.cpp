// The message viewer from the remote list (a message downloaded in this session) and from the
// local list (a row of tab_pop3), and the search dialog that ticks remote rows.
#include "RemoteListFixture.h"
#include "QvTest.h"
#include "mail/pop3/frmPop3Advanced.h"
#include "mail/pop3/frmPop3Email.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace Pop3WindowTest;

namespace {

// What viewerOf reads off an open viewer: the window title, the txtID, txtFrom, txtTo and txtCC
// line edits, the plain text of rtfEmail, and whether cmdAttach is not hidden.
struct Shown
{
    QString caption, id, from, to, cc, body;
    bool attachButton = false;
};

} // namespace

// Each test gets a fresh fixture whose main window is shown at 1200 by 800 with the mailbox
// already opened through mnuTools > miPOP3. Cleanup fails the test if the fixture recorded any
// unexpected message box.
class TestfrmPop3Email : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Texts of the message boxes the fixture recorded, in the order they were shown.
    QStringList boxes() const { return m_fx->boxes.texts(); }

    // Runs a command that shows the viewer; reads it while it is open, then closes it with Esc.
    std::optional<Shown> viewerOf(const std::function<void()> &command, const std::function<void(frmPop3Email *)> &also = {})
    {
        // Stays empty unless the timer finds the viewer open and modal, so an empty result means
        // the command showed no viewer.
        std::optional<Shown> shown;
        // Owned here: when the viewer never opens, the check dies with this call.
        QTimer timer;
        // A zero-delay timeout fires only once an event loop runs. When command shows the viewer
        // modally, that loop is the viewer's own, so the callback sees the window before command
        // returns.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *viewer = static_cast<frmPop3Email *>(Forms::find(QStringLiteral("frmPop3Email")));
            // With no viewer, or one not shown modally, shown stays empty and nothing is closed.
            if (!viewer || !viewer->isShownModal())
                return;
            auto text = [viewer](const char *name) { return viewer->findChild<QLineEdit *>(QLatin1String(name))->text(); };
            auto *body = viewer->findChild<QTextEdit *>(QStringLiteral("rtfEmail"));
            shown = Shown{viewer->windowTitle(), text("txtID"), text("txtFrom"), text("txtTo"), text("txtCC"),
                          body->toPlainText(), !viewer->findChild<QPushButton *>(QStringLiteral("cmdAttach"))->isHidden()};
            // A failing QVERIFY here returns from the lambda only, but the failure still counts
            // for the running test.
            QVERIFY(body->isVisible());
            if (also)
                also(viewer);
            // Closing the modal viewer ends its loop, which lets command return; the extra step
            // above has already acted on the live window.
            QTest::keyClick(viewer, Qt::Key_Escape);
        });
        timer.start(0);
        command();
        // A viewer still loaded after command returns is only reported, not failed.
        if (modCommon::IsFormLoaded(QStringLiteral("frmPop3Email")))
            qWarning("the viewer stayed loaded");
        return shown;
    }

    // Opens the advanced search through the remote list's miPop3RemoteFilter command and runs work
    // inside the dialog's modal loop. It then closes the dialog with cmdClose and requires both
    // that the callback ran and that the dialog is unloaded afterwards.
    void withSearch(const std::function<void(frmPop3Advanced *)> &work)
    {
        bool reached = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = static_cast<frmPop3Advanced *>(Forms::find(QStringLiteral("frmPop3Advanced")));
            // If this check fails, the lambda returns before reached is set, so the check after
            // the click fails as well.
            QVERIFY(dialog && dialog->isShownModal());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Selezione avanzata"));
            reached = true;
            work(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        m_fx->click("mnuPop3RemoteList", "miPop3RemoteFilter");
        QVERIFY(reached);
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmPop3Advanced")));
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->main->resize(1200, 800);
        m_fx->main->show();
        m_fx->click("mnuTools", "miPOP3");
    }

    void cleanup()
    {
        // The boxes are read before reset, since the reset destroys the record. The verify comes
        // last so the fixture is gone even when it fails.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void showsADownloadedRemoteMessage()
    {
        // The row's header says "Listino" with one recipient, while the downloaded message says
        // "Listino 2024" with two recipients and a CC. The expected values therefore show that the
        // viewer reads the message, not the row.
        QTreeWidgetItem *row = AddRow({4, "<m1@x>", "Mario <m@x.it>", "u@x.it", "Listino", "1 Jan 2024 09:00:00 +0100", "multipart/mixed"});
        auto m = Message({4, "<m1@x>", "Mario <m@x.it>", "u@x.it, v@x.it", "Listino 2024", "", ""});
        m->setCC(QStringLiteral("cc@x.it"));
        m->setMessageText(QStringLiteral("<b>non HTML</b>\r\nriga due"));
        m->setAttachmentList(QStringLiteral("/tmp/a.pdf|/tmp/b.txt"));
        Download(row, m);
        Select({0});
        // Announces the one box the attachment button raises, so cleanup does not count it as
        // unexpected.
        m_fx->boxes.answer(vbOK);
        // Return on the remote list opens the viewer; the extra step clicks cmdAttach while the
        // viewer is open.
        const std::optional<Shown> shown = viewerOf([&] { QTest::keyClick(Remote(), Qt::Key_Return); }, [](frmPop3Email *viewer) {
            QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("cmdAttach")), Qt::LeftButton);
        });
        QVERIFY(shown);
        QCOMPARE(shown->caption, QStringLiteral("Email remota - Listino 2024"));
        // The remote viewer puts "ID: " before the Message-ID; the local viewer in
        // showsALocalMessage does not.
        QCOMPARE(shown->id, QStringLiteral("ID: <m1@x>"));
        QCOMPARE(shown->from, QStringLiteral("Mario <m@x.it>"));
        QCOMPARE(shown->to, QStringLiteral("u@x.it, v@x.it"));
        QCOMPARE(shown->cc, QStringLiteral("cc@x.it"));
        // The body as plain text, whatever it looks like.
        QCOMPARE(shown->body, QStringLiteral("<b>non HTML</b>\nriga due"));
        QVERIFY(shown->attachButton);
        // The attachment list comes out as stored, pipe separator included, after "Allegati: ".
        QCOMPARE(boxes(), QStringList({"Allegati: /tmp/a.pdf|/tmp/b.txt"}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, 0);
    }

    // A received subject of megabytes: the caption shows its start, as every caption of a
    // stored or received text does.
    void aLongSubjectShowsItsStartInTheCaption()
    {
        // 4 * 1024 * 1024 = 4194304 characters. The row's own subject is a single "x", so the
        // "xxx" checked below can only come from the downloaded message.
        const QString subject(4 * 1024 * 1024, u'x');
        QTreeWidgetItem *row = AddRow({4, "<m1@x>", "Mario <m@x.it>", "u@x.it", "x", "1 Jan 2024 09:00:00 +0100", "text/plain"});
        auto m = Message({4, "<m1@x>", "Mario <m@x.it>", "u@x.it", "", "", ""});
        m->setSubject(subject);
        Download(row, m);
        Select({0});
        const std::optional<Shown> shown = viewerOf([&] { QTest::keyClick(Remote(), Qt::Key_Return); });
        QVERIFY(shown);
        // The size is printed on failure; any caption under 2000 characters passes.
        QVERIFY2(shown->caption.size() < 2000, qPrintable(QString::number(shown->caption.size())));
        QVERIFY(shown->caption.startsWith(QStringLiteral("Email remota - xxx")));
    }

    void rowsWithoutOrSharingAMessageIdShowTheirOwn()
    {
        // Rows a and b share a Message-ID and rows c and d have none. Each downloaded message
        // differs only in subject, so each caption proves the row reached its own message.
        QTreeWidgetItem *a = AddRow({1, "<same@x>", "a", "", "", "", ""});
        QTreeWidgetItem *b = AddRow({2, "<same@x>", "b", "", "", "", ""});
        QTreeWidgetItem *c = AddRow({3, "", "c", "", "", "", ""});
        QTreeWidgetItem *d = AddRow({5, "", "d", "", "", "", ""});
        for (auto [row, subject] : {std::pair{a, "primo"}, {b, "secondo"}, {c, "terzo"}, {d, "quarto"}}) {
            auto m = Message({0, "", "", "", subject, "", ""});
            Download(row, m);
        }
        const QStringList expected = {"primo", "secondo", "terzo", "quarto"};
        for (int i = 0; i < 4; ++i) {
            Select({i});
            const std::optional<Shown> shown = viewerOf([&] { m_fx->click("mnuPop3RemoteList", "miPop3RemoteEmailDetail"); });
            QVERIFY(shown);
            QCOMPARE(shown->caption, QStringLiteral("Email remota - ") + expected[i]);
            // None of these messages set an attachment list, so the button stays hidden.
            QVERIFY(!shown->attachButton);
        }
        // A double-click where the last release found no row does nothing.
        Mailbox()->sngMouseX = 5;
        // A point two pixels above the viewport's bottom edge lies below the four rows.
        Mailbox()->sngMouseY = Remote()->viewport()->height() - 2;
        Mailbox()->lvwRemote_DblClick();
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmPop3Email")));
    }

    void showsALocalMessage()
    {
        // Stores one message with pop3ID 12, a NULL CC, and both a plain and an HTML body.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_pop3 (pop3ID, pop3FolderID, \"Message-ID\", \"From\", \"To\", \"CC\", bodyPlain, bodyHTML, attachmentList) "
            "VALUES (12, 0, '<l@x>', 'Anna <a@y.it>', 'u@x.it', NULL, 'Testo', '<p>Html</p>', '/tmp/x.pdf')"));
        QTreeWidget *local = Mailbox()->LocalList();
        local->clear();
        auto *row = new ListViewItem(local, {QStringLiteral("Anna")});
        // The key's leading 12 matches the inserted pop3ID; after the DELETE below, the same key
        // finds no record.
        SetItemKey(row, QStringLiteral("12 ID"));
        local->setCurrentItem(row);
        std::optional<Shown> shown = viewerOf([&] { m_fx->main->BarToolClick(QStringLiteral("miPop3LocalEmailOpen")); });
        QVERIFY(shown);
        // The local caption carries no subject, and the ID below has no "ID: " prefix.
        QCOMPARE(shown->caption, QStringLiteral("Email locale"));
        QCOMPARE(shown->id, QStringLiteral("<l@x>"));
        QCOMPARE(shown->from, QStringLiteral("Anna <a@y.it>"));
        QCOMPARE(shown->to, QStringLiteral("u@x.it"));
        // No copy recipients is no error.
        QCOMPARE(shown->cc, QString());
        // The plain body is shown, not the HTML column.
        QCOMPARE(shown->body, QStringLiteral("Testo"));
        // The stored attachmentList is not empty, yet this viewer keeps the button hidden.
        QVERIFY(!shown->attachButton);

        // A row deleted meanwhile: the window opens empty, without a box.
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_pop3"));
        // The double-click handler opens the same current row, which now has no database record.
        shown = viewerOf([&] { Mailbox()->lvwLocal_DblClick(); });
        QVERIFY(shown);
        QCOMPARE(shown->caption, QStringLiteral("Email locale"));
        QCOMPARE(shown->id + shown->from + shown->to + shown->cc + shown->body, QString());
        QCOMPARE(boxes(), QStringList());
    }

    void aRemoteRowWithoutItsMessageReportsAndOpensNothing()
    {
        QTreeWidgetItem *row = AddRow({1, "<gone@x>", "a", "", "", "", ""});
        RemoteRows::MarkDownloaded(row);   // marked, but its message is not kept
        Select({0});
        // The one box expected is the error report from RemoteEmailDetail.
        m_fx->boxes.answer(vbOK);
        const std::optional<Shown> shown = viewerOf([&] { Mailbox()->RemoteEmailDetail(); });
        QVERIFY(!shown);
        QCOMPARE(boxes().size(), 1);
        QVERIFY(boxes().first().startsWith(QStringLiteral("Error in RemoteEmailDetail: ")));
    }

    void searchTicksRows_data()
    {
        QTest::addColumn<QStringList>("searches");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("sender") << QStringList({"Rossi"}) << QList<int>({0}) << QStringList({"Individuati 1 elementi."});
        // The lower-case text matches no sender, so the search tells letter case apart.
        QTest::newRow("letter case counts") << QStringList({"rossi"}) << QList<int>() << QStringList({"Individuati 0 elementi."});
        // Row 1 matches in both recipient and subject but is counted once; row 2 matches by
        // subject.
        QTest::newRow("recipient and subject") << QStringList({"ffert"}) << QList<int>({1, 2}) << QStringList({"Individuati 2 elementi."});
        // The leading space is kept, so "offerta bis" matches and "Offerta" does not.
        QTest::newRow("a space is searched") << QStringList({" bis"}) << QList<int>({1}) << QStringList({"Individuati 1 elementi."});
        // "Offerta" with a capital O ticks row 2 only, and row 0 stays ticked from the first
        // search. "x.it" in the last case appears in a From or To of all three rows.
        QTest::newRow("ticks accumulate") << QStringList({"Rossi", "Offerta"}) << QList<int>({0, 2})
                                          << QStringList({"Individuati 1 elementi.", "Individuati 1 elementi."});
        // A row ticked by the first search counts again in the second.
        QTest::newRow("ticked rows count again") << QStringList({"Rossi", "x.it"}) << QList<int>({0, 1, 2})
                                                 << QStringList({"Individuati 1 elementi.", "Individuati 3 elementi."});
    }

    void searchTicksRows()
    {
        QFETCH(QStringList, searches);
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, counts);
        AddRow({1, "<a>", "Mario Rossi <m@x.it>", "u@x.it", "Preventivo", "", ""});
        AddRow({2, "<b>", "anna@y.it", "offerte@x.it", "offerta bis", "", ""});
        AddRow({3, "<c>", "luca@z.it", "u@x.it", "Offerta", "", ""});
        withSearch([&](frmPop3Advanced *dialog) {
            for (const QString &text : searches) {
                // Announces the count box each search shows.
                m_fx->boxes.answer(vbOK);
                dialog->findChild<QLineEdit *>(QStringLiteral("txtFilter"))->setText(text);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
        });
        QCOMPARE(Ticked(), ticked);
        QCOMPARE(boxes(), counts);
        QCOMPARE(m_fx->boxes.boxes().last().icon, int(vbInformation));
    }

    void searchRefusesBlankTextAndCountsAnEmptyList()
    {
        withSearch([&](frmPop3Advanced *dialog) {
            m_fx->boxes.answer(vbOK);
            // With spaces only, the dialog warns and searches nothing.
            dialog->findChild<QLineEdit *>(QStringLiteral("txtFilter"))->setText(QStringLiteral("   "));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            m_fx->boxes.answer(vbOK);
            // The fixture has added no rows, so the search counts 0.
            dialog->findChild<QLineEdit *>(QStringLiteral("txtFilter"))->setText(QStringLiteral("x"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        QCOMPARE(boxes(), QStringList({"Inserire il testo da ricercare.", "Individuati 0 elementi."}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
    }
};

QV_TEST(TestfrmPop3Email)
#include "tst_frmPop3Email.moc"
