#include "platform/view.h"

#include <algorithm>
#include <cstring>

int WindowScaleFor(int usableWidth, int usableHeight)
{
    // k * 640 <= 0.9 * width, in integers: k * 6400 <= 9 * width.
    const int byWidth = 9 * usableWidth / (10 * pageWidth);
    const int byHeight = 9 * usableHeight / (10 * pageHeight);
    return std::max(1, std::min(byWidth, byHeight));
}

View ViewOf(int width, int height, int scale)
{
    if (scale <= 0) scale = std::max(1, std::min(width / pageWidth, height / pageHeight));
    return {scale, (width - pageWidth * scale) / 2, (height - pageHeight * scale) / 2};
}

namespace {
int FloorDivide(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}
}  // namespace

void PagePointOf(const View& view, int windowX, int windowY, int& pageX, int& pageY)
{
    pageX = FloorDivide(windowX - view.left, view.scale);
    pageY = FloorDivide(windowY - view.top, view.scale);
}

void ScalePageRows(const Colour* page, int top, int bottom, const View& view, std::uint8_t* target, int pitch)
{
    const int k = view.scale;
    for (int y = top; y <= bottom; ++y) {
        const Colour* source = page + static_cast<std::ptrdiff_t>(y) * pageWidth;
        auto* first = reinterpret_cast<Colour*>(target + static_cast<std::ptrdiff_t>(view.top + y * k) * pitch) + view.left;
        if (k == 1) {
            std::memcpy(first, source, pageWidth * sizeof(Colour));
            continue;
        }
        for (int x = 0; x < pageWidth; ++x) std::fill_n(first + x * k, k, source[x]);
        for (int j = 1; j < k; ++j)
            std::memcpy(target + static_cast<std::ptrdiff_t>(view.top + y * k + j) * pitch + view.left * 4, first,
                        static_cast<std::size_t>(pageWidth) * k * sizeof(Colour));
    }
}
