// The folder commands of the outbox as a user gives them: the "Cartella" dialog for a new and a
// changed folder, the deletion of a folder with what it holds, and the move of messages by
// dragging them onto the tree.
#include "OutboxFixture.h"
#include "QvTest.h"
#include "mail/outbox/frmFolder.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace OutboxTest;

// Each test works on m_fx, which init passes to Start and cleanup passes to Finish; the helpers
// below dereference it, so they are only usable between those two calls.
class TestfrmFolder : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Texts of every message box shown since the test began, in the order they appeared.
    QStringList boxes() const { return m_fx->boxes.texts(); }

    // Runs a folder command; the dialog it shows is filled and confirmed (or closed) by `fill`.
    void withDialog(const char *command, const std::function<void(frmFolder *)> &fill)
    {
        // Set by the timer callback; if the command never shows the dialog, the callback and its
        // checks never run, and only this flag makes the test fail.
        bool reached = false;
        // A zero-delay timer fires only when an event loop runs. Here that is the modal dialog's
        // loop inside BarToolClick, so the callback works on the dialog while the command is still
        // waiting for it.
        QTimer::singleShot(0, [&] {
            // The form is looked up by name and cast without a type check; the QVERIFY below
            // guards against a null result.
            auto *dialog = static_cast<frmFolder *>(Forms::find(QStringLiteral("frmFolder")));
            QVERIFY(dialog && dialog->isVisible() && dialog->isShownModal());
            reached = true;
            fill(dialog);
            // After `fill` the dialog may already have closed itself through OK, Close or Escape.
            // It is looked up again and held in a QPointer so that Unload only reaches a dialog
            // that still exists, which ends the modal loop and lets BarToolClick return.
            if (QPointer<frmFolder> open = static_cast<frmFolder *>(Forms::find(QStringLiteral("frmFolder"))))
                open->Unload();
        });
        m_fx->main->BarToolClick(QLatin1String(command));
        QVERIFY(reached);
        // Checks that the form was unloaded, not merely hidden, once the command returns.
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmFolder")));
    }

    static QLineEdit *Name(frmFolder *d) { return d->findChild<QLineEdit *>(QStringLiteral("txtName")); }
    static QPlainTextEdit *Description(frmFolder *d) { return d->findChild<QPlainTextEdit *>(QStringLiteral("txtDescription")); }

    static QString Stored(qint64 id)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT parentID || '|' || name || '|' || description FROM tab_emailFolder WHERE eMailFolderID = ?"),
                       {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    // The highest folder id is taken to be the folder added last; 0 when the table is empty.
    static qint64 LastFolder()
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT MAX(eMailFolderID) FROM tab_emailFolder"));
        return q.next() ? q.value(0).toLongLong() : 0;
    }

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        Outbox();
    }

    void cleanup() { Finish(m_fx); }

    // Leading spaces are kept and sort first, and the order ignores case: "  Zeta" comes before
    // "alfa", which comes before "Clienti".
    void aNewFolderGoesUnderTheChosenNode_data()
    {
        QTest::addColumn<qint64>("under");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("siblings");
        QTest::newRow("root") << qint64(0) << "  Zeta" << QStringList({"  Zeta", "alfa", "Clienti", "Fornitori"});
        QTest::newRow("folder") << qint64(1) << "Francia d'oltralpe" << QStringList({"estero", "Francia d'oltralpe", "Italia"});
    }

    void aNewFolderGoesUnderTheChosenNode()
    {
        QFETCH(qint64, under);
        QFETCH(QString, name);
        QFETCH(QStringList, siblings);
        // An `under` of 0 stands for the root node, the tree's first top-level item, which has no
        // stored folder row.
        QTreeWidgetItem *parent = under ? Node(under) : Tree()->topLevelItem(0);
        ClickNode(parent);
        withDialog("miSendMailFolderNew", [&](frmFolder *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Cartella"));
            QCOMPARE(Name(dialog)->text(), QString());
            Name(dialog)->setText(name);
            Description(dialog)->setPlainText(QStringLiteral("nota"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        const qint64 id = LastFolder();
        // For the "root" row this is "0|  Zeta|nota": the parent is 0 and the name keeps its two
        // leading spaces.
        QCOMPARE(Stored(id), QString::number(under) + QLatin1Char('|') + name + QStringLiteral("|nota"));
        QCOMPARE(ChildTexts(parent), siblings);
        QCOMPARE(ItemTag(Node(id)).toString(), QStringLiteral("folder"));
        // After the insert, the selection stays on the parent rather than moving to the new node.
        QCOMPARE(Outbox()->SelectedNode(), parent);
    }

    void aBlankNameIsRefused()
    {
        ClickNode(Node(2));
        // Replies are queued before the box appears; each box takes the next queued reply in
        // order.
        m_fx->boxes.answer(vbOK);
        withDialog("miSendMailFolderNew", [&](frmFolder *dialog) {
            Name(dialog)->setText(QStringLiteral("   "));
            // Three spaces count as a blank name: the click is refused with a box and the dialog
            // stays open until Escape closes it.
            dialog->cmdOK_Click();
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QCOMPARE(boxes(), QStringList({"Attenzione è necessario associare un nome!"}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        // The seeded archive holds 7 folders and the highest id is still 7, so nothing was
        // inserted.
        QCOMPARE(LastFolder(), 7);
    }

    void modifyShowsAndRewritesTheFolder()
    {
        ClickNode(Node(1));
        withDialog("miSendMailFolderOpen", [&](frmFolder *dialog) {
            QCOMPARE(Name(dialog)->text(), QStringLiteral("Clienti"));
            QCOMPARE(Description(dialog)->toPlainText(), QStringLiteral("Chi compra"));
            Name(dialog)->setText(QStringLiteral("Clienti d'oro"));
            // A lone apostrophe in the description, like the one in the name, must be stored
            // exactly as typed.
            Description(dialog)->setPlainText(QStringLiteral("'"));
            dialog->cmdOK_Click();
        });
        QCOMPARE(Stored(1), QStringLiteral("0|Clienti d'oro|'"));
        // The node keeps its place and the header follows the new name.
        QCOMPARE(ChildTexts(Tree()->topLevelItem(0)), QStringList({"alfa", "Clienti d'oro", "Fornitori"}));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Posta in Uscita\\Clienti d'oro"));
        // The message list keeps folder 1's rows in the same order, so renaming does not reload
        // it.
        QCOMPARE(RowIds(), QList<qint64>({11, 12, 10}));
    }

    void aFailedChangeKeepsTheNodeAndTheDialog()
    {
        // The trigger aborts every update of the folder table, so saving from the dialog fails.
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE UPDATE ON tab_emailFolder BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        ClickNode(Node(1));
        withDialog("miSendMailFolderOpen", [this](frmFolder *dialog) {
            Name(dialog)->setText(QStringLiteral("Clienti nuovi"));
            // The reply is queued inside `fill` because the error box appears during cmdOK_Click.
            m_fx->boxes.answer(vbOK);
            dialog->cmdOK_Click();
            // The dialog stays open with what was typed.
            QVERIFY(dialog->isVisible());
            QCOMPARE(Name(dialog)->text(), QStringLiteral("Clienti nuovi"));
        });
        QCOMPARE(boxes().size(), 1);
        // QVERIFY2 prints the actual box text when the prefix does not match.
        QVERIFY2(boxes().first().startsWith(QStringLiteral("Error in Update: ")), qPrintable(boxes().first()));
        // The failed save leaves the tree node, the stored row and the header label all on the old
        // name.
        QCOMPARE(Node(1)->text(0), QStringLiteral("Clienti"));
        QCOMPARE(Stored(1), QStringLiteral("0|Clienti|Chi compra"));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Posta in Uscita\\Clienti"));
    }

    void closeSavesNothing()
    {
        ClickNode(Node(1));
        withDialog("miSendMailFolderOpen", [&](frmFolder *dialog) {
            Name(dialog)->setText(QStringLiteral("Altro"));
            // Close discards the typed name; the stored row below is unchanged.
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        QCOMPARE(Stored(1), QStringLiteral("0|Clienti|Chi compra"));
    }

    void deleteFolder_data()
    {
        QTest::addColumn<qint64>("folder");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<qint64>("foldersLeft");
        QTest::addColumn<qint64>("messagesLeft");

        // The double space before "e tutto" is part of the expected text.
        const QString clienti = QStringLiteral("La cartella 'Clienti'   e tutto il suo contenuto non potrà essere ripristinato. Procedi?");
        const QString five = QStringLiteral("Attenzione: la cartella contiene 5 messaggi che verranno cancellati! Confermi?");
        // Folder 1 holds 5 messages, so it is asked about first, then the final question. With two
        // Yes replies, folders drop from 7 to 3 (the folder and three more in its subtree) and
        // messages from 6 to 1.
        QTest::newRow("with subtree and messages") << qint64(1) << QList<int>{vbYes, vbYes} << QStringList{five, clienti}
                                                   << qint64(3) << qint64(1);
        // A No at the count question ends the command after one box and deletes nothing.
        QTest::newRow("no at the count") << qint64(1) << QList<int>{vbNo} << QStringList{five} << qint64(7) << qint64(6);
        QTest::newRow("no at the last question") << qint64(1) << QList<int>{vbYes, vbNo} << QStringList{five, clienti}
                                                 << qint64(7) << qint64(6);
        // Folder 2 holds no messages, so only the final question is asked and exactly one folder
        // is removed.
        QTest::newRow("empty folder: one question")
            << qint64(2) << QList<int>{vbYes}
            << QStringList{"La cartella 'Fornitori'   e tutto il suo contenuto non potrà essere ripristinato. Procedi?"}
            << qint64(6) << qint64(6);
    }

    void deleteFolder()
    {
        QFETCH(qint64, folder);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, texts);
        QFETCH(qint64, foldersLeft);
        QFETCH(qint64, messagesLeft);
        ClickNode(Node(folder));
        for (int answer : answers)
            m_fx->boxes.answer(answer);
        // The Delete key on the tree runs the same deletion as the toolbar command.
        QTest::keyClick(Tree(), Qt::Key_Delete);
        QCOMPARE(boxes(), texts);
        for (const MsgBoxCall &box : m_fx->boxes.boxes()) {
            QCOMPARE(box.title, QStringLiteral("Conferma eliminazione "));
            QCOMPARE(box.icon, int(vbQuestion));
            // Every confirmation must default to button 2.
            QCOMPARE(box.defaultButton, 2);
        }
        QCOMPARE(Count(QStringLiteral("tab_emailFolder"), QStringLiteral("1")), foldersLeft);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("1")), messagesLeft);
        // The recipient table keeps its 2 rows in every case.
        QCOMPARE(Count(QStringLiteral("tab_eMailContact"), QStringLiteral("1")), 2);
        // Fewer than the seeded 7 folders means the deletion ran: the node must be gone and the
        // root selected.
        if (foldersLeft < 7) {
            QVERIFY(!Node(folder));
            QCOMPARE(Outbox()->SelectedNode(), Tree()->topLevelItem(0));
        }
    }

    void deletingAFolderAlreadyGoneSaysSo()
    {
        ClickNode(Node(2));
        // The row is removed behind the window's back while its node is still shown in the tree.
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_emailFolder WHERE eMailFolderID = 2"));
        m_fx->boxes.answer(vbYes);
        // The first reply answers the confirmation and the second answers the failure box that
        // follows.
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miSendMailFolderDelete"));
        QCOMPARE(boxes().last(), QStringLiteral("Impossibile cancellare la cartella"));
        // When the delete fails, the node stays in the tree.
        QVERIFY(Node(2));
    }

    void dragMovesTheSelectedMessages()
    {
        ClickNode(Node(1));
        ClickRow(10);
        // Control-click adds message 12 to the selection, so the drag carries messages 10 and 12.
        ClickRow(12, Qt::LeftButton, Qt::ControlModifier);
        frmSendMail *outbox = Outbox();
        outbox->lvwEmail_OLEStartDrag();
        QCOMPARE(m_fx->statusText(), QStringLiteral("Spostamento elemento in corso ..."));
        // Passing over a collapsed folder opens it and chooses it, the list stays as it was.
        Node(1)->setExpanded(true);
        Node(3)->setExpanded(false);
        // The drag-over point is the centre of node 3's on-screen rectangle.
        outbox->tvwFolder_OLEDragOver(Tree()->visualItemRect(Node(3)).center());
        QVERIFY(Node(3)->isExpanded());
        QCOMPARE(outbox->SelectedNode(), Node(3));
        QCOMPARE(RowIds(), QList<qint64>({11, 12, 10}));
        outbox->tvwFolder_OLEDragOver(Tree()->visualItemRect(Node(2)).center());
        // The drop lands on node 2, the folder chosen by the last drag-over, and moves both
        // selected messages there.
        outbox->tvwFolder_OLEDragDrop();
        outbox->lvwEmail_OLECompleteDrag();
        // The list now shows folder 2, which holds exactly the two moved messages; folder 1 keeps
        // only message 11 of its original three.
        QCOMPARE(RowIds(), QList<qint64>({12, 10}));
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("eMailFolderID = 2")), 2);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("eMailFolderID = 1")), 1);
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta -  items: 2"));
    }

    void dropsThatMoveNothing()
    {
        frmSendMail *outbox = Outbox();
        ClickNode(Node(1));
        ClickRow(10);
        // Onto the root.
        outbox->lvwEmail_OLEStartDrag();
        outbox->tvwFolder_OLEDragOver(Tree()->visualItemRect(Tree()->topLevelItem(0)).center());
        outbox->tvwFolder_OLEDragDrop();
        // The drag is not finished, so the in-progress status text stays after a drop on the root.
        QCOMPARE(m_fx->statusText(), QStringLiteral("Spostamento elemento in corso ..."));
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("eMailFolderID = 1")), 3);
        // Onto an empty part of the tree: no node stays chosen, and the folder commands wait.
        outbox->lvwEmail_OLEStartDrag();
        // This point is 5 pixels from the left and 3 above the bottom of the viewport, where the
        // test expects no item.
        outbox->tvwFolder_OLEDragOver(QPoint(5, Tree()->viewport()->height() - 3));
        QVERIFY(!outbox->SelectedNode());
        outbox->tvwFolder_OLEDragDrop();
        outbox->lvwEmail_OLECompleteDrag();
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta"));
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("eMailFolderID = 1")), 3);
        // With no node chosen, none of the three folder commands shows a box or opens the dialog.
        for (const char *command : {"miSendMailFolderNew", "miSendMailFolderOpen", "miSendMailFolderDelete"})
            m_fx->main->BarToolClick(QLatin1String(command));
        QVERIFY(boxes().isEmpty());
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmFolder")));
    }

    void onlyTheListsDragsDropOnTheTree()
    {
        ClickNode(Node(1));
        ClickRow(10);
        const QPoint at = Tree()->visualItemRect(Node(2)).center();
        // Text dragged from another program.
        QMimeData text;
        text.setText(QStringLiteral("10"));
        // Plain text from outside carries no list payload, so the drag enter is refused and the
        // drop below changes nothing.
        QDragEnterEvent enter(at, Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree()->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent foreign(at, Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree()->viewport(), &foreign);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("eMailFolderID = 2")), 0);
        // The list's own drag.
        QMimeData ours;
        // The payload uses the list's own MIME type and carries message id 10 as text.
        ours.setData(frmSendMail::DragMimeType(), "10");
        Outbox()->lvwEmail_OLEStartDrag();
        QDragEnterEvent over(at, Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree()->viewport(), &over);
        QVERIFY(over.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Tree()->viewport(), &drop);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("eMailFolderID = 2")), 1);
        // After the drop the list shows folder 2, which now holds only message 10.
        QCOMPARE(RowIds(), QList<qint64>({10}));
    }

    void changeCategoryTakesTheListsIdText()
    {
        // The id text can have a leading space and commas; two ids move two messages into folder
        // 7, and 0 is returned.
        QCOMPARE(Outbox()->ChangeCategory(QStringLiteral(" 10, 14"), 7), 0);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("eMailFolderID = 7")), 2);
        m_fx->boxes.answer(vbOK);
        // The trigger aborts every update of the message table, so the second call fails.
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE UPDATE ON tab_email BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        Outbox()->ChangeCategory(QStringLiteral(" 11"), 7);
        QCOMPARE(boxes().size(), 1);
        // The failure is reported in one box whose text starts with the method name.
        QVERIFY(boxes().first().startsWith(QStringLiteral("Error in ChangeCategory: ")));
    }
};

QV_TEST(TestfrmFolder)
#include "tst_frmFolder.moc"
