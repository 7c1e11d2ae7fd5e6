// The aperture lesson against a plain reference written from its optics:
// a point of the tree lights a spot of the hole's shape, S = D (g + b) / g
// across (with a lens D |b - bSharp| / bSharp, bSharp = f g / (g - f)), one
// copy per hole, shifted by the hole's offset times the same factor. The
// light at a point of the back wall is E / (the spot's area) times the sharp
// image's light summed over the spot around it, E = D^2 (200 / b)^2; black
// is no light, and light falls only on the back wall's face. A pixel value
// stands for its cube as light; the wall's own light is its grey's, and
// E = 64 shows the full colours.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "drawing/spread.h"
#include "screen/cp437.h"
#include "pages_fixture.h"
#include "platform/page_input.h"
#include "model/aperture.h"
#include "loop/aperture_controls.h"
#include "pictures/aperture_panel.h"
#include "pictures/aperture_scene.h"
#include "loop/interaction.h"
#include "pictures/labels.h"
#include "model/lesson.h"
#include "pictures/scene.h"
#include "model/series.h"
#include "pictures/side_text.h"
#include "loop/startup.h"
#include "model/state.h"

namespace {
using Page = std::vector<Colour>;

constexpr Colour wallGrey = 0xFF202020, trunk = 0xFF804040, crown = 0xFF00E600;

struct Case {
    int D;
    HoleShape shape;
    int holes;
    int f;  // 0: no lens
    int g;
    int b;
    HoleCover cover = HoleCover::none;
};

// The reference's own shapes, each written as the figure it is.
bool InSpot(HoleShape shape, double S, bool upsideDown, int dx, int dy)
{
    const double x = dx, y = upsideDown ? -dy : dy;
    if (shape == HoleShape::circle) return std::hypot(x, y) <= S / 2 + 1e-9;
    if (shape == HoleShape::square) return std::abs(x) <= S / 2 && std::abs(y) <= S / 2;
    // Equilateral, side S, centroid at the origin, apex up: inside all three
    // edges (apex to right corner, right to left corner, left corner to apex).
    const double r = S / std::sqrt(3.0);
    const double ax = 0, ay = -r, bx = S / 2, by = r / 2, cx = -S / 2, cy = r / 2;
    const auto side = [&](double px, double py, double qx, double qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    return (dx == 0 && dy == 0) || (side(ax, ay, bx, by) >= -1e-9 && side(bx, by, cx, cy) >= -1e-9 &&
                                    side(cx, cy, ax, ay) >= -1e-9);
}

double Factor(const Case& c)
{
    if (c.f == 0) return static_cast<double>(c.g + c.b) / c.g;
    const double bSharp = static_cast<double>(c.f) * c.g / (c.g - c.f);
    return (bSharp - c.b) / bSharp;
}

// How much of pixel (dx, dy) the spot covers: up to 32 pixels across its
// share (the figure's height across 400 strips of the pixel), its point's own
// pixel whole; beyond, whole pixels where it covers their middle.
double Coverage(HoleShape shape, double S, bool upsideDown, int dx, int dy)
{
    if (S > 32 || (dx == 0 && dy == 0)) return InSpot(shape, S, upsideDown, dx, dy) ? 1 : 0;
    if (std::hypot(dx, dy) > 0.75 * S + 1.5) return 0;  // beyond every figure's corner
    // The pixel's rows with the figure pointing up; the figure from `low` to `high` down a strip.
    const double top = upsideDown ? -dy - 0.5 : dy - 0.5, bottom = top + 1;
    double covered = 0;
    for (int i = 0; i < 400; ++i) {
        const double x = dx - 0.5 + (i + 0.5) / 400;
        double low = 0, high = -1;
        if (shape == HoleShape::circle && std::abs(x) < S / 2) {
            high = std::sqrt(S * S / 4 - x * x), low = -high;
        } else if (shape == HoleShape::square && std::abs(x) <= S / 2) {
            low = -S / 2, high = S / 2;
        } else if (shape == HoleShape::triangle && std::abs(x) <= S / 2) {
            // Apex S / sqrt(3) above the centroid, base S / (2 sqrt(3)) below it.
            low = -S / std::sqrt(3.0) + std::abs(x) * std::sqrt(3.0), high = S / (2 * std::sqrt(3.0));
        }
        covered += std::max(0.0, std::min(high, bottom) - std::max(low, top));
    }
    return covered / 400;
}

// The figure's area in pixels; a spot smaller than a pixel lights one pixel.
double SpotArea(HoleShape shape, double S)
{
    const double area = shape == HoleShape::circle   ? M_PI / 4 * S * S
                        : shape == HoleShape::square ? S * S
                                                     : std::sqrt(3.0) / 4 * S * S;
    return std::max(area, 1.0);
}

int Channel(Colour pixel, int c) { return static_cast<int>((pixel >> (16 - 8 * c)) & 0xFF); }

double Luminance(Colour pixel)
{
    return 0.2126 * Channel(pixel, 0) + 0.7152 * Channel(pixel, 1) + 0.0722 * Channel(pixel, 2);
}

// Each pixel of the back wall: the wall's light plus the light that reaches
// it, scaled so that E = 64 gives the full colours, shown as the cube root
// and at most the full colours (each channel's largest of trunk and crown).
Page Reference(const Page& under, const Page& sharp, const Case& c)
{
    const double factor = Factor(c), S = c.D * std::abs(factor);
    struct Weighed {
        int dx, dy;
        double share;
    };
    std::vector<Weighed> spot;
    const int reach = static_cast<int>(std::ceil(S)) + 1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const double share = Coverage(c.shape, S, factor < 0, dx, dy);
            if (share > 0) spot.push_back({dx, dy, share});
        }
    std::vector<int> shifts;
    for (int hole = 0; hole < c.holes; ++hole) {
        const double offset = (hole - (c.holes - 1) / 2.0) * 25;  // 25 cm apart, across the plate
        shifts.push_back(static_cast<int>(std::nearbyint(offset * factor)));
    }
    const double E = c.D * c.D * (200.0 / c.b) * (200.0 / c.b);
    const double perPixel = E / SpotArea(c.shape, S) / 64;
    Page out = under;
    for (int y = 0; y < pageHeight; ++y) {
        for (int x = 0; x < pageWidth; ++x) {
            if (under[static_cast<std::size_t>(y) * pageWidth + x] != wallGrey) continue;
            double light[3] = {};
            bool reached = false;
            for (const int shift : shifts) {
                for (const auto& [dx, dy, share] : spot) {
                    const int sx = x - dx, sy = y - shift - dy;
                    if (sx < 0 || sy < 0 || sx >= pageWidth || sy >= pageHeight) continue;
                    const Colour s = sharp[static_cast<std::size_t>(sy) * pageWidth + sx];
                    if (s != trunk && s != crown) continue;
                    reached = true;
                    for (int ch = 0; ch < 3; ++ch) light[ch] += share * std::pow(Channel(s, ch), 3.0);
                }
            }
            if (!reached) continue;
            Colour pixel = 0xFF000000;
            for (int ch = 0; ch < 3; ++ch) {
                const double full = std::max({Channel(trunk, ch), Channel(crown, ch), Channel(wallGrey, ch)});
                const double value = std::cbrt(std::min(std::pow(full, 3.0), std::pow(32.0, 3.0) + perPixel * light[ch]));
                pixel |= static_cast<Colour>(std::lround(value)) << (16 - 8 * ch);
            }
            out[static_cast<std::size_t>(y) * pageWidth + x] = pixel;
        }
    }
    return out;
}

class ApertureTest : public PagesTest {
protected:
    void TearDown() override
    {
        aperture = {};
        lesson = {};
        aperturePanelShown = false;
    }

    static Page Copy(int page) { return Page(pages[page], pages[page] + pageWidth * pageHeight); }

    // The frame of a case as the loop composes it, with the page before the
    // image (camera and labels) and the sharp image alone beside it.
    void Compose(const Case& c, int G, Page& under, Page& sharp, Page& frame)
    {
        ShowFirstFrame();
        aperture = {c.D, c.shape, c.holes, c.f, c.cover};
        imageDistance = c.b;
        objectX = pinholeX - c.g;
        objectSize = G;
        DrawCamera();
        DrawMeasurements();
        under = Copy(composePage);
        FillPage(scratchPage, 0);
        SetPages(scratchPage, visiblePage);
        RecomputeDerivedValues();
        DrawImageFigure(pinholeX + imageDistance, axisY, imageSize);
        sharp = Copy(scratchPage);
        DrawCamera();
        DrawMeasurements();
        DrawObject();
        DrawImageAndRays();
        frame = Copy(composePage);
    }
};

const Case cases[] = {
    {4, HoleShape::circle, 1, 0, 300, 200},    {10, HoleShape::circle, 3, 0, 300, 200},
    {20, HoleShape::square, 1, 0, 192, 200},   {8, HoleShape::triangle, 2, 0, 150, 100},
    {15, HoleShape::triangle, 1, 0, 300, 258}, {10, HoleShape::circle, 1, 100, 300, 200},
    {20, HoleShape::triangle, 2, 100, 300, 100}, {6, HoleShape::square, 3, 150, 120, 90},
    {1, HoleShape::circle, 2, 0, 300, 60},
};
}  // namespace

TEST(ApertureModel, SpotSharpDistanceAndBrightnessFollowTheOptics)
{
    struct Row {
        Case c;
        double S;
        double bSharp;  // 0: none
        double E;
    };
    const Row rows[] = {
        {{10, HoleShape::circle, 1, 0, 300, 200}, 10 * 500.0 / 300, 0, 100},
        {{20, HoleShape::square, 3, 0, 50, 258}, 20 * 308.0 / 50, 0, 400 * (200.0 / 258) * (200.0 / 258)},
        {{4, HoleShape::circle, 1, 100, 300, 150}, 0, 150, 16 * (200.0 / 150) * (200.0 / 150)},
        {{4, HoleShape::circle, 1, 100, 300, 200}, 4 * 50.0 / 150, 150, 16},
        {{8, HoleShape::triangle, 1, 120, 200, 200}, 8 * 100.0 / 300, 300, 64},
        {{5, HoleShape::circle, 1, 150, 100, 200}, 0, 0, 25},  // g < f: no sharp image
        {{5, HoleShape::circle, 1, 150, 150, 200}, 5, 0, 25},  // g = f: parallel light, S = D
        {{0, HoleShape::circle, 1, 0, 300, 200}, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const ApertureSettings settings{row.c.D, row.c.shape, row.c.holes, row.c.f};
        SCOPED_TRACE(testing::Message() << "D " << row.c.D << " f " << row.c.f << " g " << row.c.g << " b " << row.c.b);
        double bSharp = 0;
        const bool sharp = SharpDistance(row.c.f, row.c.g, bSharp);
        EXPECT_EQ(sharp, row.bSharp > 0);
        if (sharp) {
            EXPECT_NEAR(static_cast<double>(bSharp), row.bSharp, 1e-9);
        }
        double expectedS = row.S;
        if (row.c.f > 0 && row.c.g < row.c.f) {
            // A virtual image: the light still widens, by 1 - b / bSharp with bSharp < 0.
            const double virtualSharp = static_cast<double>(row.c.f) * row.c.g / (row.c.g - row.c.f);
            expectedS = row.c.D * std::abs(virtualSharp - row.c.b) / std::abs(virtualSharp);
        }
        EXPECT_NEAR(static_cast<double>(SpotSize(settings, row.c.g, row.c.b)), expectedS, 1e-9);
        EXPECT_NEAR(static_cast<double>(BrightnessFactor(row.c.D, row.c.b)), row.E, 1e-9);
    }
    // The light per spot pixel: E over the figure's area, the same for every D
    // but where the spot is smaller than a pixel; all of E at the sharp distance.
    const ApertureSettings bare{0, HoleShape::circle, 1, 0}, lens{0, HoleShape::circle, 1, 100};
    for (const int D : {1, 2, 8, 20}) {
        ApertureSettings settings = bare;
        settings.diameter = D;
        const double S = D * 500.0 / 300, E = D * D * (200.0 / 200) * (200.0 / 200);
        EXPECT_NEAR(LightPerSpotPixel(settings, 300, 200), E / std::max(1.0, M_PI / 4 * S * S) / 64, 1e-12) << D;
        settings = lens;
        settings.diameter = D;
        EXPECT_NEAR(LightPerSpotPixel(settings, 300, 150), D * D * (200.0 / 150) * (200.0 / 150) / 64, 1e-12) << D;
    }
}

// The weight of each pixel the spot covers, in 256ths, by offset.
std::map<std::pair<int, int>, int> WeightsOf(const Spot& spot)
{
    std::map<std::pair<int, int>, int> weights;
    for (const SpotRow& row : spot.rows)
        for (int dx = row.left; dx <= row.right; ++dx) weights[{dx, row.dy}] = wholePixel;
    for (const SpotEdge& edge : spot.edges) weights[{edge.dx, edge.dy}] = edge.weight;
    return weights;
}

TEST(ApertureModel, SpotHasTheHolesShapeAndSize)
{
    for (const HoleShape shape : {HoleShape::circle, HoleShape::square, HoleShape::triangle}) {
        for (const double S : {0.5, 1.7, 3.0, 5.2, 12.4, 31.9, 33.3, 61.6}) {
            for (const bool flipped : {false, true}) {
                SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " S " << S << " flipped " << flipped);
                const auto weights = WeightsOf(SpotOf(shape, S, flipped));
                const int reach = static_cast<int>(std::ceil(S)) + 2;
                double area = 0;
                int widest = 0;
                for (int dy = -reach; dy <= reach; ++dy) {
                    int width = 0;
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const auto at = weights.find({dx, dy});
                        const double weight = at == weights.end() ? 0 : at->second / 256.0;
                        ASSERT_NEAR(weight, Coverage(shape, S, flipped, dx, dy), 0.01) << "at " << dx << ", " << dy;
                        area += weight;
                        width += weight > 0;
                    }
                    widest = std::max(widest, width);
                }
                // Across: S, to a pixel either side; the area as the figure's,
                // closely while the spot is weighed (the lattice's count beyond).
                EXPECT_NEAR(widest, S, 2.2);
                if (S > 2.5) {
                    EXPECT_NEAR(area / SpotArea(shape, S), 1.0, S > 32 ? 0.05 : 0.01);
                }
            }
        }
    }
}

// A larger hole's spot covers all of a smaller one's, pixel by pixel, for
// every step of D, with and without a lens: so its light never darkens.
TEST(ApertureModel, TheSpotOfALargerHoleCoversAllOfTheSmallerOnes)
{
    for (const HoleShape shape : {HoleShape::circle, HoleShape::square, HoleShape::triangle}) {
        for (const double factor : {1.16, 1.5, 2.05, 2.7, 4.0, 6.16, -0.07, 0.18, 0.55}) {
            std::map<std::pair<int, int>, int> before;
            for (const int D : holeDiameters) {
                const auto weights = WeightsOf(SpotOf(shape, D * std::abs(factor), factor < 0));
                ASSERT_FALSE(weights.empty()) << "a spot covers at least its point's own pixel";
                for (const auto& [offset, weight] : before) {
                    const auto at = weights.find(offset);
                    ASSERT_GE(at == weights.end() ? 0 : at->second, weight)
                        << "shape " << static_cast<int>(shape) << " factor " << factor << " D " << D << " at "
                        << offset.first << ", " << offset.second;
                }
                before = weights;
            }
        }
    }
}

// The optics in double give the spots they gave in long double: the same
// pixels on every target, WebAssembly's software long double included.
TEST(ApertureModel, SpotsInDoubleAreTheSpotsOfLongDouble)
{
    const auto CoversInLongDouble = [](HoleShape shape, long double size, bool flipped, long double x, long double y) {
        if (x == 0 && y == 0) return true;
        const long double half = size / 2, onEdge = 1e-9L;
        if (flipped) y = -y;
        if (shape == HoleShape::circle) return std::sqrt(x * x + y * y) <= half + onEdge;
        if (shape == HoleShape::square) return std::fabs(x) <= half + onEdge && std::fabs(y) <= half + onEdge;
        const long double height = size * std::sqrt(3.0L) / 2, fromApex = y + 2 * height / 3;
        return fromApex >= -onEdge && y <= height / 3 + onEdge && std::fabs(x) * std::sqrt(3.0L) <= fromApex + onEdge;
    };
    int checked = 0;
    for (int g = 50; g <= 370; g += 80) {
        for (int b = 60; b <= 258; b += 66) {
            for (const int f : {0, 80, 100, 120, 150}) {
                for (const int D : holeDiameters) {
                    const ApertureSettings settings{D, HoleShape::circle, 1, f};
                    const long double factorLong = f > 0 ? 1 - b / static_cast<long double>(f) + static_cast<long double>(b) / g
                                                         : static_cast<long double>(g + b) / g;
                    const double factor = SpreadFactor(settings, g, b);
                    ASSERT_EQ(factor < 0, factorLong < 0);
                    const long double sizeLong = D * std::fabs(factorLong);
                    const double size = SpotSize(settings, g, b);
                    for (const HoleShape shape : {HoleShape::circle, HoleShape::square, HoleShape::triangle}) {
                        const int reach = static_cast<int>(std::ceil(size)) + 1;
                        for (int dy = -reach; dy <= reach; ++dy)
                            for (int dx = -reach; dx <= reach; ++dx)
                                for (const double sub : {0.0, -0.375, 0.125}) {
                                    ASSERT_EQ(SpotCovers(shape, size, factor < 0, dx + sub, dy - sub),
                                              CoversInLongDouble(shape, sizeLong, factorLong < 0, dx + sub, dy - sub))
                                        << "g " << g << " b " << b << " f " << f << " D " << D;
                                    ++checked;
                                }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 100000);
}

TEST_F(ApertureTest, ImageIsTheSharpImagesLightSpreadOverTheSpotOncePerHole)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D " << c.D << " shape " << static_cast<int>(c.shape) << " holes "
                                        << c.holes << " f " << c.f << " g " << c.g << " b " << c.b);
        Page under, sharp, frame;
        Compose(c, 100, under, sharp, frame);
        const Page expected = Reference(under, sharp, c);
        int compared = 0, changed = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            // The bundles are drawn over the image afterwards.
            if (frame[i] == 0xFF00FF00 || frame[i] == trunk) continue;
            const int x = static_cast<int>(i % pageWidth), y = static_cast<int>(i / pageWidth);
            if (x < pinholeX + 0.15 * cameraHeight + 1) continue;  // the holes and the lens are the camera's
            ++compared;
            if (expected[i] != under[i]) ++changed;
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_LE(std::abs(Channel(frame[i], ch) - Channel(expected[i], ch)), 1)
                    << "at " << x << ", " << y << std::hex << ": " << frame[i] << " expected " << expected[i];
        }
        EXPECT_GT(changed, 30);  // an image was there to compare
    }
}

TEST_F(ApertureTest, AtTheSharpDistanceTheLensGivesTheSharpImageItsLight)
{
    // g, f, b = f g / (g - f), and the hole: all copies meet on the sharp
    // image, whose outline is dark (black is no light) and whose trunk and
    // crown take E / 64 of their full colours' light, all of it from E = 64 on.
    const Case sharpCases[] = {{10, HoleShape::circle, 1, 100, 300, 150}, {20, HoleShape::triangle, 3, 100, 200, 200},
                               {15, HoleShape::square, 2, 120, 360, 180}, {2, HoleShape::circle, 1, 100, 300, 150}};
    for (const Case& c : sharpCases) {
        SCOPED_TRACE(testing::Message() << "D " << c.D << " f " << c.f << " g " << c.g << " b " << c.b);
        Page under, sharp, frame;
        Compose(c, 100, under, sharp, frame);
        Page idealUnder, idealSharp, ideal;
        Compose({0, HoleShape::circle, 1, 0, c.g, c.b}, 100, idealUnder, idealSharp, ideal);
        const double light = c.holes * c.D * c.D * (200.0 / c.b) * (200.0 / c.b) / 64;
        int lit = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const int x = static_cast<int>(i % pageWidth);
            if (x < pinholeX + 0.15 * cameraHeight + 1) continue;
            const auto ray = [](Colour p) { return p == 0xFF00FF00 || p == trunk; };
            if (ray(frame[i]) || ray(ideal[i]) || under[i] != wallGrey) continue;
            const bool idealLight = ideal[i] == trunk || ideal[i] == crown;
            ASSERT_EQ(frame[i] != under[i], idealLight) << "at " << x << ", " << i / pageWidth;
            if (!idealLight) continue;
            ++lit;
            for (int ch = 0; ch < 3; ++ch) {
                const double colour = Channel(ideal[i], ch), full = ch == 1 ? 230 : 128 - 64 * (ch == 2);
                const double expected = std::cbrt(std::min(std::pow(std::max(full, 32.0), 3.0),
                                                           32.0 * 32 * 32 + light * colour * colour * colour));
                ASSERT_NEAR(Channel(frame[i], ch), expected, 0.5 + 1e-9) << "at " << x << ", " << i / pageWidth;
            }
        }
        EXPECT_GT(lit, 80);
    }
}

// A larger hole around the same centre passes all the light of the smaller
// one, and more: no pixel of the wall gets darker as D grows, and where the
// spot lies wholly inside the crown the light follows E = D^2 (200 / b)^2.
TEST_F(ApertureTest, ALargerHoleNeverDarkensThePicture)
{
    const Case settings[] = {
        {0, HoleShape::circle, 1, 0, 200, 150},   {0, HoleShape::triangle, 3, 0, 120, 200},
        {0, HoleShape::square, 2, 0, 50, 200},    {0, HoleShape::circle, 1, 100, 300, 150},  // b = bSharp
        {0, HoleShape::triangle, 3, 120, 360, 180}, {0, HoleShape::circle, 3, 80, 100, 258},
        // Half of each hole covered: spots on one side of their points,
        // smaller than a pixel near the sharp place, beyond 32 pixels without a lens.
        {0, HoleShape::circle, 1, 150, 100, 200, HoleCover::upper}, {0, HoleShape::triangle, 1, 100, 200, 190, HoleCover::lower},
        {0, HoleShape::square, 2, 0, 300, 200, HoleCover::upper},   {0, HoleShape::triangle, 1, 0, 200, 150, HoleCover::upper},
    };
    for (const Case& setting : settings) {
        Page before;
        for (const int D : holeDiameters) {
            if (D == 0) continue;
            Case c = setting;
            c.D = D;
            SCOPED_TRACE(testing::Message() << "D " << c.D << " shape " << static_cast<int>(c.shape) << " holes "
                                            << c.holes << " f " << c.f << " g " << c.g << " b " << c.b);
            Page under, sharp, frame;
            Compose(c, 120, under, sharp, frame);
            int lit = 0;
            for (std::size_t i = 0; i < frame.size(); ++i) lit += under[i] == wallGrey && frame[i] != under[i];
            ASSERT_GT(lit, 20) << "light reaches the wall";
            if (!before.empty()) {
                for (std::size_t i = 0; i < frame.size(); ++i) {
                    // The wall's pixels, where no bundle line crosses.
                    if (under[i] != wallGrey) continue;
                    const auto ray = [](Colour p) { return p == 0xFF00FF00 || p == trunk; };
                    if (ray(frame[i]) || ray(before[i])) continue;
                    ASSERT_GE(Luminance(frame[i]), Luminance(before[i]))
                        << "at " << i % pageWidth << ", " << i / pageWidth << std::hex << ": " << frame[i] << " after "
                        << before[i];
                }
            }
            before = frame;
        }
    }
}

// Half of each hole covered passes the light of the half left open, spread
// over the same image: its sum over the wall is the open part's share of the
// whole hole's, half of a disc or a square, and of a triangle cut through its
// centroid 4/9 above (similar to it, 2/3 as high) and 5/9 below.
TEST_F(ApertureTest, AHalfCoveredHolePassesTheLightOfItsOpenHalf)
{
    // The light each wall pixel adds to the wall's own, as the cube of its value.
    const auto lightOf = [](const Page& under, const Page& frame, const Page& other) {
        double light = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const auto ray = [](Colour p) { return p == 0xFF00FF00 || p == trunk; };
            if (under[i] != wallGrey || ray(frame[i]) || ray(other[i])) continue;
            for (int ch = 0; ch < 3; ++ch) light += std::pow(Channel(frame[i], ch), 3.0) - std::pow(Channel(wallGrey, ch), 3.0);
        }
        return light;
    };
    struct Covered {
        Case open;
        int G;
    };
    // The lens away from its sharp place (S 6.7 pixels), and holes without
    // one whose spot is 26 and 49 pixels across; E under 64 everywhere, so
    // that no colour reaches its ceiling.
    const Covered cases[] = {{{4, HoleShape::circle, 1, 150, 100, 200}, 50},
                             {{4, HoleShape::triangle, 1, 150, 100, 200}, 50},
                             {{4, HoleShape::square, 1, 150, 100, 200}, 50},
                             {{6, HoleShape::circle, 1, 0, 60, 200}, 25},
                             {{6, HoleShape::triangle, 1, 0, 60, 200}, 25}};
    for (const auto& [open, G] : cases) {
        Page under, sharp, whole;
        Compose(open, G, under, sharp, whole);
        for (const HoleCover cover : {HoleCover::upper, HoleCover::lower}) {
            SCOPED_TRACE(testing::Message() << "D " << open.D << " shape " << static_cast<int>(open.shape) << " f "
                                            << open.f << " cover " << static_cast<int>(cover));
            Case c = open;
            c.cover = cover;
            Page coveredUnder, coveredSharp, half;
            Compose(c, G, coveredUnder, coveredSharp, half);
            const double share = open.shape != HoleShape::triangle ? 0.5 : cover == HoleCover::upper ? 5.0 / 9 : 4.0 / 9;
            EXPECT_NEAR(lightOf(under, half, whole) / lightOf(under, whole, half), share, 0.005);
        }
    }
    // The spots' weights alike, up to spots counted by their pixels' middles
    // (more than 32 pixels across), which a wall too small would clip.
    const auto weightOf = [](const Spot& spot) {
        double sum = 0;
        for (const auto& [offset, weight] : WeightsOf(spot)) sum += weight;
        return sum;
    };
    for (const HoleShape shape : {HoleShape::circle, HoleShape::square, HoleShape::triangle})
        for (const double S : {3.1, 26.0, 49.3, 61.6})
            for (const bool flipped : {false, true})
                for (const HoleCover cover : {HoleCover::upper, HoleCover::lower}) {
                    const double share = shape != HoleShape::triangle ? 0.5 : cover == HoleCover::upper ? 5.0 / 9 : 4.0 / 9;
                    EXPECT_NEAR(weightOf(SpotOf(shape, S, flipped, cover)) / weightOf(SpotOf(shape, S, flipped)), share,
                                S > 32 ? 0.02 : 0.005)
                        << "shape " << static_cast<int>(shape) << " S " << S << " cover " << static_cast<int>(cover);
                }
}

TEST_F(ApertureTest, InsideAUniformPartTheLightFollowsE)
{
    // The light a pixel adds to the wall's, as the cube of its value: at
    // the sharp distance the spot is a pixel (E exactly); without a lens it
    // is the crown's light averaged over a spot up to 13 pixels across around
    // the crown's inner centre (to the lattice's counting of the figure).
    const Case series[] = {{0, HoleShape::circle, 1, 120, 280, 210}, {0, HoleShape::circle, 1, 0, 370, 230}};
    for (const Case& setting : series) {
        std::vector<double> added;
        for (const int D : {2, 4, 6, 8}) {
            Case c = setting;
            c.D = D;
            Page under, sharp, frame;
            Compose(c, 160, under, sharp, frame);
            // The crown's inner centre: its pixel with the widest disc of crown around it.
            const auto inCrown = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < pageWidth && y < pageHeight &&
                       sharp[static_cast<std::size_t>(y) * pageWidth + x] == crown;
            };
            const auto discInCrown = [&](int x, int y, int r) {
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                        if (dx * dx + dy * dy <= r * r && !inCrown(x + dx, y + dy)) return false;
                return true;
            };
            int bestX = 0, bestY = 0, bestReach = -1;
            for (int y = 0; y < pageHeight; ++y)
                for (int x = 0; x < pageWidth; ++x)
                    if (inCrown(x, y) && discInCrown(x, y, bestReach + 1)) {
                        while (discInCrown(x, y, bestReach + 1)) ++bestReach;
                        bestX = x, bestY = y;
                    }
            ASSERT_GE(bestReach, 7);  // the spot of D = 8 cm (13 pixels across) fits inside the crown
            const int green = Channel(frame[static_cast<std::size_t>(bestY) * pageWidth + bestX], 1);
            ASSERT_LT(green, 230) << "D " << D << ": the light reached the full colours";
            added.push_back(std::pow(green, 3.0) - std::pow(32.0, 3.0));
        }
        const double E2 = 4 * (200.0 / setting.b) * (200.0 / setting.b);
        // D = 2: a 230-green crown's light times E / 64, to the rounding of the value.
        const double exact = E2 / 64 * std::pow(230.0, 3.0);
        const double tolerance = 0.05;
        EXPECT_NEAR(added[0] / exact, 1.0, tolerance + 0.05);
        for (std::size_t i = 1; i < added.size(); ++i) {
            const double D = 2.0 * (i + 1);
            EXPECT_NEAR(added[i] / added[0] / (D * D / 4), 1.0, tolerance) << "D " << D;
        }
    }
}

// The camera's exposure keeps the faintest image in sight: D = 1 cm at
// b = 200 cm (E = 1, 1/64 of the full colours' light) still shows the crown.
TEST_F(ApertureTest, TheSmallestHoleStillShowsTheImage)
{
    Page under, sharp, frame;
    Compose({1, HoleShape::circle, 1, 0, 200, 200}, 120, under, sharp, frame);
    int brightest = 0;
    for (std::size_t i = 0; i < frame.size(); ++i)
        if (under[i] == wallGrey && frame[i] != 0xFF00FF00) brightest = std::max(brightest, Channel(frame[i], 1));
    EXPECT_GE(brightest, 55);  // the wall's green is 32
}

// At g 50, b 200, G 30 with three 20 cm holes (a state the buttons reach)
// and at the keys' largest image: light falls only on the back wall's face,
// and the bundles end where they meet the lid, the floor or the back wall.
TEST_F(ApertureTest, LightStaysInsideTheCamera)
{
    const Case states[] = {{20, HoleShape::circle, 3, 0, 50, 200}, {20, HoleShape::triangle, 3, 0, 50, 258},
                           {10, HoleShape::square, 3, 80, 100, 258}, {0, HoleShape::circle, 3, 0, 50, 200}};
    for (const Case& c : states) {
        SCOPED_TRACE(testing::Message() << "D " << c.D << " shape " << static_cast<int>(c.shape) << " holes "
                                        << c.holes << " f " << c.f << " g " << c.g << " b " << c.b);
        for (const int G : {30, 160}) {
            Page under, sharp, frame;
            Compose(c, G, under, sharp, frame);
            int onWall = 0;
            // The lid as drawn: its near edge at A - 0.35 H; above it the
            // opaque lid's outside face hides the inside. The floor is seen
            // from inside, down to the axis plane's A + H / 2.
            const double top = axisY - 0.35 * cameraHeight, bottom = axisY + cameraHeight / 2.0;
            for (std::size_t i = 0; i < frame.size(); ++i) {
                if (frame[i] == under[i]) continue;
                const int x = static_cast<int>(i % pageWidth), y = static_cast<int>(i / pageWidth);
                if (x <= pinholeX + 0.15 * cameraHeight) continue;  // the tree, its bundles and the holes
                if (under[i] == wallGrey) {
                    ++onWall;
                    continue;
                }
                // Off the wall only a bundle line, between the lid and the floor.
                ASSERT_TRUE(frame[i] == 0xFF00FF00 || frame[i] == trunk)
                    << "light at " << x << ", " << y << std::hex << " on " << under[i];
                ASSERT_GE(y, top - 1) << "a bundle leaves through the lid at " << x;
                ASSERT_LE(y, bottom + 1) << "a bundle leaves through the floor at " << x;
            }
            EXPECT_GT(onWall, 50);
        }
    }
}

// Pinholes that are points, two or three: each is a copy of the sharp image,
// and where copies overlap their light adds (black is no light), so the
// crown over the other copy's outline stays (0, 230, 0), not (0, 115, 0),
// and crown over trunk is (128, 230, 64), not the average (64, 147, 32):
// channel by channel round(cbrt(min(full^3, sum of colour^3))).
TEST_F(ApertureTest, IdealPinholesOverlappingAddTheirLight)
{
    constexpr Colour black = 0xFF000000;
    int crownOverOutline = 0, crownOverTrunk = 0;
    for (const Case c : {Case{0, HoleShape::circle, 2, 0, 300, 200}, Case{0, HoleShape::circle, 3, 0, 150, 200},
                         Case{0, HoleShape::circle, 3, 0, 50, 258}}) {
        SCOPED_TRACE(testing::Message() << "holes " << c.holes << " g " << c.g << " b " << c.b);
        Page under, sharp, frame;
        Compose(c, 120, under, sharp, frame);
        std::vector<int> shifts;
        for (int hole = 0; hole < c.holes; ++hole)
            shifts.push_back(static_cast<int>(std::nearbyint((hole - (c.holes - 1) / 2.0) * 25 * Factor(c))));
        int overlaps = 0;
        for (int y = 0; y < pageHeight; ++y) {
            for (int x = 0; x < pageWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * pageWidth + x;
                if (under[i] != wallGrey || frame[i] == 0xFF00FF00 || frame[i] == trunk) continue;
                std::vector<Colour> landing;
                for (const int shift : shifts) {
                    if (y - shift < 0 || y - shift >= pageHeight) continue;
                    const Colour s = sharp[static_cast<std::size_t>(y - shift) * pageWidth + x];
                    if (s == black || s == trunk || s == crown) landing.push_back(s);
                }
                if (landing.empty()) continue;
                Colour expected = 0xFF000000;
                for (int ch = 0; ch < 3; ++ch) {
                    double light = 0;
                    for (const Colour s : landing) light += std::pow(Channel(s, ch), 3.0);
                    const double full = std::max({Channel(trunk, ch), Channel(crown, ch), Channel(wallGrey, ch)});
                    expected |= static_cast<Colour>(std::lround(std::cbrt(std::min(std::pow(full, 3.0), light))))
                                << (16 - 8 * ch);
                }
                ASSERT_EQ(frame[i], expected) << "at " << x << ", " << y << std::hex << ": " << frame[i];
                overlaps += landing.size() > 1;
                const auto has = [&](Colour colour) { return std::count(landing.begin(), landing.end(), colour) > 0; };
                crownOverOutline += landing.size() == 2 && has(crown) && has(black);
                crownOverTrunk += landing.size() == 2 && has(crown) && has(trunk);
                if (landing.size() == 2 && has(crown) && has(black)) {
                    ASSERT_EQ(frame[i], 0xFF00E600u);
                }
                if (landing.size() == 2 && has(crown) && has(trunk)) {
                    ASSERT_EQ(frame[i], 0xFF80E640u);
                }
            }
        }
        EXPECT_GT(overlaps, 0) << "the copies overlap";
    }
    EXPECT_GT(crownOverOutline, 0);
    EXPECT_GT(crownOverTrunk, 0);
}

TEST_F(ApertureTest, DefaultAndShapeAloneDrawTheIdealPinhole)
{
    Page under, sharp, ideal, frame;
    Compose({0, HoleShape::circle, 1, 0, 300, 200}, 120, under, sharp, ideal);
    // Today's frame, composed without the lesson's code in the way.
    aperture = {};
    ShowFirstFrame();
    RecomposeFrame();
    EXPECT_EQ(Copy(visiblePage), ideal);
    for (const HoleShape shape : {HoleShape::square, HoleShape::triangle}) {
        Compose({0, shape, 1, 0, 300, 200}, 120, under, sharp, frame);
        EXPECT_EQ(frame, ideal);
    }
}

TEST(ApertureSettings, TakenFromOptionsAndRefusedOutsideTheirSteps)
{
    struct Row {
        const char* name;
        const char* value;
        bool taken;
    };
    const Row rows[] = {
        {"blende", "0", true},       {"blende", "15", true},     {"blende", "7", false},   {"blende", "25", false},
        {"blende", "", false},       {"blende", "10cm", false},  {"form", "kreis", true},  {"form", "dreieck", true},
        {"form", "Quadrat", false},  {"form", "oval", false},    {"loecher", "3", true},   {"loecher", "0", false},
        {"loecher", "4", false},     {"linse", "aus", true},     {"linse", "120", true},   {"linse", "90", false},
        {"linse", "-100", false},    {"linse", "40", true},      {"blende", "40", true},   {"abdeckung", "oben", true},
        {"abdeckung", "halb", false}, {"konstruktion", "1", true}, {"konstruktion", "ja", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << "=" << row.value);
        LessonSettings settings;
        EXPECT_TRUE(IsLessonSetting(row.name));
        EXPECT_EQ(ReadLessonSetting(row.name, row.value, settings), row.taken);
        if (!row.taken) {
            EXPECT_EQ(settings.aperture, ApertureSettings{});
        }
    }
    const char* argv[] = {"spektrolin", "--blende", "20", "--form=quadrat", "--loecher", "2", "--linse=150"};
    LessonSettings settings;
    std::vector<LessonProblem> problems;
    std::vector<std::string> others;
    ReadLessonOptions(7, argv, 1, settings, problems, others);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(others.empty());
    EXPECT_EQ(settings.aperture, (ApertureSettings{20, HoleShape::square, 2, 150}));
    EXPECT_NE(LessonProblemNote({"blende", "7"}, Language::german).find("30 oder 40"), std::string::npos);
    // A lens needs a hole: without one, or with the ideal one given after it, it gets lensDiameter.
    for (const auto& options : {std::vector<const char*>{"spektrolin", "--linse", "50"},
                                std::vector<const char*>{"spektrolin", "--linse", "50", "--blende", "0"}}) {
        LessonSettings lens;
        ReadLessonOptions(static_cast<int>(options.size()), options.data(), 1, lens, problems, others);
        EXPECT_EQ(lens.aperture, (ApertureSettings{lensDiameter, HoleShape::circle, 1, 50}));
    }
}

TEST(ApertureControls, StepThroughTheirValuesAndStayWithin)
{
    aperture = {};
    for (int step = 0; step < 14; ++step) StepHoleDiameter(+1);
    EXPECT_EQ(aperture.diameter, 40);
    StepHoleDiameter(-1);
    EXPECT_EQ(aperture.diameter, 30);
    for (int step = 0; step < 14; ++step) StepHoleDiameter(-1);
    EXPECT_EQ(aperture.diameter, 0);
    NextHoleShape();
    NextHoleShape();
    EXPECT_EQ(aperture.shape, HoleShape::triangle);
    NextHoleShape();
    EXPECT_EQ(aperture.shape, HoleShape::circle);
    NextHoleCount();
    NextHoleCount();
    EXPECT_EQ(aperture.holes, 3);
    NextHoleCount();
    EXPECT_EQ(aperture.holes, 1);
    const int lenses[] = {40, 50, 60, 80, 100, 120, 150, 0, 40};
    for (const int f : lenses) {
        NextLens();
        EXPECT_EQ(aperture.focalLength, f);
    }
    // The lens came in with a hole, and keeps one.
    EXPECT_EQ(aperture.diameter, lensDiameter);
    for (int step = 0; step < 14; ++step) StepHoleDiameter(-1);
    EXPECT_EQ(aperture.diameter, 1);
    NextCover();
    EXPECT_EQ(aperture.cover, HoleCover::upper);
    NextCover();
    NextCover();
    EXPECT_EQ(aperture.cover, HoleCover::none);
    aperture = {};
}

// The desktop panel: "b" shows it beside the picture (which stays as it
// was), its keys and buttons change the aperture, "t" and "b" trade places
// with the measurement panel, and its texts fit in both languages.
TEST_F(ApertureTest, PanelKeysAndClicksChangeTheApertureBesideAnUnchangedPicture)
{
    ShowFirstFrame();
    const Page before = Copy(visiblePage);
    InteractionLocals locals;
    ApplyKey("+", locals);  // the panel's keys do nothing while it is hidden
    EXPECT_FALSE(ApplyApertureKey("+"));
    ApplyKey("b", locals);
    ASSERT_TRUE(SidePageShown());
    EXPECT_TRUE(aperturePanelShown);
    RecomposeFrame();
    EXPECT_EQ(Copy(visiblePage), before);
    EXPECT_TRUE(ApplyApertureKey("+"));
    EXPECT_TRUE(ApplyApertureKey("+"));
    EXPECT_TRUE(ApplyApertureKey("f"));
    EXPECT_TRUE(ApplyApertureKey("h"));
    EXPECT_TRUE(ApplyApertureKey("s"));
    EXPECT_EQ(aperture, (ApertureSettings{2, HoleShape::square, 2, 40}));
    EXPECT_TRUE(ApplyApertureKey("s"));
    EXPECT_EQ(aperture.focalLength, 50);
    EXPECT_FALSE(ApplyApertureKey("c"));
    EXPECT_TRUE(ApplyApertureKey("x"));
    EXPECT_TRUE(constructionShown);
    EXPECT_TRUE(ApplyApertureKey("x"));
    EXPECT_FALSE(constructionShown);

    // Buttons by their text cells: "+" at row 3, column 24; "Dreieck" from
    // column 27 of row 5 (after "Kreis" and "Quadrat"); "3" at column 18 of
    // row 7; "100" from column 36 of row 9 (after "aus", "40", "50", "60"
    // and "80"), "150" from column 16 of row 11, the lenses' second row,
    // which ends in "Konstruktion" (from column 27); "unten" from column 27
    // of row 13, the covers'.
    const auto click = [](int row, int column) { return ApplyApertureClick(8 * (column - 1) + 4, 16 * (row - 1) + 8); };
    EXPECT_TRUE(click(3, 24));
    EXPECT_EQ(aperture.diameter, 3);
    EXPECT_TRUE(click(3, 10));
    EXPECT_EQ(aperture.diameter, 2);
    EXPECT_TRUE(click(5, 28));
    EXPECT_EQ(aperture.shape, HoleShape::triangle);
    EXPECT_TRUE(click(7, 18));
    EXPECT_EQ(aperture.holes, 3);
    EXPECT_TRUE(click(9, 37));
    EXPECT_EQ(aperture.focalLength, 100);
    EXPECT_TRUE(click(11, 17));
    EXPECT_EQ(aperture.focalLength, 150);
    EXPECT_FALSE(click(11, 17)) << "the chosen lens again changes nothing";
    EXPECT_TRUE(click(11, 30));
    EXPECT_TRUE(constructionShown);
    EXPECT_TRUE(click(13, 28));
    EXPECT_EQ(aperture.cover, HoleCover::lower);
    constructionShown = false;
    EXPECT_FALSE(click(20, 20)) << "the values are no button";

    // The measurement panel takes the side page, and "b" takes it back.
    ApplyKey("t", locals);
    EXPECT_TRUE(SidePageShown());
    EXPECT_FALSE(aperturePanelShown);
    EXPECT_FALSE(ApplyApertureKey("+"));
    ApplyKey("b", locals);
    EXPECT_TRUE(aperturePanelShown);
    ApplyKey("b", locals);
    EXPECT_FALSE(SidePageShown());
}

TEST_F(ApertureTest, PageRequestsSetEachControlAndNothingElse)
{
    // 0xFF and a byte from 0xC0: the 13 steps of D, 3 shapes, 3 counts, 8
    // lenses, 3 covers, the construction off and on.
    const auto request = [](int offset) { return std::string{'\xFF', static_cast<char>(0xC0 + offset)}; };
    EXPECT_TRUE(ApplyApertureKey(request(10)));
    EXPECT_EQ(aperture.diameter, 20);
    EXPECT_TRUE(ApplyApertureKey(request(15)));
    EXPECT_EQ(aperture.shape, HoleShape::triangle);
    EXPECT_TRUE(ApplyApertureKey(request(18)));
    EXPECT_EQ(aperture.holes, 3);
    EXPECT_TRUE(ApplyApertureKey(request(25)));
    EXPECT_EQ(aperture.focalLength, 120);
    EXPECT_TRUE(ApplyApertureKey(request(28)));
    EXPECT_EQ(aperture.cover, HoleCover::upper);
    EXPECT_TRUE(ApplyApertureKey(request(31)));
    EXPECT_TRUE(constructionShown);
    EXPECT_TRUE(ApplyApertureKey(request(30)));
    EXPECT_FALSE(constructionShown);
    EXPECT_TRUE(ApplyApertureKey(request(19)));
    EXPECT_EQ(aperture.focalLength, 0);
    EXPECT_FALSE(ApplyApertureKey(request(32)));
    EXPECT_EQ(aperture, (ApertureSettings{20, HoleShape::triangle, 3, 0, HoleCover::upper}));
}

TEST_F(ApertureTest, PanelTextsFitInBothLanguages)
{
    for (const Language each : {Language::german, Language::english}) {
        language = each;
        ShowFirstFrame();
        // The value lines from row 15, at most 8 rows with their wraps, each at
        // most 2: the widest values, D 40 at g 50 and b 258 with a lens of
        // 150 cm (g < f), the camera too short (g 300) or too long (g 370
        // with f 40), and g = f.
        const int cases[][3] = {{50, 150, 258}, {300, 150, 258}, {370, 40, 258}, {150, 150, 200}, {300, 120, 60}};
        // A covered lens names the uncovered brightness too, and the lens
        // lesson asks where the image is sharp.
        for (const HoleCover cover : {HoleCover::none, HoleCover::upper})
            for (const bool sharpShown : {true, false})
                for (const auto& [g, f, b] : cases) {
                    aperture = {40, HoleShape::triangle, 3, f, cover};
                    lesson.sharpShown = sharpShown;
                    objectX = pinholeX - g;
                    imageDistance = b;
                    RecomputeDerivedValues();
                    int rows = 0;
                    for (const std::string& line : ApertureValueLines()) {
                        EXPECT_LE(WrappedSideText(line, 9).size(), 2u) << line;
                        rows += static_cast<int>(WrappedSideText(line, 9).size());
                    }
                    EXPECT_LE(rows, 8) << "g " << g << " f " << f << " cover " << static_cast<int>(cover) << " shown " << sharpShown;
                }
        lesson.sharpShown = false;
        // Beside the loupe, the series' note (4 rows) and the keys (3 rows) in 25 cells.
        const std::string longest = Filled(CurrentTexts().series.recorded, {"50", "u = 370 cm, v = 258 cm, h = 160 cm, "
                                                                                  "h' = 826 cm, D = 40 cm, f = 150 cm"});
        EXPECT_LE(WrappedSideText(longest, 9, 25).size(), 4u);
        EXPECT_LE(WrappedSideText(std::string(CurrentTexts().aperture.keys), 9, 25).size(), 3u);
        EXPECT_LE(WrappedSideText(longest, 9).size(), 3u);
        const ApertureTexts& texts = CurrentTexts().aperture;
        EXPECT_LE(WrappedSideText(std::string(texts.keys), 9).size(), 2u) << texts.keys;
        EXPECT_LE(WrappedSideText(std::string(texts.diffraction), 9).size(), 3u);
        // The widest button row: the shapes from column 10, each label with a
        // cell either side and a gap, within the panel's 40 columns; the lenses
        // in two rows, the second ending in the construction's switch; the covers.
        int column = 10;
        for (const std::string_view shape : texts.shapes) column += TextCells(std::string(shape)) + 3;
        EXPECT_LE(column - 2, 40);
        EXPECT_LE(10 + 2 * (TextCells(Filled(texts.lensButton, {"150"})) + 3) + TextCells(std::string(texts.construction)) + 1,
                  40);
        column = 12;  // after "Abdecken"
        for (const std::string_view cover : texts.covers) column += TextCells(std::string(cover)) + 3;
        EXPECT_LE(column - 2, 40);
        for (const std::string_view label : {texts.hole, texts.shape, texts.holes, texts.lens, texts.lensUnit, texts.cover})
            EXPECT_LE(TextCells(std::string(label)), 8) << label;
        // Every character has a glyph of the font's code page.
        for (const std::string& line : ApertureValueLines()) {
            std::vector<std::uint8_t> bytes;
            AppendCp437FromUtf8(line, bytes);
            EXPECT_EQ(static_cast<int>(bytes.size()), TextCells(line)) << line;
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '?'), std::count(line.begin(), line.end(), '?')) << line;
        }
    }
    language = Language::german;
}

// The page's controls reach the program through its input border: each of
// its requests by index, and nothing for one it does not know.
TEST_F(ApertureTest, PageControlsArriveAsTheirSettingsAndNothingElse)
{
    struct Row {
        int what, value;
        ApertureSettings after;
    };
    const Row rows[] = {
        {0, 8, {10, HoleShape::circle, 1, 0}},     {0, 12, {40, HoleShape::circle, 1, 0}},
        {1, 1, {40, HoleShape::square, 1, 0}},     {2, 3, {40, HoleShape::square, 3, 0}},
        {3, 7, {40, HoleShape::square, 3, 150}},   {4, 2, {40, HoleShape::square, 3, 150, HoleCover::lower}},
        {3, 0, {40, HoleShape::square, 3, 0, HoleCover::lower}}, {0, 0, {0, HoleShape::square, 3, 0, HoleCover::lower}},
        {3, 1, {lensDiameter, HoleShape::square, 3, 40, HoleCover::lower}},
    };
    for (const Row& row : rows) {
        TakePageApertureRequest(row.what, row.value);
        EXPECT_TRUE(ApplyApertureKey(ReadKey())) << row.what << " " << row.value;
        EXPECT_EQ(aperture, row.after) << row.what << " " << row.value;
    }
    for (const auto& [what, value] : {std::pair{0, 13}, {0, -1}, {1, 3}, {2, 0}, {2, 4}, {3, 8}, {4, 3}, {5, 2}, {6, 0}, {-1, 0}}) {
        TakePageApertureRequest(what, value);
        EXPECT_EQ(ReadKey(), "") << what << " " << value;
    }
}
