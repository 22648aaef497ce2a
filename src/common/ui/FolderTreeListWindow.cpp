// The folder view's controls, geometry, splitters and the routing of keys and mouse.
#include "common/ui/FolderTreeListWindow.h"

#include "common/ui/TreeDrop.h"
#include "common/ui/modCommonWindows.h"
#include "common/ui/FolderIcons.h"
#include "common/ui/FolderItemList.h"
#include "platform/ErrorReport.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/UiHelpers.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Plain-text format makes folder names and texts containing markup characters show as written, not
// as rich text. The object name is what style sheets such as imgFolderName's select on.
QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Only the size, weight and family of the widget's current font change. An empty family keeps the
// inherited one, which is how an empty bandFont means the window's font.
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

// The look is moved in before buildLayout runs, because buildLayout reads its texts, mime type,
// list name and splitter position.
FolderTreeListWindow::FolderTreeListWindow(const QString &name, FolderTreeListLook look)
    : Form(name), m_look(std::move(look))
{
    setWindowTitle(QString());
    buildLayout();
}

QIcon FolderTreeListWindow::imlSmallIcons(const QString &key)
{
    return FolderIcons::SmallIcon(key);
}

QTreeWidget *FolderTreeListWindow::List() const
{
    return m_list;
}

// Creates each control once, wires the signals and installs the event filters. Only fixed sizes
// and the summary lines' places are set here.
void FolderTreeListWindow::buildLayout()
{
    // Every place and size is set by Form_Resize; the design places only what it keeps.
    imgFolderName = MakeLabel(QStringLiteral("imgFolderName"), QString(), this);
    imgFolderName->setAutoFillBackground(true);
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    imgFolderName->setFixedHeight(TwipsToPixels(375));
    lblFolderName = MakeLabel(QStringLiteral("lblFolderName"), m_look.rootText, this);
    SetFont(lblFolderName, 12, true, m_look.bandFont);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblFolderName->setFixedHeight(TwipsToPixels(375));
    picFolder = MakeLabel(QStringLiteral("picFolder"), QString(), this);
    picFolder->setPixmap(imlSmallIcons(QStringLiteral("openFolder")).pixmap(16, 16));
    picFolder->resize(TwipsToPixels(255), TwipsToPixels(255));

    tvwFolder = new QTreeWidget(this);
    tvwFolder->setObjectName(QStringLiteral("tvwFolder"));
    ShownStartDelegate::Install(tvwFolder);
    tvwFolder->setColumnCount(1);
    tvwFolder->setHeaderHidden(true);
    // Both the tree and its viewport accept drops because drag events arrive at the viewport,
    // where eventFilter passes them to TreeDrop::Filter. No indicator line is drawn between rows.
    tvwFolder->setAcceptDrops(true);
    tvwFolder->viewport()->setAcceptDrops(true);
    tvwFolder->setDropIndicatorShown(false);

    m_list = new FolderItemList(m_look.dragMimeType, this);
    m_list->setObjectName(m_look.listName);
    // The list reports the start and end of its own drags through these callbacks, so the window
    // can follow a drag that started in the list.
    m_list->onStartDrag = [this] { ListStartDrag(); };
    m_list->onCompleteDrag = [this] { ListCompleteDrag(); };

    vSplitter = MakeSplitter(QStringLiteral("vSplitter"), Qt::SizeHorCursor);
    // Only the x, from the look's twips, and the width last. LayOutTree replaces the y and the
    // height on every layout.
    vSplitter->setGeometry(TwipsToPixels(m_look.splitterLeft), 0, TwipsToPixels(75), 100);

    picWelcome = new QWidget(this);
    picWelcome->setObjectName(QStringLiteral("picWelcome"));
    picWelcome->setAutoFillBackground(true);
    picWelcome->setBackgroundRole(QPalette::Window);
    QLabel *lbl1 = MakeLabel(QStringLiteral("lbl1"), m_look.heading, picWelcome);
    SetFont(lbl1, 13.5);
    lbl1->setStyleSheet(QStringLiteral("color: #000080;"));
    lblSummary = MakeLabel(QStringLiteral("lblSummary"), QStringLiteral("- Riepilogo"), picWelcome);
    SetFont(lblSummary, 12);
    QLabel *lbl2 = MakeLabel(QStringLiteral("lbl2"), m_look.hint, picWelcome);
    QLabel *label1 = MakeLabel(QStringLiteral("Label1"),
                               QStringLiteral("- Utilizzare il tasto destro del mouse  per mostrare i comandi disponibili"), picWelcome);
    int top = TwipsToPixels(240);
    // The four lines stack downward from 240 twips, each placed 120 twips below the bottom of the
    // one before. Only the two hint lines take hintPoints, and only when it is positive.
    for (QLabel *label : {lbl1, lblSummary, lbl2, label1}) {
        if (m_look.hintPoints > 0 && (label == lbl2 || label == label1))
            SetFont(label, m_look.hintPoints);
        // adjustSize comes after any font change, so height() already matches the new size when
        // the next line's top is worked out.
        label->adjustSize();
        label->move(TwipsToPixels(240), top);
        top += label->height() + TwipsToPixels(120);
    }
    // The panel stays hidden until LoadView calls ShowWelcome(true).
    picWelcome->hide();

    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { modCommon::ListViewSorting(m_list, column); });
    // A node chosen by the keys refills the list at once; one chosen by the mouse when the
    // button is released (see eventFilter). Code that selects quietly blocks this.
    connect(tvwFolder, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // m_treeMousePressed is true between a press and a release on the tree's viewport, so a
        // mouse choice waits for TreeEvent's release handling. A null current item, as when the
        // tree is cleared, lists nothing.
        if (current && !m_treeMousePressed)
            tvwFolder_NodeClick(current);
    });
    // Filters go on both the widgets and their viewports: key presses reach the widget itself,
    // while mouse and drag events reach its viewport.
    for (QObject *watched : std::initializer_list<QObject *>{tvwFolder, tvwFolder->viewport(), m_list, m_list->viewport()})
        watched->installEventFilter(this);
}

// Each bar sends its own mouse events through eventFilter to Splitter_MouseDown, Move and Up.
// m_splitters is how eventFilter recognises a bar, and it is the list LoadView and LayOutWelcome
// raise over the panes.
QFrame *FolderTreeListWindow::MakeSplitter(const QString &name, Qt::CursorShape shape)
{
    auto *bar = new QFrame(this);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setCursor(shape);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Button);
    bar->installEventFilter(this);
    m_splitters << bar;
    return bar;
}

void FolderTreeListWindow::Form_Load()
{
    Guarded(QStringLiteral("Form_Load"), [this] {
        // A section view that fills the main window, without control box.
        if (QMdiSubWindow *sub = mdiSubWindow()) {
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->setWindowState(Qt::WindowMaximized);
        }
        LoadView();
    });
    // Pops every override cursor still pushed, however many there are, so the normal cursor
    // returns whatever the load did.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void FolderTreeListWindow::LoadView()
{
    // The splitters are raised first so they stay above the tree and the list. The summary is
    // shown before the tree is built with its root selected.
    for (QFrame *bar : std::as_const(m_splitters))
        bar->raise();
    ShowWelcome(true);
    LoadTreeView();
}

void FolderTreeListWindow::resizeEvent(QResizeEvent *event)
{
    // The base handles the resize first, then the view lays out its own controls.
    Form::resizeEvent(event);
    Form_Resize();
}

int FolderTreeListWindow::LayOutBand()
{
    // qMax keeps the width from going negative in a window narrower than 40 twips. The icon sits
    // 240 twips in from the band's right end and is raised over both labels. The return value is
    // the band's height plus a 40-twip gap, where the panes start.
    const int bandWidth = qMax(0, width() - TwipsToPixels(40));
    lblFolderName->setGeometry(0, 0, bandWidth, lblFolderName->height());
    imgFolderName->setGeometry(0, 0, bandWidth, imgFolderName->height());
    picFolder->move(bandWidth - TwipsToPixels(240) - picFolder->width(), TwipsToPixels(40));
    picFolder->raise();
    return lblFolderName->height() + TwipsToPixels(40);
}

int FolderTreeListWindow::LayOutTree(int top)
{
    // The splitter keeps its x, which only dragging changes, and the tree fills from the left edge
    // up to it. Example: a bar at x=200 that is 5 px wide makes the list start at 205.
    const int h = qMax(0, height() - top);
    vSplitter->setGeometry(vSplitter->x(), top, TwipsToPixels(75), h);
    tvwFolder->setGeometry(0, top, vSplitter->x(), h);
    return vSplitter->x() + vSplitter->width();
}

void FolderTreeListWindow::LayOutWelcome()
{
    // The panel takes the list's place and width and the tree's height. It is raised after the
    // splitters so that it ends up on top.
    picWelcome->setGeometry(m_list->x(), m_list->y(), m_list->width(), tvwFolder->height());
    for (QFrame *bar : std::as_const(m_splitters))
        bar->raise();
    picWelcome->raise();
}

void FolderTreeListWindow::Splitter_MouseDown(QFrame *bar)
{
    // One flag serves every bar, and the held bar turns dark until release.
    m_splitterDragging = true;
    bar->setBackgroundRole(QPalette::Dark);
}

void FolderTreeListWindow::Splitter_MouseMove(QFrame *bar, const QPoint &pos)
{
    // Moves without a press on a splitter are ignored.
    if (!m_splitterDragging)
        return;
    // The cursor shape set in MakeSplitter is the only record of a bar's direction. pos is
    // relative to the bar, so the bar's edge jumps to the pointer: a bar at x=200 with the pointer
    // 3 px inside moves to 203.
    if (bar->cursor().shape() == Qt::SizeVerCursor)
        bar->move(bar->x(), bar->y() + pos.y());
    else
        bar->move(bar->x() + pos.x(), bar->y());
}

void FolderTreeListWindow::Splitter_MouseUp(QFrame *bar)
{
    m_splitterDragging = false;
    bar->setBackgroundRole(QPalette::Button);
    // The far limit is applied last, so it wins in a window too small for both.
    const int margin = TwipsToPixels(1000);
    // Example: with a 60 px margin in a 100 px wide window, x=10 becomes 60 from the near limit,
    // then 40 from the far one.
    if (bar->cursor().shape() == Qt::SizeVerCursor)
        bar->move(bar->x(), qMin(qMax(bar->y(), margin), height() - margin));
    else
        bar->move(qMin(qMax(bar->x(), margin), width() - margin), bar->y());
    // Laying out again makes the tree and the list follow the bar's new place.
    Form_Resize();
}

bool FolderTreeListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Every press, move and release on a splitter is consumed. Any other event type on a bar goes
    // to the base.
    if (auto *bar = qobject_cast<QFrame *>(watched); bar && m_splitters.contains(bar)) {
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
    // Enter and Delete are consumed before the tree or the list sees them. Returning true keeps
    // the control's own handling of those keys from running as well.
    if (event->type() == QEvent::KeyPress && (watched == tvwFolder || watched == m_list)) {
        // Enter opens, Delete deletes; other keys keep the controls' own behaviour.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter || key == Qt::Key_Delete) {
            if (watched == tvwFolder)
                enter ? OpenFolderCommand() : DeleteFolderCommand();
            else
                enter ? OpenItemCommand() : DeleteItemCommand();
            return true;
        }
    }
    // TreeEvent answers true only for drag events it took, so presses and releases still reach the
    // tree and select nodes.
    if (watched == tvwFolder->viewport() && TreeEvent(event))
        return true;
    // Every event on the list's viewport is answered by ListEvent.
    if (watched == m_list->viewport())
        return ListEvent(watched, event);
    return Form::eventFilter(watched, event);
}

bool FolderTreeListWindow::TreeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_treeMousePressed = true;
        return false;
    case QEvent::MouseButtonRelease: {
        m_treeMousePressed = false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        // Only a release over a node lists anything. A release over empty space only reaches
        // tvwFolder_MouseUp, and nodeClickFirst decides whether the listing comes before or after
        // it.
        const bool onNode = tvwFolder->itemAt(pos) != nullptr;
        if (m_look.nodeClickFirst && onNode)
            tvwFolder_NodeClick(SelectedNode());
        tvwFolder_MouseUp(mouse->button(), pos);
        if (!m_look.nodeClickFirst && onNode)
            tvwFolder_NodeClick(SelectedNode());
        return false;
    }
    default:
        // Only the list's own items move; files or text dragged from elsewhere do not.
        return TreeDrop::Filter(
            event, m_look.dragMimeType, [this](QPoint pos) { tvwFolder_OLEDragOver(pos); },
            [this] { tvwFolder_OLEDragDrop(); });
    }
}

bool FolderTreeListWindow::ListEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The base filter runs before ListMouseUp, and its answer is returned, so the list still
        // receives the release.
        const bool handled = Form::eventFilter(watched, event);
        ListMouseUp(mouse->button(), mouse->position().toPoint());
        return handled;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The first click already chose the row and remembered where it was released.
        ListDblClick();
        // The double click is consumed, so the list's own double-click handling does not run.
        return true;
    }
    return Form::eventFilter(watched, event);
}
