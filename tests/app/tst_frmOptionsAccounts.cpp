/*
 * Tests the list of e-mail accounts on the options window. init opens a fresh archive and inserts
 * three accounts through SQL, the second with a null description, so the list starts with three
 * rows keyed by account ID. The delete button asks first, deletes every selected account, reloads
 * the list and reports how many were removed. Closing the archive on purpose shows how load and
 * delete failures are reported. Message boxes are scripted, answers queued in the order the boxes
 * appear, and cleanup fails the test if any box had no queued answer.
 */
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/frmOptions.h"
#include "common/ui/ListViewItems.h"
#include "platform/Archive.h"
#include "platform/ArchiveQuery.h"
#include "platform/ui/Forms.h"
#include "settings/modQuorvantaSettings.h"

#include <QPushButton>
#include <QTreeWidget>
#include <optional>

class TestfrmOptionsAccounts : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;
    std::optional<MsgBoxScript> m_boxes;

    void addAccount(const QVariant &description)
    {
        ArchiveConnection cn;
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_eMailAccount (description, emailAddress) VALUES (?, ?)"),
                    {description, QStringLiteral("x@example.org")});
    }
    // IDs are read in ascending order as text, to compare with the "left" column of the delete
    // rows.
    QStringList accountsInArchive()
    {
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT accountID FROM tab_eMailAccount ORDER BY accountID"));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids;
    }
    // Each row becomes "key=text", joining ItemKey with the first column, so a test checks both
    // the key and the shown description at once.
    static QStringList rows(QTreeWidget *list)
    {
        QStringList all;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            all << ItemKey(item) + QLatin1Char('=') + item->text(0);
        }
        return all;
    }
    static void select(QTreeWidget *list, const QList<int> &rowsToSelect)
    {
        list->clearSelection();
        for (int row : rowsToSelect)
            list->topLevelItem(row)->setSelected(true);
    }
    static void clickRemove(frmOptions *form)
    {
        form->findChild<QPushButton *>(QStringLiteral("cmdAccountDelete"))->click();
    }

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        m_boxes.emplace();
        gstrIniFile = m_dir->iniPath();
        addAccount(QStringLiteral("Ufficio"));
        // A null description must still give a row, with empty text.
        addAccount(QVariant());
        addAccount(QStringLiteral("Vendite"));
    }

    void cleanup()
    {
        Forms::unloadAll(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList unexpected = m_boxes->unexpected();
        m_boxes.reset();
        m_dir.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void listShowsEveryAccountWithItsKey()
    {
        frmOptions *form = Forms::get<frmOptions>();
        QTreeWidget *list = form->lvwAccount();
        QCOMPARE(list->objectName(), QStringLiteral("lvwAccount"));
        QCOMPARE(list->columnCount(), 1);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Account in uso"));
        // The expected keys show each account's ID with " ID" appended, and the null description
        // shows as nothing after "=".
        QCOMPARE(rows(list), QStringList({"1 ID=Ufficio", "2 ID=", "3 ID=Vendite"}));

        addAccount(QStringLiteral("Nuovo"));
        // Reloading picks up an account added after the window opened.
        form->LoadEmailAccountList();
        QCOMPARE(rows(list).size(), 4);
    }

    void removeAsksThenDeletesTheSelected_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // Selections are row indexes from 0, so selecting row 1 deletes account 2, and rows 0 and
        // 2 delete accounts 1 and 3.
        QTest::newRow("one, yes") << QList<int>{1} << int(vbYes) << QStringList{"1", "3"};
        QTest::newRow("two, yes") << QList<int>{0, 2} << int(vbYes) << QStringList{"2"};
        QTest::newRow("no") << QList<int>{0} << int(vbNo) << QStringList{"1", "2", "3"};
    }
    void removeAsksThenDeletesTheSelected()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        frmOptions *form = Forms::get<frmOptions>();
        select(form->lvwAccount(), selected);
        // The first answer goes to the question; on Yes, an OK is also queued for the box that
        // reports the count.
        m_boxes->answer(answer);
        if (answer == vbYes)
            m_boxes->answer(vbOK);
        clickRemove(form);

        const MsgBoxCall question = m_boxes->boxes().first();
        QCOMPARE(question.text, QStringLiteral("Vuoi cancellare dal sistema gli account selezionati ? "));
        QCOMPARE(question.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(question.buttons, int(vbYesNo));
        QCOMPARE(question.icon, int(vbQuestion));
        QCOMPARE(question.defaultButton, 2);
        // Both the archive and the reloaded list must reflect the answer: the selected accounts
        // gone on Yes, all three kept on No.
        QCOMPARE(accountsInArchive(), left);
        QCOMPARE(rows(form->lvwAccount()).size(), left.size());
        if (answer == vbYes) {
            QCOMPARE(m_boxes->texts().at(1), QStringLiteral("Account eliminati: ") + QString::number(selected.size()));
            QCOMPARE(m_boxes->boxes().at(1).icon, int(vbExclamation));
        }
    }

    void removeWithoutSelectionDoesNothing()
    {
        frmOptions *form = Forms::get<frmOptions>();
        // With nothing selected, the click must not even ask.
        select(form->lvwAccount(), {});
        clickRemove(form);
        QVERIFY(m_boxes->boxes().isEmpty());
        QCOMPARE(accountsInArchive().size(), 3);
    }

    void failedDeletionReportedAndListKept()
    {
        frmOptions *form = Forms::get<frmOptions>();
        select(form->lvwAccount(), {0});
        // Closing the archive makes the deletion fail after Yes. Three boxes follow: the question,
        // the error from DeleteSelectedAccounts and a critical summary; the list keeps its three
        // rows.
        Archive::Close();
        m_boxes->answer(vbYes);
        m_boxes->answer(vbOK);
        m_boxes->answer(vbOK);
        clickRemove(form);
        QCOMPARE(m_boxes->boxes().size(), 3);
        QVERIFY(m_boxes->texts().at(1).startsWith(QStringLiteral("Error in DeleteSelectedAccounts: ")));
        QCOMPARE(m_boxes->texts().at(2), QStringLiteral("Impossibile eliminare gli account selezionati!"));
        QCOMPARE(m_boxes->boxes().at(2).icon, int(vbCritical));
        QCOMPARE(rows(form->lvwAccount()).size(), 3);
    }

    void unreadableArchiveReportedAtLoad()
    {
        // The archive is closed before the window loads, so loading the list raises one error box,
        // the list stays empty and the window still loads.
        Archive::Close();
        m_boxes->answer(vbOK);
        frmOptions *form = Forms::get<frmOptions>();
        QVERIFY(m_boxes->texts().first().startsWith(QStringLiteral("Error in LoadEmailAccountList: ")));
        QCOMPARE(form->lvwAccount()->topLevelItemCount(), 0);
        QVERIFY(Forms::isLoaded(QStringLiteral("frmOptions")));
    }
};

QV_TEST(TestfrmOptionsAccounts)
#include "tst_frmOptionsAccounts.moc"
