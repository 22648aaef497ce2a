// The local message store in the mailbox window: downloaded messages pasted into the selected
// folder, the list of a folder, deletion with its question, and moves by dragging rows onto the
// folder tree.
#include "Pop3WindowFixture.h"
#include "QvTest.h"
#include "app/frmMain.h"
#include "platform/ui/ProgressBar.h"

#include <QHeaderView>

// Each test builds a fresh Pop3WindowFixture in init and drops it in cleanup, so no rows, copies
// or box answers carry from one test to the next.
class TestPop3LocalMessages : public QObject
{
    Q_OBJECT

    std::optional<Pop3WindowFixture> m_fx;

    // The vbOK answer is queued before the click because the information box opens during it. The
    // check then reads the last box and expects the stored count followed by "\r\n" and the
    // information icon.
    void paste(int expectedCount)
    {
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miPop3LocalEmailPaste"));
        QCOMPARE(m_fx->boxes.texts().last(), QStringLiteral("Email incollate in locale: %1\r\n").arg(expectedCount));
        QCOMPARE(m_fx->boxes.boxes().last().icon, int(vbInformation));
    }
    // The four visible columns of a row, in header order. The fourth shows the attachment count:
    // "2" for attachments.eml, and empty when there are none.
    static QStringList cells(const QTreeWidgetItem *row)
    {
        return {row->text(0), row->text(1), row->text(2), row->text(3)};
    }
    // The selection is cleared first, so only the given top-level indexes stay selected. The
    // indexes follow the list's current row order.
    void select(const QList<int> &rows) const
    {
        m_fx->list()->clearSelection();
        for (int r : rows)
            m_fx->list()->topLevelItem(r)->setSelected(true);
    }

private Q_SLOTS:
    // Folders 1 and 2 both hang from parentID 0, the root. LoadTreeView has to run after the
    // insert so that node(1) and node(2) exist in the tree.
    void init()
    {
        m_fx.emplace();
        Pop3WindowFixture::exec(QStringLiteral("INSERT INTO tab_pop3Folder (pop3FolderID, parentID, name) VALUES (1, 0, 'Clienti'), "
                                               "(2, 0, 'Fornitori')"));
        m_fx->window()->LoadTreeView();
    }
    // The unexpected boxes are read before reset, because reset destroys the fixture that logs
    // them. The fixture is torn down before QVERIFY2 because a failed check returns at once.
    void cleanup()
    {
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void columnsOfTheLocalList()
    {
        QTreeWidget *list = m_fx->list();
        // The list is resized before MakeLvwLocalColumns because the subject column is half the
        // list width: 800 / 2 = 400. The last column is a fixed 500 / 15 = 33 whatever the width.
        list->resize(800, 300);
        m_fx->window()->MakeLvwLocalColumns();
        QCOMPARE(list->columnCount(), 4);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Da"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Oggetto"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Ricevuto"));
        QCOMPARE(list->headerItem()->text(3), QStringLiteral(" "));
        QCOMPARE(list->columnWidth(1), list->width() / 2);
        QCOMPARE(list->columnWidth(3), 500 / 15);
        // Sorting stays off, so the rows keep the order the archive gives them in.
        QVERIFY(!list->isSortingEnabled());
    }

    void nothingCopiedPastesNothing()
    {
        // No copy list has been set, so the paste shows no box at all. Compare the end of the next
        // test, where copies exist but none was downloaded and the count is 0.
        m_fx->main->BarToolClick(QStringLiteral("miPop3LocalEmailPaste"));
        QCOMPARE(m_fx->boxes.texts(), QStringList());
    }

    void pasteStoresOnlyDownloadedCopies()
    {
        // The third argument marks the remote row as downloaded. Here only row 2 (attachments.eml)
        // is downloaded, so only it can be stored.
        m_fx->remote(1, QStringLiteral("plain.eml"), false);
        m_fx->remote(2, QStringLiteral("attachments.eml"), true);
        m_fx->remote(3, QStringLiteral("noid.eml"), false);
        frmPop3List *w = m_fx->window();
        // Two ids are listed, separated by commas and blanks, with an empty piece after the last
        // comma. Only the downloaded row 2 is stored, so the count is 1 and not 2.
        w->strCopiedMessageIDs = QStringLiteral(" <20260310091401.4F2A1@mail.example.ie>, <a2.20260311@example.com>, ");
        m_fx->click(m_fx->node(1));
        paste(1);
        // The progress maximum of 3 matches the three remote rows, not the two listed ids. After
        // the paste the bar is hidden and set back to 0.
        QCOMPARE(m_fx->main->ProgressMain()->max(), 3);
        QVERIFY(!m_fx->main->ProgressMain()->isVisible());
        QCOMPARE(m_fx->main->ProgressMain()->value(), 0);
        // The message goes into folder 1 because node 1 was clicked before the paste.
        QCOMPARE(Pop3WindowFixture::storedIn(1).size(), 1);
        QCOMPARE(m_fx->list()->topLevelItemCount(), 1);
        QCOMPARE(cells(m_fx->list()->topLevelItem(0)),
                 QStringList({"Listino <listino@example.com>", "Listino e condizioni", " 11 Mar 2026 16:40:00 +0000", "2"}));

        // A second paste stores the same message again, as a row of its own.
        paste(1);
        // The second paste adds a new row with a new id rather than reusing the first one. The
        // list shows both rows in storing order.
        const QList<qint64> ids = Pop3WindowFixture::storedIn(1);
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids[0] != ids[1]);
        QCOMPARE(m_fx->rowIds(), ids);
        // The copy list survives a paste, which is why the same copy can be pasted again.
        QCOMPARE(w->strCopiedMessageIDs.isEmpty(), false);

        // Nothing downloaded among the copies: the count 0.
        w->strCopiedMessageIDs = QStringLiteral(" <20260310091401.4F2A1@mail.example.ie>");
        // This id belongs to plain.eml, which is not downloaded here, so the box reports 0 and the
        // table keeps its 2 rows.
        paste(0);
        QCOMPARE(Pop3WindowFixture::count(QStringLiteral("tab_pop3")), 2);
    }

    void copiedRowsSharingOrLackingAMessageIdEachStoreTheirOwn()
    {
        // Both rows are downloaded; noid.eml has no Message-ID.
        m_fx->remote(1, QStringLiteral("plain.eml"), true);
        m_fx->remote(2, QStringLiteral("noid.eml"), true);
        // The same message twice on the server: its second copy carries an apostrophe in its subject.
        QByteArray twin = ParsedMessages::Text(QStringLiteral("plain.eml"));
        twin.replace("Subject: L'offerta di marzo", "Subject: L'offerta (copia)");
        const auto message = ParsedMessages::Parse(twin);
        // The remote row, the parsed message under the key for number 3 and the downloaded mark
        // are all set. The paste then treats the twin as a third downloaded remote row.
        QTreeWidgetItem *row = RemoteRows::AddHeaderRow(m_fx->window()->RemoteList(), 3, *message);
        m_fx->window()->m_colMessages.Add(message, RemoteRows::KeyForNumber(3));
        RemoteRows::MarkDownloaded(row);

        // The same id appears twice, with an empty piece between the commas. The result is one row
        // for each of the two rows sharing the id plus one for the row with no Message-ID: 3 in
        // all, in remote row order.
        m_fx->window()->strCopiedMessageIDs = QStringLiteral(" <20260310091401.4F2A1@mail.example.ie>, , <20260310091401.4F2A1@mail.example.ie>");
        // No node has been clicked since init, so the messages go to folder 0.
        paste(3);   // at the root
        QCOMPARE(Pop3WindowFixture::storedIn(0).size(), 3);
        QStringList subjects;
        for (int i = 0; i < m_fx->list()->topLevelItemCount(); ++i)
            subjects << m_fx->list()->topLevelItem(i)->text(1);
        QCOMPARE(subjects, QStringList({"L'offerta di marzo", "senza identificativo", "L'offerta (copia)"}));
        // plain.eml has no attachments, so its fourth cell is empty rather than "0".
        QCOMPARE(m_fx->list()->topLevelItem(0)->text(3), QString());

        // A message that cannot be stored is told and not counted.
        m_fx->window()->m_colMessages.Remove(RemoteRows::KeyForNumber(2));
        m_fx->boxes.answer(vbOK);
        paste(2);
        // The error box comes before the count box, so it is the second-to-last text. The count 2
        // covers rows 1 and 3, making 3 + 2 = 5 stored rows.
        QVERIFY(m_fx->boxes.texts().at(m_fx->boxes.texts().size() - 2).startsWith(QStringLiteral("Error in SaveToDisk: ")));
        QCOMPARE(Pop3WindowFixture::storedIn(0).size(), 5);
    }

    void deleteAsksFirst()
    {
        // The attachment lists are a path, an empty text and Null. Deletion goes ahead whatever
        // the list holds.
        Pop3WindowFixture::exec(QStringLiteral("INSERT INTO tab_pop3 (pop3ID, pop3FolderID, \"Subject\", attachmentList) VALUES "
                                               "(10, 1, 'uno', '/tmp/a.pdf'), (11, 1, 'due', ''), (12, 1, 'tre', NULL)"));
        m_fx->click(m_fx->node(1));
        QCOMPARE(m_fx->rowIds(), QList<qint64>({10, 11, 12}));
        // With no row selected, no question is asked and nothing is deleted.
        m_fx->main->BarToolClick(QStringLiteral("miPop3LocalEmailDelete"));   // nothing selected: no question
        QCOMPARE(m_fx->boxes.texts(), QStringList());

        // Indexes 0 and 2 are ids 10 and 12.
        select({0, 2});
        m_fx->boxes.answer(vbNo);
        m_fx->main->BarToolClick(QStringLiteral("miPop3LocalEmailDelete"));
        QCOMPARE(m_fx->boxes.texts(), QStringList({"Vuoi cancellare gli elementi selezionati? "}));
        QCOMPARE(m_fx->boxes.boxes().first().title, QStringLiteral("Cancellazione email locali"));
        QCOMPARE(m_fx->boxes.boxes().first().defaultButton, 2);
        // Answering vbNo leaves both the archive and the list untouched.
        QCOMPARE(m_fx->rowIds(), QList<qint64>({10, 11, 12}));

        m_fx->boxes.answer(vbYes);
        m_fx->main->BarToolClick(QStringLiteral("miPop3LocalEmailDelete"));
        // Answering vbYes removes ids 10 and 12 from folder 1 and from the list, leaving 11.
        QCOMPARE(Pop3WindowFixture::storedIn(1), QList<qint64>({11}));
        QCOMPARE(m_fx->rowIds(), QList<qint64>({11}));
    }

    void rowsDraggedOntoTheTree()
    {
        Pop3WindowFixture::exec(QStringLiteral("INSERT INTO tab_pop3 (pop3ID, pop3FolderID, \"Subject\") VALUES "
                                               "(10, 1, 'uno'), (11, 1, 'due'), (12, 1, 'tre')"));
        frmPop3List *w = m_fx->window();
        // The tree is given a height of 300 so the item rectangles are valid and there is empty
        // space below the nodes, which the last part of the test drops onto.
        m_fx->tree()->resize(200, 300);
        m_fx->click(m_fx->node(1));
        select({0, 1});

        // Onto the root: nothing moves, until the end of the drag sets the count.
        w->lvwLocal_OLEStartDrag();
        QVERIFY(w->blnLocalDrag);
        QCOMPARE(m_fx->statusText(), QStringLiteral("Spostamento elemento in corso ..."));
        // The point is in viewport coordinates, the centre of the root's row; drag-over makes the
        // node under it the selected one.
        w->tvwPop3_OLEDragOver(m_fx->tree()->visualItemRect(m_fx->root()).center());
        QCOMPARE(Pop3FolderTree::SelectedNode(m_fx->tree()), m_fx->root());
        QCOMPARE(m_fx->rowIds(), QList<qint64>({10, 11, 12}));   // choosing a node this way refills nothing
        // The drop clears blnLocalDrag. A drop on the root moves nothing: folder 1 still holds 3
        // rows and the status text is unchanged.
        w->tvwPop3_OLEDragDrop();
        QVERIFY(!w->blnLocalDrag);
        QCOMPARE(m_fx->statusText(), QStringLiteral("Spostamento elemento in corso ..."));
        QCOMPARE(Pop3WindowFixture::storedIn(1).size(), 3);
        // Only completing the drag replaces the status with the item count of the list on show,
        // here the 3 rows of folder 1.
        w->lvwLocal_OLECompleteDrag();
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta -  items: 3"));

        // Onto a folder: the selected rows move and the list shows that folder.
        m_fx->click(m_fx->node(1));
        select({0, 2});
        w->lvwLocal_OLEStartDrag();
        w->tvwPop3_OLEDragOver(m_fx->tree()->visualItemRect(m_fx->node(2)).center());
        QCOMPARE(Pop3FolderTree::SelectedNode(m_fx->tree()), m_fx->node(2));
        w->tvwPop3_OLEDragDrop();
        w->lvwLocal_OLECompleteDrag();
        // Ids 10 and 12 land in folder 2. After the drop the list shows folder 2, so the status
        // count is 2.
        QCOMPARE(Pop3WindowFixture::storedIn(2), QList<qint64>({10, 12}));
        QCOMPARE(m_fx->rowIds(), QList<qint64>({10, 12}));
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta -  items: 2"));

        // Over empty space no node is chosen; a drop there moves nothing.
        w->lvwLocal_OLEStartDrag();
        select({0});
        // Five pixels above the bottom of the 300-pixel viewport is below every node, so drag-over
        // leaves no node selected.
        w->tvwPop3_OLEDragOver(QPoint(5, m_fx->tree()->viewport()->height() - 5));
        QVERIFY(!Pop3FolderTree::SelectedNode(m_fx->tree()));
        w->tvwPop3_OLEDragDrop();
        w->lvwLocal_OLECompleteDrag();
        // With no folder chosen, completing the drag leaves the status without an item count.
        QCOMPARE(m_fx->statusText(), QStringLiteral("Quorvanta"));
        QCOMPARE(Pop3WindowFixture::storedIn(2), QList<qint64>({10, 12}));
        QCOMPARE(m_fx->boxes.texts(), QStringList());
    }
};

QV_TEST(TestPop3LocalMessages)
#include "tst_Pop3LocalMessages.moc"
