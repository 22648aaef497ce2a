#include "mail/outbox/frmSendMail.h"

#include "common/TreeDrop.h"
#include "common/modCommon.h"
#include "mail/outbox/MessagePreview.h"
#include "common/ui/FolderIcons.h"
#include "mail/outbox/OutboxMessageList.h"
#include "platform/ErrorReport.h"
#include "platform/UiHelpers.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void SetFont(QWidget *widget, qreal points, bool bold = false)
{
    QFont font = widget->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    widget->setFont(font);
}

QFrame *MakeSplitter(const QString &name, Qt::CursorShape shape, QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setCursor(shape);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Button);
    return bar;
}

} // namespace

frmSendMail::frmSendMail()
    : Form(QStringLiteral("frmSendMail"))
{
    setWindowTitle(QString());
    buildLayout();
}

void frmSendMail::buildLayout()
{
    // Every place and size is set by Form_Resize; the design places only what it keeps.
    setMinimumWidth(TwipsToPixels(3000));

    imgFolderName = MakeLabel(QStringLiteral("imgFolderName"), QString(), this);
    imgFolderName->setAutoFillBackground(true);
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    lblFolderName = MakeLabel(QStringLiteral("lblFolderName"), QStringLiteral("Posta in Uscita"), this);
    SetFont(lblFolderName, 12, true);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblFolderName->setFixedHeight(TwipsToPixels(375));
    picFolder = MakeLabel(QStringLiteral("picFolder"), QString(), this);
    picFolder->setPixmap(FolderIcons::SmallIcon(QStringLiteral("openFolder")).pixmap(16, 16));
    picFolder->resize(TwipsToPixels(255), TwipsToPixels(255));

    tvwFolder = new QTreeWidget(this);
    tvwFolder->setObjectName(QStringLiteral("tvwFolder"));
    tvwFolder->setColumnCount(1);
    tvwFolder->setHeaderHidden(true);
    tvwFolder->setAcceptDrops(true);
    tvwFolder->viewport()->setAcceptDrops(true);
    tvwFolder->setDropIndicatorShown(false);

    auto *list = new OutboxMessageList(this);
    lvwEmail = list;
    lvwEmail->setObjectName(QStringLiteral("lvwEmail"));
    lvwEmail->setRootIsDecorated(false);
    lvwEmail->setUniformRowHeights(true);
    lvwEmail->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwEmail->setDragEnabled(true);
    lvwEmail->setDragDropMode(QAbstractItemView::DragOnly);
    lvwEmail->setSortingEnabled(false);
    lvwEmail->header()->setSectionsClickable(true);
    list->onStartDrag = [this] { lvwEmail_OLEStartDrag(); };
    list->onCompleteDrag = [this] { lvwEmail_OLECompleteDrag(); };

    vSplitter = MakeSplitter(QStringLiteral("vSplitter"), Qt::SizeHorCursor, this);
    hSplitter = MakeSplitter(QStringLiteral("hSplitter"), Qt::SizeVerCursor, this);
    vSplitter->setGeometry(TwipsToPixels(3500), 0, TwipsToPixels(75), 100);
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
    cmdAttach->setIcon(FolderIcons::SmallIcon(QStringLiteral("attach")));
    cmdAttach->setToolTip(QStringLiteral("Allegati"));
    cmdAttach->setAutoRaise(true);
    cmdAttach->hide();
    rtfEmail = new QTextEdit(picEmail);
    rtfEmail->setObjectName(QStringLiteral("rtfEmail"));
    rtfEmail->setAcceptRichText(false);
    rtfEmail->setReadOnly(true);
    rtfEmail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtfEmail->hide();

    picWelcome = new QWidget(this);
    picWelcome->setObjectName(QStringLiteral("picWelcome"));
    picWelcome->setAutoFillBackground(true);
    picWelcome->setBackgroundRole(QPalette::Window);
    QLabel *lbl1 = MakeLabel(QStringLiteral("lbl1"), QStringLiteral("Quorvanta - Gestione email inviate e da inviare"), picWelcome);
    SetFont(lbl1, 13.5);
    lbl1->setStyleSheet(QStringLiteral("color: #000080;"));
    lblSummary = MakeLabel(QStringLiteral("lblSummary"), QStringLiteral("- Riepilogo"), picWelcome);
    SetFont(lblSummary, 12);
    QLabel *lbl2 = MakeLabel(QStringLiteral("lbl2"),
                             QStringLiteral(" - Selezionare una cartella per visualizzare le email in essa contenute o per crearne di nuove"),
                             picWelcome);
    QLabel *label1 = MakeLabel(QStringLiteral("Label1"),
                               QStringLiteral("- Utilizzare il tasto destro del mouse  per mostrare i comandi disponibili"), picWelcome);
    int top = TwipsToPixels(240);
    for (QLabel *label : {lbl1, lblSummary, lbl2, label1}) {
        if (label == lbl2 || label == label1)
            SetFont(label, 9.75);
        label->setTextFormat(Qt::PlainText);
        label->adjustSize();
        label->move(TwipsToPixels(240), top);
        top += label->height() + TwipsToPixels(120);
    }
    picWelcome->hide();

    connect(cmdAttach, &QToolButton::clicked, this, [this] { cmdAttach_Click(); });
    connect(lvwEmail->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { modCommon::ListViewSorting(lvwEmail, column); });
    // A node chosen by the keys refills the list at once; one chosen by the mouse after the
    // tree's mouse-up has run (see eventFilter). Code that selects quietly blocks this.
    connect(tvwFolder, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current && !m_treeMousePressed)
            tvwFolder_NodeClick(current);
    });
    for (QObject *watched : std::initializer_list<QObject *>{tvwFolder, tvwFolder->viewport(), lvwEmail,
                                                              lvwEmail->viewport(), vSplitter, hSplitter})
        watched->installEventFilter(this);
}

void frmSendMail::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        // A section view that fills the main window, without control box.
        if (QMdiSubWindow *sub = mdiSubWindow()) {
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->setWindowState(Qt::WindowMaximized);
        }
        vSplitter->raise();
        hSplitter->raise();
        hSplitter->move(hSplitter->x(), TwipsToPixels(5000));
        ShowWelcome(true);
        LoadTreeView();
        lblFolderName->setText(QStringLiteral(" Posta in Uscita"));
    });
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void frmSendMail::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmSendMail::Form_Resize()
{
    // Pure geometry: nothing in it can fail in a way worth a box.
    const int w = width();
    const int h0 = height();
    const int headerWidth = qMax(0, w - TwipsToPixels(40));
    imgFolderName->setGeometry(0, 0, headerWidth, lblFolderName->height());
    lblFolderName->setGeometry(0, 0, headerWidth, lblFolderName->height());
    picFolder->move(headerWidth - picFolder->width() - TwipsToPixels(240), TwipsToPixels(40));
    picFolder->raise();
    const int header = lblFolderName->height() + TwipsToPixels(40);

    vSplitter->setGeometry(vSplitter->x(), header, TwipsToPixels(75), qMax(0, h0 - header));
    const int right = vSplitter->x() + vSplitter->width();
    hSplitter->setGeometry(right, hSplitter->y(), qMax(0, w - right), TwipsToPixels(100));

    tvwFolder->setGeometry(0, header, vSplitter->x(), qMax(0, h0 - header));
    lvwEmail->setGeometry(hSplitter->x(), header, hSplitter->width(), qMax(0, hSplitter->y() - header));

    const int below = hSplitter->y() + hSplitter->height();
    picEmail->setGeometry(hSplitter->x(), below, hSplitter->width(), qMax(0, h0 - below));
    fraEmail->setGeometry(0, 0, picEmail->width(), TwipsToPixels(580));
    lblEmail->setGeometry(TwipsToPixels(60), 0, qMax(0, fraEmail->width() - TwipsToPixels(60)), fraEmail->height());
    const int attach = TwipsToPixels(375);
    cmdAttach->setGeometry(fraEmail->width() - (attach + TwipsToPixels(50)), TwipsToPixels(140), attach, attach);
    const QRect body(0, fraEmail->height(), picEmail->width(), qMax(0, picEmail->height() - fraEmail->height()));
    rtfEmail->setGeometry(body);
    if (webPreview)
        webPreview->setGeometry(body);

    picWelcome->setGeometry(lvwEmail->x(), lvwEmail->y(), lvwEmail->width(), tvwFolder->height());
    vSplitter->raise();
    hSplitter->raise();
    picWelcome->raise();
}

void frmSendMail::Splitter_MouseDown(QFrame *bar)
{
    m_dragging = true;
    bar->setBackgroundRole(QPalette::Dark);
}

void frmSendMail::Splitter_MouseMove(QFrame *bar, const QPoint &pos)
{
    if (!m_dragging)
        return;
    if (bar == hSplitter)
        bar->move(bar->x(), bar->y() + pos.y());
    else
        bar->move(bar->x() + pos.x(), bar->y());
}

void frmSendMail::Splitter_MouseUp(QFrame *bar)
{
    m_dragging = false;
    bar->setBackgroundRole(QPalette::Button);
    // The far limit is applied last, so it wins in a window too small for both.
    const int margin = TwipsToPixels(1000);
    if (bar == hSplitter) {
        int top = qMax(bar->y(), margin);
        top = qMin(top, height() - margin);
        bar->move(bar->x(), top);
    } else {
        int left = qMax(bar->x(), margin);
        left = qMin(left, width() - margin);
        bar->move(left, bar->y());
    }
    Form_Resize();
}

bool frmSendMail::eventFilter(QObject *watched, QEvent *event)
{
    auto *bar = qobject_cast<QFrame *>(watched);
    if (bar && (bar == vSplitter || bar == hSplitter)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            Splitter_MouseDown(bar);
            return true;
        case QEvent::MouseMove:
            Splitter_MouseMove(bar, mouse->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            Splitter_MouseUp(bar);
            return true;
        default:
            return Form::eventFilter(watched, event);
        }
    }
    if (event->type() == QEvent::KeyPress && (watched == tvwFolder || watched == lvwEmail)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool del = key == Qt::Key_Delete;
        if (enter || del) {
            if (watched == tvwFolder)
                enter ? OpenFolder() : DeleteFolder();
            else
                enter ? OpenEmail() : DeleteEmail();
            return true;
        }
    }
    if (watched == tvwFolder->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_treeMousePressed = true;
            break;
        case QEvent::MouseButtonRelease: {
            // The release first, then the click on the node: so a folder without messages ends
            // with its headers hidden, and a click on the chosen node refills its list again.
            m_treeMousePressed = false;
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            tvwFolder_MouseUp(static_cast<QMouseEvent *>(event)->button(), pos);
            if (tvwFolder->itemAt(pos))
                tvwFolder_NodeClick(SelectedNode());
            break;
        }
        default:
            // Only messages of the list move; files or text dragged from elsewhere do not.
            if (TreeDrop::Filter(
                    event, OutboxMessageList::MimeType(), [this](QPoint pos) { tvwFolder_OLEDragOver(pos); },
                    [this] { tvwFolder_OLEDragDrop(); }))
                return true;
            break;
        }
    }
    if (watched == lvwEmail->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const bool handled = Form::eventFilter(watched, event);
            lvwEmail_MouseUp(mouse->button(), mouse->position().toPoint());
            return handled;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The first click already chose the row and remembered where it was released.
            lvwEmail_DblClick();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
