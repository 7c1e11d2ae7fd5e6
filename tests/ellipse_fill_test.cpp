// Ellipses and flood fills.
#include <cmath>
#include <limits>
#include <random>

#include "drawing/draw.h"
#include "pages_fixture.h"

namespace {
// Every Shapes test starts from this colour, and Drawn() returns each pixel that differs from it.
constexpr Colour paper = 0xFFDCDCDC;
// It differs from pure black 0xFF000000 only in the lowest byte. The last test relies on this: a
// pure-black line does not stop a fill bounded by ink.
constexpr Colour ink = 0xFF000001;

// In circleRuns, dy, from and to are offsets from the centre. In pinholeRuns the same fields hold
// the absolute row and columns.
struct RowSpan {
    int dy;
    int from;
    int to;
};

// The radius-8 circle around (156, 465): per row offset, the run of the
// filled circle; the outline is given separately because flat parts of the
// curve put several pixels on one row.
const RowSpan circleRuns[] = {{0, -8, 8},  {1, -8, 8},  {-1, -8, 8}, {2, -8, 8},  {-2, -8, 8}, {3, -7, 7},
                              {-3, -7, 7}, {4, -7, 7},  {-4, -7, 7}, {5, -6, 6},  {-5, -6, 6}, {6, -5, 5},
                              {-6, -5, 5}, {7, -4, 4},  {-7, -4, 4}, {8, -2, 2},  {-8, -2, 2}};

// Each pair() call sets the mirrored pixels at ±dx. On the rows ±7 two pixels lie on each side (dx
// 3 and 4), and the flat rows ±8 carry dx 0 to 2. For dx 0, pair() names the same centre-column
// pixel twice.
PixelSet CircleOutline()
{
    PixelSet pixels;
    auto pair = [&](int dx, int dy) {
        pixels.insert({156 - dx, 465 + dy});
        pixels.insert({156 + dx, 465 + dy});
    };
    for (int dy = -2; dy <= 2; ++dy) pair(8, dy);
    for (int dy : {-4, -3, 3, 4}) pair(7, dy);
    for (int dy : {-5, 5}) pair(6, dy);
    for (int dy : {-6, 6}) pair(5, dy);
    for (int dy : {-7, 7}) {
        pair(4, dy);
        pair(3, dy);
    }
    for (int dy : {-8, 8})
        for (int dx = 0; dx <= 2; ++dx) pair(dx, dy);
    return pixels;
}

// Each run spans from..to inclusive, so row 0 is 17 pixels wide (-8 to 8).
PixelSet CircleDisc()
{
    PixelSet pixels;
    for (const RowSpan& run : circleRuns)
        for (int dx = run.from; dx <= run.to; ++dx) pixels.insert({156 + dx, 465 + run.dy});
    return pixels;
}

// The pinhole: radius 4, aspect 1.5 around (380, 200).
const RowSpan pinholeRuns[] = {{199, 377, 382}, {200, 377, 382}, {201, 377, 382}, {197, 378, 381}, {198, 378, 381},
                               {202, 378, 381}, {203, 378, 381}, {196, 379, 380}, {204, 379, 380}};
}  // namespace

// Each test begins with page 0 all paper. Any colour drawn counts as drawn, even a fill with alpha
// 00.
class Shapes : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        FillPage(0, paper);
    }
    PixelSet Drawn() const { return PixelsNot(0, paper); }
};

TEST_F(Shapes, CircleOfRadiusEightOutlinedAndFilled)
{
    // The arguments are centre, radius, colour, aspect, a start angle of 0, an end of fullTurn,
    // then 0 for an outline or 1 for a filled shape.
    DrawCircle(156, 465, 8, ink, 0, 0, fullTurn, 0, absolutePoint);
    EXPECT_EQ(Drawn(), CircleOutline());
    // After drawing, the pen rests on the centre.
    EXPECT_EQ(penX, 156.0f);
    EXPECT_EQ(penY, 465.0f);

    FillPage(0, paper);
    DrawCircle(156, 465, 8, ink, 0, 0, fullTurn, 1, absolutePoint);
    EXPECT_EQ(Drawn(), CircleDisc());
}

TEST_F(Shapes, NarrowEllipseOfThePinhole)
{
    PixelSet disc, ends;
    for (const RowSpan& run : pinholeRuns) {
        for (int x = run.from; x <= run.to; ++x) disc.insert({x, run.dy});
        ends.insert({run.from, run.dy});
        ends.insert({run.to, run.dy});
    }
    // With aspect 1.5 the radius-4 shape is 9 rows tall (196 to 204) but only 6 columns wide (377
    // to 382).
    DrawCircle(380, 200, 4, ink, 1.5f, 0, fullTurn, 1, absolutePoint);
    EXPECT_EQ(Drawn(), disc);
    FillPage(0, paper);
    // The outline of this narrow shape consists only of each row's two end pixels.
    DrawCircle(380, 200, 4, ink, 1.5f, 0, fullTurn, 0, absolutePoint);
    EXPECT_EQ(Drawn(), ends);
}

TEST_F(Shapes, ARadiusOfZeroOrLessDrawsNothingAndKeepsThePen)
{
    // The pen is set first so that the three empty draws can be shown to leave it where it was.
    penX = 7;
    penY = 9;
    DrawCircle(100, 100, 0, ink, 0, 0, fullTurn, 1, absolutePoint);
    DrawCircle(100, 100, -3, ink, 0, 0, fullTurn, 0, absolutePoint);
    DrawCircle(100, 100, std::numeric_limits<float>::quiet_NaN(), ink, 0, 0, fullTurn, 0, absolutePoint);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(penX, 7.0f);
    EXPECT_EQ(penY, 9.0f);
}

TEST_F(Shapes, EllipsesOffThePageAndHugeOnesStayOnIt)
{
    // The drawn part is clipped to the page: no pixel lies beyond x = -3 + 10 = 7.
    DrawCircle(-3, 240, 10, ink, 0, 0, fullTurn, 1, absolutePoint);
    for (const auto& [x, y] : Drawn()) EXPECT_LE(x, 7);
    // (320, 0) lies 240 from the centre, so it is inside. The corner (0, 0) lies sqrt(320² + 240²)
    // = 400 away, so it is outside. (0, 240) also lies 3 from the first circle's centre.
    DrawCircle(320, 240, 300, ink, 0, 0, fullTurn, 1, absolutePoint);
    EXPECT_EQ(Pixel(0, 0, 240), ink);
    EXPECT_EQ(Pixel(0, 320, 0), ink);
    EXPECT_EQ(Pixel(0, 0, 0), paper) << "the corner lies outside radius 300";

    // The fixed seed makes these 200 draws repeatable. Centres reach ±2000, and radii reach 2e6 on
    // odd i but 1000 on even i. Aspects may be negative. No expectation follows: the draws only
    // have to complete.
    std::mt19937 random(99);
    std::uniform_real_distribution<float> anywhere(-2e6f, 2e6f);
    std::uniform_real_distribution<float> aspect(-3.0f, 3.0f);
    for (int i = 0; i < 200; ++i)
        DrawCircle(anywhere(random) / 1000, anywhere(random) / 1000, std::fabs(anywhere(random)) / (i % 2 ? 1 : 2000),
                   ink, aspect(random), 0, fullTurn, i % 2, absolutePoint);
}

TEST_F(Shapes, FloodFillFillsExactlyTheInsideOfTheCircleOutline)
{
    DrawCircle(156, 465, 8, ink, 0, 0, fullTurn, 0, absolutePoint);
    // The fill spreads from the centre until it meets pixels of exactly the ink colour.
    FloodFill(156, 465, 0x00FFFFAA, ink, absolutePoint);
    PixelSet inside;
    const PixelSet outline = CircleOutline();
    for (const auto& pixel : CircleDisc())
        if (!outline.count(pixel)) inside.insert(pixel);
    // The outline itself keeps ink; only the pixels inside it change.
    EXPECT_EQ(PixelsNot(0, paper), CircleDisc());
    for (const auto& [x, y] : inside) EXPECT_EQ(Pixel(0, x, y), 0x00FFFFAAu) << x << "," << y;
    for (const auto& [x, y] : outline) EXPECT_EQ(Pixel(0, x, y), ink);
}

TEST_F(Shapes, FloodFillRepaintsEverythingButBorderIslands)
{
    DrawLine(10, 10, 30, 30, ink, boxOutlineShape, solidStyle, absolutePoints);
    DrawLine(15, 15, 16, 16, 0xFF00E600, filledBoxShape, solidStyle, absolutePoints);  // already the fill colour
    DrawLine(20, 20, 21, 21, 0xFF123456, filledBoxShape, solidStyle, absolutePoints);  // another colour
    DrawLine(24, 24, 26, 26, ink, boxOutlineShape, solidStyle, absolutePoints);        // an island of border
    DrawLine(13, 25, 13, 25, 0x00000001, filledBoxShape, solidStyle, absolutePoints);  // near-black, other alpha
    // From (12, 12) the fill repaints every pixel that is not exactly ink. That includes pixels
    // already in the fill colour, the other colour, and the near-black one whose alpha differs.
    // The island ring at 24 to 26 walls off its centre (25, 25).
    FloodFill(12, 12, 0xFF00E600, ink, absolutePoint);
    for (int y = 11; y <= 29; ++y)
        for (int x = 11; x <= 29; ++x) {
            const bool island = x >= 24 && x <= 26 && y >= 24 && y <= 26 && !(x == 25 && y == 25);
            const bool islandHole = x == 25 && y == 25;  // cut off by the island: stays paper
            const Colour expected = island ? ink : islandHole ? paper : 0xFF00E600;
            EXPECT_EQ(Pixel(0, x, y), expected) << x << "," << y;
        }
    // Both pixels lie outside the box, and the fill did not reach them.
    EXPECT_EQ(Pixel(0, 9, 9), paper);
    EXPECT_EQ(Pixel(0, 31, 20), paper);
}

TEST_F(Shapes, FloodFillFromABorderPixelOrOffThePageChangesNothingButMovesThePen)
{
    DrawLine(10, 10, 30, 10, ink, lineShape, solidStyle, absolutePoints);
    // Starting on a border pixel fills nothing.
    FloodFill(20, 10, 0xFF00FF00, ink, absolutePoint);
    PixelSet line;
    for (int x = 10; x <= 30; ++x) line.insert({x, 10});
    EXPECT_EQ(Drawn(), line) << "only the line, and nothing filled green";
    EXPECT_EQ(Pixel(0, 20, 10), ink);
    // An off-page start also fills nothing, yet the pen still moves there.
    FloodFill(-5, 700, 0xFF00FF00, ink, absolutePoint);
    EXPECT_EQ(Drawn().size(), 21u);
    EXPECT_EQ(penX, -5.0f);
    EXPECT_EQ(penY, 700.0f);
    FloodFill(10, -690, 0xFF00FF00, ink, relativePoint);  // counts from (-5, 700): (5, 10)
    EXPECT_EQ(penX, 5.0f);
    EXPECT_EQ(Pixel(0, 5, 10), 0xFF00FF00u);
    // From (5, 10) the fill goes around the line's end, so it covers the far corner too.
    EXPECT_EQ(Pixel(0, 639, 479), 0xFF00FF00u) << "bounded only by the page edge and the line";
}

TEST_F(Shapes, FloodFillStopsOnlyAtExactlyTheBorderColour)
{
    // A pure-black line across the page at y = 100.
    DrawLine(0, 100, 639, 100, 0xFF000000, lineShape, solidStyle, absolutePoints);
    FloodFill(5, 5, 0xFF00FF00, ink, absolutePoint);
    EXPECT_EQ(Pixel(0, 5, 300), 0xFF00FF00u) << "pure black does not stop a fill bounded by near-black";
    EXPECT_EQ(Pixel(0, 5, 100), 0xFF00FF00u);
}
