// The local mail folders in the mailbox window: the tree at load, the folder commands with their
// dialog "Cartella", the deletion of a folder with its subtree and messages, and the captions.
#include "Pop3WindowFixture.h"
#include "QvTest.h"
#include "mail/pop3/frmPop3Folder.h"
#include "platform/ui/CommandBarBand.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Each test starts from a window fixture seeded with seven folders, including the chain Alfa 2 >
// Clienti 4 > Italia 5 > Nord 6. Six messages are seeded, one filed at the root (folder 0) and one
// in each of the folders 2, 4, 5, 6 and 7.
class TestPop3LocalFolders : public QObject
{
    Q_OBJECT

    std::optional<Pop3WindowFixture> m_fx;

    // Runs a folder command; the dialog it opens is worked by `work`.
    bool folderDialog(const char *command, const std::function<void(frmPop3Folder *)> &work)
    {
        // The command is run while the fixture waits for the modal frmPop3Folder. `work` then acts
        // on that dialog, and each caller asserts the flag that comes back.
        return m_fx->withModal<frmPop3Folder>(QStringLiteral("frmPop3Folder"), [&] { run(command); }, work);
    }
    // A tool of the folder pop-up, through the main window's dispatch.
    void run(const char *command) const { m_fx->main->BarToolClick(QString::fromLatin1(command)); }
    static QLineEdit *name(QWidget *d) { return d->findChild<QLineEdit *>(QStringLiteral("txtName")); }
    static void ok(QWidget *d) { d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); }
    static QStringList children(const QTreeWidgetItem *n)
    {
        QStringList texts;
        for (int i = 0; i < n->childCount(); ++i)
            texts << n->child(i)->text(0);
        return texts;
    }
    static QString stored(qint64 id)
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT parentID || '|' || name || '|' || description FROM tab_pop3Folder WHERE pop3FolderID = ?"), {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    static qint64 lastFolder()
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT MAX(pop3FolderID) FROM tab_pop3Folder"));
        // A folder just created is assumed to hold the highest id.
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    QString caption() const { return m_fx->window()->findChild<QLabel *>(QStringLiteral("lblFolderName2"))->text(); }
    // Reads the state of a tool in the local-folder pop-up.
    bool toolEnabled(const char *tool) const { return m_fx->tool("mnuPop3LocalFolder", tool)->isEnabled(); }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        Pop3WindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_pop3Folder (pop3FolderID, parentID, name, description) VALUES (1, 0, 'beta', ''), "
            "(2, 0, 'Alfa', 'prima'), (3, 0, 'alfa2', ''), (4, 2, 'Clienti', ''), (5, 4, 'Italia', ''), (6, 5, 'Nord', ''), "
            "(7, 0, 'Zeta', '')"));
        Pop3WindowFixture::exec(QStringLiteral("INSERT INTO tab_pop3 (pop3ID, pop3FolderID, \"From\", \"Subject\") VALUES "
                                               "(1, 0, 'a@x.it', 'alla radice'), (2, 2, 'b@x.it', 'in Alfa'), (3, 4, 'c', 'c'), "
                                               "(4, 5, 'd', 'd'), (5, 6, 'e', 'e'), (6, 7, 'f', 'f')"));
    }
    void cleanup()
    {
        // As in the other fixtures, boxes nobody answered are collected before the reset and fail
        // the test.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void loadBuildsTheWholeTreeAndListsTheRoot()
    {
        QCOMPARE(m_fx->root()->text(0), QStringLiteral("Posta locale"));
        QCOMPARE(children(m_fx->root()), QStringList({"Alfa", "alfa2", "beta", "Zeta"}));
        QVERIFY(m_fx->root()->isExpanded());
        // Node 6 sits three levels below the root, so its presence shows the whole tree was built
        // at load.
        QVERIFY(m_fx->node(6));   // three levels down, loaded at once
        QVERIFY(!m_fx->node(2)->isExpanded());
        QCOMPARE(Pop3FolderTree::SelectedNode(m_fx->tree()), m_fx->root());
        // With the root selected, the list holds only message 1, the one filed in folder 0.
        QCOMPARE(m_fx->rowIds(), QList<qint64>({1}));
        m_fx->click(m_fx->root());
        QCOMPARE(caption(), QStringLiteral(" Posta in Ingresso - Posta locale"));
    }

    void clickAndReleaseSetCaptionsListAndTools()
    {
        m_fx->click(m_fx->node(4));
        // A click prefixes the folder's full path with " Posta in Ingresso - " and lists that
        // folder's message, message 3.
        QCOMPARE(caption(), QStringLiteral(" Posta in Ingresso - Posta locale\\Alfa\\Clienti"));
        QCOMPARE(m_fx->rowIds(), QList<qint64>({3}));

        m_fx->release(m_fx->node(4));
        // A release stores the node's id and its parent's id in the shared gobjPop3Folder, shows
        // the list header and enables Open and Delete.
        QCOMPARE(gobjPop3Folder->EditingID, 4);
        QCOMPARE(gobjPop3Folder->FolderParentID, 2);
        QVERIFY(!m_fx->list()->isHeaderHidden());
        QVERIFY(m_fx->list()->alternatingRowColors());
        QVERIFY(toolEnabled("miPop3LocalFolderOpen") && toolEnabled("miPop3LocalFolderDelete"));

        // Releasing the root clears the caption down to the inbox title and leaves an empty list
        // with its header hidden. The editing id is set to 0, and only New stays enabled.
        m_fx->release(m_fx->root());
        QCOMPARE(caption(), QStringLiteral(" Posta in Ingresso"));
        QCOMPARE(m_fx->list()->topLevelItemCount(), 0);
        QVERIFY(m_fx->list()->isHeaderHidden());
        QVERIFY(!m_fx->list()->alternatingRowColors());
        QCOMPARE(gobjPop3Folder->EditingID, 0);
        QVERIFY(toolEnabled("miPop3LocalFolderNew"));
        QVERIFY(!toolEnabled("miPop3LocalFolderOpen") && !toolEnabled("miPop3LocalFolderDelete"));
    }

    void newFoldersGoUnderTheSelectedNode()
    {
        QVERIFY(folderDialog("miPop3LocalFolderNew", [](frmPop3Folder *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Cartella"));
            // With the root selected, the new folder's parent is 0.
            QCOMPARE(gobjPop3Folder->FolderParentID, 0);
            name(d)->setText(QStringLiteral("Nuova"));
            d->findChild<QPlainTextEdit *>(QStringLiteral("txtDescription"))->setPlainText(QStringLiteral("riga 'uno'\nriga due"));
            ok(d);
        }));
        const qint64 top = lastFolder();
        // The description keeps its apostrophes and its line break exactly as typed.
        QCOMPARE(stored(top), QStringLiteral("0|Nuova|riga 'uno'\nriga due"));
        QCOMPARE(m_fx->node(top)->parent(), m_fx->root());
        // The new node is appended last and is only sorted when the tree is next rebuilt.
        QCOMPARE(children(m_fx->root()).last(), QStringLiteral("Nuova"));   // in order only at the next rebuild

        m_fx->click(m_fx->node(7));
        QVERIFY(folderDialog("miPop3LocalFolderNew", [](frmPop3Folder *d) {
            name(d)->setText(QStringLiteral("Sotto"));
            // Return in the name field confirms the dialog just as OK does.
            QTest::keyClick(name(d), Qt::Key_Return);
        }));
        const qint64 under = lastFolder();
        // The description is stored as an empty text and not NULL, otherwise the joined value
        // would not end in "|".
        QCOMPARE(stored(under), QStringLiteral("7|Sotto|"));
        QTreeWidgetItem *n = m_fx->node(under);
        QCOMPARE(n->parent(), m_fx->node(7));
        QCOMPARE(ItemTag(n).toString(), QStringLiteral("category"));
        m_fx->release(n);
        QVERIFY(toolEnabled("miPop3LocalFolderNew") && toolEnabled("miPop3LocalFolderOpen") && toolEnabled("miPop3LocalFolderDelete"));
        // The list shows the selected folder again.
        QCOMPARE(m_fx->rowIds(), QList<qint64>({6}));
        // The list shows Zeta's message 6 again, and no box appeared during any of these steps.
        QCOMPARE(m_fx->boxes.texts(), QStringList());
    }

    void renameKeepsApostropheAndBlanksAndRefusesABlankName()
    {
        m_fx->click(m_fx->node(2));
        QVERIFY(folderDialog("miPop3LocalFolderOpen", [this](frmPop3Folder *d) {
            QCOMPARE(name(d)->text(), QStringLiteral("Alfa"));
            // A name made only of blanks is refused: a warning box appears and the dialog stays
            // open for a second attempt.
            name(d)->setText(QStringLiteral("   "));
            // The answer is queued before the click, because the box opens while OK is being
            // handled.
            m_fx->boxes.answer(vbOK);
            ok(d);
            QCOMPARE(m_fx->boxes.texts(), QStringList({"Attenzione è necessario associare un nome!"}));
            QVERIFY(d->isVisible());
            name(d)->setText(QStringLiteral(" Dell'Orto "));
            ok(d);
        }));
        // The name is stored with its apostrophe and its blanks. The description "prima" and the
        // parent are unchanged.
        QCOMPARE(stored(2), QStringLiteral("0| Dell'Orto |prima"));
        QCOMPARE(m_fx->node(2)->text(0), QStringLiteral(" Dell'Orto "));
        QCOMPARE(m_fx->node(2)->parent(), m_fx->root());
    }

    void failedSaveKeepsTheDialogOpenAndTheTree()
    {
        const QStringList before = children(m_fx->root());
        // The reserved lock lasts to the end of the test and makes both the insert and the update
        // fail.
        ArchiveLock lock(m_fx->dir.archivePath(), ArchiveLock::Reserved);
        QVERIFY(folderDialog("miPop3LocalFolderNew", [this](frmPop3Folder *d) {
            name(d)->setText(QStringLiteral("Persa"));
            m_fx->boxes.answer(vbOK);
            ok(d);
            QVERIFY(d->isVisible());
            // After a failed save the dialog stays open and keeps the typed name.
            QCOMPARE(name(d)->text(), QStringLiteral("Persa"));
        }));
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in Save: ")));
        // One "Error in Save" box was shown, and the tree is unchanged.
        QCOMPARE(children(m_fx->root()), before);

        m_fx->click(m_fx->node(7));
        // Earlier boxes are cleared so that first() below is the one from the update.
        m_fx->boxes.clear();
        QVERIFY(folderDialog("miPop3LocalFolderOpen", [this](frmPop3Folder *d) {
            name(d)->setText(QStringLiteral("Rinominata"));
            m_fx->boxes.answer(vbOK);
            ok(d);
            QVERIFY(d->isVisible());
        }));
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in Update: ")));
        // After the failed update, the node keeps its old name.
        QCOMPARE(m_fx->node(7)->text(0), QStringLiteral("Zeta"));
    }

    void rootIsNeitherModifiedNorDeleted()
    {
        m_fx->click(m_fx->root());
        m_fx->boxes.answer(vbOK);
        run("miPop3LocalFolderOpen");
        m_fx->boxes.answer(vbOK);
        // The KeyDown handler given 46 takes the deletion path: for the root it shows the
        // exclamation box and deletes nothing.
        m_fx->window()->tvwPop3_KeyDown(46);
        QCOMPARE(m_fx->boxes.texts(),
                 QStringList({"Attenzione: selezionare una cartella da modificare!", "Non è possibile cancellare la radice"}));
        // The first box, from Open on the root, uses the information icon; the second uses the
        // exclamation icon.
        QCOMPARE(m_fx->boxes.boxes().at(0).icon, int(vbInformation));
        QCOMPARE(m_fx->boxes.boxes().at(1).icon, int(vbExclamation));
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmPop3Folder")));
        QCOMPARE(Pop3WindowFixture::count(QStringLiteral("tab_pop3Folder")), 7);
    }

    void deletingAFolderTakesItsSubtreeAndMessages()
    {
        m_fx->click(m_fx->node(2));
        m_fx->boxes.answer(vbNo);
        m_fx->window()->tvwPop3_KeyDown(46);
        // Answering No in the confirmation box leaves all seven folders.
        QCOMPARE(m_fx->boxes.boxes().first().title, QStringLiteral("Conferma cancellazione "));
        QCOMPARE(m_fx->boxes.texts().first(),
                 QStringLiteral("Sei dsicuro di voler cancellare le cartelle selezionate? \r\nATTENZIONE: ciò comporterà la "
                                "cancellazione di tutti i messaggi presenti nelle cartelle selezionate!"));
        QCOMPARE(Pop3WindowFixture::count(QStringLiteral("tab_pop3Folder")), 7);

        m_fx->boxes.answer(vbYes);
        run("miPop3LocalFolderDelete");
        // The subtree of Alfa is 4, 5 and 6. Removing those three together with Alfa leaves three
        // folders, and the messages of 2, 4, 5 and 6 are deleted.
        QCOMPARE(gobjPop3Folder->FolderIDsPath, QStringLiteral(",4,5,6"));
        QCOMPARE(Pop3WindowFixture::count(QStringLiteral("tab_pop3Folder")), 3);
        QCOMPARE(Pop3WindowFixture::count(QStringLiteral("tab_pop3")), 2);   // the root's and Zeta's
        // The tree is rebuilt in sorted order, with the root selected and only its message listed.
        QCOMPARE(children(m_fx->root()), QStringList({"alfa2", "beta", "Zeta"}));
        QCOMPARE(Pop3FolderTree::SelectedNode(m_fx->tree()), m_fx->root());
        QCOMPARE(m_fx->rowIds(), QList<qint64>({1}));

        // A folder without subfolders: exactly that row, and a fresh id list.
        m_fx->click(m_fx->node(7));
        // Zeta has no subfolders, so FolderIDsPath is empty; the id list is started again for each
        // deletion rather than extended. Message 6 goes with the folder, leaving two folders.
        m_fx->boxes.answer(vbYes);
        run("miPop3LocalFolderDelete");
        QCOMPARE(gobjPop3Folder->FolderIDsPath, QString());
        QCOMPARE(Pop3WindowFixture::storedIn(7), QList<qint64>());
        QCOMPARE(Pop3WindowFixture::count(QStringLiteral("tab_pop3Folder")), 2);
    }
};

QV_TEST(TestPop3LocalFolders)
#include "tst_Pop3LocalFolders.moc"
