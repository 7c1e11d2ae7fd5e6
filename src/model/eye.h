// The model eye: the camera as an eye. Its back wall is the retina at a
// fixed b, its lens sharpens by itself within its range (accommodation),
// and glasses just in front add their power to the lens's (thin lenses in
// contact). Powers are in hundredths of a dioptre (1 dpt = 1/m) and lengths
// in cm, so that a row stays whole numbers: the eye relaxed has 100 (f =
// 100 cm), accommodated 160. The eye is 1 m long where a real one has
// 2.4 cm and about 60 dpt: scaled up as the shoebox camera is.
//
// Usage: RetinaDistance gives the eye's b; AccommodatedPower the lens's
// power for an object at g; RetinaSpot the blur the two give; NearPoint and
// FarPoint what a learner finds by moving the tree.
#pragma once

#include <string_view>
#include <vector>

// "normal": sharp from 167 cm to beyond the scene; "kurz" (short-sighted,
// the eyeball too long): sharp only from 91 to 200 cm; "weit" (long-sighted,
// too short): sharp only from 286 cm on. Each point lies within the scene's
// g of 50 to 370 cm, where a learner can find it.
enum class EyeKind { none, normal, shortSighted, longSighted };

inline constexpr int relaxedEyePower = 100, strongestEyePower = 160;
inline constexpr int eyePowerStep = 2;  // the learner's own accommodation
inline constexpr int glassesStep = 25, strongestGlasses = 100;

// The retina's distance from the lens: 100, 200 or 80 cm (0 for no eye).
int RetinaDistance(EyeKind kind);

// The eye lens's power that makes the image of a tree at g sharpest on the
// retina, with `glasses` in front: 1/g + 1/b less the glasses, within the
// lens's range (rounded to whole hundredths).
int AccommodatedPower(EyeKind kind, int g, int glasses);

// Whether the tree at g is past what the lens can reach: too near (it would
// need more than its strongest power) or too far (less than relaxed).
enum class AccommodationEnd { within, tooNear, tooFar };
AccommodationEnd AccommodationEndOf(EyeKind kind, int g, int glasses);

// The spot on the retina, across, in cm: D |1 - b P + b/g| with P the power
// of lens and glasses together (hundredths of a dioptre).
double RetinaSpot(int diameter, int g, int b, int totalPower);

// The nearest and farthest g seen sharp, in cm: where 1/g = P - 1/b for the
// strongest and the relaxed lens with the glasses. A far point beyond every
// distance (1/g of 0 or less) is 0.
double NearPoint(EyeKind kind, int glasses);
double FarPoint(EyeKind kind, int glasses);

// The glasses that make the eye see as the normal one does: -0,50 dpt for
// the short-sighted eye, +0,25 for the long-sighted one.
int MendingGlasses(EyeKind kind);

// The eye's length from a series: each sharp row (g, and the power of lens
// and glasses) lies on P = 1/g + 1/b, a line of slope 1 over 1/g whose
// intercept is 1/b. Its mean over the rows, in hundredths of a dioptre; b
// from it, in cm; and half the span of the rows' own b.
struct EyePoint {
    int g = 0;
    int power = 0;
};
struct EyeFit {
    int points = 0;
    double inverseB = 0, b = 0, spread = 0;
};
EyeFit FitEyeLength(const std::vector<EyePoint>& points);

// The names the settings take: "normal", "kurz", "weit".
std::string_view EyeSettingName(EyeKind kind);
bool ReadEyeKind(std::string_view text, EyeKind& kind);
// Glasses in dioptres, with a decimal comma or point and a sign ("-0,5",
// "+0.25", "1"): a whole number of quarter steps from -1 to +1.
bool ReadGlasses(std::string_view text, int& glasses);
