// Messages downloaded from a POP3 server (scripted on 127.0.0.1) and pasted into a local folder
// through the main window's tools, as a user would: list, download, copy, paste; after the
// connection ends a paste stores nothing.
#include "MainWindowFixture.h"
#include "ParsedMessages.h"
#include "QvTest.h"
#include "ScriptedPop3Server.h"
#include "common/ui/ListViewItems.h"
#include "mail/pop3/Pop3FolderTree.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ui/ProgressBar.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <optional>

using S = ScriptedPop3Server;

class TestPop3PasteFromServer : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // The form is looked up by name; it is null until the miPOP3 tool has opened it.
    frmPop3List *window() const { return static_cast<frmPop3List *>(Forms::find(QStringLiteral("frmPop3List"))); }
    void click(const char *tool) { m_fx->main->BarToolClick(QLatin1String(tool)); }

    static QList<QByteArray> Lines(const QString &file, bool headerOnly)
    {
        // The lines lose their trailing CR, and the empty piece left by a final newline is
        // dropped.
        QList<QByteArray> lines = ParsedMessages::Text(file).split('\n');
        for (QByteArray &line : lines)
            line.chop(line.endsWith('\r') ? 1 : 0);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        if (headerOnly)
            lines = lines.mid(0, lines.indexOf(QByteArray()) + 1);
        return lines;
    }
    static QStringList Subjects(qint64 folder)
    {
        ArchiveConnection cn;
        // Ordered by pop3ID, which is storing order.
        ArchiveQuery q(cn, QStringLiteral("SELECT \"Subject\" FROM tab_pop3 WHERE pop3FolderID = ? ORDER BY pop3ID"), {folder});
        QStringList all;
        while (q.next())
            all << q.value(0).toString();
        return all;
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->main->resize(1280, 800);
        // The main window is shown so the tools and lists are laid out and usable. Folder 3 is
        // inserted before miPOP3 opens the window, so its tree already holds the folder.
        m_fx->main->show();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_pop3Folder (pop3FolderID, parentID, name) VALUES (3, 0, 'Clienti')"));
        click("miPOP3");
        QVERIFY(window());
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
        // The port variable is cleared so a later test never picks up the port of a server that
        // has stopped.
        qunsetenv("QUORVANTA_POP3_PORT");
    }

    void downloadedMessagesPastedIntoAFolder()
    {
        S server;
        // The replies go out in order, one per command. The server reports three messages, and the
        // third header is plain.eml again. Only two full messages are scripted, matching the two
        // rows downloaded below.
        server.setScript({S::reply("+OK ready"), S::reply("-ERR"), S::reply("+OK"), S::reply("+OK"), S::reply("+OK 3 3000"),
                          S::multiLine(Lines(QStringLiteral("plain.eml"), true)),
                          S::multiLine(Lines(QStringLiteral("noid.eml"), true)),
                          S::multiLine(Lines(QStringLiteral("plain.eml"), true)),
                          S::multiLine({"1 1000", "2 1000", "3 1000"}),
                          S::multiLine(Lines(QStringLiteral("plain.eml"), false)),
                          S::multiLine(Lines(QStringLiteral("noid.eml"), false))});
        QVERIFY(server.start());
        // The environment variable carries the scripted server's port to the connection.
        qputenv("QUORVANTA_POP3_PORT", QByteArray::number(server.port()));
        m_fx->tool("barPop3", "miPop3TxtServer")->setText(QStringLiteral("127.0.0.1"));
        m_fx->tool("barPop3", "miPop3TxtLogin")->setText(QStringLiteral("anna"));
        // The password tool holds its QLineEdit as an attached widget.
        qobject_cast<QLineEdit *>(m_fx->tool("barPop3", "miPop3TxtPassword")->attached())->setText(QStringLiteral("x"));
        m_fx->boxes.answer(vbYes);   // list the headers
        click("miPop3Connect");
        QTreeWidget *remote = window()->RemoteList();
        // The server runs over a socket, so the rows arrive later; QTRY keeps polling until they
        // do.
        QTRY_COMPARE(remote->topLevelItemCount(), 3);
        QTRY_VERIFY(server.lines().contains("LIST\r\n"));

        remote->clearSelection();
        remote->topLevelItem(0)->setSelected(true);
        remote->topLevelItem(1)->setSelected(true);
        click("miPop3RemoteDownloadSelected");
        // The test waits for the second download to be marked and for the progress bar to hide, so
        // both bodies are present before the copy.
        QTRY_VERIFY(RemoteRows::IsDownloaded(remote->topLevelItem(1)));
        QTRY_VERIFY(!m_fx->main->ProgressMain()->isVisible());

        // All three copied; the third, never downloaded, is not stored.
        remote->selectAll();
        click("miPop3RemoteEmailCopy");
        QTreeWidget *tree = window()->FolderTree();
        // Folder nodes are keyed by the folder id followed by " ID".
        QTreeWidgetItem *folder = Pop3FolderTree::NodeByKey(tree, QStringLiteral("3 ID"));
        tree->setCurrentItem(folder);
        // setCurrentItem only moves the current item. Calling the node-click handler makes folder
        // 3 the paste target, as a user's click does.
        window()->tvwPop3_NodeClick(folder);
        m_fx->boxes.answer(vbOK);
        click("miPop3LocalEmailPaste");
        QCOMPARE(m_fx->boxes.texts().last(), QStringLiteral("Email incollate in locale: 2\r\n"));
        QCOMPARE(Subjects(3), QStringList({"L'offerta di marzo", "senza identificativo"}));
        QCOMPARE(window()->LocalList()->topLevelItemCount(), 2);
        ArchiveConnection cn;
        // The first stored row holds plain.eml's body exactly as the parser reads it from the
        // file.
        ArchiveQuery body(cn, QStringLiteral("SELECT bodyPlain FROM tab_pop3 WHERE pop3FolderID = 3 ORDER BY pop3ID LIMIT 1"));
        QVERIFY(body.next());
        QCOMPARE(body.value(0).toString(), ParsedMessages::Load(QStringLiteral("plain.eml"))->MessageText());

        // The rows go with the connection: the remembered copy stores nothing more.
        click("miPop3Disconnect");
        // Disconnecting empties the remote list. The ids copied earlier then match no downloaded
        // row, so the paste counts 0 and folder 3 keeps its 2 rows.
        QTRY_COMPARE(remote->topLevelItemCount(), 0);
        m_fx->boxes.answer(vbOK);
        click("miPop3LocalEmailPaste");
        QCOMPARE(m_fx->boxes.texts().last(), QStringLiteral("Email incollate in locale: 0\r\n"));
        QCOMPARE(Subjects(3).size(), 2);
    }
};

QV_TEST(TestPop3PasteFromServer)
#include "tst_Pop3PasteFromServer.moc"
