/*
 * Builds the mailbox window. The top pane holds the folder caption, the account frame (message
 * counts, connection status, terminal) and the remote message list. A horizontal splitter bar
 * follows, then a bottom pane with the folder tree and the local list. Controls are placed in
 * twips from a design. Form_Load adds the list columns, loads the folder tree, fills the account
 * combo and ties the command bar's password tool to the hidden password box. One event filter
 * sends mouse release, press and move on the lists, tree and splitters, and Enter or Delete key
 * presses, to the handlers named after each control and event. Attachments are written through
 * AttachmentFolderSink into gstrPop3AttachDir.
 */
#include "mail/pop3/frmPop3List.h"

#include "common/ui/ListViewItems.h"
#include "mail/pop3/EmailAccountStore.h"
#include "mail/pop3/Pop3Icons.h"
#include "mail/pop3/engine/AttachmentFiles.h"
#include "mail/pop3/frmPop3Email.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "settings/modQuorvantaSettings.h"
#include "shell/MainShell.h"
#include "shell/ShellWindow.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSslSocket>
#include <QTreeWidget>

namespace {

template<typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QTreeWidget *ReportList(QWidget *parent, const char *name)
{
    // A flat multi-row list with full-row focus, shift/ctrl multi-selection, clickable headers for
    // column clicks and no stretched last column.
    auto *list = Named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    return list;
}

QFrame *SplitterBar(QWidget *parent, const char *name, Qt::CursorShape shape)
{
    // A filled frame showing a resize cursor; the dragging itself comes through the event filter's
    // splitter handlers.
    auto *bar = Named(new QFrame(parent), name);
    bar->setCursor(shape);
    bar->setAutoFillBackground(true);
    return bar;
}

QLabel *CaptionStrip(QWidget *parent, const char *name, const QString &text)
{
    // Bold white Tahoma 12 text, meant to sit over a coloured strip.
    auto *label = Named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);   // folder names as stored
    QFont font(QStringLiteral("Tahoma"), 12);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

} // namespace

frmPop3List::frmPop3List() : Form(QStringLiteral("frmPop3List"))
{
    setWindowTitle(QStringLiteral("Posta in ingresso"));
    // Controls are created first; SessionInit and LocalInit run after they exist.
    buildControls();
    SessionInit();
    LocalInit();
}

frmPop3List::~frmPop3List() = default;

void frmPop3List::buildControls()
{
    // A socket owned by the form, created with it.
    Winsock1 = Named(new QSslSocket(this), "Winsock1");
    txtPassword = Named(new QLineEdit(this), "txtPassword");
    txtPassword->setFrame(false);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Stays hidden until Form_Load finds the main shell and attaches it to the command bar's
    // password tool.
    txtPassword->hide();

    picTop = Named(new QWidget(this), "picTop");
    imgFolderName1 = Named(new QLabel(picTop), "imgFolderName1");
    imgFolderName1->setAutoFillBackground(true);
    imgFolderName1->setStyleSheet(QStringLiteral("background-color: #4a6984;"));
    lblFolderName1 = CaptionStrip(picTop, "lblFolderName1", QStringLiteral(" Posta in Ingresso"));
    picFolder = Named(new QLabel(picTop), "picFolder");
    picFolder->setPixmap(Pop3Icons::imgSmallIcons(QStringLiteral("openFolder")).pixmap(16, 16));

    fraAccount = Named(new QGroupBox(picTop), "fraAccount");
    Image12 = Named(new QLabel(fraAccount), "Image12");
    Image12->setPixmap(IconTheme::Icon("mail-send-receive", QStyle::SP_BrowserReload, this).pixmap(32, 32));
    auto *lblCount = new QLabel(QStringLiteral("Messaggi:"), fraAccount);
    lblMessageCount = Named(new QLabel(QStringLiteral("0"), fraAccount), "lblMessageCount");
    auto *lblSize = new QLabel(QStringLiteral("Dimensioni Mail Box:"), fraAccount);
    lblMessageSize = Named(new QLabel(QStringLiteral("0"), fraAccount), "lblMessageSize");
    lblRemoteStatus = Named(new QLabel(QStringLiteral("Stato connessione"), fraAccount), "lblRemoteStatus");
    txtTerminal = Named(new QPlainTextEdit(fraAccount), "txtTerminal");
    WrapLongRunsAnywhere(txtTerminal);
    txtTerminal->setReadOnly(true);
    txtTerminal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The frame's inner places as designed, in twips.
    auto place = [](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
    };
    place(Image12, 120, 240, 480, 480);
    place(lblCount, 720, 240, 1800, 255);
    place(lblMessageCount, 2580, 240, 1200, 255);
    place(lblSize, 720, 495, 1800, 255);
    place(lblMessageSize, 2580, 495, 1200, 255);
    place(lblRemoteStatus, 3840, 240, 2400, 510);
    // The captions may need more than their design width in the font in use: the counts beside
    // them move right, short of the connection status.
    const int gap = TwipsToPixels(60);
    FitRowToText({lblCount, lblMessageCount}, gap);
    FitRowToText({lblSize, lblMessageSize}, gap);
    // Both counts start at the rightmost left edge of the two, so they line up in one column.
    const int countsLeft = qMax(lblMessageCount->x(), lblMessageSize->x());
    for (QLabel *count : {lblMessageCount, lblMessageSize})
        count->setGeometry(countsLeft, count->y(), qMax(0, lblRemoteStatus->x() - gap - countsLeft), count->height());
    lblRemoteStatus->setWordWrap(true);
    lblRemoteStatus->setTextFormat(Qt::PlainText);   // may carry the server's own words
    place(txtTerminal, 6425, 120, 2535, 690);

    lvwRemote = ReportList(picTop, "lvwRemote");
    ShownStartDelegate::Install(lvwRemote);

    hSplitter = SplitterBar(this, "hSplitter", Qt::SizeVerCursor);

    picBottom = Named(new QWidget(this), "picBottom");
    // The bottom pane starts hidden.
    picBottom->hide();
    lblFolderName2 = CaptionStrip(picBottom, "lblFolderName2", QString());
    lblFolderName2->setAutoFillBackground(true);
    lblFolderName2->setStyleSheet(QStringLiteral("color: white; background-color: grey;"));
    picFolder2 = Named(new QLabel(picBottom), "picFolder2");
    picFolder2->setPixmap(Pop3Icons::imgSmallIcons(QStringLiteral("openFolder")).pixmap(16, 16));
    picTreeView = Named(new QWidget(picBottom), "picTreeView");
    tvwPop3 = Named(new QTreeWidget(picTreeView), "tvwPop3");
    tvwPop3->setHeaderHidden(true);
    vSplitter = SplitterBar(picBottom, "vSplitter", Qt::SizeHorCursor);
    lvwLocal = ReportList(picBottom, "lvwLocal");

    // Designed geometry the layout relies on, in twips.
    place(lblFolderName1, 0, 0, 9000, 435);
    place(imgFolderName1, 0, 0, 9000, 375);
    place(picFolder, 0, 0, 255, 255);
    place(fraAccount, 0, 360, 9000, 855);
    place(lvwRemote, 0, 1215, 9000, 4000);
    place(hSplitter, 0, 6000, 9000, 100);
    place(lblFolderName2, 0, 0, 9000, 315);
    place(picFolder2, 0, 0, 255, 255);
    // The vertical splitter sits between the folder tree and the local list.
    place(vSplitter, 3360, 315, 75, 600);

    connect(lvwRemote->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwRemote_ColumnClick(column); });
    connect(lvwRemote, &QTreeWidget::itemDoubleClicked, this, [this] { lvwRemote_DblClick(); });
    connect(lvwLocal, &QTreeWidget::itemDoubleClicked, this, [this] { lvwLocal_DblClick(); });
    connect(tvwPop3, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvwPop3_NodeClick(node); });
    // Mouse events on the lists and tree reach their viewports, while key presses reach the
    // widgets themselves, so the filter is installed on both; the splitters get both kinds.
    for (QWidget *w : {lvwRemote->viewport(), lvwLocal->viewport(), tvwPop3->viewport(),
                       static_cast<QWidget *>(lvwRemote), static_cast<QWidget *>(lvwLocal),
                       static_cast<QWidget *>(tvwPop3), static_cast<QWidget *>(hSplitter),
                       static_cast<QWidget *>(vSplitter)})
        w->installEventFilter(this);
}

void frmPop3List::Form_Load()
{
    // A section view that fills the main window, without control box.
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        // A title bar with no system buttons, maximised to fill the main window area.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setWindowState(Qt::WindowMaximized);
    }
    // Splitter bars flat and in front.
    hSplitter->move(0, 6000 / kTwipsPerPixel);
    hSplitter->setFrameShape(QFrame::NoFrame);
    hSplitter->raise();
    vSplitter->setFrameShape(QFrame::NoFrame);
    vSplitter->raise();
    MakeLvwRemoteColumns();
    // The status starts blank until a connection reports something.
    lblRemoteStatus->clear();
    MakeLvwLocalColumns();
    LoadTreeView();
    InitAccountCombo();
    // Without a main shell every command bar step is skipped, and the password box stays hidden.
    if (MainShell()) {
        CommandBar *bar = MainShell()->ActiveBar21();
        bar->tool(QStringLiteral("barPop3"), QStringLiteral("miPop3Connect"))->setEnabled(true);
        bar->tool(QStringLiteral("barPop3"), QStringLiteral("miPop3Disconnect"))->setEnabled(false);
        // One password for the band: the box shows the tool's text, and what the user types
        // becomes the tool's text.
        CommandBarTool *password = bar->tool(QStringLiteral("barPop3"), QStringLiteral("miPop3TxtPassword"));
        txtPassword->setText(password->text());
        // textEdited fires only on user typing, so setText calls made elsewhere are not copied
        // back into the tool.
        connect(txtPassword, &QLineEdit::textEdited, password, &CommandBarTool::setText);
        password->attach(txtPassword);
        txtPassword->show();
        bar->tool(QStringLiteral("sbStatusBar"), QStringLiteral("sbProgress"))->attach(MainShell()->ProgressMain());
        MainShell()->ProgressMain()->setVisible(false);
        // The progress bar is attached hidden and reset to 0.
        MainShell()->ProgressMain()->setValue(0);
    }
    // Lays out the panes once the columns, tree and command bar are ready.
    Form_Resize();
}

void frmPop3List::Form_Unload()
{
    // The session is closed before the frame leaves the maximised state.
    SessionUnload();
    // Leave the maximised state now: a frame deleted later while maximised would put back the
    // main window's caption of the time it was maximised, over the caption set meanwhile.
    if (QMdiSubWindow *sub = mdiSubWindow())
        sub->setWindowState(Qt::WindowNoState);
}

void frmPop3List::InitAccountCombo()
{
    Guarded(QStringLiteral("InitAccountCombo"), [] {
        if (!MainShell())
            return;
        const QList<EmailAccountEntry> accounts = EmailAccountStore::List();
        CommandBarTool *combo = MainShell()->ActiveBar21()->tool(QStringLiteral("barPop3"), QStringLiteral("miPop3CboAccount"));
        // Cleared before refilling, so repeated calls after account changes never duplicate
        // entries.
        combo->clear();
        // An account without a description is still offered (as an empty entry), so the
        // accounts after it stay within reach.
        for (const EmailAccountEntry &account : accounts)
            combo->addItem(ShownStart(account.description), int(account.accountID));
        // No entry is chosen until the user picks one.
        combo->setSelectedIndex(-1);
    });
}

void frmPop3List::LoadAccountDetails(qint64 AccountID)
{
    Guarded(QStringLiteral("LoadAccountDetails"), [AccountID] {
        if (!MainShell())
            return;
        const std::optional<Pop3Login> login = EmailAccountStore::LoadLogin(AccountID);
        // An id with no stored login raises QvError inside Guarded, and the tools keep their old
        // text.
        if (!login)
            throw QvError(QStringLiteral("Account non trovato"));
        CommandBar *bar = MainShell()->ActiveBar21();
        bar->tool(QStringLiteral("barPop3"), QStringLiteral("miPop3TxtServer"))->setText(login->server);
        bar->tool(QStringLiteral("barPop3"), QStringLiteral("miPop3TxtLogin"))->setText(login->login);
        CommandBarTool *password = bar->tool(QStringLiteral("barPop3"), QStringLiteral("miPop3TxtPassword"));
        password->setText(login->password);
        // The band keeps one password: the hosted box shows the account's too.
        if (auto *box = qobject_cast<QLineEdit *>(password->attached()))
            box->setText(login->password);
    });
}

void frmPop3List::LocalEmailOpen()
{
    Guarded(QStringLiteral("LocalEmailOpen"), [this] {
        // Nothing selected means no viewer opens.
        if (lvwLocal->selectedItems().isEmpty())
            return;
        frmPop3Email::ShowModalFor(false);
    });
}

void frmPop3List::lvwLocal_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Guarded(QStringLiteral("lvwLocal_MouseUp"), [&] {
        sngMouseX = pos.x();
        sngMouseY = pos.y();
        QTreeWidgetItem *node = tvwPop3->currentItem();
        // A missing tree node is reported as an error; a node whose key id is 0 ends here without
        // any menu.
        if (!node)
            throw QvError(QStringLiteral("Nessuna cartella selezionata"));
        if (ItemKeyId(node) == 0)
            return;
        auto setTool = [](const char *tool, bool enabled) {
            if (MainShell())
                MainShell()->ActiveBar21()->tool(QStringLiteral("mnuPop3LocalEmail"), QLatin1String(tool))->setEnabled(enabled);
        };
        // A click on empty space deselects the focused row; a right click there offers only paste.
        if (!lvwLocal->itemAt(pos)) {
            QTreeWidgetItem *focused = lvwLocal->currentItem();
            if (focused && focused->isSelected())
                focused->setSelected(false);
            if (button == Qt::RightButton) {
                setTool("miPop3LocalEmailOpen", false);
                setTool("miPop3LocalEmailDelete", false);
                setTool("miPop3LocalEmailPaste", true);
                PopUp("mnuPop3LocalEmail");
            }
            return;
        }
        // A click on a row enables open, paste and delete; a right click also shows the menu.
        for (const char *tool : {"miPop3LocalEmailOpen", "miPop3LocalEmailPaste", "miPop3LocalEmailDelete"})
            setTool(tool, true);
        if (button == Qt::RightButton)
            PopUp("mnuPop3LocalEmail");
    });
}

void frmPop3List::lvwLocal_DblClick()
{
    // A double click opens the viewer only while some row is selected.
    if (!lvwLocal->selectedItems().isEmpty())
        LocalEmailOpen();
}

void frmPop3List::lvwLocal_KeyDown(int KeyCode)
{
    // 13 is Enter (opens) and 46 is Delete (removes), as KeyCodeOf maps them.
    if (KeyCode == 13)
        LocalEmailOpen();
    else if (KeyCode == 46)
        LocalEmailDelete();
}

void frmPop3List::lvwRemote_KeyDown(int KeyCode)
{
    // Enter shows the selected remote message's detail, and Delete removes the selected remote
    // messages.
    if (KeyCode == 13)
        RemoteEmailDetail();
    else if (KeyCode == 46)
        RemoteDeleteSelected();
}

QString frmPop3List::PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent)
{
    // A sink is built for each call, and its lambda reads gstrPop3AttachDir at write time, so a
    // changed attachment folder applies to the next file.
    return AttachmentFolderSink([] { return gstrPop3AttachDir; }).PersistAttachmentBase64(strFileName, strFileContent);
}

QString frmPop3List::PersistAttachment(const QString &strFileName, QByteArrayView strFileContent)
{
    return AttachmentFolderSink([] { return gstrPop3AttachDir; }).PersistAttachment(strFileName, strFileContent);
}

namespace {

// The key codes the handlers compare: 13 Enter, 46 Delete; 0 for any other key.
int KeyCodeOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

} // namespace

bool frmPop3List::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the watched widget, which for the lists and tree is the
        // viewport.
        const QPoint pos = mouse->position().toPoint();
        if (watched == lvwRemote->viewport())
            lvwRemote_MouseUp(mouse->button(), pos);
        else if (watched == lvwLocal->viewport())
            lvwLocal_MouseUp(mouse->button(), pos);
        else if (watched == tvwPop3->viewport())
            tvwPop3_MouseUp(mouse->button(), pos);
        else if (watched == hSplitter)
            hSplitter_MouseUp();
        else if (watched == vSplitter)
            vSplitter_MouseUp();
    } else if (type == QEvent::MouseButtonPress) {
        // Only the splitter bars react to a press; it starts a drag that MouseMove and MouseUp
        // continue.
        if (watched == hSplitter)
            hSplitter_MouseDown();
        else if (watched == vSplitter)
            vSplitter_MouseDown();
    } else if (type == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (watched == hSplitter)
            hSplitter_MouseMove(pos);
        else if (watched == vSplitter)
            vSplitter_MouseMove(pos);
    } else if (type == QEvent::KeyPress) {
        const int code = KeyCodeOf(static_cast<QKeyEvent *>(event));
        // Only Enter and Delete are intercepted; any other key goes on to the base filter.
        if (code != 0) {
            if (watched == lvwRemote) {
                lvwRemote_KeyDown(code);
                // Returning true stops the list's own handling of the key.
                return true;
            }
            if (watched == lvwLocal) {
                lvwLocal_KeyDown(code);
                return true;
            }
            // The tree takes only Delete; Enter on the tree falls through to its normal handling.
            if (watched == tvwPop3 && code == 46) {
                tvwPop3_KeyDown(code);
                return true;
            }
        }
    }
    // Every event not consumed above goes to Form's own filter.
    return Form::eventFilter(watched, event);
}
