// The composer's attachment list as the user works it: the open dialog's answers, the Delete
// key, the pop-up menu's state, and the sender button's check of the accounts.
#include "ComposeFixture.h"
#include "QvTest.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/Forms.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using namespace ComposeTest;

namespace {
// Separates the open dialog's multi-file answer: first the folder, then each file name.
const QChar Nul(0);

// The column-0 text of each top-level row, in list order.
QStringList Rows(const frmEmail *c)
{
    QStringList rows;
    for (int i = 0; i < c->lvwAttach->topLevelItemCount(); ++i)
        rows << c->lvwAttach->topLevelItem(i)->text(0);
    return rows;
}
} // namespace

// Each case runs on a fresh MainWindowFixture; Start sets it up and Finish takes it down.
class TestComposerAttachments : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init() { Start(m_fx); }
    void cleanup() { Finish(m_fx); }

    void theDialogsAnswerBecomesRows_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one file") << "/home/u/listino.pdf" << QStringList{"/home/u/listino.pdf"};
        // Each name is joined to the folder with '/', and duplicates are kept. The root is not
        // doubled, so "/" plus "x.txt" gives "/x.txt".
        QTest::newRow("three in a folder") << "/home/u" + QString(Nul) + "a.pdf" + Nul + "b c.doc" + Nul + "a.pdf"
                                           << QStringList{"/home/u/a.pdf", "/home/u/b c.doc", "/home/u/a.pdf"};
        QTest::newRow("in the root") << "/" + QString(Nul) + "x.txt" + Nul + "y.txt"
                                     << QStringList{"/x.txt", "/y.txt"};
    }

    void theDialogsAnswerBecomesRows()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, rows);
        frmEmail *c = OpenNew();
        // The answer is queued before the click, and the request it satisfies records the dialog's
        // title and filter.
        m_fx->dialogs.answerPath(answer);
        Click(c, "mnuAttach", "miAttachInsert");
        const CommonDialogRequest &request = m_fx->dialogs.requests().first();
        QCOMPARE(request.title, QStringLiteral("Inserisci file"));
        QCOMPARE(request.filter, QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|"
                                                "Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
        QCOMPARE(Rows(c), rows);
        QCOMPARE(c->lblAttach->text(), QStringLiteral("Allegati: ") + QString::number(rows.size()));
        // AttachList joins the rows with ';', and each row's UserRole holds its full path.
        QCOMPARE(c->AttachList(), rows.join(u';'));
        QCOMPARE(c->lvwAttach->topLevelItem(0)->data(0, Qt::UserRole).toString(), rows.first());
        QVERIFY(c->lvwAttach->isHeaderHidden());
        QCOMPARE(c->lvwAttach->headerItem()->text(0), QStringLiteral("Nome e percorso"));
    }

    void cancellingChangesNothing()
    {
        // Message 20 starts with one attachment; cancelling must leave that row and the unmodified
        // state alone.
        InsertMessage(20, QStringLiteral("x"), QString(), false, QStringLiteral("/a.pdf"));
        frmEmail *c = OpenExisting(20);
        m_fx->dialogs.answerCancel();
        c->mnuAttachInsert();
        QCOMPARE(Rows(c), QStringList{"/a.pdf"});
        QVERIFY(!c->IsModified);
    }

    void theDeleteKeyRemovesTheSelectedRows()
    {
        InsertMessage(21, QStringLiteral("x"), QString(), false, QStringLiteral("/a.pdf;/b.pdf;/c.pdf;/d.pdf"));
        frmEmail *c = OpenExisting(21);
        QCOMPARE(c->lblAttach->text(), QStringLiteral("Allegati: 4"));
        // Nothing selected: the list stays, the label shows the count.
        c->lvwAttach->clearSelection();
        QTest::keyClick(c->lvwAttach, Qt::Key_Delete);
        QCOMPARE(Rows(c).size(), 4);
        QCOMPARE(c->lblAttach->text(), QStringLiteral("Allegati: 4"));
        QVERIFY(!c->IsModified);
        c->lvwAttach->topLevelItem(1)->setSelected(true);
        // Selecting rows 1 and 3 removes /b.pdf and /d.pdf and keeps the order of the rest.
        c->lvwAttach->topLevelItem(3)->setSelected(true);
        QTest::keyClick(c->lvwAttach, Qt::Key_Delete);
        QCOMPARE(Rows(c), QStringList({"/a.pdf", "/c.pdf"}));
        QCOMPARE(c->lblAttach->text(), QStringLiteral("Allegati: 2"));
        QVERIFY(c->IsModified);
        // Enter does nothing.
        c->lvwAttach->topLevelItem(0)->setSelected(true);
        QTest::keyClick(c->lvwAttach, Qt::Key_Return);
        QCOMPARE(Rows(c).size(), 2);
        // The stored text follows the list.
        c->cmdSave();
        // Saving writes the remaining rows back joined with ';'.
        QCOMPARE(Row(21).value("attach").toString(), QStringLiteral("/a.pdf;/c.pdf"));
    }

    void theRightClickOffersDeleteOnlyOverARow()
    {
        InsertMessage(22, QStringLiteral("x"), QString(), false, QStringLiteral("/a.pdf"));
        frmEmail *c = OpenExisting(22);
        // The resize leaves room in the viewport below the single row, so `empty` hits no item.
        c->resize(1000, 700);
        QTreeWidgetItem *row = c->lvwAttach->topLevelItem(0);
        row->setSelected(true);
        c->lvwAttach->setCurrentItem(row);
        CommandBarTool *del = c->ABEmail()->tool(QStringLiteral("mnuAttach"), QStringLiteral("miAttachDelete"));
        const QPoint empty(5, c->lvwAttach->viewport()->height() - 3);
        // A right-click on empty space clears the selection and disables Delete. A right-click
        // over the row enables it.
        c->lvwAttach_MouseUp(Qt::RightButton, empty);
        QVERIFY(!row->isSelected());
        QVERIFY(!del->isEnabled());
        // Hides the mnuAttach band before the next right-click.
        c->ABEmail()->band(QStringLiteral("mnuAttach"))->setVisible(false);
        c->lvwAttach_MouseUp(Qt::RightButton, c->lvwAttach->visualItemRect(row).center());
        QVERIFY(del->isEnabled());
        c->ABEmail()->band(QStringLiteral("mnuAttach"))->setVisible(false);
    }

    void theSenderNameButtonNeedsAnAccount()
    {
        // With no accounts defined, the name button shows a warning box with an exclamation icon.
        frmEmail *c = OpenNew();
        m_fx->boxes.answer(vbOK);
        c->cmdFromName->click();
        QCOMPARE(m_fx->boxes.texts(),
                 QStringList{"Attenzione: non è stata definita una lista di mittenti. Utilizzare la voce di menù "
                             "Strumenti -> Opzioni per creare un apposito account di posta."});
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        // The address button counts nothing: it opens the picker, whose own box says the list is empty.
        m_fx->boxes.answer(vbOK);
        c->cmdFrom->click();
        QCOMPARE(m_fx->boxes.texts().size(), 2);
        QCOMPARE(m_fx->boxes.texts().last(),
                 QStringLiteral("Attenzione: non è stata definita una lista di mittenti; utilizzare a tale scopo il menù "
                                "Strumenti -> Opzioni."));
        // Closes the picker if the address button left it open, so it does not carry over into the
        // next click.
        if (Form *picker = Forms::find(QStringLiteral("frmSenderList")))
            picker->Unload();
        // Once an account exists, the name button shows no further box, so the count stays at 2.
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_eMailAccount (description, emailName, emailAddress) "
                                               "VALUES ('Ufficio', 'Ufficio', 'u@acme.invalid')"));
        c->cmdFromName->click();
        QCOMPARE(m_fx->boxes.texts().size(), 2);
        if (Form *picker = Forms::find(QStringLiteral("frmSenderList")))
            picker->Unload();
    }
};

QV_TEST(TestComposerAttachments)
#include "tst_ComposerAttachments.moc"
