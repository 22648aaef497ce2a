/*
 * Computes the mailbox window's child rectangles from the inner size and the two splitter
 * positions. A rectangle whose width or height would be negative comes back as nullopt, so that
 * control is left unplaced. The rectangles placed inside another (tvwPop3, picFolder, txtTerminal,
 * picFolder2) are set only when their container was placed.
 */
#include "mail/pop3/Pop3Layout.h"

#include <cmath>

namespace Pop3Layout {

namespace {

std::optional<QRect> Place(int left, int top, int width, int height)
{
    // Zero sizes still yield a rectangle; only negative ones are refused.
    if (width < 0 || height < 0)
        return std::nullopt;
    return QRect(left, top, width, height);
}

} // namespace

Places Compute(const Input &in)
{
    Places p;
    const int W = in.innerWidth;
    const int H = in.innerHeight;
    p.hSplitter = Place(0, in.hSplitterTop, W, kSplitterThickness);
    p.picTop = Place(0, 0, W, H);

    // The bottom area starts just under the horizontal splitter and takes the rest of the height.
    const int bottomTop = in.hSplitterTop + kSplitterThickness;
    p.picBottom = Place(0, bottomTop, W, H - bottomTop);
    const int bottomW = W;
    const int bottomH = H - bottomTop;
    const int S = in.vSplitterLeft;
    const int capH = kCaptionHeight2;
    p.vSplitter = Place(S, capH, kVSplitterWidth, bottomH);
    p.picTreeView = Place(0, capH, S, bottomH - capH);
    if (p.picTreeView)
        p.tvwPop3 = Place(0, 0, S, bottomH - capH);
    // Takes all the width right of the vertical splitter.
    p.lvwLocal = Place(S + kVSplitterWidth, capH, bottomW - (S + kVSplitterWidth), bottomH - capH);

    const int caption1W = W - 40;
    p.lblFolderName1 = Place(0, 0, caption1W, kCaptionHeight1);
    p.imgFolderName1 = Place(0, 0, caption1W, kImageHeight1);
    if (p.lblFolderName1)
        p.picFolder = QRect(caption1W - kPictureSize - 240, 0 + 40, kPictureSize, kPictureSize);

    const int remoteTop = kAccountTop + kAccountHeight;
    p.lvwRemote = Place(0, remoteTop, W - 40, H - remoteTop);
    p.fraAccount = Place(0, kAccountTop, W - 40, kAccountHeight);
    if (p.fraAccount)
        p.txtTerminal = QRect(p.fraAccount->width() - kTerminalWidth, 120, kTerminalWidth, kAccountHeight - 165);

    p.lblFolderName2 = Place(0, 0, W - 40, capH);
    if (p.lblFolderName2)
        p.picFolder2 = QRect(p.lblFolderName2->width() - kPictureSize - 240, 40, kPictureSize, kPictureSize);
    return p;
}

QSize MinimumOuterSize(const QSize &outer)
{
    QSize size = outer;
    // Widths under 3000 are raised to 3000; wider sizes stay as given.
    if (size.width() < 3000)
        size.setWidth(3000);
    if (size.height() < 5000)
        size.setHeight(6000);
    return size;
}

int ClampSplitter(int pos, double extent)
{
    // The position is raised to 1000, then capped at extent minus 1000. With extent 5000, 500
    // becomes 1000 and 4500 becomes 4000; with an extent under 2000 the cap wins.
    const int limit = static_cast<int>(std::lround(extent - 1000));
    if (pos < 1000)
        pos = 1000;
    if (pos > limit)
        pos = limit;
    return pos;
}

} // namespace Pop3Layout
