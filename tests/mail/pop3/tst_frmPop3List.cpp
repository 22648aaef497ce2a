// The mailbox window as the user meets it: the side bar opens it, the account combo fills the
// band's fields, and the remote list's columns, sorts, pop-up and commands work on its rows.
#include "RemoteListFixture.h"
#include "QvTest.h"
#include "contacts/ui/frmContact.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace Pop3WindowTest;

// Each test gets a fresh fixture shown at 1200 by 800, but init does not open the mailbox. Tests
// call open() themselves, so some can check state before the window loads.
class TestfrmPop3List : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    QStringList boxes() const { return m_fx->boxes.texts(); }
    // A tool on the barPop3 band, where the account fields and the connect commands sit.
    CommandBarTool *band(const char *tool) const { return m_fx->tool("barPop3", tool); }
    // A tool on the mnuPop3RemoteList pop-up band.
    CommandBarTool *remoteTool(const char *tool) const { return m_fx->tool("mnuPop3RemoteList", tool); }

    // Clicking miPOP3 again while the window is loaded keeps its rows, as the end of the first
    // test checks.
    void open() { m_fx->click("mnuTools", "miPOP3"); }

    // Three rows in the order a listing gives them.
    void addThreeRows()
    {
        // The values serve later checks. Row 0's Message-ID has spaces the tag drops, and the
        // numbers 1, 2, 10 sort as text to 1, 10, 2. The dates mix written weekdays with none, and
        // only row 0's type begins with "multipart/mixed" as written.
        AddRow({1, " <a@x> ", "Mario Rossi <mario@x.it>", "Ufficio <u@x.it>", "Offerta", "Tue, 2 Jan 2024 10:00:00 +0100", "multipart/mixed; boundary=b"});
        AddRow({2, "<b@x>", "anna@y.it", "u@x.it", "offerta bis", "10 Dec 2023 08:00:00 +0000", "text/plain"});
        AddRow({10, "", "Luca <luca@z.it>", "u@x.it", "Fattura", "Mon, 1 Jan 2024 09:00:00 +0100", "Multipart/Mixed"});
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->main->resize(1200, 800);
        m_fx->main->show();
    }

    void cleanup()
    {
        // The unexpected boxes are read before reset destroys them, and verified only after
        // teardown.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void opensFromTheSideBarWithTheUpperPaneOnly()
    {
        open();
        QVERIFY(modCommon::IsFormLoaded(QStringLiteral("frmPop3List")));
        QCOMPARE(m_fx->visibleSectionBars(), QStringList({"barPop3"}));
        QVERIFY(Mailbox()->mdiSubWindow()->isMaximized());
        QVERIFY(band("miPop3Connect")->isEnabled());
        QVERIFY(!band("miPop3Disconnect")->isEnabled());
        // The password tool hosts a line edit in password echo mode.
        auto *password = qobject_cast<QLineEdit *>(band("miPop3TxtPassword")->attached());
        QVERIFY(password);
        QCOMPARE(password->objectName(), QStringLiteral("txtPassword"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(Mailbox()->findChild<QLabel *>(QStringLiteral("lblRemoteStatus"))->text(), QString());
        // The lower pane and the splitter are hidden, leaving the remote list alone.
        QVERIFY(!Mailbox()->findChild<QWidget *>(QStringLiteral("picBottom"))->isVisible());
        QVERIFY(!Mailbox()->findChild<QWidget *>(QStringLiteral("hSplitter"))->isVisible());
        QVERIFY(Remote()->isVisible());
        QCOMPARE(Mailbox()->findChild<QLabel *>(QStringLiteral("lblFolderName1"))->text(), QStringLiteral(" Posta in Ingresso - Remota"));
        QVERIFY(!m_fx->main->ProgressMain()->isVisible());

        // Collects each column's caption and its SortTagRole tag. The tags decide how a column
        // click sorts, which is why "#" sorts as text and "Byte" as a number in the sort tests.
        QStringList captions, tags;
        for (int c = 0; c < Remote()->columnCount(); ++c) {
            captions << Remote()->headerItem()->text(c);
            tags << Remote()->headerItem()->data(c, SortTagRole).toString();
        }
        QCOMPARE(captions, QStringList({"#", "Da", "A", "Oggetto", "Data", "Byte", " "}));
        QCOMPARE(tags, QStringList({"STRING", "STRING", "STRING", "STRING", "DATE", "NUMBER", "STRING"}));
        // 500 twips, converted to whole pixels through kTwipsPerPixel.
        QCOMPARE(Remote()->columnWidth(6), 500 / kTwipsPerPixel);
        // The subject column gets a quarter of the list width.
        QCOMPARE(Remote()->columnWidth(3), Remote()->width() / 4);
        // The list sits under the account frame, the whole width less the margin.
        QCOMPARE(Remote()->geometry().top(), 1215 / kTwipsPerPixel);
        // The window width is turned into twips, loses 40 twips of margin, and comes back to
        // pixels by integer division, so the margin rounds to whole pixels.
        QCOMPARE(Remote()->width(), (Mailbox()->width() * kTwipsPerPixel - 40) / kTwipsPerPixel);

        // Showing it again loads nothing anew; a resize keeps rows, selection and ticks.
        addThreeRows();
        Select({1});
        Remote()->topLevelItem(2)->setCheckState(0, Qt::Checked);
        Mailbox()->mdiSubWindow()->showNormal();
        Mailbox()->mdiSubWindow()->resize(700, 500);
        QCoreApplication::processEvents();
        QCOMPARE(Remote()->selectedItems(), QList<QTreeWidgetItem *>({Remote()->topLevelItem(1)}));
        QCOMPARE(Ticked(), QList<int>({2}));
        // A second open keeps the three rows.
        open();
        QCOMPARE(Remote()->topLevelItemCount(), 3);
    }

    void accountComboWorksWithoutTheWindow()
    {
        // Accounts 7 and 3 share the description "Posta", and account 5 has no POP3 data.
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_eMailAccount (accountID, description, pop3Server, pop3Account, pop3Password) VALUES "
            "(7, 'Posta', 'pop.uno.it', 'uno', 'pw1'), (3, 'Posta', 'pop.due.it', 'due', 'pw2'),"
            "(5, 'Vuoto', NULL, NULL, NULL)"));
        // Typed before the combo is filled, to show that filling leaves the fields as they are.
        band("miPop3TxtServer")->setText(QStringLiteral("scritto"));
        frmPop3List::InitAccountCombo();
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmPop3List")));
        CommandBarTool *combo = band("miPop3CboAccount");
        QCOMPARE(combo->count(), 3);
        QList<int> data;
        for (int i = 0; i < combo->count(); ++i)
            data << combo->itemData(i);
        // The item data are account IDs. The order 3, 5, 7 follows the IDs; ordering by
        // description would have put 5 ("Vuoto") last.
        QCOMPARE(data, QList<int>({3, 5, 7}));
        // Filling selects no entry.
        QCOMPARE(combo->selectedIndex(), -1);
        QCOMPARE(band("miPop3TxtServer")->text(), QStringLiteral("scritto"));

        // Two entries of one description each load their own account.
        combo->setSelectedIndex(2);
        // The combo's change handler is called by hand after the index is set. Index 2 holds ID 7,
        // so the fields get pop.uno.it, uno and pw1; index 0 below holds ID 3, giving pop.due.it.
        m_fx->main->ActiveBar21_ComboSelChange(QStringLiteral("miPop3CboAccount"));
        QCOMPARE(band("miPop3TxtServer")->text(), QStringLiteral("pop.uno.it"));
        QCOMPARE(band("miPop3TxtLogin")->text(), QStringLiteral("uno"));
        QCOMPARE(band("miPop3TxtPassword")->text(), QStringLiteral("pw1"));
        combo->setSelectedIndex(0);
        m_fx->main->ActiveBar21_ComboSelChange(QStringLiteral("miPop3CboAccount"));
        QCOMPARE(band("miPop3TxtServer")->text(), QStringLiteral("pop.due.it"));
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmPop3List")));

        // Null columns empty the fields; the hosted password box follows once the window is open.
        open();
        // Index 1 holds ID 5, whose NULL columns empty all three fields.
        combo->setSelectedIndex(1);
        m_fx->main->ActiveBar21_ComboSelChange(QStringLiteral("miPop3CboAccount"));
        QCOMPARE(band("miPop3TxtServer")->text(), QString());
        QCOMPARE(band("miPop3TxtLogin")->text(), QString());
        QCOMPARE(band("miPop3TxtPassword")->text(), QString());
        combo->setSelectedIndex(0);
        m_fx->main->ActiveBar21_ComboSelChange(QStringLiteral("miPop3CboAccount"));
        // With the window open, the hosted password edit shows the loaded password too.
        auto *password = qobject_cast<QLineEdit *>(band("miPop3TxtPassword")->attached());
        QVERIFY(password);
        QCOMPARE(password->text(), QStringLiteral("pw2"));
        QCOMPARE(boxes(), QStringList());
    }

    void accountComboWithoutAccountsAndAfterADeletion()
    {
        open();
        band("miPop3TxtLogin")->setText(QStringLiteral("mio"));
        // An empty account table gives an empty combo, and the typed login stays.
        QCOMPARE(band("miPop3CboAccount")->count(), 0);
        QCOMPARE(band("miPop3TxtLogin")->text(), QStringLiteral("mio"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailAccount (accountID, description) VALUES (1, 'Uno')"));
        frmPop3List::InitAccountCombo();
        QCOMPARE(band("miPop3CboAccount")->count(), 1);
        // An account that is gone keeps the fields as they are.
        m_fx->boxes.answer(vbOK);
        // No account has ID 99, so the loader shows an error box and leaves the fields unchanged.
        frmPop3List::LoadAccountDetails(99);
        QCOMPARE(band("miPop3TxtLogin")->text(), QStringLiteral("mio"));
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(boxes().first().startsWith(QStringLiteral("Error in LoadAccountDetails: ")));
    }

    void pickingAnAccountWhileConnectedOnlyChangesTheFields()
    {
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_eMailAccount (accountID, description, pop3Server, pop3Account, pop3Password) VALUES "
            "(1, 'Uno', '127.0.0.1', 'uno', 'pw1'), (2, 'Due', 'pop.due.it', 'due', 'pw2')"));
        // A server that accepts and stays silent: the session waits for its greeting.
        QTcpServer server;
        // Listens on a port the system picks.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        qputenv("QUORVANTA_POP3_PORT", QByteArray::number(server.serverPort()));
        open();
        CommandBarTool *combo = band("miPop3CboAccount");
        combo->setSelectedIndex(0);
        m_fx->main->ActiveBar21_ComboSelChange(QStringLiteral("miPop3CboAccount"));
        m_fx->click("barPop3", "miPop3Connect");
        // Waits up to 5000 ms for the session to connect.
        QVERIFY(server.waitForNewConnection(5000));
        // The peer never writes, so the session stays waiting for a greeting.
        QTcpSocket *peer = server.nextPendingConnection();
        combo->setSelectedIndex(1);
        m_fx->main->ActiveBar21_ComboSelChange(QStringLiteral("miPop3CboAccount"));
        // Picking another account during the session fills the fields, while the connect and
        // disconnect states stay as the session set them.
        QCOMPARE(band("miPop3TxtServer")->text(), QStringLiteral("pop.due.it"));
        QCOMPARE(band("miPop3TxtLogin")->text(), QStringLiteral("due"));
        QVERIFY(!band("miPop3Connect")->isEnabled());
        QVERIFY(band("miPop3Disconnect")->isEnabled());
        QCoreApplication::processEvents();
        // The session has not dropped the connection after pending events run.
        QCOMPARE(peer->state(), QAbstractSocket::ConnectedState);
        qunsetenv("QUORVANTA_POP3_PORT");
    }

    void sortsByTheClickedColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // The numbers compare as text; dates with or without weekday by their moment.
        QTest::newRow("#") << 0 << QStringList({"1", "10", "2"});
        // 10 Dec 2023 (#2) comes before 1 Jan 2024 (#10) and 2 Jan 2024 (#1), whether or not a
        // weekday is written.
        QTest::newRow("Data") << 4 << QStringList({"2", "10", "1"});
        // "Fattura" (#10), "Offerta" (#1), "offerta bis" (#2).
        QTest::newRow("Oggetto") << 3 << QStringList({"10", "1", "2"});
    }

    void sortsByTheClickedColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        open();
        addThreeRows();
        // The first click may sort either way, so both orders are accepted.
        Mailbox()->lvwRemote_ColumnClick(column);
        QStringList reversed = ascending;
        std::reverse(reversed.begin(), reversed.end());
        const QStringList first = Column(0);
        QVERIFY2(first == ascending || first == reversed, qPrintable(first.join(u',')));
        // The next click flips the order, whatever the column.
        Mailbox()->lvwRemote_ColumnClick(column);
        QCOMPARE(Column(0), first == ascending ? reversed : ascending);
    }

    void sizesSortAsNumbersAndAddUp()
    {
        open();
        addThreeRows();
        // 3000000000 is above the 32-bit signed maximum of 2147483647, and row 2 keeps its "-".
        RemoteRows::SetSize(Remote()->topLevelItem(0), QStringLiteral("900"));
        RemoteRows::SetSize(Remote()->topLevelItem(1), QStringLiteral("3000000000"));
        Mailbox()->lvwRemote_ColumnClick(5);
        const QStringList sizes = Column(5);
        // Ascending puts "-" first and 900 before 3000000000. Text order would reverse the last
        // two, since "3" sorts before "9".
        QVERIFY(sizes == QStringList({"-", "900", "3000000000"}) || sizes == QStringList({"3000000000", "900", "-"}));
        // After the sort, row number 2 is found by its number rather than its position, and its
        // size reads back as a 64-bit value.
        QCOMPARE(RemoteRows::Size(RemoteRows::RowByNumber(Remote(), 2)), Q_INT64_C(3000000000));
    }

    void rowsCarryTheirHeader()
    {
        open();
        addThreeRows();
        QTreeWidgetItem *first = Remote()->topLevelItem(0);
        // The spaces around " <a@x> " are dropped from the tag.
        QCOMPARE(RemoteRows::Tag(first), QStringLiteral("<a@x>"));
        // A size not yet known shows as "-".
        QCOMPARE(first->text(5), QStringLiteral("-"));
        // "Tue," is dropped from the date, leaving its leading space.
        QCOMPARE(first->text(4), QStringLiteral(" 2 Jan 2024 10:00:00 +0100"));
        // Only "multipart/mixed" as written gets the attachment image.
        QVERIFY(!first->icon(6).isNull());
        QVERIFY(Remote()->topLevelItem(1)->icon(6).isNull());
        // This type differs from row 0's only in letter case.
        QVERIFY(Remote()->topLevelItem(2)->icon(6).isNull());
        QVERIFY(!RemoteRows::IsDownloaded(first));
        Download(first, Message({1, "<a@x>", "", "", "", "", ""}));
        // Downloading marks the row and colours its subject column.
        QVERIFY(RemoteRows::IsDownloaded(first));
        QCOMPARE(first->foreground(3).color(), RemoteRows::DownloadedColour());
    }

    void popUpOnARowAndOnEmptySpace()
    {
        open();
        addThreeRows();
        // Sized so that empty space lies below the three rows.
        Remote()->resize(600, 300);
        const QList<const char *> all = {"miPop3RemoteEmailDetail", "miPop3RemoteDownloadSelected",
                                         "miPop3RemoteCheckSelected", "miPop3RemoteDeCheckSelected",
                                         "miPop3RemoteDeleteChecked", "miPop3RemoteDeleteSelected",
                                         "miPop3RemoteNewContactFromSender"};
        // Disabled first so the checks can tell which release touches it. The release on empty
        // space leaves it off, and the release on a row turns it on.
        remoteTool("miPop3RemoteDeleteChecked")->setEnabled(false);
        Select({0, 1});
        const QPoint empty(20, Remote()->viewport()->height() - 5);
        QVERIFY(!Remote()->itemAt(empty));
        Mailbox()->lvwRemote_MouseUp(Qt::RightButton, empty);
        // Only the focused row loses its selection; the others stay for the commands.
        QVERIFY(!Remote()->topLevelItem(0)->isSelected());
        QVERIFY(Remote()->topLevelItem(1)->isSelected());
        // Detail and new contact are off, while downloading stays on for the still-selected row 1.
        QVERIFY(!remoteTool("miPop3RemoteEmailDetail")->isEnabled());
        QVERIFY(!remoteTool("miPop3RemoteNewContactFromSender")->isEnabled());
        QVERIFY(remoteTool("miPop3RemoteDownloadSelected")->isEnabled());
        QVERIFY(!remoteTool("miPop3RemoteDeleteChecked")->isEnabled());
        QVERIFY(remoteTool("miPop3RemoteFilter")->isEnabled());
        // The right release showed the pop-up band. It is hidden by hand so the next check can
        // tell that the left release does not show it.
        QVERIFY(m_fx->bar()->band(QStringLiteral("mnuPop3RemoteList"))->isVisible());
        m_fx->bar()->band(QStringLiteral("mnuPop3RemoteList"))->setVisible(false);

        // A left release on a row enables all seven and opens nothing.
        const QPoint onRow = Remote()->visualItemRect(Remote()->topLevelItem(2)).center();
        Mailbox()->lvwRemote_MouseUp(Qt::LeftButton, onRow);
        for (const char *tool : all)
            QVERIFY2(remoteTool(tool)->isEnabled(), tool);
        QVERIFY(!m_fx->bar()->band(QStringLiteral("mnuPop3RemoteList"))->isVisible());
        // The release point is stored as floats; the double-click handler in the viewer tests
        // reads these fields to find its row.
        QCOMPARE(Mailbox()->sngMouseX, float(onRow.x()));
        QCOMPARE(Mailbox()->sngMouseY, float(onRow.y()));
    }

    void ticksFollowTheSelection()
    {
        open();
        addThreeRows();
        // Row 2 is ticked beforehand, so the check command adds rows 0 and 1 to it.
        Remote()->topLevelItem(2)->setCheckState(0, Qt::Checked);
        Select({0, 1});
        m_fx->click("mnuPop3RemoteList", "miPop3RemoteCheckSelected");
        QCOMPARE(Ticked(), QList<int>({0, 1, 2}));
        Select({1, 2});
        // Unticking rows 1 and 2 leaves only row 0.
        m_fx->click("mnuPop3RemoteList", "miPop3RemoteDeCheckSelected");
        QCOMPARE(Ticked(), QList<int>({0}));
    }

    void copyRemembersTheSelectedTags()
    {
        open();
        addThreeRows();
        Select({0, 2});
        // Row 0's tag is "<a@x>" and row 2 has none. As the expected value shows, the two rows
        // give ", <a@x>" and ", ", and cutting the first comma leaves " <a@x>, ".
        m_fx->main->BarToolClick(QStringLiteral("miPop3RemoteEmailCopy"));
        // Downloaded or not, in display order, the first comma cut off.
        QCOMPARE(Mailbox()->strCopiedMessageIDs, QStringLiteral(" <a@x>, "));
        Select({});
        m_fx->main->BarToolClick(QStringLiteral("miPop3RemoteEmailCopy"));
        QCOMPARE(Mailbox()->strCopiedMessageIDs, QString());
    }

    void cutIsNotThereYet()
    {
        open();
        addThreeRows();
        Select({0});
        Mailbox()->strCopiedMessageIDs = QStringLiteral(" <z>");
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miPop3RemoteEmailCut"));
        QCOMPARE(boxes(), QStringList({"RemoteEmailCut: TODO"}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, 0);
        QCOMPARE(Mailbox()->strCopiedMessageIDs, QStringLiteral(" <z>"));
        QCOMPARE(Remote()->topLevelItemCount(), 3);
    }

    void newContactFromTheSender()
    {
        open();
        addThreeRows();
        Select({});
        m_fx->boxes.answer(vbOK);
        // With no selection, an exclamation box appears and no contact card opens.
        m_fx->click("mnuPop3RemoteList", "miPop3RemoteNewContactFromSender");
        QCOMPARE(boxes(), QStringList({"Nessun elemento selezionato"}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));

        Select({0});
        m_fx->click("mnuPop3RemoteList", "miPop3RemoteNewContactFromSender");
        auto *card = qobject_cast<frmContact *>(Forms::find(QStringLiteral("frmContact")));
        QVERIFY(card);
        // The whole sender text, name and angle brackets included.
        QCOMPARE(card->txtEmail->text(), QStringLiteral("Mario Rossi <mario@x.it>"));
    }

    void previewOfAMessageNotDownloadedAsks()
    {
        open();
        addThreeRows();
        Select({1});
        // The download question is answered No.
        m_fx->boxes.answer(vbNo);
        QTest::keyClick(Remote(), Qt::Key_Return);
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall box = m_fx->boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("Attenzione: il messaggio non è stato scaricato.\r\n Scarico ora? "));
        QCOMPARE(box.title, QStringLiteral("Scaricamento messaggio dal server"));
        QCOMPARE(box.buttons, int(vbYesNo));
        QCOMPARE(box.icon, int(vbQuestion));
        QCOMPARE(box.defaultButton, 2);
        // Answering No opens no viewer.
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmPop3Email")));
        // No row selected: nothing at all.
        Select({});
        m_fx->main->BarToolClick(QStringLiteral("miPop3RemoteEmailDetail"));
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
    }

    void localListKeysAndPopUp()
    {
        open();
        QTreeWidget *local = Mailbox()->LocalList();
        // Nothing selected: Enter and Delete do nothing.
        Mailbox()->lvwLocal_KeyDown(13);
        Mailbox()->lvwLocal_KeyDown(46);
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmPop3Email")));
        // With the root folder selected the release opens no menu.
        if (QTreeWidgetItem *root = Mailbox()->FolderTree()->topLevelItem(0)) {
            Mailbox()->FolderTree()->setCurrentItem(root);
            Mailbox()->lvwLocal_MouseUp(Qt::RightButton, QPoint(5, 5));
            QVERIFY(!m_fx->bar()->band(QStringLiteral("mnuPop3LocalEmail"))->isVisible());
        }
        // A folder: a release on empty space unselects and offers the paste only.
        auto *folder = new QTreeWidgetItem(Mailbox()->FolderTree());
        SetItemKey(folder, QStringLiteral("4 ID"));
        Mailbox()->FolderTree()->setCurrentItem(folder);
        // A current row, so the release can be seen to unselect it.
        auto *row = new ListViewItem(local, {QStringLiteral("uno")});
        local->setCurrentItem(row);
        local->resize(400, 300);
        // Three pixels above the viewport's bottom, below the single row.
        Mailbox()->lvwLocal_MouseUp(Qt::RightButton, QPoint(5, local->viewport()->height() - 3));
        QVERIFY(!row->isSelected());
        QVERIFY(!m_fx->tool("mnuPop3LocalEmail", "miPop3LocalEmailOpen")->isEnabled());
        QVERIFY(!m_fx->tool("mnuPop3LocalEmail", "miPop3LocalEmailDelete")->isEnabled());
        QVERIFY(m_fx->tool("mnuPop3LocalEmail", "miPop3LocalEmailPaste")->isEnabled());
        QVERIFY(m_fx->bar()->band(QStringLiteral("mnuPop3LocalEmail"))->isVisible());
        // Hidden again so the last check can tell that the failing release shows no menu.
        m_fx->bar()->band(QStringLiteral("mnuPop3LocalEmail"))->setVisible(false);
        // No folder selected at all: the handler's own error box, no menu.
        Mailbox()->FolderTree()->setCurrentItem(nullptr);
        // Announces the error box the handler shows.
        m_fx->boxes.answer(vbOK);
        Mailbox()->lvwLocal_MouseUp(Qt::RightButton, QPoint(5, 5));
        QVERIFY(boxes().last().startsWith(QStringLiteral("Error in lvwLocal_MouseUp: ")));
        QVERIFY(!m_fx->bar()->band(QStringLiteral("mnuPop3LocalEmail"))->isVisible());
    }
};

QV_TEST(TestfrmPop3List)
#include "tst_frmPop3List.moc"
