// The picture's place and scale on windows, screens and canvases, and the
// sharp-bilinear scaler, checked against a reference written from the rule:
// each page pixel covers an s x s square of target pixels; a target pixel
// wholly inside one page pixel has exactly its colour; one that straddles
// page pixels is their average weighted by the area each covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "scaling/view.h"
#include "frames.h"
#include "sharp_reference.h"

namespace {
// A page with every kind of border: random colours, and lines one pixel wide
// of full contrast, as the program draws them.
std::vector<Colour> TestPage()
{
    std::vector<Colour> page(static_cast<std::size_t>(pageWidth) * pageHeight);
    std::uint32_t seed = 12345;
    for (Colour& pixel : page) {
        seed = seed * 1664525u + 1013904223u;
        pixel = 0xFF000000 | (seed >> 8);
    }
    for (int x = 0; x < pageWidth; ++x) page[200 * pageWidth + x] = 0xFFFFFFFF;
    for (int y = 0; y < pageHeight; ++y) page[static_cast<std::size_t>(y) * pageWidth + 300] = 0xFF000000;
    return page;
}

constexpr Colour untouched = 0x12345678;
}  // namespace

TEST(View, WindowsOpenAtTheLargestFactorWithinNinetyPercentOfTheDesktop)
{
    struct Case {
        int width, height, scale;
    };
    for (const Case c : {Case{1024, 768, 1}, Case{1280, 1024, 1}, Case{1920, 1080, 2}, Case{2560, 1440, 2},
                         Case{3840, 2160, 4}, Case{800, 600, 1}, Case{640, 480, 1}})
        EXPECT_EQ(WindowScaleFor(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

TEST(View, AWholeScreenIsFilledAsFarAsTheAspectAllowsAndCentred)
{
    struct Case {
        int screenWidth, screenHeight, width, height, left, top, wholeFactor;
    };
    for (const Case c : {
             Case{1280, 800, 1067, 800, 106, 0, 0},     // WXGA projector: 1.6667
             Case{1024, 768, 1024, 768, 0, 0, 0},       // XGA projector: 1.6
             Case{1366, 768, 1024, 768, 171, 0, 0},     // laptop: 1.6
             Case{1920, 1080, 1440, 1080, 240, 0, 0},   // 2.25
             Case{3840, 2160, 2880, 2160, 480, 0, 0},   // 4.5
             Case{1280, 960, 1280, 960, 0, 0, 2},       // a whole factor stays one
             Case{1920, 1440, 1920, 1440, 0, 0, 3},
             Case{1280, 1024, 1280, 960, 0, 32, 2},     // width-limited
             Case{864, 700, 864, 648, 0, 26, 0},        // 1.35
             Case{600, 400, 640, 480, -20, -40, 1},     // never below 1:1
         }) {
        const View view = FittedView(c.screenWidth, c.screenHeight);
        EXPECT_EQ(view.width, c.width) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(view.height, c.height) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(view.left, c.left) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(view.top, c.top) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(WholeFactorOf(view), c.wholeFactor) << c.screenWidth << " x " << c.screenHeight;
    }
    const View window = WholeFactorView(1920, 1080, 2);
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.left, 320);
    EXPECT_EQ(window.top, 60);
}

// With the panel beside it, the whole screen holds the picture and the
// panel's last column as the scaler draws it (a screen of 1366 or 1180
// pixels across once lost the panel to one column too many), filled as far
// as the aspect allows.
TEST(View, AWholeScreenHoldsThePanelBesideThePictureToItsLastColumn)
{
    const int screens[][2] = {{1366, 768}, {1180, 820}, {1280, 800}, {1024, 768}, {1920, 1080},
                              {1600, 900}, {1440, 900}, {1280, 720}, {2560, 1440}, {1000, 700}};
    for (const auto& screen : screens) {
        const int width = screen[0], height = screen[1];
        const View picture = ShownViewBeside(width, height, true, 1, sidePageWidth);
        const View side = SideViewOf(picture);
        int first = 0, last = 0;
        TargetColumnsOf(side, 0, sidePageWidth - 1, first, last);
        EXPECT_GE(picture.left, 0) << width << " x " << height;
        EXPECT_LT(side.left + last, width) << width << " x " << height;
        EXPECT_LE(picture.top + picture.height, height) << width << " x " << height;
        // Filled: one more row of height would no longer fit.
        EXPECT_TRUE(picture.height == height || side.left + last + 3 >= width) << width << " x " << height;
    }
}

// The scaler at the scales of classroom screens, against the reference, on a
// target larger than the picture so that writing outside it shows.
TEST(View, ScaledPicturesFollowTheAreaRuleAtEveryScale)
{
    const std::vector<Colour> page = TestPage();
    RgbPicture pagePicture{pageWidth, pageHeight, {}};
    for (const Colour colour : page) pagePicture.pixels.push_back(colour & 0xFFFFFF);
    for (const double scale : {1.0, 1.35, 1.6, 2.0, 2.25, 3.0}) {
        const int width = static_cast<int>(std::lround(pageWidth * scale));
        const int height = static_cast<int>(std::lround(pageHeight * scale));
        const View view{width, height, 3, 2};
        const int targetWidth = width + 5;
        const int targetHeight = height + 4;
        std::vector<Colour> target(static_cast<std::size_t>(targetWidth) * targetHeight, untouched);
        ScalePageRows(page.data(), 0, pageHeight - 1, view, reinterpret_cast<std::uint8_t*>(target.data()),
                      targetWidth * 4);

        const SharpReference reference =
            SharpReferenceOf(pagePicture, width, height, targetWidth, targetHeight, view.left, view.top);
        RgbPicture shown{targetWidth, targetHeight, {}};
        int outside = 0;
        for (int y = 0; y < targetHeight; ++y)
            for (int x = 0; x < targetWidth; ++x) {
                const Colour colour = target[static_cast<std::size_t>(y) * targetWidth + x];
                const bool inside = x >= view.left && x < view.left + width && y >= view.top && y < view.top + height;
                if (!inside) outside += colour != untouched;
                shown.pixels.push_back(inside ? colour & 0xFFFFFF : 0);
            }
        EXPECT_EQ(outside, 0) << "scale " << scale << ": pixels written outside the picture";
        EXPECT_EQ(RuleBreaches(shown, reference), 0) << "scale " << scale;
        // Whole factors blend nothing: the plain enlargement, pixel for pixel.
        const int k = static_cast<int>(scale);
        if (scale == k) {
            EXPECT_EQ(shown, Enlarged(pagePicture, k, targetWidth, targetHeight, view.left, view.top)) << "scale " << k;
        }
    }
}

// All kernels do the same integer arithmetic: the same pixels, bit for bit,
// at odd widths too (where the vector loops leave tails of every length). So
// the rule above, checked with the kernel in use, holds for the others.
TEST(View, TheVectorKernelsGiveThePlainKernelsPixels)
{
#if defined(__x86_64__)
    ASSERT_TRUE(UseScalerKernel(ScalerKernel::sse2)) << "every x86-64 has SSE2";
    UseBestScalerKernel();
    EXPECT_STRNE(ScalerKernelName(), "plain");
#endif
    const std::vector<Colour> page = TestPage();
    const char* missing = nullptr;  // a kernel this processor cannot run
    for (const auto& [width, height] : {std::pair{1067, 800}, std::pair{1440, 1080}, std::pair{2881, 2161},
                                        std::pair{641, 481}, std::pair{1283, 963}, std::pair{1285, 965}}) {
        const View view{width, height, 0, 0};
        const auto draw = [&](ScalerKernel kernel) {
            std::vector<Colour> pixels(static_cast<std::size_t>(width) * height);
            UseScalerKernel(kernel);
            ScalePageRows(page.data(), 0, pageHeight - 1, view, reinterpret_cast<std::uint8_t*>(pixels.data()),
                          width * 4);
            return pixels;
        };
        const std::vector<Colour> plain = draw(ScalerKernel::plain);
        for (const ScalerKernel kernel : {ScalerKernel::sse2, ScalerKernel::avx2}) {
            if (!UseScalerKernel(kernel)) {
                missing = kernel == ScalerKernel::avx2 ? "AVX2" : "SSE2";
                continue;
            }
            EXPECT_TRUE(draw(kernel) == plain) << ScalerKernelName() << ", " << width << " x " << height;
        }
    }
    UseBestScalerKernel();
    if (missing) GTEST_SKIP() << "the " << missing << " kernel is not available on this processor";
}

// Changed spans are drawn alone (with the blended pixels around them) and
// as in the whole picture; the rectangle given back holds them.
TEST(View, ChangedSpansAreScaledAloneAndAsInTheWholePicture)
{
    const std::vector<Colour> page = TestPage();
    for (const View view : {FittedView(1920, 1080), WholeFactorView(1280, 960, 2), FittedView(1280, 800)}) {
        const int screenWidth = view.left * 2 + view.width + 1;
        const int screenHeight = view.top * 2 + view.height + 1;
        std::vector<Colour> whole(static_cast<std::size_t>(screenWidth) * screenHeight, untouched);
        ScalePageRows(page.data(), 0, pageHeight - 1, view, reinterpret_cast<std::uint8_t*>(whole.data()),
                      screenWidth * 4);
        PageSpans spans;
        SpanWholeRows(spans, 0, -1);
        const struct {
            int row, left, right;
        } changes[] = {{100, 300, 310}, {101, 290, 305}, {103, 0, 0}, {250, 639, 639}, {479, 20, 600}};
        for (const auto& change : changes) {
            spans.left[change.row] = static_cast<std::int16_t>(change.left);
            spans.right[change.row] = static_cast<std::int16_t>(change.right);
        }
        spans.top = 100;
        spans.bottom = 479;
        std::vector<Colour> part(whole.size(), untouched);
        TargetRect drawn;
        ScalePageSpans(page.data(), spans, spans.top, spans.bottom, view, reinterpret_cast<std::uint8_t*>(part.data()),
                       screenWidth * 4, drawn);
        // Which target pixels show a changed page pixel, by the area rule.
        const double scaleX = static_cast<double>(view.width) / pageWidth;
        const double scaleY = static_cast<double>(view.height) / pageHeight;
        int shownChanges = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x) {
                bool showsChange = false;
                for (const auto& change : changes) {
                    const bool meetsRow = (y + 1) > change.row * scaleY + 1e-9 && y < (change.row + 1) * scaleY - 1e-9;
                    const bool meetsColumn =
                        (x + 1) > change.left * scaleX + 1e-9 && x < (change.right + 1) * scaleX - 1e-9;
                    showsChange = showsChange || (meetsRow && meetsColumn);
                }
                const std::size_t i = static_cast<std::size_t>(view.top + y) * screenWidth + view.left + x;
                if (showsChange) {
                    ++shownChanges;
                    ASSERT_EQ(part[i], whole[i]) << view.width << " wide, at " << x << "," << y;
                    ASSERT_TRUE(x >= drawn.x && x < drawn.x + drawn.width && y >= drawn.y && y < drawn.y + drawn.height)
                        << "outside the drawn rectangle at " << x << "," << y;
                } else if (part[i] != untouched) {
                    ASSERT_EQ(part[i], whole[i]) << "a neighbour drawn differently at " << x << "," << y;
                }
            }
        EXPECT_GT(shownChanges, 0);
        // Far from every change nothing is drawn: page rows 200 and 400 are untouched.
        for (const int pageRow : {200, 400})
            for (int x = 0; x < view.width; ++x) {
                const int y = static_cast<int>((pageRow + 0.5) * scaleY);
                EXPECT_EQ(part[static_cast<std::size_t>(view.top + y) * screenWidth + view.left + x], untouched);
            }
    }
}

// A picture read back without its pixels (a window that could not be read)
// breaks the rule everywhere; it must never count as a match.
TEST(View, AnUnreadablePictureIsNoMatch)
{
    const std::vector<Colour> page = TestPage();
    RgbPicture pagePicture{pageWidth, pageHeight, {}};
    for (const Colour colour : page) pagePicture.pixels.push_back(colour & 0xFFFFFF);
    const SharpReference reference = SharpReferenceOf(pagePicture, 864, 648, 900, 650, 18, 1);
    EXPECT_NE(RuleBreaches(RgbPicture{900, 650, {}}, reference), 0);
    EXPECT_NE(RuleBreaches(RgbPicture{900, 650, std::vector<std::uint32_t>(10, 0)}, reference), 0);
    EXPECT_NE(Differences(RgbPicture{640, 480, {}}, pagePicture), 0);
}

// Only the rows that show the changed page rows are drawn, and they are the
// same as in a whole picture.
TEST(View, ChangedRowsAreScaledAloneAndAsInTheWholePicture)
{
    const std::vector<Colour> page = TestPage();
    const View view = FittedView(1280, 800);  // 1067 x 800
    std::vector<Colour> whole(static_cast<std::size_t>(1280) * 800, untouched);
    ScalePageRows(page.data(), 0, pageHeight - 1, view, reinterpret_cast<std::uint8_t*>(whole.data()), 1280 * 4);
    for (const auto& [top, bottom] : {std::pair{0, 0}, std::pair{199, 201}, std::pair{479, 479}, std::pair{17, 17}}) {
        int first = 0, last = 0;
        TargetRowsOf(view, top, bottom, first, last);
        // Exactly the rows whose span meets page rows top..bottom.
        for (int y = 0; y < view.height; ++y) {
            const double from = y * 480.0 / view.height;
            const double to = (y + 1) * 480.0 / view.height;
            const bool meets = to > top && from < bottom + 1;
            EXPECT_EQ(meets, y >= first && y <= last) << "rows " << top << ".." << bottom << ", target row " << y;
        }
        std::vector<Colour> band(whole.size(), untouched);
        ScalePageRows(page.data(), top, bottom, view, reinterpret_cast<std::uint8_t*>(band.data()), 1280 * 4);
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1280; x += 7) {
                const std::size_t i = static_cast<std::size_t>(y) * 1280 + x;
                const bool inBand = y >= view.top + first && y <= view.top + last && x >= view.left &&
                                    x < view.left + view.width;
                ASSERT_EQ(band[i], inBand ? whole[i] : untouched) << "rows " << top << ".." << bottom << " at " << x
                                                                  << "," << y;
            }
    }
}

// A pointer on any target pixel of a page pixel's square hits that page
// pixel, at whole and fractional scales: buttons are hit where they are seen.
TEST(View, PointsMapBackToThePagePixelTheyShow)
{
    for (const View view : {FittedView(864, 648), FittedView(1280, 800), FittedView(1920, 1080),
                            WholeFactorView(1920, 1080, 2), WholeFactorView(1024, 768, 1)}) {
        const double scaleX = static_cast<double>(view.width) / pageWidth;
        const double scaleY = static_cast<double>(view.height) / pageHeight;
        for (int x = -3; x < view.width + 3; ++x) {
            int pageX = 0, pageY = 0;
            PagePointOf(view, view.left + x, view.top, pageX, pageY);
            EXPECT_EQ(pageX, static_cast<int>(std::floor(x / scaleX + 1e-9))) << view.width << " wide, at " << x;
        }
        for (int y = -3; y < view.height + 3; ++y) {
            int pageX = 0, pageY = 0;
            PagePointOf(view, view.left, view.top + y, pageX, pageY);
            EXPECT_EQ(pageY, static_cast<int>(std::floor(y / scaleY + 1e-9))) << view.height << " high, at " << y;
        }
    }
}
