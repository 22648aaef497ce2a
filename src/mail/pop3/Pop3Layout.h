// Where the mailbox window's areas go for a client size, in twips: the upper pane over the whole
// window (the horizontal bar hidden), the lower pane laid out below the bar all the same.
// A place that would get a negative size is left out (the control stays where it was).
#pragma once
#include <QRect>
#include <QSize>
#include <optional>

namespace Pop3Layout {

// Designed sizes the layout keeps.
inline constexpr int kSplitterThickness = 100;    // hSplitter's height
inline constexpr int kVSplitterWidth = 75;
inline constexpr int kHSplitterStart = 6000;     // hSplitter's top after the load
inline constexpr int kVSplitterStart = 3360;     // vSplitter's left as designed
inline constexpr int kAccountTop = 360;
inline constexpr int kAccountHeight = 855;
inline constexpr int kTerminalWidth = 2535;
inline constexpr int kCaptionHeight1 = 435;
inline constexpr int kImageHeight1 = 375;
inline constexpr int kCaptionHeight2 = 315;
inline constexpr int kPictureSize = 255;

struct Input
{
    int innerWidth = 0;
    int innerHeight = 0;
    int hSplitterTop = kHSplitterStart;
    int vSplitterLeft = kVSplitterStart;
};

struct Places
{
    std::optional<QRect> hSplitter, picTop, picBottom;
    // Inside picBottom.
    std::optional<QRect> vSplitter, picTreeView, tvwPop3, lvwLocal, lblFolderName2, picFolder2;
    // Inside picTop; txtTerminal inside fraAccount.
    std::optional<QRect> lblFolderName1, imgFolderName1, picFolder, fraAccount, txtTerminal, lvwRemote;
};

Places Compute(const Input &in);

// The outer size a window that is not maximised is given: at least 3000 wide; below 5000
// high it becomes 6000.
QSize MinimumOuterSize(const QSize &outer);

// Where a splitter bar ends when the mouse is released at pos (top or left) in a window whose
// inner height (width) is extent: at least 1000, then at most extent - 1000.
int ClampSplitter(int pos, double extent);

} // namespace Pop3Layout
