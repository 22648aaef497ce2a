/*
 * A message viewer whose header fields are laid out in twips and converted with px. Form_Load
 * picks the source by IsRemote: a remote row's message comes from the mailbox form's m_colMessages
 * under the row's key, and a local row comes from tab_pop3 under the row's id. resizeEvent
 * stretches the pane, the header frame and the body to the window. Escape unloads the form.
 */
#include "mail/pop3/frmPop3Email.h"

#include "common/ui/ListViewItems.h"
#include "mail/pop3/RemoteRows.h"
#include "mail/pop3/frmPop3List.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/QvError.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

constexpr int px(int twips)
{
    // Integer division, so any fraction of a pixel is dropped.
    return twips / kTwipsPerPixel;
}

} // namespace

frmPop3Email::frmPop3Email() : Form(QStringLiteral("frmPop3Email"))
{
    setWindowTitle(QStringLiteral("Email"));
    resize(px(8715), px(4215));
    picEmail = new QWidget(this);
    picEmail->setObjectName(QStringLiteral("picEmail"));
    picEmail->setAutoFillBackground(true);
    fraEmail = new QGroupBox(picEmail);
    fraEmail->setObjectName(QStringLiteral("fraEmail"));
    fraEmail->setGeometry(0, 0, px(8715), px(1335));
    // Each header row puts a label at 120 twips and a borderless read-only box at 600 twips, both
    // 285 twips tall; callers space the rows 240 twips apart.
    auto row = [this](int top, const char *labelName, const char *caption, const char *boxName) {
        auto *label = new QLabel(QString::fromUtf8(caption), fraEmail);
        label->setObjectName(QLatin1String(labelName));
        label->setGeometry(px(120), px(top), px(480), px(285));
        auto *box = new QLineEdit(fraEmail);
        box->setObjectName(QLatin1String(boxName));
        box->setFrame(false);
        box->setReadOnly(true);
        box->setGeometry(px(600), px(top), px(5055), px(285));
        return box;
    };
    txtID = row(240, "lblID", "ID:", "txtID");
    txtFrom = row(480, "lblFrom", "Da:", "txtFrom");
    txtTo = row(720, "lblTo", "A:", "txtTo");
    txtCC = row(960, "lblCC", "CC:", "txtCC");
    cmdAttach = new QPushButton(fraEmail);
    cmdAttach->setObjectName(QStringLiteral("cmdAttach"));
    cmdAttach->setIcon(IconTheme::Icon("mail-attachment"));
    cmdAttach->setGeometry(px(7920), px(120), px(375), px(375));
    // Shown only by Form_Load, for a remote message with a non-empty attachment list.
    cmdAttach->hide();
    connect(cmdAttach, &QPushButton::clicked, this, [this] { Guarded(QStringLiteral("cmdAttach_Click"), [this] { cmdAttach_Click(); }); });
    rtfEmail = new QTextEdit(picEmail);
    // Applied before the text is set, so long unbroken runs in bodies wrap anywhere.
    WrapLongRunsAnywhere(rtfEmail);
    rtfEmail->setObjectName(QStringLiteral("rtfEmail"));
    rtfEmail->setReadOnly(true);
    rtfEmail->setAcceptRichText(false);
    rtfEmail->hide();
}

void frmPop3Email::ShowModalFor(bool remote)
{
    // IsRemote is set in the initializer before ShowModal, so Form_Load reads the right source.
    Forms::get<frmPop3Email>([remote](frmPop3Email &viewer) { viewer.IsRemote = remote; })->ShowModal();
}

void frmPop3Email::Form_Load()
{
    rtfEmail->setVisible(true);
    frmPop3List *mailbox = Forms::get<frmPop3List>();
    if (IsRemote) {
        // The message is the one downloaded for the row: rows without a Message-ID, or
        // sharing one, each show their own.
        QTreeWidgetItem *row = mailbox->SelectedRemoteRow();
        if (!row)
            throw QvError(QStringLiteral("Nessun elemento selezionato"));
        // The tag is what the ID box shows; the message itself is looked up by MessageKey.
        const QString key = RemoteRows::Tag(row);
        const CMessages::Entry m = mailbox->m_colMessages.Item(RemoteRows::MessageKey(row));
        setWindowTitle(QStringLiteral("Email remota - ") + ShownStart(m->subject()));
        m_attachmentList = m->AttachmentList();
        cmdAttach->setVisible(!m_attachmentList.isEmpty());
        txtID->setText(QStringLiteral("ID: ") + key);
        txtFrom->setText(m->from());
        txtTo->setText(m->MessageTo());
        txtCC->setText(m->CC());
        SetLongPlainText(rtfEmail, m->MessageText());
    } else {
        setWindowTitle(QStringLiteral("Email locale"));
        QTreeWidgetItem *row = mailbox->LocalList()->currentItem();
        // A current row that is not selected counts as none, so the viewer never opens a row the
        // user deselected.
        if (row && !row->isSelected())
            row = nullptr;
        LoadFromDisk(ItemKeyId(row));
    }
    // The mailbox that opens it stands inside the main window.
    DialogPlacement::CentreOnMainWindow(this);
}

bool frmPop3Email::LoadFromDisk(qint64 Pop3ID)
{
    try {
        ArchiveConnection cn;
        // The id is bound as a parameter. No matching row leaves the fields empty and still
        // returns true.
        ArchiveQuery q(cn, QStringLiteral(" SELECT * FROM tab_pop3 WHERE pop3ID = ? "), {Pop3ID});
        if (q.next()) {
            // A column without a value shows as empty: a message without copy recipients is
            // no error.
            txtID->setText(q.value(QStringLiteral("Message-ID")).toString());
            txtFrom->setText(q.value(QStringLiteral("From")).toString());
            txtTo->setText(q.value(QStringLiteral("To")).toString());
            txtCC->setText(q.value(QStringLiteral("Cc")).toString());
            SetLongPlainText(rtfEmail, q.value(QStringLiteral("bodyPlain")).toString());
        }
        return true;
    } catch (...) {
        ReportError(QStringLiteral("LoadFromDisk"), CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

void frmPop3Email::cmdAttach_Click()
{
    MsgBox(QStringLiteral("Allegati: ") + m_attachmentList);
}

void frmPop3Email::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // The layout below works in twips and converts back with px.
    const int W = width() * kTwipsPerPixel;
    const int H = height() * kTwipsPerPixel;
    auto t = [](int pixels) { return pixels * kTwipsPerPixel; };
    // Each step on its own: a size that would go negative leaves that control as it was.
    if (H - t(picEmail->y()) >= 0 && W - t(picEmail->x()) - 40 >= 0)
        picEmail->resize(px(W - t(picEmail->x()) - 40), px(H - t(picEmail->y())));
    // Keeps the attach button 40 twips in from the right edge.
    cmdAttach->move(px(W - t(cmdAttach->width()) - 40), cmdAttach->y());
    fraEmail->move(0, fraEmail->y());
    rtfEmail->move(0, rtfEmail->y());
    fraEmail->resize(picEmail->width(), fraEmail->height());
    rtfEmail->resize(picEmail->width(), rtfEmail->height());
    // The body starts right under the header frame.
    rtfEmail->move(rtfEmail->x(), fraEmail->height());
    if (H - t(fraEmail->height()) >= 0)
        rtfEmail->resize(rtfEmail->width(), px(H - t(fraEmail->height())));
}

void frmPop3Email::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape closes the viewer instead of passing on to the base form.
        Unload();
        return;
    }
    Form::keyPressEvent(event);
}
