// The outbox driven as a user drives it: the folder tree with the summary, the message list's
// columns and sorting, the preview of plain messages and the attachment box, the message
// commands and their messages, and the commands of the main window and the contact list.
#include "OutboxFixture.h"
#include "QvTest.h"
#include "../../contacts/ui/ContactListFixture.h"
#include "common/DateText.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/ComposerOpener.h"
#include "mail/compose/frmEmail.h"
#include "platform/ui/UiHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace OutboxTest;

namespace {

// Stands in for the composer window, so that the outbox finds one open.
class FakeComposer : public Form
{
public:
    FakeComposer() : Form(QStringLiteral("frmEmail")) {}
};

// The composer the outbox opened; nullptr when none (or only the stand-in) is open.
frmEmail *Composer()
{
    return qobject_cast<frmEmail *>(Forms::find(ComposerOpener::WindowName));
}

QString FourDigitYearDate(const QDate &date)
{
    return QLocale().toString(date, DateText::ShortDateFormat());
}

} // namespace

class TestfrmSendMail : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    QStringList boxes() const { return m_fx->boxes.texts(); }

    void openFolder(qint64 id)
    {
        Outbox();
        ClickNode(Node(id));
    }

private Q_SLOTS:
    void init() { Start(m_fx); }

    void cleanup() { Finish(m_fx); }

    void opensWithTheTreeAndTheSummary()
    {
        frmSendMail *outbox = Outbox();
        QVERIFY(outbox->mdiSubWindow() && outbox->mdiSubWindow()->isMaximized());
        QCOMPARE(outbox->windowTitle(), QString());
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QTreeWidgetItem *root = Tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral(" Posta in Uscita"));
        QCOMPARE(ItemKey(root), QStringLiteral("0 ID"));
        QCOMPARE(ItemTag(root).toString(), QStringLiteral("root"));
        QVERIFY(root->isSelected() && root->isExpanded());
        // Names in any letter case; the folder whose parent does not exist is missing.
        QCOMPARE(ChildTexts(root), QStringList({"alfa", "Clienti", "Fornitori"}));
        QCOMPARE(ChildTexts(Node(1)), QStringList({"estero", "Italia"}));
        QCOMPARE(ChildTexts(Node(3)), QStringList({"Nord"}));
        QVERIFY(!Node(6));
        QCOMPARE(ItemTag(Node(4)).toString(), QStringLiteral("folder"));
        QVERIFY(Child<QWidget>("picWelcome")->isVisible());
        QVERIFY(!Child<QWidget>("hSplitter")->isVisible());
        // Every message and folder counts, also those no tree node reaches.
        QCOMPARE(Child<QLabel>("lblSummary")->text(), QStringLiteral("Email presenti: 6 in 7 cartelle"));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Posta in Uscita"));
        QCOMPARE(List()->topLevelItemCount(), 0);
    }

    void anEmptyArchiveHasTheRootAlone()
    {
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_emailFolder"));
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_email"));
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QCOMPARE(Tree()->topLevelItem(0)->childCount(), 0);
        QCOMPARE(Child<QLabel>("lblSummary")->text(), QStringLiteral("Email presenti: 0 in 0 cartelle"));
    }

    void aFolderListsItsMessages()
    {
        openFolder(1);
        QCOMPARE(List()->columnCount(), 4);
        QTreeWidgetItem *header = List()->headerItem();
        QCOMPARE(QStringList({header->text(0), header->text(1), header->text(2), header->text(3)}),
                 QStringList({"Oggetto", "Creazione", "Ultimo invio", " "}));
        QCOMPARE(QStringList({header->data(0, SortTagRole).toString(), header->data(1, SortTagRole).toString(),
                              header->data(2, SortTagRole).toString(), header->data(3, SortTagRole).toString()}),
                 QStringList({"STRING", "DATE", "DATE", "NUMBER"}));
        QVERIFY(List()->header()->isVisible());
        QVERIFY(!Child<QWidget>("picWelcome")->isVisible());
        // Oldest first; no row chosen after the fill.
        QCOMPARE(RowIds(), QList<qint64>({11, 12, 10}));
        QVERIFY(List()->selectedItems().isEmpty());
        QCOMPARE(ItemKey(Row(11)), QStringLiteral("11 emailID"));
        QCOMPARE(ItemTag(Row(11)).toString(), QStringLiteral("email"));
        auto date = [](int y, int m, int d) { return FourDigitYearDate(QDate(y, m, d)); };
        // Null subject, midnight without a time, two attachments.
        QCOMPARE(Row(11)->text(0), QString());
        QCOMPARE(Row(11)->text(1), date(2025, 11, 20));
        QCOMPARE(Row(11)->text(2), date(2026, 1, 2) + QStringLiteral(" 09:30:00"));
        QCOMPARE(Row(11)->text(3), QStringLiteral("2"));
        // Never sent: empty cell; Null attachments: empty; empty attachments: "0".
        QCOMPARE(Row(12)->text(2), QString());
        QCOMPARE(Row(12)->text(3), QString());
        QCOMPARE(Row(10)->text(3), QStringLiteral("0"));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Posta in Uscita\\Clienti"));

        // A nested folder shows its full path.
        Tree()->setCurrentItem(Node(4));
        QCOMPARE(RowIds(), QList<qint64>({14}));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Posta in Uscita\\Clienti\\Italia\\Nord"));
        // Folder names show as typed, never as markup.
        QCOMPARE(Child<QLabel>("lblFolderName")->textFormat(), Qt::PlainText);
    }

    void theDateColumnsSortAsDates()
    {
        openFolder(1);
        // As texts in the short format these would come 12, 11, 10 (or the reverse).
        ClickHeader(1);
        QCOMPARE(RowIds(), QList<qint64>({10, 12, 11}));
        ClickHeader(1);
        QCOMPARE(RowIds(), QList<qint64>({11, 12, 10}));
        // Never sent counts as empty.
        ClickHeader(2);
        QCOMPARE(RowIds().first(), 11);
        ClickHeader(3);
        QCOMPARE(RowIds().last(), 11);
    }

    void datesAfter2029SortAfterTheOthers()
    {
        // Italian settings write the short date with a two-digit year.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        MainWindowFixture::exec(QStringLiteral(
            "INSERT INTO tab_email (emailID, eMailFolderID, subject, attach, creationDate) VALUES "
            "(20, 7, 'a', '', '2031-05-01 10:00:00'), (21, 7, 'b', '', '2029-05-01 10:00:00'),"
            "(22, 7, 'c', '', '1999-05-01 00:00:00')"));
        openFolder(7);
        QCOMPARE(Row(20)->text(1), FourDigitYearDate(QDate(2031, 5, 1)) + QStringLiteral(" 10:00:00"));
        QCOMPARE(RowIds(), QList<qint64>({22, 21, 20}));
        ClickHeader(1);
        QCOMPARE(RowIds(), QList<qint64>({20, 21, 22}));
        ClickHeader(1);
        QCOMPARE(RowIds(), QList<qint64>({22, 21, 20}));
    }

    void theRootBringsTheSummaryBack()
    {
        openFolder(2);
        QVERIFY(!Child<QWidget>("picWelcome")->isVisible());
        CommandBar *bar = m_fx->bar();
        for (const char *tool : {"miSendMailFolderNew", "miSendMailFolderOpen", "miSendMailFolderDelete", "miSendMailNew"})
            QVERIFY2(bar->tool(QStringLiteral("mnuSendMailFolder"), QLatin1String(tool))->isEnabled(), tool);
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_email WHERE emailID = 15"));
        ClickNode(Tree()->topLevelItem(0));
        QVERIFY(Child<QWidget>("picWelcome")->isVisible());
        QCOMPARE(Child<QLabel>("lblSummary")->text(), QStringLiteral("Email presenti: 5 in 7 cartelle"));
        QCOMPARE(Child<QLabel>("lblFolderName")->text(), QStringLiteral(" Posta in Uscita"));
        QVERIFY(bar->tool(QStringLiteral("mnuSendMailFolder"), QStringLiteral("miSendMailFolderNew"))->isEnabled());
        for (const char *tool : {"miSendMailFolderOpen", "miSendMailFolderDelete", "miSendMailNew"})
            QVERIFY2(!bar->tool(QStringLiteral("mnuSendMailFolder"), QLatin1String(tool))->isEnabled(), tool);
    }

    void thePreviewShowsPlainTextAndTheAttachments()
    {
        openFolder(1);
        auto *subject = Child<QLabel>("lblEmail");
        auto *text = Child<QTextEdit>("rtfEmail");
        auto *attach = Child<QToolButton>("cmdAttach");
        QCOMPARE(subject->text(), QStringLiteral("Nessun elemento selezionato."));
        ClickRow(12);
        QCOMPARE(subject->text(), QStringLiteral("Oggetto: Listino"));
        QVERIFY(text->isVisible());
        QCOMPARE(text->toPlainText(), QStringLiteral("Riga uno\nRiga due"));
        QVERIFY(!attach->isVisible());
        // Null subject: no subject line; two attachments show the button; a Null body empties the text.
        ClickRow(11);
        QCOMPARE(subject->text(), QString());
        QVERIFY(attach->isVisible());
        QCOMPARE(text->toPlainText(), QString());
        m_fx->boxes.answer(vbOK);
        QTest::mouseClick(attach, Qt::LeftButton);
        QCOMPARE(m_fx->boxes.boxes().last().text, QStringLiteral("File allegati al messaggio: \r\na.pdf\r\nb.pdf"));
        QCOMPARE(m_fx->boxes.boxes().last().buttons | m_fx->boxes.boxes().last().icon, int(vbOKOnly));
        // Keys do not change the preview, nor does a refill of the same folder.
        QTest::keyClick(List(), Qt::Key_Down);
        QCOMPARE(subject->text(), QString());
        ClickNode(Node(1));
        QCOMPARE(subject->text(), QString());
        QVERIFY(attach->isVisible());
        // Another folder with messages resets it: nothing of a message it does not list.
        ClickNode(Node(4));
        QCOMPARE(RowIds(), QList<qint64>{14});
        QCOMPARE(subject->text(), QStringLiteral("Nessun elemento selezionato."));
        QCOMPARE(text->toPlainText(), QString());
        QVERIFY(!attach->isVisible());
        ClickRow(14);
        QCOMPARE(subject->text(), QStringLiteral("Oggetto: Profondo"));
        // An empty folder resets it.
        ClickNode(Node(2));
        QCOMPARE(subject->text(), QStringLiteral("Nessun elemento selezionato."));
        QCOMPARE(text->toPlainText(), QString());
        QVERIFY(!List()->header()->isVisible());
    }

    // The subject line and the paper-clip follow the message shown, also one without a subject or
    // attachments; the clip lists the attachments of the message shown, wherever the selection is.
    void theSubjectAndTheClipAreThoseOfTheMessageShown_data()
    {
        QTest::addColumn<QString>("subject");   // "NULL" or a quoted text
        QTest::addColumn<QString>("attach");
        QTest::newRow("empty subject, Null attach") << "''" << "NULL";
        QTest::newRow("Null subject, empty attach") << "NULL" << "''";
    }

    void theSubjectAndTheClipAreThoseOfTheMessageShown()
    {
        QFETCH(QString, subject);
        QFETCH(QString, attach);
        MainWindowFixture::exec(
            QStringLiteral("INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML, attach, creationDate) VALUES "
                           "(20, 5, 'Preventivo', 'uno', 0, 'c.pdf', '2026-04-01 10:00:00'),"
                           "(21, 5, %1, 'due', 0, %2, '2026-04-02 10:00:00')")
                .arg(subject, attach));
        openFolder(5);
        auto *line = Child<QLabel>("lblEmail");
        auto *clip = Child<QToolButton>("cmdAttach");
        ClickRow(20);
        QCOMPARE(line->text(), QStringLiteral("Oggetto: Preventivo"));
        QVERIFY(clip->isVisible());
        ClickRow(21);
        QCOMPARE(line->text(), QString());
        QVERIFY(!clip->isVisible());
        QCOMPARE(Child<QTextEdit>("rtfEmail")->toPlainText(), QStringLiteral("due"));

        // The keys select the other message without showing it: the clip still lists the shown one's.
        ClickRow(20);
        QTest::keyClick(List(), Qt::Key_Down);
        QCOMPARE(List()->selectedItems(), QList<QTreeWidgetItem *>{Row(21)});
        m_fx->boxes.answer(vbOK);
        QTest::mouseClick(clip, Qt::LeftButton);
        QCOMPARE(m_fx->boxes.boxes().last().text, QStringLiteral("File allegati al messaggio: \r\nc.pdf"));
        // Its attachments gone from the archive meanwhile, the clip says so.
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_email SET attach = NULL WHERE emailID = 20"));
        m_fx->boxes.answer(vbOK);
        QTest::mouseClick(clip, Qt::LeftButton);
        QCOMPARE(m_fx->boxes.boxes().last().text, QStringLiteral("File allegati al messaggio: Allegati non presenti"));
    }

    // The message shown is not drawn again by another click on it (the first half of the double
    // click that opens it); once it has changed in the archive, the click shows the change. A
    // deleted message leaves the preview.
    void thePreviewDrawsAMessageOnce()
    {
        openFolder(1);
        auto *subject = Child<QLabel>("lblEmail");
        auto *text = Child<QTextEdit>("rtfEmail");
        ClickRow(12);
        QSignalSpy drawn(text, &QTextEdit::textChanged);
        ClickRow(12);
        QCOMPARE(drawn.count(), 0);
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_email SET body = 'Riga nuova' WHERE emailID = 12"));
        ClickRow(12);
        QCOMPARE(text->toPlainText(), QStringLiteral("Riga nuova"));
        m_fx->boxes.answer(vbYes);
        m_fx->click("mnuSendMail", "miSendMailDelete");
        QCOMPARE(RowIds(), QList<qint64>({11, 10}));
        QCOMPARE(subject->text(), QStringLiteral("Nessun elemento selezionato."));
        QCOMPARE(text->toPlainText(), QString());
    }

    void attachList_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("no row") << qint64(999) << QStringLiteral("Allegati non presenti");
        QTest::newRow("empty") << qint64(10) << QStringLiteral("Allegati non presenti");
        QTest::newRow("null") << qint64(12) << QStringLiteral("Allegati non presenti");
        QTest::newRow("two paths") << qint64(11) << QStringLiteral("\r\na.pdf\r\nb.pdf");
    }

    void attachList()
    {
        QFETCH(qint64, id);
        QFETCH(QString, text);
        QCOMPARE(Outbox()->AttachList(id), text);
    }

    void deleteAsksThenDeletesTheSelectedMessagesOnly()
    {
        openFolder(1);
        ClickRow(11);
        ClickRow(10, Qt::LeftButton, Qt::ControlModifier);
        // No: nothing goes.
        m_fx->boxes.answer(vbNo);
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall ask = m_fx->boxes.boxes().first();
        QCOMPARE(ask.text, QStringLiteral("Vuoi cancellare dal sistema gli elementi selezionati ? "));
        QCOMPARE(ask.title, QStringLiteral("Conferma eliminazione "));
        QCOMPARE(ask.buttons, int(vbYesNo));
        QCOMPARE(ask.icon, int(vbQuestion));
        QCOMPARE(ask.defaultButton, 2);
        QCOMPARE(RowIds(), QList<qint64>({11, 12, 10}));
        // Yes: both go, their send history stays, the list is refilled.
        m_fx->boxes.answer(vbYes);
        m_fx->click("mnuSendMail", "miSendMailDelete");
        QCOMPARE(RowIds(), QList<qint64>({12}));
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("emailID IN (10, 11)")), 0);
        QCOMPARE(Count(QStringLiteral("tab_eMailContact"), QStringLiteral("eMailID = 10")), 1);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("1")), 4);
        // Nothing selected: no question, nothing deleted.
        m_fx->boxes.clear();
        QTest::keyClick(List(), Qt::Key_Delete);
        QCOMPARE(m_fx->boxes.boxes().size(), 0);
        QCOMPARE(Count(QStringLiteral("tab_email"), QStringLiteral("1")), 4);
    }

    void aFailedDeleteSaysSo()
    {
        openFolder(1);
        ClickRow(12);
        MainWindowFixture::exec(QStringLiteral(
            "CREATE TRIGGER keep BEFORE DELETE ON tab_email BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        m_fx->boxes.answer(vbYes);
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        Outbox()->DeleteEmail();
        QCOMPARE(boxes().size(), 3);
        QVERIFY(boxes().at(1).startsWith(QStringLiteral("Error in DeleteSelectedItems: ")));
        QCOMPARE(boxes().at(2), QStringLiteral("Impossibile eliminare gli elementi selezionati!"));
        QCOMPARE(RowIds(), QList<qint64>({11, 12, 10}));
    }

    void messageCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<qint64>("folder");     // 0: the root
        QTest::addColumn<qint64>("row");        // 0: none selected
        QTest::addColumn<bool>("composerOpen");
        QTest::addColumn<QString>("box");       // empty: none
        QTest::addColumn<int>("icon");
        QTest::addColumn<qint64>("handedFolder");
        QTest::addColumn<qint64>("handedEmail");

        const QString open = QStringLiteral("Una finestra di dialogo è già aperta.");
        QTest::newRow("new on the root") << "miSendMailNew" << qint64(0) << qint64(0) << false
                                         << "Selezionare una cartella per la nuova email" << int(vbExclamation) << qint64(0) << qint64(0);
        QTest::newRow("new in a folder") << "miSendMailNew" << qint64(3) << qint64(0) << false << QString() << 0 << qint64(3) << qint64(0);
        QTest::newRow("new, composer open") << "miSendMailNew" << qint64(3) << qint64(0) << true << open << int(vbInformation)
                                            << qint64(0) << qint64(0);
        QTest::newRow("open without a row") << "miSendMailOpen" << qint64(1) << qint64(0) << false
                                            << "Nessun messaggio selezionato." << int(vbExclamation) << qint64(0) << qint64(0);
        QTest::newRow("open a row") << "miSendMailOpen" << qint64(1) << qint64(12) << false << QString() << 0 << qint64(1) << qint64(12);
        QTest::newRow("open, composer open") << "miSendMailOpen" << qint64(1) << qint64(12) << true << open << int(vbInformation)
                                             << qint64(0) << qint64(0);
    }

    void messageCommands()
    {
        QFETCH(QString, command);
        QFETCH(qint64, folder);
        QFETCH(qint64, row);
        QFETCH(bool, composerOpen);
        QFETCH(QString, box);
        QFETCH(int, icon);
        QFETCH(qint64, handedFolder);
        QFETCH(qint64, handedEmail);

        if (folder)
            openFolder(folder);
        else
            Outbox();
        if (row)
            ClickRow(row);
        if (composerOpen)
            Forms::createNew<FakeComposer>();
        gobjViewFilter->EditingModeEmail = command == QLatin1String("miSendMailNew");
        if (!box.isEmpty())
            m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(command);
        QCOMPARE(boxes(), box.isEmpty() ? QStringList() : QStringList{box});
        if (!box.isEmpty())
            QCOMPARE(m_fx->boxes.boxes().first().icon, icon);
        const frmEmail *composer = Composer();
        QCOMPARE(composer ? composer->lngFolderID : 0, handedFolder);
        QCOMPARE(composer ? composer->lngEmailID : 0, handedEmail);
        if (handedFolder)
            QCOMPARE(gobjViewFilter->EditingModeEmail, command == QLatin1String("miSendMailOpen"));
    }

    void doubleClicks()
    {
        openFolder(1);
        // Over an empty part of the list: a new message.
        const QPoint empty(10, List()->viewport()->height() - 5);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        QVERIFY(Composer());
        QCOMPARE(Composer()->lngFolderID, 1);
        QCOMPARE(Composer()->lngEmailID, 0);
        Composer()->Unload();
        // Over a row: that message.
        const QPoint onRow = List()->visualItemRect(Row(10)).center();
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, onRow);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, onRow);
        QVERIFY(Composer());
        QCOMPARE(Composer()->lngEmailID, 10);
    }

    void splittersKeepAThousandTwipsFromTheEdges()
    {
        frmSendMail *outbox = Outbox();
        auto *h = Child<QWidget>("hSplitter");
        auto *v = Child<QWidget>("vSplitter");
        const int margin = TwipsToPixels(1000);
        outbox->hSplitter_MouseDown();
        outbox->hSplitter_MouseMove(QPoint(0, -h->y()));
        QCOMPARE(h->y(), 0);
        outbox->hSplitter_MouseUp();
        QCOMPARE(h->y(), margin);
        outbox->hSplitter_MouseDown();
        outbox->hSplitter_MouseMove(QPoint(0, outbox->height()));
        outbox->hSplitter_MouseUp();
        QCOMPARE(h->y(), outbox->height() - margin);
        // The list ends where the bar begins.
        QCOMPARE(List()->geometry().bottom() + 1, h->y());
        // Without a press the bar does not follow the pointer.
        outbox->vSplitter_MouseMove(QPoint(50, 0));
        const int left = v->x();
        outbox->vSplitter_MouseDown();
        outbox->vSplitter_MouseMove(QPoint(-left + 3, 0));
        outbox->vSplitter_MouseUp();
        QCOMPARE(v->x(), margin);
        QCOMPARE(Tree()->width(), margin);
    }

    void theSideBarShowsTheOutbox()
    {
        m_fx->main->BarToolClick(QStringLiteral("miPostaElettronica"));
        QVERIFY(modCommon::IsFormLoaded(QStringLiteral("frmSendMail")));
        QCOMPARE(m_fx->visibleSectionBars(), QStringList({"barSendMail"}));
        // The folder commands on the root.
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miSendMailFolderDelete"));
        QCOMPARE(boxes(), QStringList({"gestione non prevista"}));
        m_fx->main->BarToolClick(QStringLiteral("miSendMailFolderOpen"));
        QCOMPARE(boxes().size(), 1);
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmFolder")));
    }

    void theContactListAddressesANewMessage()
    {
        ContactListTest::UseShippedColumns();
        ContactListTest::FillArchive();
        // No folder chosen in the outbox: the warning, and no composer to address.
        ContactListTest::Grid()->selectAll();
        m_fx->boxes.answer(vbOK);
        m_fx->main->BarToolClick(QStringLiteral("miContactSendMail"));
        QCOMPARE(boxes(), QStringList({"Selezionare una cartella per la nuova email"}));
        QVERIFY(!ComposerOpener::IsOpen());
        // A folder chosen: the selected contacts' addresses in row order, those without one skipped.
        openFolder(2);
        ContactListTest::Grid()->selectAll();
        m_fx->main->BarToolClick(QStringLiteral("miContactSendMail"));
        QVERIFY(Composer());
        QCOMPARE(Composer()->lngFolderID, 2);
        QCOMPARE(Composer()->txtTo->text(), QStringLiteral("sei@e.it; quattro@g.it; tre@tre.it; uno@acme.it"));
    }
};

QV_TEST(TestfrmSendMail)
#include "tst_frmSendMail.moc"
