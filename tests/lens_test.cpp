// The lens lesson against the optics of a thin lens, never against the
// program's own numbers: 1/f = 1/g + 1/bSharp; a ray through the lens at
// height e from the axis goes on to the sharp image point, so on the wall at
// b it stands at e + (image point - e) b / bSharp; a covered half passes half
// the light and still every ray's image point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "loop/aperture_controls.h"
#include "loop/measuring.h"
#include "loop/panels.h"
#include "loop/startup.h"
#include "model/gate.h"
#include "model/aperture.h"
#include "model/lesson.h"
#include "model/series.h"
#include "model/state.h"
#include "page_capture.h"
#include "pages_fixture.h"
#include "pictures/aperture_panel.h"
#include "pictures/aperture_scene.h"
#include "pictures/labels.h"
#include "pictures/series_panel.h"
#include "pictures/loupe.h"
#include "pictures/info_panel.h"
#include "screen/spoken.h"
#include "pictures/scene.h"
#include "pictures/side_text.h"

namespace {
using Page = std::vector<Colour>;

constexpr Colour wallGrey = 0xFF202020, trunk = 0xFF804040, crown = 0xFF00E600;

// Object distances whose sharp distance is a whole number of cm the camera
// reaches, for a focal length: g f / (g - f) whole and within 60 to 258.
std::vector<std::pair<int, int>> WholeSharpPlaces(int f)
{
    std::vector<std::pair<int, int>> places;
    for (int g = f + 1; g <= 370; ++g)
        if (g >= 50 && (g * f) % (g - f) == 0 && g * f / (g - f) >= 60 && g * f / (g - f) <= 258)
            places.push_back({g, g * f / (g - f)});
    return places;
}

int Channel(Colour pixel, int c) { return static_cast<int>((pixel >> (16 - 8 * c)) & 0xFF); }

class LensTest : public PagesTest {
protected:
    void TearDown() override
    {
        aperture = {};
        lesson = {};
        constructionShown = false;
        aperturePanelShown = false;
    }

    static Page Copy(int page) { return Page(pages[page], pages[page] + pageWidth * pageHeight); }

    // The frame of a state as the loop composes it.
    static Page Frame(const ApertureSettings& settings, int g, int b, int G, bool construction = false)
    {
        ShowFirstFrame();
        aperture = settings;
        constructionShown = construction;
        imageDistance = b;
        objectX = pinholeX - g;
        objectSize = G;
        DrawCamera();
        DrawMeasurements();
        DrawObject();
        DrawImageAndRays();
        return Copy(composePage);
    }
};
}  // namespace

// The spot on the wall from two rays through the lens's edges, each aimed at
// the sharp image point.
TEST(LensOptics, TheSpotIsWhatTheEdgeRaysSpanOnTheWall)
{
    for (const int f : focalLengths)
        for (const int g : {f + 7, 2 * f, 370})
            for (const int b : {60, 150, 258})
                for (const int D : {10, 40}) {
                    const double bSharp = 1 / (1.0 / f - 1.0 / g);
                    const double imagePoint = -30.0 * bSharp / g;  // of a point 30 cm above the axis
                    const auto onWall = [&](double e) { return e + (imagePoint - e) * b / bSharp; };
                    const double spanned = std::abs(onWall(D / 2.0) - onWall(-D / 2.0));
                    EXPECT_NEAR(SpotSize({D, HoleShape::circle, 1, f}, g, b), spanned, 1e-9)
                        << "f " << f << " g " << g << " b " << b << " D " << D;
                }
}

// At the sharp distance the wall shows the sharp image: every pixel of the
// pinhole's figure lit in its hue, and no light beside it.
TEST_F(LensTest, AtTheSharpDistanceTheWallShowsTheSharpImage)
{
    int checked = 0;
    for (const int f : focalLengths) {
        const std::vector<std::pair<int, int>> places = WholeSharpPlaces(f);
        for (std::size_t i = 0; i < places.size(); i += std::max<std::size_t>(1, places.size() / 3)) {
            const auto [g, b] = places[i];
            SCOPED_TRACE(testing::Message() << "f " << f << " g " << g << " b " << b);
            // The smallest hole that gives full colours, E = (D 200 / b)^2 >= 64:
            // brighter, a channel would reach its ceiling and the hue shift.
            const int D = *std::find_if(holeDiameters.begin(), holeDiameters.end(), [&](int d) { return d * 200 >= 8 * b; });
            // An image within the wall: B at most 120 cm.
            const int G = std::clamp(120 * g / b, 30, 100);
            const Page pinhole = Frame({}, g, b, G);
            const Page lens = Frame({D, HoleShape::circle, 1, f}, g, b, G);
            // Right of the wall's centre line, where neither picture draws a ray.
            const int Q = pinholeX + b;
            int figure = 0;  // the pinhole's figure's pixels compared
            for (int y = axisY; y <= axisY + imageSize + 2; ++y)
                for (int x = Q + 1; x <= Q + 25; ++x) {
                    const Colour sharp = pinhole[static_cast<std::size_t>(y) * pageWidth + x];
                    const Colour seen = lens[static_cast<std::size_t>(y) * pageWidth + x];
                    if ((seen & 0xFFFFFF) == 0x808080) continue;  // a label's grey, which light does not cover
                    // The pinhole's figure lit in its own hue (the wall's own
                    // light adds to it), its outline and the wall around it dark.
                    figure += sharp == crown || sharp == trunk;
                    if (sharp == crown) {
                        ASSERT_GT(Channel(seen, 1), Channel(seen, 0)) << x << ", " << y;
                    } else if (sharp == trunk) {
                        ASSERT_GT(Channel(seen, 0), Channel(seen, 1)) << x << ", " << y;
                    } else if (sharp == wallGrey) {
                        ASSERT_EQ(seen, wallGrey) << x << ", " << y;
                    }
                }
            ASSERT_GT(figure, 5) << "the figure right of the wall's centre line";
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
}

// Half the lens covered: at the sharp distance the whole image, with half the
// light (light as the cube of a pixel's value, above the wall's own); away
// from it, every spot a half of the figure.
TEST_F(LensTest, HalfALensGivesTheWholeImageWithHalfTheLight)
{
    // f 100, g 200: sharp at b 200. D 4 gives E = 16, a quarter of full colours.
    const Page whole = Frame({4, HoleShape::circle, 1, 100}, 200, 200, 100);
    for (const HoleCover cover : {HoleCover::upper, HoleCover::lower}) {
        const Page half = Frame({4, HoleShape::circle, 1, 100, cover}, 200, 200, 100);
        const int Q = pinholeX + 200;
        int crownPixels = 0;
        for (int y = axisY; y <= axisY + imageSize; ++y)
            for (int x = Q - 25; x <= Q + 25; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * pageWidth + x;
                // The bundles' lines end on the wall: they are no light.
                const auto ray = [](Colour p) { return p == 0xFF00FF00 || p == trunk; };
                if (ray(whole[at]) || ray(half[at])) continue;
                ASSERT_EQ(whole[at] == wallGrey, half[at] == wallGrey) << "the same pixels lit at " << x << ", " << y;
                if (whole[at] == wallGrey || Channel(whole[at], 1) <= Channel(whole[at], 0)) continue;  // the crown's
                ++crownPixels;
                const auto light = [](double value) { return std::pow(value, 3) - std::pow(0x20, 3); };
                const int green = Channel(whole[at], 1), halfGreen = Channel(half[at], 1);
                // Within the rounding of 8 bits: half a step either way.
                EXPECT_LE(light(halfGreen - 0.5), light(green + 0.5) / 2) << x << ", " << y;
                EXPECT_GE(light(halfGreen + 0.5), light(green - 0.5) / 2) << x << ", " << y;
            }
        EXPECT_GT(crownPixels, 200);
    }
    // The panel says so: E = (10 * 200 / 200)^2 = 100 open, 50 with half
    // covered; a triangle's upper part 5/9 of it, 55,6: to two digits.
    // Both show full colours, so the panel names the open lens's beside it.
    for (const auto& [shape, cover, said] : {std::tuple{HoleShape::circle, HoleCover::none, "100-mal"},
                                             {HoleShape::circle, HoleCover::upper, "50-mal"},
                                             {HoleShape::triangle, HoleCover::upper, "etwa 56-mal"}}) {
        Frame({10, shape, 1, 100, cover}, 200, 200, 100);
        std::string lines;
        for (const std::string& line : ApertureValueLines()) lines += line + "\n";
        EXPECT_NE(lines.find(std::string("Helligkeit: ") + said), std::string::npos) << lines;
        EXPECT_EQ(lines.find("Offen: 100-mal so hell.") != std::string::npos, cover != HoleCover::none) << lines;
    }
    // The cover lies over the drawn lens's half: at D = 10 the lens reaches
    // 13 px from the axis; the covered half is the cover's grey across the
    // lens's line, the open half shows the lens.
    constexpr Colour coverGrey = 0xFF303030, lensBlue = 0xFF2060E0;
    for (const HoleCover cover : {HoleCover::upper, HoleCover::lower}) {
        const Page frame = Frame({10, HoleShape::circle, 1, 50, cover}, 300, 200, 30);
        const int sign = cover == HoleCover::upper ? -1 : 1;
        for (int d = 7; d <= 14; ++d)
            EXPECT_EQ(frame[static_cast<std::size_t>(axisY + sign * d) * pageWidth + pinholeX], coverGrey) << d;
        bool lensOpen = false;
        for (int d = 10; d <= 14; ++d)
            lensOpen = lensOpen || frame[static_cast<std::size_t>(axisY - sign * d) * pageWidth + pinholeX] == lensBlue;
        EXPECT_TRUE(lensOpen) << "the open half shows the lens";
    }
    // Away from the sharp place: a spot's pixels all on one side of its point,
    // below it (the lens's lower half open, the spot upright) before bSharp.
    const double size = SpotSize({20, HoleShape::circle, 1, 100}, 200, 150);
    const Spot spot = SpotOf(HoleShape::circle, size, false, HoleCover::upper);
    for (const SpotRow& row : spot.rows) EXPECT_GE(row.dy, 0);
    for (const SpotEdge& edge : spot.edges) EXPECT_GE(edge.dy, 0);
    EXPECT_GE(spot.rows.back().dy, static_cast<int>(size / 2) - 1);
}

// The principal rays from the tree's tip meet at the sharp image point: each
// ray's pixels near it, fitted to a line, pass within a pixel of it.
TEST_F(LensTest, ThePrincipalRaysMeetAtTheSharpImagePoint)
{
    constexpr Colour colours[] = {0xFFFF3030, 0xFFFFA000, 0xFF40A0FF};
    const std::pair<int, int> states[][2] = {{{50, 150}, {75, 100}}, {{80, 240}, {120, 200}}, {{60, 150}, {100, 258}}};
    for (const auto& state : states) {
        const auto [f, g] = state[0];
        const auto [bSharp, b] = state[1];  // a wall behind the crossing, or before it (dashed there)
        SCOPED_TRACE(testing::Message() << "f " << f << " g " << g << " b " << b);
        const Page frame = Frame({10, HoleShape::circle, 1, f}, g, b, 100, true);
        const double crossX = pinholeX + bSharp, crossY = axisY + 100.0 * bSharp / g;
        for (const Colour colour : colours) {
            double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (int x = static_cast<int>(crossX) - 12; x <= static_cast<int>(crossX) + 12; ++x)
                for (int y = static_cast<int>(crossY) - 40; y <= static_cast<int>(crossY) + 40; ++y)
                    if (x < pageWidth && frame[static_cast<std::size_t>(y) * pageWidth + x] == colour)
                        n += 1, sx += x, sy += y, sxx += double(x) * x, sxy += double(x) * y;
            ASSERT_GE(n, 6) << std::hex << colour;
            const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
            const double at = (sy - slope * sx) / n + slope * crossX;
            EXPECT_NEAR(at, crossY, 1.0) << std::hex << colour;
        }
    }
    // Off, the picture is the lens's plain picture.
    const Page plain = Frame({10, HoleShape::circle, 1, 50}, 150, 100, 100);
    for (const Colour pixel : plain)
        for (const Colour colour : colours) ASSERT_NE(pixel, colour);
}

// While the lesson hides f, nothing in the panel gives the sharp place away:
// no f, no sharp distance, no "scharf", no spot size; revealed, all of it.
TEST_F(LensTest, AHiddenFocalLengthShowsNothingThatGivesItAway)
{
    const char* argv[] = {"spektrolin", "--linse", "60", "--verdeckt", "f", "--scharf", "zeigen"};
    std::vector<LessonProblem> problems;
    std::vector<std::string> others;
    ReadLessonOptions(7, argv, 1, lesson, problems, others);
    ASSERT_TRUE(problems.empty());
    for (const int b : {80, 86, 150}) {  // bSharp 85.7 at g 200
        Frame(lesson.aperture, 200, b, 100);
        std::string said;
        for (const std::string& line : ApertureValueLines()) said += line + "\n";
        EXPECT_EQ(said.find("f\u00A0=\u00A060"), std::string::npos) << said;
        EXPECT_EQ(said.find("85,7"), std::string::npos) << said;
        EXPECT_EQ(said.find("scharf bei"), std::string::npos) << said;
        EXPECT_EQ(said.find("Das Bild ist scharf"), std::string::npos) << said;
        EXPECT_EQ(said.find("Unscharf"), std::string::npos) << said;
        EXPECT_NE(said.find("S\u00A0=\u00A0?"), std::string::npos) << said;
    }
    ToggleRevealed();
    std::string said;
    for (const std::string& line : ApertureValueLines()) said += line + "\n";
    EXPECT_NE(said.find("f\u00A0=\u00A060\u00A0cm: scharf bei b\u00A0=\u00A085,7"), std::string::npos) << said;
    ToggleRevealed();
}

// What the panel says of the sharp place where the lesson shows it: in
// reach, beyond the camera's lengths, and where no screen gives one (g = f
// and g < f). Where the learner finds it by eye (the default), the panel
// asks, and neither the place nor the table's "scharf" and S give it away.
TEST_F(LensTest, ThePanelSaysWhereTheSharpImageIsOnlyWhereTheLessonShowsIt)
{
    struct Row {
        int f, g, b;
        const char* shown;
        const char* found;  // while the learner finds it
        const char* answer; // in no output while the learner finds it
    };
    const Row rows[] = {
        {120, 250, 200, "scharf bei b\u00A0=\u00A0230,8\u00A0cm", "Wo ist das Bild scharf?", "230,8"},
        {120, 200, 200, "erst bei b\u00A0=\u00A0300,0\u00A0cm scharf, dafür ist die Kamera zu kurz",
         "Wo ist das Bild scharf?", "300,0"},
        {40, 370, 200, "schon bei b\u00A0=\u00A044,8\u00A0cm scharf, dafür ist die Kamera zu lang",
         "Wo ist das Bild scharf?", "44,8"},
        {50, 300, 60, "Das Bild ist scharf", "Wo ist das Bild scharf?", "Das Bild ist scharf"},
        {50, 300, 80, "Unscharf: b ist 20,0\u00A0cm zu lang", "Wo ist das Bild scharf?", "Unscharf"},
        {100, 100, 200, "g\u00A0=\u00A0f: kein scharfes Bild", "g\u00A0=\u00A0f: kein scharfes Bild", "Wo ist"},
        {150, 100, 200, "Lupe", "Lupe", "Wo ist"},
    };
    for (const bool sharpShown : {true, false}) {
        lesson.sharpShown = sharpShown;
        for (const Row& row : rows) {
            Frame({10, HoleShape::circle, 1, row.f}, row.g, row.b, 30);
            std::string said;
            for (const std::string& line : ApertureValueLines()) said += line + "\n";
            EXPECT_NE(said.find(sharpShown ? row.shown : row.found), std::string::npos) << said;
            if (sharpShown) continue;
            EXPECT_EQ(said.find(row.answer), std::string::npos) << said;
            EXPECT_NE(said.find("S\u00A0=\u00A0?"), std::string::npos) << said;
            // Recorded, the row keeps the place out of its table too; the file keeps it.
            SeriesRow recorded = CurrentRow();
            const ShownRow shown = ShownRowOf(recorded, HiddenInSeries());
            const ApertureCells cells = ApertureCellsOf(shown, Language::german);
            EXPECT_EQ(cells.sharp, "?");
            EXPECT_EQ(cells.spot, "?");
            EXPECT_EQ(WholeRowOf(recorded).sharpDistance == unknownValue, false);
        }
    }
}

// The lens law from a series: rows at the sharp distance give f itself;
// rows at the edges of the sharp zone (where the spot grows to a pixel,
// b = bSharp (1 +- 1 / D)) give f within the stated spread.
TEST(LensSeries, TheLawGivesTheFocalLengthWithinItsSpread)
{
    for (const int f : focalLengths) {
        std::vector<SeriesRow> rows;
        for (const auto& [g, b] : WholeSharpPlaces(f)) rows.push_back({g, b, 50, 50 * b / g, true, 10, f});
        if (rows.size() < 2) continue;
        const LensFit exact = FitLensLaw(WholeRowsOf(rows));
        EXPECT_NEAR(exact.f, f, 1e-9) << f;
        EXPECT_NEAR(exact.spread, 0, 1e-9) << f;
        for (const int D : {10, 20, 40}) {
            std::vector<SeriesRow> edges;
            for (int g = f + 10; g <= 370; g += 23) {
                const double bSharp = 1 / (1.0 / f - 1.0 / g);
                for (const int side : {-1, 1}) {
                    const int b = static_cast<int>(std::lround(bSharp * (1 + side * 1.0 / D)));
                    if (b >= 60 && b <= 258) edges.push_back({g, b, 50, 50 * b / g, true, D, f});
                }
            }
            if (edges.size() < 2) continue;
            const LensFit fit = FitLensLaw(WholeRowsOf(edges));
            EXPECT_LE(std::abs(std::lround(fit.f) - f), std::ceil(fit.spread)) << "f " << f << " D " << D;
        }
    }
    const std::vector<SeriesRow> five = {{150, 75, 50, 25, true, 10, 50}, {100, 100, 50, 50, true, 10, 50},
                                         {75, 150, 50, 100, true, 10, 50}, {200, 67, 50, 17, true, 10, 50},
                                         {300, 60, 50, 10, true, 10, 50}};
    // The rows' own f: 50, 50, 50, 50,19 and 50: f 50 cm, spread 0,1 cm, said as 1 cm.
    EXPECT_EQ(LensLaw(WholeRowsOf(five), Language::german), "1/g + 1/b = 1/f, f = 50\u00A0cm ± 1\u00A0cm (5 Messungen)");
    HiddenValues focalHidden{};
    focalHidden[focalQuantity] = true;
    std::vector<ShownRow> hidden;
    for (const SeriesRow& row : five) hidden.push_back(ShownRowOf(row, focalHidden));
    EXPECT_EQ(LensLaw(hidden, Language::english), "1/u + 1/v = 1/f, f = ?\u00A0cm ± ?\u00A0cm (5 measurements)");
    // One row is one measurement; rows whose g or b is hidden are no point and are not fitted.
    EXPECT_EQ(LensLaw({hidden[0]}, Language::german), "1/g + 1/b = 1/f, f = ?\u00A0cm ± ?\u00A0cm (1 Messung)");
    HiddenValues bHidden{};
    bHidden[1] = true;
    EXPECT_EQ(LensLaw({ShownRowOf(five[0], bHidden), WholeRowOf(five[1])}, Language::german),
              "1/g + 1/b = 1/f, f = 50\u00A0cm ± 0\u00A0cm (1 Messung)");
    EXPECT_EQ(LensLaw(WholeRowsOf({{300, 200, 120, 80}}), Language::german), "");
}

// While f is hidden, the table says "?" for it and for all that gives it
// away; a class's reader takes such a row back, its f unknown. Recording
// the row says nothing of f either: not its note, the platform's row, the
// lens law, nor the construction, which is not drawn and says why.
TEST_F(LensTest, AHiddenFocalLengthIsAQuestionMarkInTheTableAndReadBack)
{
    lesson.focalHidden = true;
    lesson.aperture = {10, HoleShape::circle, 1, 60};
    lesson.construction = true;
    ShowFirstFrame();
    objectX = pinholeX - 200, imageDistance = 86, objectSize = 50;
    RecomputeDerivedValues();
    ClearSeries();
    publishedInteractions.clear();
    RecordShownValues();
    ASSERT_EQ(seriesRows.size(), 1u);
    for (const std::string& output : {seriesNote, publishedSpoken, publishedInteractions.back().response, publishedLensLaw})
        for (const char* secret : {"60", "85,7", "69,8", "69.8"}) EXPECT_EQ(output.find(secret), std::string::npos) << output;
    EXPECT_EQ(publishedInteractions.back().response, "g=200;b=86;G=50;B=22;D=10;f=?;1/g=0.500;1/b=1.163;gb/(g+b)=?");
    EXPECT_FALSE(ConstructionOffered());
    const Page withoutConstruction = Frame(lesson.aperture, 200, 86, 50, false);
    EXPECT_TRUE(Frame(lesson.aperture, 200, 86, 50, true) == withoutConstruction) << "konstruktion=1 draws nothing while f is hidden";
    ShowSidePage(true);
    aperturePanelShown = true;
    EXPECT_FALSE(ApplyApertureKey("x"));
    EXPECT_EQ(seriesNote, CurrentTexts().aperture.constructionHidden);
    ShowSidePage(false);
    HiddenValues hidden{};
    hidden[focalQuantity] = true;
    const std::string shown = SeriesCsv({ShownRowOf(seriesRows[0], hidden)});
    EXPECT_NE(shown.find("\r\n1;200;86;50;22;0,440;0,430;10;Kreis;1;?;?;541;?;?;0,500;1,163;?\r\n"), std::string::npos)
        << shown;
    std::vector<SeriesRow> read;
    EXPECT_FALSE(ReadSeriesCsv(shown, read));
    ASSERT_TRUE(ReadSeriesCsv(shown, read, true));
    EXPECT_EQ(read[0].f, -1);
    seriesRows.clear();
}

// --konstruktion alone switches the construction on, before another option
// or at the end; a value, where given, is 1 or 0.
TEST(LensSettings, KonstruktionAloneOrWithAValue)
{
    struct Row {
        std::vector<const char*> argv;
        bool construction;
        std::size_t problems;
    };
    const Row rows[] = {{{"spektrolin", "--konstruktion"}, true, 0},
                        {{"spektrolin", "--konstruktion", "--g", "250"}, true, 0},
                        {{"spektrolin", "--konstruktion", "0"}, false, 0},
                        {{"spektrolin", "--konstruktion=1"}, true, 0},
                        {{"spektrolin", "--konstruktion=ja"}, false, 1}};
    for (const Row& row : rows) {
        LessonSettings settings;
        std::vector<LessonProblem> problems;
        std::vector<std::string> others;
        ReadLessonOptions(static_cast<int>(row.argv.size()), row.argv.data(), 1, settings, problems, others);
        EXPECT_EQ(settings.construction, row.construction) << row.argv.back();
        EXPECT_EQ(problems.size(), row.problems) << row.argv.back();
        EXPECT_TRUE(others.empty());
    }
}

// A lens lesson without its own G starts with the smallest tree, so that its
// sharp images fit the wall from the nearest g whose sharp b the camera
// reaches: B = G b / g with b = f g / (g - f) stays under half the wall's
// 250 cm. With f = 50 cm that is g = 63 cm (b = 242,3 cm, B = 115,4 cm).
TEST(LensSettings, ALensLessonsTreeLetsItsSharpImagesFitTheWall)
{
    struct Row {
        std::vector<const char*> argv;
        int G;
    };
    const Row rows[] = {
        {{"spektrolin", "--linse", "50"}, lensObjectSize},
        {{"spektrolin", "--linse", "50", "--G", "120", "--g", "300"}, 120},
        {{"spektrolin", "--werte", "473d3930266c696e73653d3630"}, 90},  // G=90&linse=60, out of sight
        {{"spektrolin", "--b", "150"}, 120},
    };
    for (const Row& row : rows) {
        LessonSettings settings;
        std::vector<LessonProblem> problems;
        std::vector<std::string> others;
        ReadLessonOptions(static_cast<int>(row.argv.size()), row.argv.data(), 1, settings, problems, others);
        EXPECT_TRUE(problems.empty()) << row.argv.back();
        EXPECT_EQ(settings.G, row.G) << row.argv.back();
    }
    for (const int f : {40, 50, 60, 80}) {
        int nearest = 0;
        for (int g = 50; g <= 370 && !nearest; ++g)
            if (g > f && static_cast<double>(f) * g / (g - f) <= 258) nearest = g;
        const double b = static_cast<double>(f) * nearest / (nearest - f);
        EXPECT_LT(lensObjectSize * b / nearest, 125.0) << "f " << f << ", g " << nearest;
        if (f == 50) {
            EXPECT_EQ(nearest, 63);
        }
    }
}

// The ground glass shows the wall and its light alone. With a small image
// B's label stands on the wall where the loupe looks: the picture keeps the
// label, the loupe shows none of it.
TEST_F(LensTest, TheGroundGlassShowsTheWallWithoutItsLabel)
{
    const Page page = Frame({10, HoleShape::circle, 1, 50}, 300, 200, 60);  // B = 40 cm
    ASSERT_EQ(loupePixels.size(), static_cast<std::size_t>(loupeWidth) * loupeHeight);
    int labelInPicture = 0;
    for (int row = 0; row < loupeHeight; ++row)
        for (int column = 0; column < loupeWidth; ++column) {
            const Colour shown = page[static_cast<std::size_t>(LoupeTop() + row) * pageWidth + LoupeLeft() + column];
            const Colour seen = loupePixels[static_cast<std::size_t>(row) * loupeWidth + column];
            // The stamp leaves its colour's bits without the opaque byte.
            if ((shown & 0xFFFFFF) == 0x808080) ++labelInPicture;
            EXPECT_NE(seen & 0xFFFFFF, 0x808080u) << "the label's grey at " << column << ", " << row;
        }
    EXPECT_GT(labelInPicture, 20) << "the label stands there in the picture";

}

// The construction stays in the camera: behind the lens its rays run between
// lid and floor (half the camera's height, 125 cm, from the axis), dashed
// beyond the wall only up to a crossing within that height, never below it
// where the labels and the buttons are. They bend on the lens's middle
// plane, drawn across the heights they meet it at.
TEST_F(LensTest, TheConstructionStaysInTheCameraAndBendsOnTheMiddlePlane)
{
    constexpr Colour rays[] = {0xFFFF3030, 0xFFFFA000, 0xFF40A0FF};
    constexpr Colour lens = 0xFF2060E0;
    struct State {
        int g, b, G;
    };
    // f = 50 cm: the lens lesson's start (with its tree and with the pinhole's),
    // a short camera, and g near f, where the ray through F runs steeply down.
    for (const State state : {State{300, 200, 30}, State{300, 200, 120}, State{300, 120, 120}, State{300, 120, 30},
                              State{55, 250, 30}, State{150, 60, 100}}) {
        SCOPED_TRACE(testing::Message() << "g " << state.g << " b " << state.b << " G " << state.G);
        const Page frame = Frame({10, HoleShape::circle, 1, 50}, state.g, state.b, state.G, true);
        const int P = pinholeX, top = axisY - 125, bottom = axisY + 125;
        int outside = 0;
        for (int y = 0; y < pageHeight; ++y)
            for (int x = 0; x < pageWidth; ++x) {
                const Colour pixel = frame[static_cast<std::size_t>(y) * pageWidth + x];
                if (std::find(std::begin(rays), std::end(rays), pixel) == std::end(rays)) continue;
                if (y > bottom + 1 || (x > P + 1 && y < top - 1)) ++outside;
            }
        EXPECT_EQ(outside, 0) << "construction pixels outside the camera's height";
        // The middle plane at x = P between the parallel ray's bend and the axis.
        const int tipY = axisY - state.G;
        for (int y = tipY + 2; y <= axisY - 20; y += 4)
            EXPECT_EQ(frame[static_cast<std::size_t>(y) * pageWidth + P], lens) << "the middle plane at y " << y;
    }
}

// The hint (i) tells the lens's task while a lens is in, the pinhole's otherwise.
TEST_F(LensTest, TheHintHasALensPageWhileALensIsIn)
{
    ShowFirstFrame();
    ShowInfoPanel();
    EXPECT_NE(spokenPanel.find("Finde den gesetzmäßigen Zusammenhang!"), std::string::npos) << spokenPanel;
    aperture = {10, HoleShape::circle, 1, 50};
    ShowInfoPanel();
    EXPECT_NE(spokenPanel.find("Die Sammellinse"), std::string::npos) << spokenPanel;
    EXPECT_NE(spokenPanel.find("Finde 1/g + 1/b = 1/f!"), std::string::npos) << spokenPanel;
}

// The desktop's table has the lens's columns as the page has them: with the
// lens's diagram, g, b, 1/g and 1/b in 1/m and g b / (g + b) in cm, within
// the panel's 37 cells (columns 2 to 38 of its 40).
TEST(LensSeries, TheDesktopTableHasTheLensColumnsWithItsDiagram)
{
    SeriesRow row;
    row.g = 150, row.b = 75, row.G = 50, row.B = 25;
    row.withAperture = true, row.D = 10, row.f = 50;
    SeriesRow second = row;
    second.g = 370, second.b = 258;  // 1/g 0,270, 1/b 0,388, g b / (g + b) 152,0
    const std::vector<ShownRow> rows = {WholeRowOf(row), WholeRowOf(second)};
    seriesDiagram = SeriesDiagram::lens;
    const std::vector<std::string> lines = SeriesTableLines(rows);
    seriesDiagram = SeriesDiagram::image;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Nr.    g    b    1/g    1/b  gb/(g+b)");
    EXPECT_EQ(lines[1], "  1  150   75  0,667  1,333      50,0");
    EXPECT_EQ(lines[2], "  2  370  258  0,270  0,388     152,0");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 37u) << line;
    // The other diagrams keep the image's columns.
    EXPECT_EQ(SeriesTableLines(rows)[0].find("1/g"), std::string::npos);
}
