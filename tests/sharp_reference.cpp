/*
 * Builds an exact reference for a page scaled onto a screen, then counts how many pixels of a
 * rendered picture depart from it. SharpReferenceOf weights each page pixel under a target pixel
 * by its overlapping area, and keeps both the unrounded channel sums and whether one page pixel
 * covered the target alone. RuleBreaches reads those arrays: covered pixels must match exactly,
 * blended ones within one unit.
 */
#include "sharp_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Overlap of the target interval [at, at + 1) with page pixel i, whose square
// spans [i * scale, (i + 1) * scale).
double Overlap(int at, int i, double scale)
{
    // The intersection length, clamped at zero: with scale 2.5, at 2 and i 0 it is min(3, 2.5) -
    // max(2, 0) = 0.5.
    return std::max(0.0, std::min(at + 1.0, (i + 1) * scale) - std::max(static_cast<double>(at), i * scale));
}
}  // namespace

SharpReference SharpReferenceOf(const RgbPicture& page, int width, int height, int screenWidth, int screenHeight,
                                int left, int top)
{
    // Pixels outside the shown rectangle stay zero and count as whole, so a rendered picture must
    // match them exactly.
    const std::size_t count = static_cast<std::size_t>(screenWidth) * screenHeight;
    SharpReference reference{{screenWidth, screenHeight, std::vector<std::uint32_t>(count, 0)},
                             std::vector<double>(3 * count, 0.0),
                             std::vector<bool>(count, true)};
    const double scaleX = static_cast<double>(width) / page.width;
    const double scaleY = static_cast<double>(height) / page.height;
    for (int y = 0; y < height; ++y) {
        const int firstRow = static_cast<int>(y / scaleY);
        for (int x = 0; x < width; ++x) {
            const int firstColumn = static_cast<int>(x / scaleX);
            const std::size_t at = static_cast<std::size_t>(top + y) * screenWidth + left + x;
            double* rgb = &reference.rgb[3 * at];
            bool whole = false;
            // Only page pixels from one before to two after the first covered one are searched,
            // clamped to the page; those outside the target square get zero area and are skipped.
            for (int j = std::max(0, firstRow - 1); j <= std::min(page.height - 1, firstRow + 2); ++j)
                for (int i = std::max(0, firstColumn - 1); i <= std::min(page.width - 1, firstColumn + 2); ++i) {
                    const double area = Overlap(x, i, scaleX) * Overlap(y, j, scaleY);
                    if (area <= 0) continue;
                    // The tolerance absorbs rounding in the products; an area of one means a
                    // single page pixel covers the target pixel.
                    whole = whole || area > 1 - 1e-12;
                    const std::uint32_t colour = page.pixels[static_cast<std::size_t>(j) * page.width + i];
                    // Channel 0 is bits 16 to 23 and channel 2 bits 0 to 7; the areas sum to one,
                    // so halves of 100 and 200 give 150.
                    for (int c = 0; c < 3; ++c) rgb[c] += area * ((colour >> (16 - 8 * c)) & 0xFF);
                }
            reference.whole[at] = whole;
            std::uint32_t rounded = 0;
            for (int c = 0; c < 3; ++c) rounded |= static_cast<std::uint32_t>(std::lround(rgb[c])) << (16 - 8 * c);
            reference.picture.pixels[at] = rounded;
        }
    }
    return reference;
}

int RuleBreaches(const RgbPicture& shown, const SharpReference& reference)
{
    // A picture that could not be read (no pixels, or not all of them) is no
    // match at all: it must never pass as "nothing breaks the rule".
    if (shown.width != reference.picture.width || shown.height != reference.picture.height ||
        shown.pixels.size() != reference.picture.pixels.size())
        return -1;
    int breaches = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        if (reference.whole[i]) {
            breaches += shown.pixels[i] != reference.picture.pixels[i];
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            const double value = (shown.pixels[i] >> (16 - 8 * c)) & 0xFF;
            // A reference of 127.5 accepts 127 or 128 but not 129; one bad channel is enough, and
            // the pixel is counted once.
            if (std::abs(value - reference.rgb[3 * i + c]) > 1 + 1e-9) {
                ++breaches;
                break;
            }
        }
    }
    return breaches;
}
