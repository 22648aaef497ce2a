/*
 * Builds the composer window and runs its life cycle. The constructor places every control in
 * twips on a client widget and wires their signals to the handler methods. Form_Load then fills
 * the fields from a stored message or with the sender defaults, and Form_QueryUnload and
 * Form_Unload guard closing against unsaved edits or a running send. Layout follows the client
 * widget's resize events, which eventFilter turns into Form_Resize calls that stretch the body
 * area and the wide fields. IsModified is the shared dirty flag: the change handlers set it,
 * Form_Load resets it after its own fills, and txtBody_Change ignores text set while
 * m_settingViews is on.
 */
#include "mail/compose/frmEmail.h"

#include "platform/ui/LongRunWrap.h"
#include "settings/modQuorvantaSettings.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/ComposerWindows.h"
#include "mail/compose/RunningSend.h"
#include "mail/transport/clsSendMail.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ProgramDir.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and returns the same pointer with its own type, so a widget can be
// created, named and stored in one expression; eventFilter and Form_Resize find picClient by this
// name.
template <class W>
W *Named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// A maxLength of 0 or less keeps the line edit's default limit; txtEmailInterval, txtTo and the
// two Bcc boxes pass 0.
QLineEdit *TextBox(const char *name, int maxLength, QWidget *parent)
{
    auto *box = Named(new QLineEdit(parent), name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

frmEmail::frmEmail()
    : Form(QStringLiteral("frmEmail"))
{
    setWindowTitle(QStringLiteral("eMail"));
    buildLayout();
    // eventFilter passes every event on untouched until m_bar exists, so resize events during
    // buildLayout never call Form_Resize on a half-built window.
    buildCommandBar();
    // Esc from any control, the design view too: the browser inside it keeps the keys it is sent.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    // 27 is the Esc character code, the value Form_KeyPress tests for.
    connect(escape, &QShortcut::activated, this, [this] { Form_KeyPress(27); });
}

frmEmail::~frmEmail() = default;

void frmEmail::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The client area: every control is placed in twips, and Form_Resize fits the wide ones.
    auto *client = Named(new QWidget(this), "picClient");
    layout->addWidget(client, 1);
    // This filter is what turns the client's resizes into Form_Resize calls.
    client->installEventFilter(this);
    // A lower bound in twips, converted to pixels for the current screen, so the window never
    // shrinks below it.
    client->setMinimumSize(TwipsToPixels(9000), TwipsToPixels(6000));

    // Vertical positions in twips, 360 apart for the field rows; the body starts at 2520 because
    // the 900-twip attachment list begins at 1500 and ends at 2400.
    const int row1 = 60, rowSubject = 420, rowFrom = 780, rowTo = 1140, rowAttach = 1500, rowBody = 2520;
    // Labels and buttons sit at x 120 and are buttonWidth wide, so the fields start at fieldLeft,
    // 1620 = 120 + 1500.
    const int buttonWidth = 1500, fieldLeft = 1620;

    optEmailType[0] = Named(new QRadioButton(QStringLiteral("Testo"), client), "optEmailType_0");
    optEmailType[1] = Named(new QRadioButton(QStringLiteral("HTML"), client), "optEmailType_1");
    optEmailType[0]->setGeometry(TwipsRect(120, row1, 900, 300));
    optEmailType[1]->setGeometry(TwipsRect(1020, row1, 900, 300));
    chkBcc = Named(new QCheckBox(QStringLiteral("Invio Rapido"), client), "chkBcc");
    chkBcc->setGeometry(TwipsRect(2100, row1, 1500, 300));
    chkEmailInterval = Named(new QCheckBox(QStringLiteral("Intervallo tra email:"), client), "chkEmailInterval");
    chkEmailInterval->setGeometry(TwipsRect(3700, row1, 2000, 300));
    chkEmailInterval->setToolTip(QStringLiteral("Esprime l'intervallo di tempo in secondi da interporre tra l'invio di due mail successive"));
    txtEmailInterval = TextBox("txtEmailInterval", 0, client);
    txtEmailInterval->setText(QStringLiteral("0"));
    txtEmailInterval->setEnabled(false);
    txtEmailInterval->setGeometry(TwipsRect(5700, row1, 600, 300));
    chkConfermaRicezione = Named(new QCheckBox(QStringLiteral("Conferma Ricezione"), client), "chkConfermaRicezione");
    chkConfermaRicezione->setGeometry(TwipsRect(6500, row1, 2000, 300));
    chkSMTPauth = Named(new QCheckBox(QStringLiteral("Usa autenticazione SMTP"), client), "chkSMTPauth");
    chkSMTPauth->setGeometry(TwipsRect(8600, row1, 2600, 300));
    // Design widths fit the font they were drawn with; the row makes room for the one in use.
    FitRowToText({optEmailType[0], optEmailType[1], chkBcc, chkEmailInterval, txtEmailInterval, chkConfermaRicezione,
                  chkSMTPauth},
                 TwipsToPixels(60));

    lblSubject = Named(new QLabel(QStringLiteral("Oggetto:"), client), "lblSubject");
    lblSubject->setGeometry(TwipsRect(120, rowSubject, buttonWidth, 315));
    txtSubject = TextBox("txtSubject", 255, client);
    txtSubject->setGeometry(TwipsRect(fieldLeft, rowSubject, 6000, 315));

    cmdFromName = Named(new QPushButton(QStringLiteral("Da (Nome) ..."), client), "cmdFromName");
    cmdFromName->setGeometry(TwipsRect(120, rowFrom, buttonWidth, 315));
    txtFromName = TextBox("txtFromName", 64, client);
    txtFromName->setGeometry(TwipsRect(fieldLeft, rowFrom, 3000, 315));
    cmdFrom = Named(new QPushButton(QStringLiteral("Da (Indirizzo)..."), client), "cmdFrom");
    cmdFrom->setGeometry(TwipsRect(4740, rowFrom, buttonWidth, 315));
    txtFrom = TextBox("txtFrom", 64, client);
    txtFrom->setGeometry(TwipsRect(6360, rowFrom, 3000, 315));

    cmdTo = Named(new QPushButton(QStringLiteral("A..."), client), "cmdTo");
    cmdTo->setGeometry(TwipsRect(120, rowTo, buttonWidth, 315));
    txtTo = TextBox("txtTo", 0, client);
    txtTo->setGeometry(TwipsRect(fieldLeft, rowTo, 6000, 315));

    lblAttach = Named(new QLabel(QStringLiteral("Allegati:"), client), "lblAttach");
    lblAttach->setGeometry(TwipsRect(120, rowAttach, buttonWidth, 315));
    lvwAttach = Named(new QTreeWidget(client), "lvwAttach");
    lvwAttach->setGeometry(TwipsRect(fieldLeft, rowAttach, 6000, 900));
    lvwAttach->setRootIsDecorated(false);
    lvwAttach->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShownStartDelegate::Install(lvwAttach);
    // Mouse releases arrive on the viewport and key presses on the list itself, so both need the
    // filter: eventFilter sends a release to lvwAttach_MouseUp and the Delete key to
    // lvwAttach_KeyDown.
    lvwAttach->viewport()->installEventFilter(this);
    lvwAttach->installEventFilter(this);

    fraBcc = Named(new QGroupBox(QStringLiteral("Modalità di Invio Rapido (Copia carbone nascosta)"), client), "fraBcc");
    // As wide as its title needs beside the help button at its right end, which the design's
    // width is not in every font; the text boxes take the width it gains.
    const int bccWidth = qMax(TwipsToPixels(4200), fraBcc->minimumSizeHint().width() + TwipsToPixels(420));
    // The frame starts 60 twips above the attachment row; the x of 8000 lasts only until
    // Form_Resize moves the frame to the client's right edge.
    fraBcc->setGeometry(TwipsToPixels(8000), TwipsToPixels(rowAttach - 60), bccWidth, TwipsToPixels(960));
    // The boxes start 1080 twips inside the frame and end 60 twips short of its right side, so
    // their width follows bccWidth; at the 4200-twip minimum that is 3060 twips.
    const int bccBoxWidth = bccWidth - TwipsToPixels(1080 + 60);
    lblBccName = Named(new QLabel(QStringLiteral("A (Nome):"), fraBcc), "lblBccName");
    lblBccName->setGeometry(TwipsRect(60, 300, 1000, 285));
    txtBccName = TextBox("txtBccName", 0, fraBcc);
    txtBccName->setGeometry(TwipsToPixels(1080), TwipsToPixels(300), bccBoxWidth, TwipsToPixels(285));
    lblBccEmail = Named(new QLabel(QStringLiteral("A (Email):"), fraBcc), "lblBccEmail");
    lblBccEmail->setGeometry(TwipsRect(60, 630, 1000, 285));
    txtBccEmail = TextBox("txtBccEmail", 0, fraBcc);
    txtBccEmail->setGeometry(TwipsToPixels(1080), TwipsToPixels(630), bccBoxWidth, TwipsToPixels(285));
    // Starts hidden, and while it stays hidden Form_Resize gives its width to the attachment list.
    fraBcc->hide();

    TabStrip1 = Named(new QTabBar(client), "TabStrip1");
    TabStrip1->addTab(QStringLiteral("HTML"));
    TabStrip1->addTab(QStringLiteral("Sorgente"));
    TabStrip1->setDrawBase(true);
    TabStrip1->setExpanding(false);
    // A starting size only: Form_Resize stretches the bar to the client's right and bottom edges
    // and lays the three containers over it.
    TabStrip1->setGeometry(TwipsRect(120, rowBody, 9000, 4000));
    cmdHTMLpreview = Named(new QPushButton(QStringLiteral("Anteprima"), client), "cmdHTMLpreview");
    cmdHTMLedit = Named(new QPushButton(QStringLiteral("Modifica"), client), "cmdHTMLedit");
    cmdEmailEditor = Named(new QPushButton(QStringLiteral("Strumenti..."), client), "cmdEmailEditor");
    cmdHTMLpreview->setGeometry(TwipsRect(3000, rowBody - 30, 1200, 315));
    cmdHTMLedit->setGeometry(TwipsRect(4260, rowBody - 30, 1200, 315));
    cmdEmailEditor->setGeometry(TwipsRect(5520, rowBody - 30, 1200, 315));
    cmdHTMLpreview->setEnabled(false);
    cmdEmailEditor->setEnabled(false);

    // Container 0 takes the plain-text body and container 2 the host of the source editor; only
    // container 0 stays visible, matching the text type that Form_Load checks for a new message.
    for (int i = 0; i < 3; ++i) {
        picContainer[i] = new QWidget(client);
        picContainer[i]->setObjectName(QStringLiteral("picContainer_") + QString::number(i + 1));
        picContainer[i]->setAutoFillBackground(true);
    }
    txtBody = Named(new QTextEdit(picContainer[0]), "txtBody");
    WrapLongRunsAnywhere(txtBody);
    // Pasted rich text arrives as plain text, which is what a text-type body holds.
    txtBody->setAcceptRichText(false);
    rtfHTMLSource = Named(new QWidget(picContainer[2]), "rtfHTMLSource");
    CreateDesignView();
    picContainer[1]->hide();
    picContainer[2]->hide();

    // toggled also fires for the button being switched off; acting only on true runs
    // optEmailType_Click once per switch, for the newly chosen type.
    connect(optEmailType[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optEmailType_Click(0);
    });
    connect(optEmailType[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optEmailType_Click(1);
    });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(txtSubject, &QLineEdit::textChanged, this, [this] { txtSubject_Change(); });
    connect(txtBody, &QTextEdit::textChanged, this, [this] { txtBody_Change(); });
    // The sender and the recipients are the message's too: typed or picked, closing would lose them.
    for (QLineEdit *box : {txtFromName, txtFrom, txtTo})
        connect(box, &QLineEdit::textChanged, this, [this] { IsModified = true; });
    connect(cmdHTMLedit, &QPushButton::clicked, this, [this] { cmdHTMLedit_Click(); });
    connect(cmdHTMLpreview, &QPushButton::clicked, this, [this] { cmdHTMLpreview_Click(); });
    connect(cmdEmailEditor, &QPushButton::clicked, this, [this] { cmdEmailEditor_Click(); });
    connect(cmdFrom, &QPushButton::clicked, this, [this] { cmdFrom_Click(); });
    connect(cmdFromName, &QPushButton::clicked, this, [this] { cmdFromName_Click(); });
    connect(cmdTo, &QPushButton::clicked, this, [this] { cmdTo_Click(); });
    connect(chkBcc, &QCheckBox::clicked, this, [this] { chkBcc_Click(); });
    connect(chkEmailInterval, &QCheckBox::clicked, this, [this] { chkEmailInterval_Click(); });
}

void frmEmail::Form_Load()
{
    // m_loading marks the whole fill; anything the change handlers set to IsModified meanwhile is
    // undone by resetting the flag once the fill ends.
    m_loading = true;
    Guarded(QStringLiteral("Form_Load"), [this] {
        strLogFile = ProgramFile(QStringLiteral("QVmailLog.txt"));
        // Parented to the window, yet deleted explicitly in Form_Unload, which also resets the
        // pointer that the send code reads.
        poSendMail = new clsSendMail(this);
        m_lastTab = 0;
        // The source view is set up before LoadEmail can fill the body, and FinishSourceView runs
        // only after every field is filled.
        SetUpSourceView();

        // The creation, last-send and last-modified captions on the status bar start blank.
        for (const char *tool : {"lblCreationDate", "lblLastSend", "lblLastModified"})
            m_bar->tool(QStringLiteral("sbStatusBar"), QString::fromUtf8(tool))->setCaption(QString());
        txtFrom->clear();
        txtFromName->clear();
        blnQuickSend = false;
        // Quick send starts off, and with it the four Bcc recipient controls are disabled.
        for (QWidget *w : std::initializer_list<QWidget *>{lblBccName, txtBccName, lblBccEmail, txtBccEmail})
            w->setEnabled(false);
        txtBody->clear();

        // A null gobjViewFilter opens a new message. When editing, lngEmailID must already hold
        // the id of the stored message before the load.
        m_existing = gobjViewFilter && gobjViewFilter->EditingModeEmail;
        if (m_existing) {
            LoadEmail(lngEmailID);
        } else {
            lngEmailID = 0;
            setWindowTitle(QStringLiteral("Nuovo Messaggio"));
            optEmailType[0]->setChecked(true);
            txtFrom->setText(gstrSenderAddress);
            txtFromName->setText(gstrSenderName);
            // A message never saved has no stored record yet, so the send and recipient-history
            // tools start disabled.
            SetToolEnabled(QStringLiteral("mnuFile"), QStringLiteral("miFileSend"), false);
            SetToolEnabled(QStringLiteral("mnuView"), QStringLiteral("miViewRecipientsList"), false);
        }
        // The box is ticked only when both the stored SMTP user and password are non-blank after
        // trimming; a password of only spaces leaves it unticked.
        chkSMTPauth->setChecked(!gstrSmtpUser.trimmed().isEmpty() && !gstrSmtpPassword.trimmed().isEmpty());
        FinishSourceView();
    });
    m_loading = false;
    IsModified = false;
    // Maximised only now: the load makes the window's native window (for the views), and a
    // state set before that would never reach the window manager.
    setWindowState(Qt::WindowMaximized);
}

bool frmEmail::Form_QueryUnload()
{
    if (bSendInProgress) {
        // The run uses this window's fields and send object until it ends: it is stopped, and
        // the window closes after it.
        if (RunningSend::AskStopToClose(this, QStringLiteral("Conferma chiusura")))
            RunningSend::StopThen(this, [this] { close(); });
        // Closing is refused now in either case; if the user agreed to stop, StopThen closes the
        // window once the run has ended.
        return false;
    }
    // A window without unsaved changes closes without a question.
    if (!IsModified)
        return true;
    // Only a Yes lets the unsaved message be discarded; No keeps the window open.
    return MsgBox(QStringLiteral("Chiudere senza salvare? "), vbYesNo | vbQuestion, QStringLiteral("Conferma chiusura"), this)
           == vbYes;
}

void frmEmail::Form_Unload()
{
    // The editing tools work on this window's design view: they go with it.
    if (Form *tools = Forms::find(QStringLiteral("frmEmailEditorTools")))
        tools->Unload();
    // Reset after the delete so any later read of poSendMail finds no object.
    delete poSendMail;
    poSendMail = nullptr;
}

void frmEmail::keyPressEvent(QKeyEvent *event)
{
    // Esc is handled here and not passed to Form, so the base handler never sees it; every other
    // key goes on to Form.
    if (event->key() == Qt::Key_Escape) {
        Form_KeyPress(27);
        return;
    }
    Form::keyPressEvent(event);
}

void frmEmail::Form_KeyPress(int keyAscii)
{
    if (keyAscii == 27)
        close();
}

void frmEmail::txtSubject_Change()
{
    IsModified = true;
}

void frmEmail::txtBody_Change()
{
    // The text the views hand each other is no edit of the user's.
    if (!m_settingViews)
        IsModified = true;
}

void frmEmail::resizeEvent(QResizeEvent *event)
{
    // Only forwards to Form: layout follows the client widget's own resize events, which come
    // through eventFilter.
    Form::resizeEvent(event);
}

bool frmEmail::eventFilter(QObject *watched, QEvent *event)
{
    if (!lvwAttach || !m_bar)
        return Form::eventFilter(watched, event);   // still being built
    // The client is matched by object name, and its resize, not the window's, drives Form_Resize.
    if (watched->objectName() == QLatin1String("picClient") && event->type() == QEvent::Resize)
        Form_Resize();
    else if (watched == lvwAttach->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        lvwAttach_MouseUp(mouse->button(), mouse->position().toPoint());
    } else if (watched == lvwAttach && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Delete is passed on as key code 46 and swallowed by returning true; every other key goes
        // on to the base filter.
        if (key->key() == Qt::Key_Delete) {
            lvwAttach_KeyDown(46);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmEmail::Form_Resize()
{
    // A minimised window has nothing to lay out, so no sizes are taken from it.
    if (isMinimized())
        return;
    QWidget *client = findChild<QWidget *>(QStringLiteral("picClient"));
    const int w = client->width();
    const int h = client->height();
    // t40 is the right margin the stretched controls keep, and t340 is the height of the tab row
    // that containers 1 and 2 start below.
    const int t40 = TwipsToPixels(40), t340 = TwipsToPixels(340);
    // The status band lies below the client area, so the strip reaches the client's bottom.
    TabStrip1->setGeometry(TabStrip1->x(), TabStrip1->y(), qMax(1, w - TabStrip1->x() - t40),
                           qMax(1, h - TabStrip1->y()));
    const QRect strip = TabStrip1->geometry();
    // Container 0 also covers the tab row, while containers 1 and 2 start t340 lower; each one is
    // t40 wider than the strip.
    picContainer[0]->setGeometry(strip.x(), strip.y(), strip.width() + t40, strip.height());
    for (int i = 1; i < 3; ++i)
        picContainer[i]->setGeometry(strip.x(), strip.y() + t340, strip.width() + t40, qMax(1, strip.height() - t340));
    // Every body view fills its container from the origin; each qMax(1, …) keeps a tiny client
    // from giving a zero or negative size.
    const QRect fill(0, 0, qMax(1, strip.width() - t40), qMax(1, strip.height() - t340));
    txtBody->setGeometry(fill);
    if (QWidget *view = DesignWidget())
        view->setGeometry(fill);
    rtfHTMLSource->setGeometry(fill);
    // The three wide fields keep their x position and stretch to t40 short of the client's right
    // edge; txtFromName keeps its design width.
    for (QLineEdit *box : {txtFrom, txtTo, txtSubject})
        box->resize(qMax(1, w - box->x() - t40), box->height());
    fraBcc->move(w - fraBcc->width() - t40, fraBcc->y());
    // The list stops 120 twips short of the edge and, while the Bcc frame is shown, also leaves
    // room for the frame's width.
    int listWidth = w - lvwAttach->x() - TwipsToPixels(120);
    if (!fraBcc->isHidden())
        listWidth -= fraBcc->width();
    lvwAttach->resize(qMax(1, listWidth), lvwAttach->height());
    // The single column's width is derived from the list's width, so the columns are rebuilt after
    // every resize.
    MakeLvwColumns();
    FitSourceEditor();
}

void frmEmail::ABEmail_ToolClick(const QString &tool)
{
    Guarded(QStringLiteral("ABEmail_ToolClick"), [this, &tool] {
        // Tool names are compared in lower case, so keys such as miFileSend match; an unknown name
        // does nothing.
        const QString name = tool.toLower();
        if (name == QLatin1String("mifilesave"))
            cmdSave();
        else if (name == QLatin1String("mifilesend"))
            SendMail();
        else if (name == QLatin1String("mifileimport"))
            FileImportMessage();
        else if (name == QLatin1String("miviewlastlog"))
            ViewLastLog();
        else if (name == QLatin1String("miviewrecipientslist"))
            ComposerWindows::ShowRecipientHistory(this);
        else if (name == QLatin1String("mifileclose"))
            close();
        else if (name == QLatin1String("miattachinsert"))
            mnuAttachInsert();
        else if (name == QLatin1String("miattachdelete"))
            mnuAttachDelete();
    });
}
