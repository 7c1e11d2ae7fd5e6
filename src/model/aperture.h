// The aperture lesson ("Blende"): the pinhole grows to a hole of D cm, takes
// a shape, becomes two or three holes, or holds a lens. Ray optics only:
// every point of the tree lights a spot of the hole's shape on the back wall,
// S = D * (g + b) / g across (with a lens D * |b - bSharp| / bSharp), so the
// image is the sharp image spread over that spot, one copy per hole, and as
// bright as the hole's area over b squared allows.
//
// Usage: `aperture` holds what the learner chose; ApertureInUse() says
// whether the picture differs from the ideal pinhole at all. The routines
// below take plain values, so tests can ask them for any g and b.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/eye.h"

enum class HoleShape { circle, square, triangle };
// Half of each hole (of the lens) covered: its upper or its lower half.
enum class HoleCover { none, upper, lower };

struct ApertureSettings {
    int diameter = 0;  // D in cm; 0 is the ideal pinhole
    HoleShape shape = HoleShape::circle;
    int holes = 1;
    int focalLength = 0;  // f in cm; 0: no lens
    HoleCover cover = HoleCover::none;
    // The model eye (model/eye.h): its lens's power and the glasses' in
    // hundredths of a dioptre, which its spot takes in place of 1/f.
    EyeKind eye = EyeKind::none;
    int eyePower = relaxedEyePower;
    int glasses = 0;
    bool operator==(const ApertureSettings&) const = default;
};

inline ApertureSettings aperture;

// The steps the controls offer. Classroom holes of a few millimetres blur by
// less than a pixel at 1 px = 1 cm, so the lesson is the shoebox scaled up.
// The lenses: 40 to 80 cm give sharp images within the camera's lengths
// over a span of g of 2 : 1 and more; 100 to 150 cm are kept for old links.
inline constexpr std::array<int, 13> holeDiameters = {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 30, 40};
inline constexpr std::array<int, 7> focalLengths = {40, 50, 60, 80, 100, 120, 150};
// A lens needs a hole: chosen while the hole is ideal, it gets this one.
inline constexpr int lensDiameter = 10;
// The camera's lengths, b from 60 to 258 cm, as far as the buttons move it.
inline constexpr int shortestCamera = 60, longestCamera = 258;
inline constexpr int largestHoleCount = 3;
inline constexpr int holeShapeCount = 3;
// The numbers of holes the controls offer: 1 to largestHoleCount.
inline constexpr std::array<int, largestHoleCount> holeCounts = [] {
    std::array<int, largestHoleCount> counts{};
    for (int i = 0; i < largestHoleCount; ++i) counts[i] = i + 1;
    return counts;
}();

// The page asks for the aperture by the index of a choice of one control:
// D's steps, the shapes, the numbers of holes, and the lenses with "none"
// first, the covers, and the construction off or on. How many choices each
// has, and all of them together.
inline constexpr int holeCoverCount = 3;
inline constexpr std::array<int, 6> apertureChoices = {static_cast<int>(holeDiameters.size()), holeShapeCount,
                                                       largestHoleCount, static_cast<int>(focalLengths.size()) + 1,
                                                       holeCoverCount, 2};
inline constexpr int apertureRequestCount = apertureChoices[0] + apertureChoices[1] + apertureChoices[2] +
                                            apertureChoices[3] + apertureChoices[4] + apertureChoices[5];
// Centre to centre, across the hole plate: wide enough that 20 cm holes
// stay apart.
inline constexpr int holeSpacing = 25;

// Whether the picture is anything but the ideal pinhole's: a hole of some
// size, more than one hole, or a lens. The shape alone changes nothing.
bool ApertureInUse(const ApertureSettings& settings);

// The signed factor from the hole to the spot on the wall at image distance
// b: (g + b) / g through a bare hole; (bSharp - b) / bSharp through a lens,
// negative beyond bSharp, where the spot stands upside down; for the model
// eye 1 - b P + b/g with P its lens's and glasses' power. Needs g > 0.
double SpreadFactor(const ApertureSettings& settings, int g, int b);

// S: the spot's size across, in cm.
double SpotSize(const ApertureSettings& settings, int g, int b);

// bSharp = f * g / (g - f): false when g <= f (no sharp image).
bool SharpDistance(int focalLength, int g, double& bSharp);

// E relative to a 1 cm hole at b = 200 cm: (D / 1 cm)^2 * (200 cm / b)^2.
double BrightnessFactor(int diameter, int b);

// The camera's exposure: the E at which an image shows its full colours.
// D = 8 cm at b = 200 cm reaches them; D = 1 cm shows 1/64 of that light.
inline constexpr double fullColoursAt = 64;

// The share of a hole's area left open by `cover`: half of a disc or a
// square; of a triangle (apex up, cut through its centroid) 4/9 above, 5/9 below.
double OpenShare(HoleShape shape, HoleCover cover);

// The area of the figure of size 1: a disc pi/4, a square 1, a triangle sqrt(3)/4.
double FigureArea(HoleShape shape);

// The light that one pixel of the sharp image gives each pixel of its spot,
// as a share of the light of full colours: E / fullColoursAt spread over the
// spot's area in pixels (the figure's, pi/4 S^2, S^2 or sqrt(3)/4 S^2), or
// all on one pixel where the spot is smaller. Since the spot grows as D, the
// share is the same for every D but the smallest, where it grows with E: a
// larger hole never gives a pixel less light. A cover takes light and spot
// area alike, so only the sharp point (the spot of no size) grows dimmer.
double LightPerSpotPixel(const ApertureSettings& settings, int g, int b);

// The vertical offset of hole `index` (0 first, top) from the axis, in cm.
double HoleOffset(int index, int holes);

// Whether the spot of size `size` covers the point (x, y), in pixels from
// where the sharp image point lies: a disc of diameter `size`, an upright
// square of that side, or an equilateral triangle of that side pointing up
// (down when `flipped`) with its centroid on the point; a cover leaves the
// half below (above) the figure's middle line, turned with it. (0, 0) always.
bool SpotCovers(HoleShape shape, double size, bool flipped, double x, double y, HoleCover cover = HoleCover::none);

// The share of the pixel (dx, dy) that the same spot covers, 0 to 1: the
// figure's height across each of 64 strips of the pixel's width, summed.
// It never falls as the spot grows.
double SpotShare(HoleShape shape, double size, bool flipped, int dx, int dy, HoleCover cover = HoleCover::none);

// The names as the settings take them: "kreis", "quadrat", "dreieck".
std::string_view ShapeSettingName(HoleShape shape);
bool ReadHoleShape(std::string_view name, HoleShape& shape);
// "keine", "oben", "unten".
std::string_view CoverSettingName(HoleCover cover);
bool ReadHoleCover(std::string_view name, HoleCover& cover);

// Where the lens's image is sharp, b = bSharp, and whether the camera's
// lengths reach it.
enum class SharpPlace { none, inReach, beyondLongest, beforeShortest };
SharpPlace SharpPlaceOf(int focalLength, int g);

// A setting's value checked against the steps above; false when refused.
bool ReadHoleDiameter(std::string_view text, int& diameter);
bool ReadHoleCount(std::string_view text, int& holes);
bool ReadFocalLength(std::string_view text, int& focalLength);  // "aus" or "0" for none

// The controls' moves: the next or previous step of D, the next shape, the
// next number of holes, the next lens (after the last: none), the next
// cover. Each keeps within its steps, and a lens keeps a hole: D stays
// above 0 while it is in, and becomes lensDiameter when it comes in.
void StepHoleDiameter(int direction);
void NextHoleShape();
void NextHoleCount();
void NextLens();
void NextCover();
void GiveLensAHole(ApertureSettings& settings);

// The lens's construction (F, F' and the three principal rays), drawn
// while it is asked for ("Konstruktion", konstruktion=1, the key x).
inline bool constructionShown = false;
