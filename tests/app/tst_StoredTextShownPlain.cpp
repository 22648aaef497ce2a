// Names, subjects and descriptions stored with markup in them are shown as they stand, in every
// window that shows them: the labels and tool tips of each window below are read back after the
// window has shown a stored value holding "<b>", "<h1>" or "<img>".
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "contacts/filter/frmFilter.h"
#include "contacts/ui/frmContact.h"
#include "mail/outbox/frmSendMail.h"
#include "mail/pop3/Pop3FolderTree.h"
#include "mail/pop3/frmPop3List.h"
#include "notes/frmNoteList.h"
#include "printing/frmLabelS.h"
#include "sales/cSale.h"
#include "sales/frmSale.h"

#include <QLabel>
#include <QListWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <optional>

namespace {

// Three kinds of markup, stored in different places by init and the test branches; any of them
// drawn as rich text would change how it looks.
const QString Bold = QStringLiteral("<b>Rossi</b>");
const QString Heading = QStringLiteral("<h1>Acme</h1>");
const QString Picture = QStringLiteral("<img src=\"x.png\">");

// Matches the raw markup anywhere in a text, so a label holding "Rossi <b>Rossi</b>" with a prefix
// still counts.
bool HoldsMarkup(const QString &text)
{
    return text.contains(Bold) || text.contains(Heading) || text.contains(Picture);
}

// The labels and tool tips of a window that would draw a stored value's markup; `shown` counts
// those that hold one, so that a window that shows none of them is noticed too.
QStringList DrawnAsMarkup(QWidget *window, int &shown)
{
    // Entries of the form "objectName: text" or "tool tip: text", used as the failure message.
    QStringList drawn;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!HoldsMarkup(label->text()))
            continue;
        ++shown;
        // A PlainText label passes; an AutoText label fails only when Qt's heuristic would render
        // its text as rich.
        const bool rich = label->textFormat() == Qt::RichText
                       || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
            drawn << label->objectName() + QStringLiteral(": ") + label->text();
    }
    // Tool tips of every widget, plus those of list items, which are not widgets and so are missed
    // by findChildren.
    QStringList tips;
    for (QWidget *widget : window->findChildren<QWidget *>())
        tips << widget->toolTip();
    for (QListWidget *list : window->findChildren<QListWidget *>()) {
        for (int i = 0; i < list->count(); ++i)
            tips << list->item(i)->toolTip();
    }
    for (const QString &tip : std::as_const(tips)) {
        if (HoldsMarkup(tip)) {
            ++shown;
            // Qt renders a tool tip as rich text when mightBeRichText says so, so this is the test
            // for drawn markup.
            if (Qt::mightBeRichText(tip))
                drawn << QStringLiteral("tool tip: ") + tip;
        } else if (tip.contains(Bold.toHtmlEscaped())) {
            ++shown;   // escaped: shown as it stands
        }
    }
    return drawn;
}

} // namespace

class TestStoredTextShownPlain : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    // Contact 900 gets markup in its last name, company and first name. The extra field names
    // option is replaced by "Bold|Heading||||", six names of which only the first two hold markup.
    void init()
    {
        m_fx.emplace();
        m_fx->main->show();
        const QVariantList markup{Bold, Heading, Picture};
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, company, firstName) "
                                               "VALUES (900, 1, ?, ?, ?)"),
                                markup);
        // The existing row is removed first, so the insert below cannot clash with it.
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_option WHERE code = 'contactExtraFieldNames'"));
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_option (code, option) VALUES ('contactExtraFieldNames', ?)"),
                                {QString(Bold + QStringLiteral("|") + Heading + QStringLiteral("||||"))});
    }
    // The fixture's check runs before the fixture is destroyed.
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void labelsAndTipsShowStoredMarkupAsItStands_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("sale card: the contact") << "frmSale";
        QTest::newRow("contact card: extra field names") << "frmContact";
        QTest::newRow("filter: extra field names") << "frmFilter";
        QTest::newRow("outbox: folder and subject") << "frmSendMail";
        QTest::newRow("mailbox: local folder") << "frmPop3List";
        QTest::newRow("labels: sheet type") << "frmLabelS";
        QTest::newRow("notes: the note's tip") << "frmNoteList";
    }
    // Each branch stores a marked-up value where that window reads it, then opens the window the
    // way the program does.
    void labelsAndTipsShowStoredMarkupAsItStands()
    {
        QFETCH(QString, window);
        QWidget *shownWindow = nullptr;
        if (window == QLatin1String("frmSale")) {
            // Sale 9 belongs to contact 900; editing mode with EditingID 9 makes the card load
            // that sale and show the contact's marked-up names.
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_sale (saleID, productVersionID, contactID, sellerID, saleTypeID, "
                                                   "saleDate, price) VALUES (9, 0, 900, 0, 0, '2024-02-03 04:05:06', 0)"));
            gobjSale->EditingMode = true;
            gobjSale->EditingID = 9;
            auto *card = Forms::get<frmSale>();
            card->Show();
            shownWindow = card;
        } else if (window == QLatin1String("frmContact")) {
            shownWindow = frmContact::LoadContact(900, true);
        } else if (window == QLatin1String("frmFilter")) {
            auto *filter = Forms::get<frmFilter>();
            filter->Show();
            shownWindow = filter;
        } else if (window == QLatin1String("frmSendMail")) {
            // The folder name holds Bold and the e-mail subject holds Heading; the folder node's
            // key has the form "<id> ID".
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_emailFolder (eMailFolderID, parentID, name) VALUES (900, 0, ?)"),
                                    {Bold});
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_email (emailID, eMailFolderID, subject, body, isHTML) "
                                                   "VALUES (900, 900, ?, 'x', 0)"),
                                    {Heading});
            auto *outbox = Forms::get<frmSendMail>();
            outbox->LoadTreeView();
            QTreeWidgetItem *folder = outbox->NodeByKey(QStringLiteral("900 ID"));
            QVERIFY(folder);
            outbox->Tree()->setCurrentItem(folder);
            // The click handler is called directly after selecting the node, so the folder's
            // messages are listed.
            outbox->tvwFolder_NodeClick(folder);
            outbox->ShowRtfEmail(900);
            shownWindow = outbox;
        } else if (window == QLatin1String("frmPop3List")) {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_pop3Folder (pop3FolderID, parentID, name) VALUES (900, 0, ?)"),
                                    {Bold});
            auto *mailbox = Forms::get<frmPop3List>();
            mailbox->LoadTreeView();
            QTreeWidgetItem *folder = Pop3FolderTree::NodeByKey(mailbox->FolderTree(), QStringLiteral("900 ID"));
            QVERIFY(folder);
            mailbox->FolderTree()->setCurrentItem(folder);
            mailbox->tvwPop3_NodeClick(folder);
            shownWindow = mailbox;
        } else if (window == QLatin1String("frmLabelS")) {
            // Code 'Markup' identifies the row in lstLabelType; selecting it shows its
            // description, which holds Heading.
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_label (labelID, code, description, nRows, nCols, cellWidth, "
                                                   "cellHeight, cellMargin, margSx, margDx, margTop, margBottom) "
                                                   "VALUES (900, 'Markup', ?, 8, 3, 70, 37, 0, 0, 0, 0, 0)"),
                                    {Heading});
            auto *labels = Forms::get<frmLabelS>();
            labels->Show();
            auto *types = labels->findChild<QListWidget *>(QStringLiteral("lstLabelType"));
            const QList<QListWidgetItem *> found = types->findItems(QStringLiteral("Markup"), Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            types->setCurrentItem(found.first());
            shownWindow = labels;
        } else {
            // The note's content holds Bold, which the list shows in the note's tool tip.
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_note (noteID, content, color, noteDate) "
                                                   "VALUES (900, ?, 'yellow', '2024-01-01 00:00:00')"),
                                    {Bold});
            auto *notes = Forms::get<frmNoteList>();
            notes->Show();
            shownWindow = notes;
        }
        // A window that failed to open stops the test here rather than crashing in DrawnAsMarkup.
        QVERIFY(shownWindow);
        int shown = 0;
        const QStringList drawn = DrawnAsMarkup(shownWindow, shown);
        QVERIFY2(drawn.isEmpty(), qPrintable(drawn.join(QStringLiteral(" | "))));
        // Without this, a window that never showed the stored values would pass with an empty
        // `drawn` list.
        QVERIFY2(shown > 0, "the window shows none of the stored values");
    }
};

QV_TEST(TestStoredTextShownPlain)
#include "tst_StoredTextShownPlain.moc"
