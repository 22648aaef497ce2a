// The mailbox window's layout and its splitter bars (positions in twips, shown at 15 to a pixel).
#include "mail/pop3/frmPop3List.h"

#include "mail/pop3/Pop3Layout.h"
#include "platform/ui/UiHelpers.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTreeWidget>

namespace {

// Turns a pixel length into twips, the unit Pop3Layout works in; Twips(10) gives 10 *
// kTwipsPerPixel.
int Twips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

// Places one control from a rectangle in twips, dividing each edge by kTwipsPerPixel; integer
// division drops any remainder below one pixel.
void Apply(QWidget *w, const std::optional<QRect> &twips)
{
    // A place that could not be computed leaves the control where it was.
    if (!w || !twips)
        return;
    w->setGeometry(twips->left() / kTwipsPerPixel, twips->top() / kTwipsPerPixel,
                   twips->width() / kTwipsPerPixel, twips->height() / kTwipsPerPixel);
}

// Copies the colour of the given role into the bar's Window role: Dark while a bar is dragged,
// Button again on release.
void SetButtonColour(QWidget *bar, QPalette::ColorRole role)
{
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, bar->palette().color(role));
    bar->setPalette(palette);
}

} // namespace

void frmPop3List::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmPop3List::Form_Resize()
{
    // In an MDI area the sub-window frame is what gets minimized, maximized and resized, so its
    // state is read instead of this widget's.
    QWidget *frame = mdiSubWindow() ? static_cast<QWidget *>(mdiSubWindow()) : static_cast<QWidget *>(this);
    // A minimized frame has no usable size to lay out from.
    if (frame->isMinimized())
        return;
    Pop3Layout::Input in;
    in.innerWidth = Twips(width());
    in.innerHeight = Twips(height());
    // The splitters' current positions go in as input, so a bar moved by the user stays where it
    // was put.
    in.hSplitterTop = Twips(hSplitter->y());
    in.vSplitterLeft = Twips(vSplitter->x());
    const Pop3Layout::Places p = Pop3Layout::Compute(in);

    Apply(hSplitter, p.hSplitter);
    // The horizontal bar is placed but kept hidden and under the panes.
    hSplitter->hide();
    hSplitter->lower();
    Apply(picTop, p.picTop);
    Apply(picBottom, p.picBottom);
    Apply(vSplitter, p.vSplitter);
    Apply(picTreeView, p.picTreeView);
    Apply(tvwPop3, p.tvwPop3);
    Apply(lvwLocal, p.lvwLocal);

    // A maximized frame keeps its size; otherwise it is changed to whatever
    // Pop3Layout::MinimumOuterSize returns when that differs from the present outer size.
    if (!frame->isMaximized()) {
        const QSize outer(Twips(frame->width()), Twips(frame->height()));
        const QSize wanted = Pop3Layout::MinimumOuterSize(outer);
        if (wanted != outer)
            frame->resize(wanted.width() / kTwipsPerPixel, wanted.height() / kTwipsPerPixel);
    }

    lblFolderName1->setText(QStringLiteral(" Posta in Ingresso - Remota"));
    Apply(lblFolderName1, p.lblFolderName1);
    Apply(imgFolderName1, p.imgFolderName1);
    Apply(picFolder, p.picFolder);
    Apply(lvwRemote, p.lvwRemote);
    Apply(fraAccount, p.fraAccount);
    if (p.txtTerminal)
        txtTerminal->move(p.txtTerminal->left() / kTwipsPerPixel, txtTerminal->y());
    lblFolderName2->setText(QStringLiteral(" Posta in Ingresso - Locale"));
    Apply(lblFolderName2, p.lblFolderName2);
    Apply(picFolder2, p.picFolder2);

    try {
        MakeLvwRemoteColumns();
    } catch (...) {
        // A failed step leaves the columns as they were; the next step still runs.
    }
    MakeLvwLocalColumns();
}

void frmPop3List::hSplitter_MouseDown()
{
    m_splitterFlag = true;
    SetButtonColour(hSplitter, QPalette::Dark);
}

void frmPop3List::hSplitter_MouseMove(const QPoint &pos)
{
    if (m_splitterFlag)
        hSplitter->move(hSplitter->x(), hSplitter->y() + pos.y());
}

void frmPop3List::hSplitter_MouseUp()
{
    const double extent = Twips(height());
    m_splitterFlag = false;
    SetButtonColour(hSplitter, QPalette::Button);
    // The dropped position is clamped in twips, turned back into pixels, and the whole layout is
    // then rebuilt around it.
    const int top = Pop3Layout::ClampSplitter(Twips(hSplitter->y()), extent);
    hSplitter->move(hSplitter->x(), top / kTwipsPerPixel);
    Form_Resize();
}

void frmPop3List::vSplitter_MouseDown()
{
    m_splitterFlag = true;
    SetButtonColour(vSplitter, QPalette::Dark);
}

void frmPop3List::vSplitter_MouseMove(const QPoint &pos)
{
    if (m_splitterFlag)
        vSplitter->move(vSplitter->x() + pos.x(), vSplitter->y());
}

void frmPop3List::vSplitter_MouseUp()
{
    // The limit follows the window's width, not the lower pane's.
    const double extent = Twips(width());
    m_splitterFlag = false;
    SetButtonColour(vSplitter, QPalette::Button);
    const int left = Pop3Layout::ClampSplitter(Twips(vSplitter->x()), extent);
    vSplitter->move(left / kTwipsPerPixel, vSplitter->y());
    Form_Resize();
}
