// Where the picture lies on a target, and which target pixels show which
// page pixels: exact integer arithmetic, shared by every platform.
#include <algorithm>

#include "scaling/view.h"

namespace {
int FloorDivide(long long value, long long divisor)
{
    return static_cast<int>(value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor));
}

// The target pixels first..last (of a picture `size` pixels long showing
// `pageSize` page pixels) that show page pixels from..to: each target pixel
// whose span [at, at + 1) meets their squares.
void TargetRangeOf(int size, int pageSize, int from, int to, int& first, int& last)
{
    first = static_cast<int>(static_cast<long long>(from) * size / pageSize);
    last = static_cast<int>((static_cast<long long>(to + 1) * size + pageSize - 1) / pageSize) - 1;
    first = std::clamp(first, 0, size - 1);
    last = std::clamp(last, first, size - 1);
}
}  // namespace

int WindowScaleFor(int usableWidth, int usableHeight)
{
    // k * 640 <= 0.9 * width, in integers: k * 6400 <= 9 * width.
    const int byWidth = 9 * usableWidth / (10 * pageWidth);
    const int byHeight = 9 * usableHeight / (10 * pageHeight);
    return std::max(1, std::min(byWidth, byHeight));
}

View WholeFactorView(int width, int height, int scale)
{
    scale = std::max(1, scale);
    return {pageWidth * scale, pageHeight * scale, (width - pageWidth * scale) / 2, (height - pageHeight * scale) / 2};
}

View FittedView(int width, int height)
{
    int shownWidth = width;
    int shownHeight = height;
    if (static_cast<long long>(width) * pageHeight <= static_cast<long long>(height) * pageWidth)
        shownHeight = static_cast<int>((static_cast<long long>(width) * 2 * pageHeight + pageWidth) / (2 * pageWidth));
    else
        shownWidth = static_cast<int>((static_cast<long long>(height) * 2 * pageWidth + pageHeight) / (2 * pageHeight));
    if (shownWidth < pageWidth || shownHeight < pageHeight) return WholeFactorView(width, height, 1);
    return {shownWidth, shownHeight, (width - shownWidth) / 2, (height - shownHeight) / 2};
}

View ShownView(int width, int height, bool fullScreen, int windowScale)
{
    if (fullScreen) return FittedView(width, height);
    const int fits = std::max(1, std::min(width / pageWidth, height / pageHeight));
    return WholeFactorView(width, height, std::min(windowScale, fits));
}

View ShownViewBeside(int width, int height, bool fullScreen, int windowScale, int sideWidth)
{
    if (sideWidth <= 0) return ShownView(width, height, fullScreen, windowScale);
    const int contentWidth = pageWidth + sideWidth;
    int scale = std::max(1, std::min(width / contentWidth, height / pageHeight));
    if (!fullScreen) scale = std::min(scale, std::max(1, windowScale));
    int shownHeight = pageHeight * scale;
    if (fullScreen) {
        // As large as both fit, the limiting side filled, never below 1:1.
        const long long byWidth = (static_cast<long long>(width) * 2 * pageHeight + contentWidth) / (2 * contentWidth);
        shownHeight = static_cast<int>(std::max<long long>(pageHeight, std::min<long long>(height, byWidth)));
    }
    // The side page is drawn at the picture's scale, its last column where
    // the scaler puts it (rounded up): on the whole screen both must fit, or
    // the side page would not be drawn at all.
    int pictureWidth = 0, sideShown = 0;
    for (;; --shownHeight) {
        pictureWidth = static_cast<int>((static_cast<long long>(shownHeight) * 2 * pageWidth + pageHeight) / (2 * pageHeight));
        sideShown = static_cast<int>((static_cast<long long>(sideWidth) * pictureWidth + pageWidth - 1) / pageWidth);
        if (!fullScreen || pictureWidth + sideShown <= width || shownHeight <= pageHeight) break;
    }
    return {pictureWidth, shownHeight, (width - pictureWidth - sideShown) / 2, (height - shownHeight) / 2};
}

View SideViewOf(const View& picture)
{
    return {picture.width, picture.height, picture.left + picture.width, picture.top};
}

bool PictureFits(const View& view, int width, int height)
{
    return view.left >= 0 && view.top >= 0 && view.left + view.width <= width && view.top + view.height <= height;
}

int WholeFactorOf(const View& view)
{
    const int k = view.width / pageWidth;
    return k >= 1 && view.width == k * pageWidth && view.height == k * pageHeight ? k : 0;
}

void PagePointOf(const View& view, int targetX, int targetY, int& pageX, int& pageY)
{
    pageX = FloorDivide(static_cast<long long>(targetX - view.left) * pageWidth, view.width);
    pageY = FloorDivide(static_cast<long long>(targetY - view.top) * pageHeight, view.height);
}

void TargetRowsOf(const View& view, int top, int bottom, int& first, int& last)
{
    TargetRangeOf(view.height, pageHeight, top, bottom, first, last);
}

void TargetColumnsOf(const View& view, int left, int right, int& first, int& last)
{
    TargetRangeOf(view.width, pageWidth, left, right, first, last);
}

void SpanWholeRows(PageSpans& spans, int top, int bottom)
{
    spans.left.fill(1);
    spans.right.fill(0);
    for (int y = top; y <= bottom; ++y) {
        spans.left[y] = 0;
        spans.right[y] = pageWidth - 1;
    }
    spans.top = top <= bottom ? top : -1;
    spans.bottom = top <= bottom ? bottom : -1;
}
