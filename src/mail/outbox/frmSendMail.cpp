/*
 * Sets up the outbox window as a folder-tree view: a folder and message list, with a message
 * preview under a horizontal splitter. OutboxLook supplies the shared base with its root text,
 * table names, headings and menu band. The constructor takes the base's list and then builds the
 * preview. The splitter's height from the top is the line between the list above and the preview
 * below. Form_Resize keeps that height and fits the tree, list, preview and summary panel around
 * it.
 */
#include "mail/outbox/frmSendMail.h"

#include "common/ui/ListViewItems.h"
#include "mail/outbox/MessagePreview.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Gathers the texts, the folder and message tables with their key columns, and the menu items the
// shared folder view needs to run this window.
FolderTreeListLook OutboxLook()
{
    FolderTreeListLook look;
    look.rootText = QStringLiteral(" Posta in Uscita");
    look.listName = QStringLiteral("lvwEmail");
    look.dragMimeType = frmSendMail::DragMimeType();
    look.tables = {QStringLiteral("tab_eMailFolder"), QStringLiteral("eMailFolderID"), QStringLiteral("tab_eMail"),
                   QStringLiteral("eMailID"), QStringLiteral("eMailFolderID")};
    look.heading = QStringLiteral("Quorvanta - Gestione email inviate e da inviare");
    look.hint = QStringLiteral(" - Selezionare una cartella per visualizzare le email in essa contenute o per crearne di nuove");
    look.summaryItems = QStringLiteral("Email presenti: ");
    look.summaryFolders = QStringLiteral(" cartelle");
    look.hintPoints = 9.75;
    look.splitterLeft = 3500;
    look.folderBand = QStringLiteral("mnuSendMailFolder");
    look.folderTools = {QStringLiteral("miSendMailFolderNew"), QStringLiteral("miSendMailFolderOpen"),
                        QStringLiteral("miSendMailFolderDelete"), QStringLiteral("miSendMailNew")};
    // The release first, then the click on the node: so a folder without messages ends with its
    // headers hidden, and a click on the chosen node refills its list again.
    look.nodeClickFirst = false;
    look.keepNodeOffTree = false;
    return look;
}

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

QString frmSendMail::DragMimeType()
{
    return QStringLiteral("application/x-quorvanta-email-ids");
}

// The list is taken from the base only after the base constructor has built it. buildPreview comes
// after that because it raises the base's picWelcome over the new preview widgets.
frmSendMail::frmSendMail()
    : FolderTreeListWindow(QStringLiteral("frmSendMail"), OutboxLook())
{
    setMinimumWidth(TwipsToPixels(3000));
    lblFolderName->setText(QStringLiteral("Posta in Uscita"));
    lvwEmail = List();
    buildPreview();
}

void frmSendMail::buildPreview()
{
    // The splitter starts 5000 twips from the top. Form_Resize changes only its x and width, so
    // this y sets the default split between the list and the preview.
    hSplitter = MakeSplitter(QStringLiteral("hSplitter"), Qt::SizeVerCursor);
    hSplitter->setGeometry(0, TwipsToPixels(5000), 100, TwipsToPixels(100));

    picEmail = new QWidget(this);
    picEmail->setObjectName(QStringLiteral("picEmail"));
    picEmail->setAutoFillBackground(true);
    picEmail->setBackgroundRole(QPalette::Window);
    fraEmail = new QFrame(picEmail);
    fraEmail->setObjectName(QStringLiteral("fraEmail"));
    fraEmail->setFrameShape(QFrame::NoFrame);
    fraEmail->setAutoFillBackground(true);
    fraEmail->setBackgroundRole(QPalette::ToolTipBase);
    lblEmail = MakeLabel(QStringLiteral("lblEmail"), QStringLiteral("Nessun elemento selezionato."), fraEmail);
    lblEmail->setForegroundRole(QPalette::ToolTipText);
    lblEmail->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblEmail->setTextFormat(Qt::PlainText);
    cmdAttach = new QToolButton(fraEmail);
    cmdAttach->setObjectName(QStringLiteral("cmdAttach"));
    cmdAttach->setIcon(imlSmallIcons(QStringLiteral("attach")));
    cmdAttach->setToolTip(QStringLiteral("Allegati"));
    cmdAttach->setAutoRaise(true);
    // The attachment button and the body both start hidden, which matches the label's "nothing
    // selected" text.
    cmdAttach->hide();
    rtfEmail = new QTextEdit(picEmail);
    WrapLongRunsAnywhere(rtfEmail);
    rtfEmail->setObjectName(QStringLiteral("rtfEmail"));
    rtfEmail->setAcceptRichText(false);
    rtfEmail->setReadOnly(true);
    rtfEmail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtfEmail->hide();
    // The panel over the list covers the preview too.
    picWelcome->raise();

    connect(cmdAttach, &QToolButton::clicked, this, [this] { cmdAttach_Click(); });
}

void frmSendMail::LoadView()
{
    // Puts the splitter back at the default split, keeping its x, before the base reloads the
    // view.
    hSplitter->move(hSplitter->x(), TwipsToPixels(5000));
    FolderTreeListWindow::LoadView();
    lblFolderName->setText(QStringLiteral(" Posta in Uscita"));
}

void frmSendMail::WelcomeShown(bool show)
{
    // The summary panel covers the list and the preview, so the splitter between them is hidden
    // while the panel is up.
    hSplitter->setVisible(!show);
}

void frmSendMail::NodeListed(QTreeWidgetItem *Node)
{
    lblFolderName->setText(ShownStart(ItemPath(Node)));
}

void frmSendMail::Form_Resize()
{
    // Pure geometry: nothing in it can fail in a way worth a box.
    const int h0 = height();
    // Example: header 40, splitter at y 300 and 7 high, window 600 high. The list then gets 260
    // pixels, and the preview starts at 307 and gets 293, with the subject strip at its top and
    // the body below it.
    const int header = LayOutBand();
    const int right = LayOutTree(header);
    hSplitter->setGeometry(right, hSplitter->y(), qMax(0, width() - right), TwipsToPixels(100));
    // qMax(0, …) keeps every size non-negative when the splitter sits above the header or the
    // window is shrunk.
    lvwEmail->setGeometry(hSplitter->x(), header, hSplitter->width(), qMax(0, hSplitter->y() - header));

    const int below = hSplitter->y() + hSplitter->height();
    picEmail->setGeometry(hSplitter->x(), below, hSplitter->width(), qMax(0, h0 - below));
    fraEmail->setGeometry(0, 0, picEmail->width(), TwipsToPixels(580));
    lblEmail->setGeometry(TwipsToPixels(60), 0, qMax(0, fraEmail->width() - TwipsToPixels(60)), fraEmail->height());
    const int attach = TwipsToPixels(375);
    // Right-aligned in the strip: the button's right edge sits 50 twips inside the frame, and its
    // top is 140 twips down.
    cmdAttach->setGeometry(fraEmail->width() - (attach + TwipsToPixels(50)), TwipsToPixels(140), attach, attach);
    const QRect body(0, fraEmail->height(), picEmail->width(), qMax(0, picEmail->height() - fraEmail->height()));
    rtfEmail->setGeometry(body);
    // The HTML preview exists only after the first HTML message. It takes the same rectangle as
    // the plain-text body, so whichever face is shown fills the area.
    if (webPreview)
        webPreview->setGeometry(body);
    LayOutWelcome();
}
