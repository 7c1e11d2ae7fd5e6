// How the 640 x 480 page is shown on a larger target (a window, a whole
// screen, a canvas of device pixels): enlarged and centred. Pure arithmetic
// and pixel code, shared by every platform file and tested alone; no window
// system is known here.
//
// A window opens at a whole factor (WholeFactorView): every page pixel is a
// k x k block. A whole screen or a browser page is filled as far as the
// aspect allows (FittedView), often at a fractional scale such as 1.6; there
// the picture is scaled "sharp bilinear": each page pixel covers an s x s
// square of target pixels, a target pixel wholly inside one page pixel has
// exactly its colour, and only a target pixel that straddles the border of
// page pixels is a blend of them, weighted by the area each covers. So every
// line keeps one width and nothing is blurred; at whole factors the result is
// the plain enlargement.
//
// Usage: view = ShownView(targetWidth, targetHeight, fullScreen, windowScale);
// then, for the changed spans of the page (PageSpans, one column range per
// row), ScalePageSpans(page, spans, top, bottom, view, pixels, pitch, drawn)
// and present the target rectangle `drawn`. ScalePageRows scales whole rows.
// Pointer positions go back through PagePointOf.
#pragma once

#include <array>
#include <cstdint>

#include "screen/screen.h"

struct View {
    int width = pageWidth;  // the picture's size on the target, in target pixels
    int height = pageHeight;
    int left = 0;  // where the picture's top-left corner lies on the target
    int top = 0;
};

// The factor a window opens at: the largest k for which k * 640 and k * 480
// stay within 90 % of the desktop's usable width and height; at least 1.
int WindowScaleFor(int usableWidth, int usableHeight);

// The picture at the whole factor `scale`, centred on a width x height area.
View WholeFactorView(int width, int height, int scale);

// The picture as large as a width x height area allows with its aspect kept
// (the limiting side filled exactly, the other rounded to whole pixels),
// never below 1:1, centred.
View FittedView(int width, int height);

// The picture on a target of width x height: the whole screen (or a page)
// as far as it can hold it, else a window's whole factor, no larger than
// the target holds (at least 1).
View ShownView(int width, int height, bool fullScreen, int windowScale);

// The same with `sideWidth` page columns shown beside the picture at its
// scale (the measurement panel): both together as large as the target
// allows, centred; the picture's view is returned, the side's follows from
// it (SideViewOf). With sideWidth 0 this is ShownView.
View ShownViewBeside(int width, int height, bool fullScreen, int windowScale, int sideWidth);

// The view of a page shown to the right of the picture at the picture's scale.
View SideViewOf(const View& picture);

// Whether the picture lies wholly on a width x height target (a window
// smaller than 640 x 480 holds only part of it).
bool PictureFits(const View& view, int width, int height);

// The whole factor of a view, or 0 when its scale is fractional.
int WholeFactorOf(const View& view);

// A target pixel as a page pixel; points off the picture come out off the
// page (negative, or 640 / 480 and beyond).
void PagePointOf(const View& view, int targetX, int targetY, int& pageX, int& pageY);

// The picture's rows first..last (counted from its top edge) that show page
// rows top..bottom, including rows blended with a neighbouring page row.
void TargetRowsOf(const View& view, int top, int bottom, int& first, int& last);

// The same for columns: the picture's columns that show page columns left..right.
void TargetColumnsOf(const View& view, int left, int right, int& first, int& last);

// Which columns of each page row changed: left[y]..right[y], none where
// left[y] > right[y]. top..bottom bounds the rows with a change (top < 0: none).
struct PageSpans {
    int top = -1;
    int bottom = -1;
    std::array<std::int16_t, pageHeight> left{};
    std::array<std::int16_t, pageHeight> right{};
};

// Every column of rows top..bottom, and nothing else.
void SpanWholeRows(PageSpans& spans, int top, int bottom);

// A rectangle of target pixels (relative to the picture's top-left corner);
// empty when width or height is 0.
struct TargetRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Draws the parts of the picture that show the changed spans of page rows
// top..bottom (a part of spans.top..spans.bottom) into 32-bit pixels of a
// target whose rows are `pitch` bytes apart, at the view's place, and gives
// the rectangle of the picture that it drew (blended neighbours included).
// The target holds at least view.left + width columns and view.top + height
// rows. Allocates nothing once a view's column table is made (the first call
// for a new width); not for two threads at once.
void ScalePageSpans(const Colour* page, const PageSpans& spans, int top, int bottom, const View& view,
                    std::uint8_t* target, int pitch, TargetRect& drawn);

// Whole page rows top..bottom, as ScalePageSpans draws them.
void ScalePageRows(const Colour* page, int top, int bottom, const View& view, std::uint8_t* target, int pitch);

// The scaler's kernels, which all give the same pixels: the plain one; SSE2
// (every x86-64, and the browser's WebAssembly SIMD); AVX2 (x86-64
// processors that have it, chosen at run time). The best one is in use.
enum class ScalerKernel { plain, sse2, avx2 };

// For tests and benchmarks: uses `kernel` where this build and processor
// have it; false (and nothing changed) where not.
bool UseScalerKernel(ScalerKernel kernel);
void UseBestScalerKernel();

// The kernel in use: "plain", "sse2" or "avx2".
const char* ScalerKernelName();
