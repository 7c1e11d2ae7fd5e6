// The aperture lesson against a plain reference written from its optics:
// a point of the tree lights a spot of the hole's shape, S = D (g + b) / g
// across (with a lens D |b - bSharp| / bSharp, bSharp = f g / (g - f)); the
// image is the sharp image averaged over that spot, one copy per hole,
// shifted by the hole's offset times the same factor, shaded by
// E = D^2 (200 / b)^2 in steps of a factor 2 and added up where copies meet,
// up to the full colours.
#include <gtest/gtest.h>

#include <cmath>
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

struct Case {
    int D;
    HoleShape shape;
    int holes;
    int f;  // 0: no lens
    int g;
    int b;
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

int Level(int D, int b)
{
    if (D == 0) return 8;
    const double E = D * D * (200.0 / b) * (200.0 / b);
    return std::clamp(static_cast<int>(std::floor(std::log2(E))) + 1, 1, 8);
}

int Channel(Colour pixel, int c) { return static_cast<int>((pixel >> (16 - 8 * c)) & 0xFF); }

// Each pixel: the average colour of the light that reaches it (over the spot
// and the copies), weighed by t * covered / spot pixels, at most 1.
Page Reference(const Page& under, const Page& sharp, HoleShape shape, double S, bool upsideDown,
               const std::vector<int>& shiftsDown, int level)
{
    std::vector<std::pair<int, int>> spot;
    const int reach = static_cast<int>(std::ceil(S)) + 1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (InSpot(shape, S, upsideDown, dx, dy)) spot.push_back({dx, dy});
    Page out = under;
    for (int y = 0; y < pageHeight; ++y) {
        for (int x = 0; x < pageWidth; ++x) {
            double sums[4] = {};
            for (const int shift : shiftsDown) {
                for (const auto& [dx, dy] : spot) {
                    const int sx = x - dx, sy = y - shift - dy;
                    if (sx < 0 || sy < 0 || sx >= pageWidth || sy >= pageHeight) continue;
                    const Colour s = sharp[static_cast<std::size_t>(sy) * pageWidth + sx];
                    if ((s >> 24) == 0) continue;
                    for (int c = 0; c < 3; ++c) sums[c] += Channel(s, c);
                    sums[3] += 1;
                }
            }
            if (sums[3] == 0) continue;
            const Colour u = under[static_cast<std::size_t>(y) * pageWidth + x];
            Colour pixel = 0xFF000000;
            const double weight = std::min(1.0, level / 8.0 * sums[3] / spot.size());
            for (int c = 0; c < 3; ++c) {
                const double value = Channel(u, c) + weight * (sums[c] / sums[3] - Channel(u, c));
                pixel |= static_cast<Colour>(std::clamp(std::lround(value), 0L, 255L)) << (16 - 8 * c);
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
        aperture = {c.D, c.shape, c.holes, c.f};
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
        long double bSharp = 0;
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
    // The brightness steps: one per factor 2, from 1 (dim) to 8.
    EXPECT_EQ(BrightnessLevel(1, 200), 1);
    EXPECT_EQ(BrightnessLevel(1, 258), 1);
    EXPECT_EQ(BrightnessLevel(2, 200), 3);
    EXPECT_EQ(BrightnessLevel(8, 200), 7);
    EXPECT_EQ(BrightnessLevel(20, 60), 8);
    EXPECT_EQ(BrightnessLevel(0, 200), 8);  // the ideal pinhole keeps its full colours
}

TEST(ApertureModel, SpotHasTheHolesShapeAndSize)
{
    for (const HoleShape shape : {HoleShape::circle, HoleShape::square, HoleShape::triangle}) {
        for (const double S : {0.5, 3.0, 12.4, 33.3, 61.6}) {
            for (const bool flipped : {false, true}) {
                SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " S " << S << " flipped " << flipped);
                const std::vector<SpotRow> rows = SpotRowsOf(shape, S, flipped);
                int area = 0, widest = 0, top = 1 << 20, bottom = -(1 << 20);
                for (const SpotRow& row : rows) {
                    for (int dx = row.left; dx <= row.right; ++dx) EXPECT_TRUE(InSpot(shape, S, flipped, dx, row.dy));
                    EXPECT_FALSE(InSpot(shape, S, flipped, row.left - 1, row.dy));
                    EXPECT_FALSE(InSpot(shape, S, flipped, row.right + 1, row.dy));
                    area += row.right - row.left + 1;
                    widest = std::max(widest, row.right - row.left + 1);
                    top = std::min(top, row.dy);
                    bottom = std::max(bottom, row.dy);
                }
                // Across: S, to the pixel; the area as the figure's.
                // (a triangle's rows miss its base line by up to a pixel, each
                // losing up to 2 / sqrt(3) of the width)
                EXPECT_NEAR(widest, S, shape == HoleShape::triangle ? 2.2 : 1.01);
                const double figure = shape == HoleShape::circle   ? M_PI / 4 * S * S
                                      : shape == HoleShape::square ? S * S
                                                                   : std::sqrt(3.0) / 4 * S * S;
                if (S > 10) {
                    EXPECT_NEAR(area / figure, 1.0, 0.12);
                }
                if (shape == HoleShape::triangle && S > 10) {
                    // Upright: widest at the base, below the point; upside down above it.
                    const SpotRow& baseRow = flipped ? rows.front() : rows.back();
                    EXPECT_EQ(baseRow.right - baseRow.left + 1, widest);
                    EXPECT_NEAR(bottom - top + 1, std::sqrt(3.0) / 2 * S, 1.01);
                }
            }
        }
    }
}

TEST_F(ApertureTest, ImageIsTheSharpImageAveragedOverTheSpotOncePerHole)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D " << c.D << " shape " << static_cast<int>(c.shape) << " holes "
                                        << c.holes << " f " << c.f << " g " << c.g << " b " << c.b);
        Page under, sharp, frame;
        Compose(c, 100, under, sharp, frame);
        const double factor = Factor(c);
        std::vector<int> shifts;
        for (int hole = 0; hole < c.holes; ++hole) {
            const double offset = (hole - (c.holes - 1) / 2.0) * 25;  // 25 cm apart, across the plate
            shifts.push_back(static_cast<int>(std::nearbyint(offset * factor)));
        }
        const Page expected = Reference(under, sharp, c.shape, c.D * std::abs(factor), factor < 0, shifts, Level(c.D, c.b));
        int compared = 0, changed = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            // The bundles are drawn over the image afterwards.
            if (frame[i] == 0xFF00FF00 || frame[i] == 0xFF804040) continue;
            const int x = static_cast<int>(i % pageWidth), y = static_cast<int>(i / pageWidth);
            if (x < pinholeX + 0.15 * cameraHeight + 1) continue;  // the holes and the lens are the camera's
            ++compared;
            if (expected[i] != under[i]) ++changed;
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_LE(std::abs(Channel(frame[i], ch) - Channel(expected[i], ch)), 1)
                    << "at " << x << ", " << y << std::hex << ": " << frame[i] << " expected " << expected[i];
        }
        EXPECT_GT(changed, 100);  // an image was there to compare
    }
}

TEST_F(ApertureTest, AtTheSharpDistanceTheLensGivesTheSharpOutline)
{
    // g, f, b = f g / (g - f), and the hole: all copies meet on the sharp image.
    const Case sharpCases[] = {{10, HoleShape::circle, 1, 100, 300, 150}, {20, HoleShape::triangle, 3, 100, 200, 200},
                               {15, HoleShape::square, 2, 120, 360, 180}};
    for (const Case& c : sharpCases) {
        SCOPED_TRACE(testing::Message() << "f " << c.f << " g " << c.g << " b " << c.b);
        Page under, sharp, frame;
        Compose(c, 100, under, sharp, frame);
        Page idealUnder, idealSharp, ideal;
        Compose({0, HoleShape::circle, 1, 0, c.g, c.b}, 100, idealUnder, idealSharp, ideal);
        int outline = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const int x = static_cast<int>(i % pageWidth);
            if (x < pinholeX + 0.15 * cameraHeight + 1) continue;
            const auto ray = [](Colour p) { return p == 0xFF00FF00 || p == 0xFF804040; };
            if (ray(frame[i]) || ray(ideal[i])) continue;
            const bool lensImage = frame[i] != under[i], idealImage = ideal[i] != idealUnder[i];
            ASSERT_EQ(lensImage, idealImage) << "at " << x << ", " << i / pageWidth;
            outline += idealImage;
            // At full brightness the copies meet as today's sharp image itself.
            if (Level(c.D, c.b) == 8 && idealImage) {
                ASSERT_EQ(frame[i], ideal[i]) << "at " << x << ", " << i / pageWidth << " over " << std::hex << under[i];
            }
        }
        EXPECT_GT(outline, 80);
    }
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
        {"linse", "-100", false},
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
    EXPECT_NE(LessonProblemNote({"blende", "7"}, Language::german).find("15 oder 20"), std::string::npos);
}

TEST(ApertureControls, StepThroughTheirValuesAndStayWithin)
{
    aperture = {};
    for (int step = 0; step < 12; ++step) StepHoleDiameter(+1);
    EXPECT_EQ(aperture.diameter, 20);
    StepHoleDiameter(-1);
    EXPECT_EQ(aperture.diameter, 15);
    for (int step = 0; step < 12; ++step) StepHoleDiameter(-1);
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
    const int lenses[] = {80, 100, 120, 150, 0, 80};
    for (const int f : lenses) {
        NextLens();
        EXPECT_EQ(aperture.focalLength, f);
    }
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
    EXPECT_EQ(aperture, (ApertureSettings{2, HoleShape::square, 2, 80}));
    EXPECT_FALSE(ApplyApertureKey("c"));

    // Buttons by their text cells: "+" at row 3, column 24; "Dreieck" from
    // column 27 of row 5 (after "Kreis" and "Quadrat"); "3" at column 18 of
    // row 7; "150" from column 33 of row 9 (after "aus", "80", "100", "120").
    const auto click = [](int row, int column) { return ApplyApertureClick(8 * (column - 1) + 4, 16 * (row - 1) + 8); };
    EXPECT_TRUE(click(3, 24));
    EXPECT_EQ(aperture.diameter, 3);
    EXPECT_TRUE(click(3, 10));
    EXPECT_EQ(aperture.diameter, 2);
    EXPECT_TRUE(click(5, 28));
    EXPECT_EQ(aperture.shape, HoleShape::triangle);
    EXPECT_TRUE(click(7, 18));
    EXPECT_EQ(aperture.holes, 3);
    EXPECT_TRUE(click(9, 34));
    EXPECT_EQ(aperture.focalLength, 150);
    EXPECT_FALSE(click(9, 34)) << "the chosen lens again changes nothing";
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
    // 0xFF and a byte from 0xC0: the 11 steps of D, 3 shapes, 3 counts, 5 lenses.
    const auto request = [](int offset) { return std::string{'\xFF', static_cast<char>(0xC0 + offset)}; };
    EXPECT_TRUE(ApplyApertureKey(request(10)));
    EXPECT_EQ(aperture.diameter, 20);
    EXPECT_TRUE(ApplyApertureKey(request(13)));
    EXPECT_EQ(aperture.shape, HoleShape::triangle);
    EXPECT_TRUE(ApplyApertureKey(request(16)));
    EXPECT_EQ(aperture.holes, 3);
    EXPECT_TRUE(ApplyApertureKey(request(20)));
    EXPECT_EQ(aperture.focalLength, 120);
    EXPECT_TRUE(ApplyApertureKey(request(17)));
    EXPECT_EQ(aperture.focalLength, 0);
    EXPECT_FALSE(ApplyApertureKey(request(22)));
    EXPECT_EQ(aperture, (ApertureSettings{20, HoleShape::triangle, 3, 0}));
}

TEST_F(ApertureTest, PanelTextsFitInBothLanguages)
{
    for (const Language each : {Language::german, Language::english}) {
        language = each;
        ShowFirstFrame();
        // The widest values: D 20 at g 50 and b 258 with a lens of 150 cm.
        aperture = {20, HoleShape::triangle, 3, 150};
        objectX = pinholeX - 50;
        imageDistance = 258;
        RecomputeDerivedValues();
        // The value lines from row 12, at most 8 rows with their wraps, before the
        // series' note from row 21 (3 rows, room for a record with D and f).
        int rows = 0;
        for (const std::string& line : ApertureValueLines()) {
            EXPECT_LE(WrappedSideText(line, 9).size(), 2u) << line;
            rows += static_cast<int>(WrappedSideText(line, 9).size());
        }
        EXPECT_LE(12 + rows, 21);
        EXPECT_LE(WrappedSideText(Filled(CurrentTexts().series.recorded, {"50", "u = 370 cm, v = 258 cm, h = 160 cm, "
                                                                                "h' = 826 cm, D = 20 cm, f = 150 cm"}), 9)
                      .size(), 3u);
        const ApertureTexts& texts = CurrentTexts().aperture;
        EXPECT_LE(TextCells(std::string(texts.keys)), 39) << texts.keys;
        EXPECT_LE(WrappedSideText(std::string(texts.diffraction), 9).size(), 3u);
        // The widest button row: the shapes from column 10, each label with a
        // cell either side and a gap, within the panel's 40 columns.
        int column = 10;
        for (const std::string_view shape : texts.shapes) column += TextCells(std::string(shape)) + 3;
        EXPECT_LE(column - 2, 40);
        for (const std::string_view label : {texts.hole, texts.shape, texts.holes, texts.lens})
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
        {0, 8, {10, HoleShape::circle, 1, 0}},     {0, 10, {20, HoleShape::circle, 1, 0}},
        {1, 1, {20, HoleShape::square, 1, 0}},     {2, 3, {20, HoleShape::square, 3, 0}},
        {3, 4, {20, HoleShape::square, 3, 150}},   {3, 0, {20, HoleShape::square, 3, 0}},
        {0, 0, {0, HoleShape::square, 3, 0}},
    };
    for (const Row& row : rows) {
        TakePageApertureRequest(row.what, row.value);
        EXPECT_TRUE(ApplyApertureKey(ReadKey())) << row.what << " " << row.value;
        EXPECT_EQ(aperture, row.after) << row.what << " " << row.value;
    }
    for (const auto& [what, value] : {std::pair{0, 11}, {0, -1}, {1, 3}, {2, 0}, {2, 4}, {3, 5}, {4, 0}, {-1, 0}}) {
        TakePageApertureRequest(what, value);
        EXPECT_EQ(ReadKey(), "") << what << " " << value;
    }
}
