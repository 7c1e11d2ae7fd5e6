// Lines, dash patterns, clipping, boxes, rounding and the pen position.
#include <cmath>
#include <limits>
#include <random>

#include "drawing/draw.h"
#include "drawing/pen.h"
#include "pages_fixture.h"

namespace {
// Drawn counts every pixel that differs from this colour, so each test sees only what its own
// drawing put down.
constexpr Colour paper = 0xFF000000;
constexpr Colour ink = 0xFFFFFFFF;

// Both ends count: Row(5, 0, 639) is all 640 pixels of row 5, and a start past the end gives no
// pixels.
PixelSet Row(int y, int fromX, int toX)
{
    PixelSet pixels;
    for (int x = fromX; x <= toX; ++x) pixels.insert({x, y});
    return pixels;
}

PixelSet Column(int x, int fromY, int toY)
{
    PixelSet pixels;
    for (int y = fromY; y <= toY; ++y) pixels.insert({x, y});
    return pixels;
}

PixelSet Joined(std::initializer_list<PixelSet> parts)
{
    PixelSet all;
    for (const PixelSet& part : parts) all.insert(part.begin(), part.end());
    return all;
}
}  // namespace

class Lines : public PagesTest {
protected:
    // Drawn reads page 0, the same page that Pixel(0, x, y) reads.
    PixelSet Drawn() const { return PixelsNot(0, paper); }
    void Line(float x1, float y1, float x2, float y2, std::uint16_t style = solidStyle, int mode = absolutePoints)
    {
        DrawLine(x1, y1, x2, y2, ink, lineShape, style, mode);
    }
};

TEST_F(Lines, BresenhamStepsOnTiesAndDependsOnDirection)
{
    struct Case {
        float x1, y1, x2, y2;
        PixelSet pixels;
    };
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {3, 3, 3, 3, {{3, 3}}},
    };
    for (const Case& c : cases) {
        AllocateScreen();
        Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Drawn(), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

// 0x047F is read from its top bit down, one bit per pixel, and repeats every 16. Bits 5 and 9 to
// 15 are set, so 0 to 20 lights 5 and 9..15. Going 20 to 0, point 15 is bit 5.
TEST_F(Lines, TheDashPatternCountsFromTheFirstDrawnPoint)
{
    struct Case {
        float x1, x2, y;
        PixelSet pixels;
    };
    const Case cases[] = {
        {0, 20, 0, Joined({Row(0, 5, 5), Row(0, 9, 15)})},
        {20, 0, 0, Joined({Row(0, 15, 15), Row(0, 5, 11)})},
        // Clipped at column 639 and drawn from there towards the first point.
        {600, 700, 100,
         Joined({Row(100, 634, 634), Row(100, 624, 630), Row(100, 618, 618), Row(100, 608, 614), Row(100, 602, 602)})},
    };
    for (const Case& c : cases) {
        AllocateScreen();
        Line(c.x1, c.y, c.x2, c.y, 0x047F);
        EXPECT_EQ(Drawn(), c.pixels) << c.x1 << " to " << c.x2;
    }
}

// The page has rows 0..479, so the column from 280 to 600 keeps 280..479. The next two lines lie
// wholly off the page.
TEST_F(Lines, ClippedLinesKeepOnlyTheirPartOnThePage)
{
    Line(580, 280, 580, 600);
    EXPECT_EQ(Drawn(), Column(580, 280, 479));

    AllocateScreen();
    Line(-100, -100, -1, 500);
    Line(700, 10, 900, 400);
    EXPECT_TRUE(Drawn().empty());

    AllocateScreen();
    Line(-10, 5, 650, 5);
    EXPECT_EQ(Drawn(), Row(5, 0, 639));
}

// With secondPointRelative, 342.5 + 200 puts the end and the pen at 542.5; halves round up to
// 343..543. bothPointsRelative adds the pen to both points, giving 37.5 + 250 = 287.5, which
// rounds to 288.
TEST_F(Lines, RelativeChainsAccumulateInThePenPosition)
{
    Line(342.5f, 37.5f, 200, 0, solidStyle, secondPointRelative);
    EXPECT_EQ(penX, 542.5f);
    EXPECT_EQ(penY, 37.5f);
    EXPECT_EQ(Drawn(), Row(38, 343, 543));

    AllocateScreen();
    penX = 542.5f;
    penY = 37.5f;
    Line(0, 0, 0, 250, solidStyle, bothPointsRelative);
    EXPECT_EQ(Drawn(), Column(543, 38, 288));
    EXPECT_EQ(penY, 287.5f);
}

// 0.49999997 is the float just below one half; adding 0.5 and flooring would give 1, but it must
// stay 0.
TEST_F(Lines, RoundingTakesHalvesAwayFromZero)
{
    struct Case {
        float value;
        std::int64_t pixel;
    };
    const Case cases[] = {{342.5f, 343}, {37.5f, 38}, {-0.5f, -1}, {2.4999f, 2}, {0.0f, 0}, {-2.5f, -3}, {0.49999997f, 0}};
    for (const Case& c : cases) {
        std::int64_t pixel = 99;
        EXPECT_TRUE(RoundToPixel(c.value, pixel));
        EXPECT_EQ(pixel, c.pixel) << c.value;
    }
}

// The right column 640 and bottom row 480 are clipped, leaving columns 1..639 by rows 1..479. The
// relative box ends at 101 + 378 = 479 and 101 + 238 = 339, where the pen also rests. A zero top
// byte in the colour must survive unchanged.
TEST_F(Lines, BoxesFillOrOutlineAndStoreAllThirtyTwoBits)
{
    DrawLine(1, 1, 640, 480, ink, filledBoxShape, 0x0F0F, absolutePoints);
    EXPECT_EQ(Drawn().size(), 639u * 479u);
    EXPECT_EQ(Pixel(0, 0, 0), paper);
    EXPECT_EQ(Pixel(0, 0, 200), paper);
    EXPECT_EQ(Pixel(0, 200, 0), paper);
    EXPECT_EQ(Pixel(0, 639, 479), ink);

    AllocateScreen();
    DrawLine(480, 340, 100, 100, ink, boxOutlineShape, solidStyle, absolutePoints);
    EXPECT_EQ(Drawn(), Joined({Row(100, 100, 480), Row(340, 100, 480), Column(100, 100, 340), Column(480, 100, 340)}));

    AllocateScreen();
    DrawLine(101, 101, 378, 238, 0x00FFFFAA, filledBoxShape, solidStyle, secondPointRelative);
    EXPECT_EQ(Pixel(0, 101, 101), 0x00FFFFAAu);
    EXPECT_EQ(Pixel(0, 479, 339), 0x00FFFFAAu);
    EXPECT_EQ(Pixel(0, 480, 339), paper);
    EXPECT_EQ(penX, 479.0f);
    EXPECT_EQ(penY, 339.0f);
}

// Set bits 4, 7 and 9 pick (11,10) on the top edge, (12,11) on the right edge and (10,11) on the
// left edge. In the second box, the left edge at x = -5 and the bottom edge at y = 490 are clipped
// away whole.
TEST_F(Lines, AnOutlineWithAPatternCountsOnTheWholeBoxAndClipsEachEdge)
{
    // 3 x 2 box: bottom edge indices 0..2, top 3..5, right 6..7, left 8..9.
    DrawLine(10, 10, 12, 11, ink, boxOutlineShape, 0x8000 >> 4 | 0x8000 >> 7 | 0x8000 >> 9, absolutePoints);
    EXPECT_EQ(Drawn(), (PixelSet{{11, 10}, {12, 11}, {10, 11}}));

    AllocateScreen();
    DrawLine(-5, 470, 10, 490, ink, boxOutlineShape, solidStyle, absolutePoints);
    EXPECT_EQ(Drawn(), Joined({Row(470, 0, 10), Column(10, 470, 479)}));
}

TEST_F(Lines, HostileCoordinatesNeverWriteOffThePage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Line(nan, 0, 10, 10);
    EXPECT_TRUE(Drawn().empty()) << "not a number draws nothing";

    // Far beyond 32 bits, a coordinate clips like any far point.
    AllocateScreen();
    Line(10, 5, 1e30f, 5);
    EXPECT_EQ(Drawn(), Row(5, 10, 639));
    AllocateScreen();
    Line(-inf, 7, inf, 7);
    EXPECT_EQ(Drawn(), Row(7, 0, 639));
    AllocateScreen();
    DrawLine(-1e20f, -1e20f, 1e20f, 1e20f, ink, filledBoxShape, solidStyle, absolutePoints);
    EXPECT_EQ(Drawn().size(), 640u * 480u);

    // Random lines and boxes: the page is 640 x 480, nothing else is touched
    // (the sanitizers watch the memory around it).
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> far(-3e9f, 3e9f);
    std::uniform_real_distribution<float> near(-100.0f, 740.0f);
    for (int i = 0; i < 3000; ++i) {
        // Odd i picks coordinates billions of pixels away, even i picks near the page edges. The
        // fixed seed makes every run draw the same lines.
        auto pick = [&] { return i % 2 ? far(random) : near(random); };
        DrawLine(pick(), pick(), pick(), pick(), ink, i % 3, static_cast<std::uint16_t>(random()), i % 4);
    }
}
