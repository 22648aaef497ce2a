// The task list window: its controls, layout, splitter, keys and mouse routing, and help.
#include "tasks/frmTaskList.h"

#include "common/TreeDrop.h"
#include "common/modCommon.h"
#include "platform/ErrorReport.h"
#include "platform/HelpFiles.h"
#include "platform/MsgBox.h"
#include "platform/UiHelpers.h"
#include "common/ui/FolderIcons.h"
#include "tasks/TaskListView.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetFont(QWidget *widget, qreal points, bool bold = false, const QString &family = QString())
{
    QFont font = widget->font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

frmTaskList::frmTaskList()
    : Form(QStringLiteral("frmTaskList"))
{
    setWindowTitle(QString());
    buildLayout();
}

QTreeWidget *frmTaskList::List() const
{
    return lvwItem;
}

void frmTaskList::buildLayout()
{
    imgFolderName = MakeLabel(QStringLiteral("imgFolderName"), QString(), this);
    imgFolderName->setAutoFillBackground(true);
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    imgFolderName->setFixedHeight(TwipsToPixels(375));
    lblFolderName = MakeLabel(QStringLiteral("lblFolderName"), QStringLiteral(" Attività"), this);
    SetFont(lblFolderName, 12, true, QStringLiteral("Verdana"));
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
    tvwFolder->setGeometry(0, TwipsToPixels(360), TwipsToPixels(2895), 100);

    lvwItem = new TaskListView(this);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setUniformRowHeights(true);
    lvwItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwItem->setDragEnabled(true);
    lvwItem->setDragDropMode(QAbstractItemView::DragOnly);
    lvwItem->setSortingEnabled(false);
    lvwItem->header()->setSectionsClickable(true);
    lvwItem->onStartDrag = [this] { lvwItem_OLEStartDrag(); };
    lvwItem->onCompleteDrag = [this] { lvwItem_OLECompleteDrag(); };

    vSplitter = new QFrame(this);
    vSplitter->setObjectName(QStringLiteral("vSplitter"));
    vSplitter->setFrameShape(QFrame::NoFrame);
    vSplitter->setCursor(Qt::SizeHorCursor);
    vSplitter->setAutoFillBackground(true);
    vSplitter->setBackgroundRole(QPalette::Button);
    vSplitter->setGeometry(TwipsToPixels(2895), TwipsToPixels(360), TwipsToPixels(135), 100);

    picWelcome = new QWidget(this);
    picWelcome->setObjectName(QStringLiteral("picWelcome"));
    picWelcome->setAutoFillBackground(true);
    picWelcome->setBackgroundRole(QPalette::Window);
    QLabel *lbl1 = MakeLabel(QStringLiteral("lbl1"), QStringLiteral("Quorvanta - Gestione attività"), picWelcome);
    SetFont(lbl1, 13.5);
    lbl1->setStyleSheet(QStringLiteral("color: #000080;"));
    lblSummary = MakeLabel(QStringLiteral("lblSummary"), QStringLiteral("- Riepilogo"), picWelcome);
    SetFont(lblSummary, 12);
    QLabel *lbl2 = MakeLabel(QStringLiteral("lbl2"),
                             QStringLiteral("- Selezionare una cartella per visualizzare le attività in essa contenute"),
                             picWelcome);
    QLabel *label1 = MakeLabel(QStringLiteral("Label1"),
                               QStringLiteral("- Utilizzare il tasto destro del mouse  per mostrare i comandi disponibili"), picWelcome);
    int top = TwipsToPixels(240);
    for (QLabel *label : {lbl1, lblSummary, lbl2, label1}) {
        label->adjustSize();
        label->move(TwipsToPixels(240), top);
        top += label->height() + TwipsToPixels(120);
    }
    picWelcome->hide();

    connect(lvwItem->header(), &QHeaderView::sectionClicked, this, &frmTaskList::lvwItem_ColumnClick);
    // A node chosen by the keys refills the list at once; one chosen by the mouse when the
    // button is released (see eventFilter). Code that selects quietly blocks this.
    connect(tvwFolder, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current && !m_treeMousePressed)
            tvwFolder_NodeClick(current);
    });
    for (QObject *watched :
         std::initializer_list<QObject *>{tvwFolder, tvwFolder->viewport(), lvwItem, lvwItem->viewport(), vSplitter})
        watched->installEventFilter(this);
}

void frmTaskList::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        // A section view that fills the main window, without control box.
        if (QMdiSubWindow *sub = mdiSubWindow()) {
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->setWindowState(Qt::WindowMaximized);
        }
        vSplitter->raise();
        ShowWelcome(true);
        ShowListHeaders(false);
        LoadTreeView();
    });
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void frmTaskList::ShowListHeaders(bool show)
{
    lvwItem->header()->setVisible(show);
    // The second display option: the focus frame around the whole row, only where tasks show.
    lvwItem->setAllColumnsShowFocus(show);
}

void frmTaskList::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmTaskList::Form_Resize()
{
    // Pure geometry: each step stands alone and none is worth a box.
    if (isMinimized())
        return;
    const int minWidth = TwipsToPixels(3000);
    const int minHeight = TwipsToPixels(5000);
    if (width() < minWidth || height() < minHeight) {
        const QSize wanted(qMax(width(), minWidth), height() < minHeight ? TwipsToPixels(6000) : height());
        QWidget *frame = mdiSubWindow() ? static_cast<QWidget *>(mdiSubWindow()) : this;
        if (!frame->isMaximized()) {
            frame->resize(frame->size() + (wanted - size()));
            return;   // the resize comes back here with the new size
        }
    }
    const int w = width();
    const int h = height();
    const int top = lblFolderName->height() + TwipsToPixels(40);
    vSplitter->setGeometry(vSplitter->x(), top, TwipsToPixels(75), qMax(0, h - top));
    tvwFolder->setGeometry(0, top, vSplitter->x(), qMax(0, h - top));
    const int right = vSplitter->x() + vSplitter->width();
    lvwItem->setGeometry(right, top, qMax(0, w - right), qMax(0, h - top));
    lblFolderName->setText(QStringLiteral(" Attività"));
    const int bandWidth = qMax(0, w - TwipsToPixels(40));
    lblFolderName->setGeometry(0, 0, bandWidth, lblFolderName->height());
    imgFolderName->setGeometry(0, 0, bandWidth, imgFolderName->height());
    picFolder->move(bandWidth - TwipsToPixels(240) - picFolder->width(), TwipsToPixels(40));
    picFolder->raise();
    picWelcome->setGeometry(lvwItem->x(), lvwItem->y(), lvwItem->width(), tvwFolder->height());
    vSplitter->raise();
    picWelcome->raise();
    MakeLvwColumns();
}

void frmTaskList::vSplitter_MouseDown()
{
    m_splitterDragging = true;
    vSplitter->setBackgroundRole(QPalette::Dark);
}

void frmTaskList::vSplitter_MouseMove(const QPoint &pos)
{
    if (m_splitterDragging)
        vSplitter->move(vSplitter->x() + pos.x(), vSplitter->y());
}

void frmTaskList::vSplitter_MouseUp()
{
    m_splitterDragging = false;
    vSplitter->setBackgroundRole(QPalette::Button);
    // The far limit is applied last, so it wins in a window too small for both.
    const int margin = TwipsToPixels(1000);
    int left = qMax(vSplitter->x(), margin);
    left = qMin(left, width() - margin);
    vSplitter->move(left, vSplitter->y());
    Form_Resize();
}

void frmTaskList::Help()
{
    try {
        ShowHelp(QStringLiteral("QVGuidedTour.chm"), 13);
    } catch (...) {
        MsgBox(QStringLiteral("Errore nella visualizzazione del file di Help: ")
                   + CurrentErrorDescription(std::current_exception()),
               vbCritical);
    }
}

void frmTaskList::lvwItem_ColumnClick(int column)
{
    modCommon::ListViewSorting(lvwItem, column);
}

// Enter opens, Delete deletes; other keys keep the controls' own behaviour.
bool frmTaskList::tvwFolder_KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ModifyFolder();
    else if (key == Qt::Key_Delete)
        DeleteFolder();
    else
        return false;
    return true;
}

bool frmTaskList::lvwItem_KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ModifyTask();
    else if (key == Qt::Key_Delete)
        DeleteTask();
    else
        return false;
    return true;
}

bool frmTaskList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vSplitter) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            vSplitter_MouseDown();
            return true;
        case QEvent::MouseMove:
            vSplitter_MouseMove(mouse->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            vSplitter_MouseUp();
            return true;
        default:
            return Form::eventFilter(watched, event);
        }
    }
    if (event->type() == QEvent::KeyPress && (watched == tvwFolder || watched == lvwItem)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == tvwFolder ? tvwFolder_KeyDown(key) : lvwItem_KeyDown(key))
            return true;
    }
    if (watched == tvwFolder->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_treeMousePressed = true;
            break;
        case QEvent::MouseButtonRelease: {
            // The click on the node first, then the release: so the root ends with its list
            // empty under the summary, and a folder with its headers shown.
            m_treeMousePressed = false;
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint pos = mouse->position().toPoint();
            if (tvwFolder->itemAt(pos))
                tvwFolder_NodeClick(SelectedNode());
            tvwFolder_MouseUp(mouse->button(), pos);
            break;
        }
        default:
            // Only tasks of the list move; files or text dragged from elsewhere do not.
            if (TreeDrop::Filter(
                    event, TaskListView::MimeType(), [this](QPoint pos) { tvwFolder_OLEDragOver(pos); },
                    [this] { tvwFolder_OLEDragDrop(); }))
                return true;
            break;
        }
    }
    if (watched == lvwItem->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const bool handled = Form::eventFilter(watched, event);
            lvwItem_MouseUp(mouse->button(), mouse->position().toPoint());
            return handled;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The first click already chose the row and remembered where it was released.
            lvwItem_DblClick();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
