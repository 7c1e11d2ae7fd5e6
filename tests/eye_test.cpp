// The model eye against optics: thin lenses in contact, where powers add,
// imaging a tree at g to 1/b' = P - 1/g, and the cone through the pupil
// meeting the retina at b. The numbers a lesson relies on (near and far
// points within the scene, glasses that mend each eye) are checked here
// by scanning the scene's distances, not by the routines' own formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/aperture.h"
#include "model/eye.h"

namespace {
// The spot of the cone through a pupil of D, focused at the image distance
// b' (in front of the lens where b' < 0: rays that diverge), on a screen at b.
double ConeSpot(double diameter, double imageDistance, double b)
{
    return diameter * std::fabs(imageDistance - b) / std::fabs(imageDistance);
}

// b' from the thin-lens equation, P in dioptres and lengths in cm.
double ImageDistance(double dioptres, double g)
{
    return 1 / (dioptres / 100 - 1 / g);
}

// Whether some power of the lens's range images g onto the retina.
bool SeenSharp(double retina, double glasses, double g)
{
    const double needed = 100 / g + 100 / retina - glasses;  // dpt
    return needed >= 1.00 - 1e-9 && needed <= 1.60 + 1e-9;
}

// The nearest and farthest g of 50 to 370 cm seen sharp, in 1 cm steps (0
// for none; the far one 370 where all beyond are sharp too).
void SharpRange(double retina, double glasses, int& nearest, int& farthest)
{
    nearest = farthest = 0;
    for (int g = 50; g <= 370; ++g)
        if (SeenSharp(retina, glasses, g)) {
            if (!nearest) nearest = g;
            farthest = g;
        }
}
}  // namespace

TEST(Eye, TheSpotOnTheRetinaIsTheConeThroughThePupil)
{
    for (const int diameter : {2, 5, 10})
        for (const int b : {80, 100, 200})
            for (const int power : {75, 100, 125, 160, 185})
                for (const int g : {50, 91, 167, 200, 286, 370}) {
                    const double spot = ConeSpot(diameter, ImageDistance(power / 100.0, g), b);
                    EXPECT_NEAR(RetinaSpot(diameter, g, b, power), spot, 1e-9 * (1 + spot))
                        << "D " << diameter << " b " << b << " P " << power << " g " << g;
                }
}

// The picture's spot of the eye's pupil: the lens's and the glasses' powers
// add, as thin lenses in contact do.
TEST(Eye, ThePupilsSpotTakesTheSumOfLensAndGlasses)
{
    for (const int glasses : {-100, -50, 0, 25, 100})
        for (const int power : {100, 133, 160})
            for (const int g : {60, 167, 370}) {
                ApertureSettings eye;
                eye.diameter = 10;
                eye.focalLength = 100;  // as drawn; the spot takes the powers
                eye.eye = EyeKind::shortSighted;
                eye.eyePower = power;
                eye.glasses = glasses;
                const double spot = ConeSpot(10, ImageDistance((power + glasses) / 100.0, g), 200);
                EXPECT_NEAR(SpotSize(eye, g, 200), spot, 1e-9 * (1 + spot)) << power << " " << glasses << " " << g;
            }
}

// Each eye with and without the glasses that mend it: its near and far
// points where the lesson puts them, within a step of the tree (2 cm); the
// mended eyes see from the same near point to beyond the scene as the
// normal one.
TEST(Eye, NearAndFarPointsLieWhereTheLessonPutsThemAndGlassesMendTheEye)
{
    const struct {
        EyeKind kind;
        int glasses;
        double near, far;  // far 0: beyond every distance
    } eyes[] = {
        {EyeKind::normal, 0, 166.7, 0},          {EyeKind::shortSighted, 0, 90.9, 200},
        {EyeKind::longSighted, 0, 285.7, 0},     {EyeKind::shortSighted, -50, 166.7, 0},
        {EyeKind::longSighted, 25, 166.7, 0},
    };
    for (const auto& eye : eyes) {
        SCOPED_TRACE(std::string(EyeSettingName(eye.kind)) + " " + std::to_string(eye.glasses));
        int nearest = 0, farthest = 0;
        SharpRange(RetinaDistance(eye.kind), eye.glasses / 100.0, nearest, farthest);
        EXPECT_NEAR(nearest, eye.near, 2);
        EXPECT_NEAR(farthest, eye.far > 0 ? eye.far : 370, 2);
        EXPECT_NEAR(NearPoint(eye.kind, eye.glasses), eye.near, 0.1);
        EXPECT_NEAR(FarPoint(eye.kind, eye.glasses), eye.far, 0.1);
    }
    EXPECT_EQ(RetinaDistance(EyeKind::normal), 100);
    EXPECT_EQ(MendingGlasses(EyeKind::shortSighted), -50) << "a diverging lens";
    EXPECT_EQ(MendingGlasses(EyeKind::longSighted), 25) << "a converging lens";
    EXPECT_EQ(MendingGlasses(EyeKind::normal), 0);
}

// The eye takes, for each g, the power of its range whose spot is smallest
// (found here by trying every hundredth), and says at the range's end on
// which side the tree lies; within the range its image is sharp.
TEST(Eye, AccommodationTakesThePowerOfTheSmallestSpotAndSaysWhereItEnds)
{
    for (const EyeKind kind : {EyeKind::normal, EyeKind::shortSighted, EyeKind::longSighted})
        for (const int glasses : {-100, -50, 0, 25, 100})
            for (int g = 50; g <= 370; g += 4) {
                const int b = RetinaDistance(kind);
                double smallest = std::numeric_limits<double>::max();
                for (int power = relaxedEyePower; power <= strongestEyePower; ++power)
                    smallest = std::min(smallest, ConeSpot(10, ImageDistance((power + glasses) / 100.0, g), b));
                const int taken = AccommodatedPower(kind, g, glasses);
                const std::string where = std::string(EyeSettingName(kind)) + " glasses " + std::to_string(glasses) +
                                          " g " + std::to_string(g);
                EXPECT_GE(taken, relaxedEyePower) << where;
                EXPECT_LE(taken, strongestEyePower) << where;
                EXPECT_NEAR(RetinaSpot(10, g, b, taken + glasses), smallest, 1e-9) << where;
                const AccommodationEnd end = AccommodationEndOf(kind, g, glasses);
                const double needed = 100 / static_cast<double>(g) + 100.0 / b - glasses / 100.0;
                EXPECT_EQ(end == AccommodationEnd::tooNear, needed > 1.605) << where;
                EXPECT_EQ(end == AccommodationEnd::tooFar, needed < 0.995) << where;
                if (end == AccommodationEnd::within) EXPECT_LT(smallest, 10 * 0.01) << "sharp within a hundredth: " << where;
            }
}

// Seen on the page: 1/g = P - 1/b, so the smallest spot over g, for a lens
// held at one power, lies at 1/(P - 1/b).
TEST(Eye, TheSmallestSpotOverGLiesWhereTheLensEquationSays)
{
    for (const EyeKind kind : {EyeKind::normal, EyeKind::shortSighted, EyeKind::longSighted})
        for (const int power : {130, 140, 150, 160}) {
            const int b = RetinaDistance(kind);
            int best = 0;
            for (int g = 50; g <= 370; ++g)
                if (!best || RetinaSpot(10, g, b, power) < RetinaSpot(10, best, b, power)) best = g;
            const double expected = 1 / (power / 10000.0 - 1.0 / b);
            if (expected > 370) EXPECT_EQ(best, 370);
            else EXPECT_NEAR(best, expected, 0.5) << EyeSettingName(kind) << " " << power;
        }
}

// A series at four g, each with the power the eye took (in whole
// hundredths, as a row keeps it): the line of slope 1 over 1/g gives the
// eye's length, 100 cm for the normal eye and 200 cm for the short-sighted
// one, to the centimetre.
TEST(Eye, ASeriesAtFourDistancesGivesTheEyesLength)
{
    const struct {
        EyeKind kind;
        int g[4];
        int b;
    } series[] = {
        {EyeKind::normal, {200, 250, 300, 350}, 100},
        {EyeKind::shortSighted, {100, 125, 150, 200}, 200},
        {EyeKind::longSighted, {290, 310, 340, 370}, 80},
    };
    for (const auto& s : series) {
        std::vector<EyePoint> points;
        for (const int g : s.g) points.push_back({g, AccommodatedPower(s.kind, g, 0)});
        const EyeFit fit = FitEyeLength(points);
        EXPECT_EQ(fit.points, 4);
        EXPECT_EQ(std::lround(fit.b), s.b) << EyeSettingName(s.kind);
        EXPECT_NEAR(fit.inverseB, 10000.0 / s.b, 1) << "1/b in hundredths of a dioptre";
        EXPECT_LT(fit.spread, 1.5) << "rounding to hundredths moves each row's own b by little";
    }
    // A row of a tree nearer than the near point (g = 100 cm needs 2 dpt)
    // has the strongest lens, 1,60 dpt, and lies off the line: the spread says so.
    const EyeFit mixed = FitEyeLength({{200, AccommodatedPower(EyeKind::normal, 200, 0)},
                                       {100, AccommodatedPower(EyeKind::normal, 100, 0)}});
    EXPECT_NEAR(mixed.spread, (10000.0 / 60 - 100) / 2, 1e-9);
    EXPECT_EQ(FitEyeLength({{50, 160}, {100, 100}}).points, 0) << "no image behind the lens";
}

TEST(Eye, SettingsTakeTheEyesNamesAndGlassesInQuarterDioptres)
{
    const struct {
        const char* text;
        bool taken;
        int glasses;
    } cases[] = {
        {"-0,5", true, -50}, {"+0.25", true, 25}, {"1", true, 100},   {"-1", true, -100},   {"0", true, 0},
        {"0,75", true, 75},  {"-0,50", true, -50}, {"0,1", false, 0}, {"1,25", false, 0},   {"2", false, 0},
        {"-", false, 0},     {"0,", false, 0},     {"0.250", false, 0}, {"", false, 0},     {"½", false, 0},
    };
    for (const auto& c : cases) {
        int glasses = 99;
        EXPECT_EQ(ReadGlasses(c.text, glasses), c.taken) << c.text;
        EXPECT_EQ(glasses, c.taken ? c.glasses : 99) << c.text;
    }
    for (const EyeKind kind : {EyeKind::none, EyeKind::normal, EyeKind::shortSighted, EyeKind::longSighted}) {
        EyeKind read = EyeKind::normal;
        EXPECT_TRUE(ReadEyeKind(EyeSettingName(kind), read));
        EXPECT_EQ(read, kind);
    }
    EyeKind read = EyeKind::none;
    EXPECT_FALSE(ReadEyeKind("kurzsichtig", read));
}
