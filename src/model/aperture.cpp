/*
 * Computes the aperture lesson's optics from plain values: the spread factor and spot size, a
 * lens's sharp distance, the brightness, the light per spot pixel, and how much a spot of a given
 * shape covers a point or a pixel. LightPerSpotPixel combines SpreadFactor, BrightnessFactor,
 * OpenShare and FigureArea, and SharpPlaceOf builds on SharpDistance. Setting texts are read and
 * checked against the step arrays in the header. The control moves change the shared `aperture`
 * within those steps, and GiveLensAHole and the clamp in StepHoleDiameter keep D above 0 while a
 * lens is in.
 */
#include "model/aperture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace {
// double, not long double: WebAssembly has no hardware long double, and every
// target gives double the same results.
using Real = double;

bool WholeNumber(std::string_view text, int& value)
{
    // from_chars takes no spaces or leading '+', and the end check refuses trailing text, so "12a"
    // and " 12" both fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// The choice whose setting's name is `name`, of `choices`.
template <typename Choice>
bool ReadNamed(std::string_view name, std::initializer_list<Choice> choices, std::string_view (*nameOf)(Choice),
               Choice& chosen)
{
    // The first candidate whose name matches wins; on no match `chosen` keeps its old value.
    for (const Choice candidate : choices) {
        if (name == nameOf(candidate)) {
            chosen = candidate;
            return true;
        }
    }
    return false;
}

template <std::size_t n>
bool OneOf(const std::array<int, n>& steps, int value)
{
    return std::find(steps.begin(), steps.end(), value) != steps.end();
}
}  // namespace

bool ApertureInUse(const ApertureSettings& settings)
{
    return settings.diameter > 0 || settings.holes > 1 || settings.focalLength > 0;
}

double SpreadFactor(const ApertureSettings& settings, int g, int b)
{
    // The powers are in hundredths of a dioptre and b is in cm, so b * P / 10000 is b in metres
    // times dioptres.
    if (settings.eye != EyeKind::none)
        return 1 - b * static_cast<Real>(settings.eyePower + settings.glasses) / 10000 + static_cast<Real>(b) / g;
    // Through a bare hole, g = 100 and b = 200 give (100 + 200) / 100 = 3, a spot three times the
    // hole.
    if (settings.focalLength <= 0) return static_cast<Real>(g + b) / g;
    // 1 - b / bSharp, written so that g = f (bSharp at infinity) needs no care.
    const Real f = settings.focalLength;
    // With f = 50, g = 100 and b = 200: 1 - 4 + 2 = -1, which matches (bSharp - b) / bSharp with
    // bSharp = 100.
    return 1 - b / f + static_cast<Real>(b) / g;
}

double SpotSize(const ApertureSettings& settings, int g, int b)
{
    // The factor is negative beyond bSharp, so its absolute value gives the size: D = 10 with a
    // factor of -1 gives S = 10.
    return settings.diameter * std::fabs(SpreadFactor(settings, g, b));
}

bool SharpDistance(int focalLength, int g, double& bSharp)
{
    // g = f would divide by zero, and g < f would give a negative bSharp.
    if (focalLength <= 0 || g <= focalLength) return false;
    bSharp = static_cast<Real>(focalLength) * g / (g - focalLength);
    return true;
}

double BrightnessFactor(int diameter, int b)
{
    // D = 8 at b = 200 gives relative 8 and a factor of 64, exactly fullColoursAt.
    const Real relative = static_cast<Real>(diameter) * 200 / b;
    return relative * relative;
}

double OpenShare(HoleShape shape, HoleCover cover)
{
    if (cover == HoleCover::none) return 1;
    if (shape != HoleShape::triangle) return 0.5;
    // Covering the upper part leaves the lower 5/9 of the apex-up triangle open; covering the
    // lower part leaves 4/9.
    return cover == HoleCover::upper ? 5.0 / 9 : 4.0 / 9;
}

double FigureArea(HoleShape shape)
{
    constexpr Real pi = 3.14159265358979323846;
    return shape == HoleShape::circle ? pi / 4 : shape == HoleShape::square ? 1 : std::sqrt(3.0) / 4;
}

double LightPerSpotPixel(const ApertureSettings& settings, int g, int b)
{
    const Real factor = SpreadFactor(settings, g, b);
    const Real perDiameter = 200.0 / b;
    const Real onOnePixel = BrightnessFactor(settings.diameter, b) * OpenShare(settings.shape, settings.cover);
    // With a factor of 0 (b = bSharp) the spot has no size, so all the light falls on one pixel.
    if (factor == 0) return onOnePixel / fullColoursAt;
    // E / area = (200 / b)^2 / (shape * factor^2): D cancels out.
    const Real spread = perDiameter * perDiameter / (FigureArea(settings.shape) * factor * factor);
    return std::min(onOnePixel, spread) / fullColoursAt;
}

double HoleOffset(int index, int holes)
{
    // Holes are centred on the axis: 3 holes give -25, 0 and 25 cm; 2 holes give -12.5 and 12.5.
    return (index - (holes - 1) / static_cast<Real>(2)) * holeSpacing;
}

bool SpotCovers(HoleShape shape, double size, bool flipped, double x, double y, HoleCover cover)
{
    // The sharp point itself counts even for a spot of size 0.
    if (x == 0 && y == 0) return true;
    // A point on the figure's edge counts as covered, whatever the rounding.
    constexpr Real onEdge = 1e-9;
    const Real half = size / 2;
    // Mirroring y lets the tests below treat every figure as pointing up, with negative y above
    // the middle.
    if (flipped) y = -y;
    // An upper cover removes the half above the middle line (y < 0), a lower cover the half below.
    if ((cover == HoleCover::upper && y < -onEdge) || (cover == HoleCover::lower && y > onEdge)) return false;
    switch (shape) {
    case HoleShape::circle:
        return std::sqrt(x * x + y * y) <= half + onEdge;
    case HoleShape::square:
        return std::fabs(x) <= half + onEdge && std::fabs(y) <= half + onEdge;
    case HoleShape::triangle: {
        // Apex 2/3 of the height above the centroid, base 1/3 below it;
        // the half width grows by 1/sqrt(3) per unit down from the apex.
        const Real height = size * std::sqrt(3.0) / 2;
        // The apex is at y = -2h/3: for size 6, h ≈ 5.20, so the apex is near y = -3.46 and the
        // base at y ≈ 1.73.
        const Real fromApex = y + 2 * height / 3;
        return fromApex >= -onEdge && y <= height / 3 + onEdge && std::fabs(x) * std::sqrt(3.0) <= fromApex + onEdge;
    }
    }
    return false;
}

double SpotShare(HoleShape shape, double size, bool flipped, int dx, int dy, HoleCover cover)
{
    constexpr int strips = 64;
    const Real half = size / 2, height = size * std::sqrt(3.0) / 2;
    // The pixel's rows, turned with the spot so that it always points up.
    const Real top = flipped ? -dy - 0.5 : dy - 0.5, bottom = top + 1;
    Real covered = 0;
    for (int i = 0; i < strips; ++i) {
        // This is the centre of strip i across the pixel's width, from dx - 0.5 to dx + 0.5.
        const Real x = dx - 0.5 + (i + 0.5) / strips;
        // The figure's extent from `low` to `high` down the strip.
        Real low = 0, high = -1;
        if (shape == HoleShape::circle && std::fabs(x) < half) {
            high = std::sqrt(half * half - x * x);
            low = -high;
        } else if (shape == HoleShape::square && std::fabs(x) <= half) {
            low = -half, high = half;
        } else if (shape == HoleShape::triangle && std::fabs(x) <= half) {
            // The triangle's upper edge falls away from the apex by sqrt(3) per unit of |x|.
            low = -2 * height / 3 + std::fabs(x) * std::sqrt(3.0), high = height / 3;
        }
        if (cover == HoleCover::upper) low = std::max<Real>(low, 0);
        if (cover == HoleCover::lower) high = std::min<Real>(high, 0);
        // The overlap of the figure's extent [low, high] with the pixel's rows [top, bottom],
        // taken as 0 when they do not meet.
        covered += std::max<Real>(0, std::min(high, bottom) - std::max(low, top));
    }
    // Each strip is 1/64 of the pixel's width, so the mean of the heights is the covered share of
    // the pixel's area.
    return covered / strips;
}

std::string_view ShapeSettingName(HoleShape shape)
{
    return shape == HoleShape::square ? "quadrat" : shape == HoleShape::triangle ? "dreieck" : "kreis";
}

bool ReadHoleShape(std::string_view name, HoleShape& shape)
{
    return ReadNamed(name, {HoleShape::circle, HoleShape::square, HoleShape::triangle}, ShapeSettingName, shape);
}

std::string_view CoverSettingName(HoleCover cover)
{
    return cover == HoleCover::upper ? "oben" : cover == HoleCover::lower ? "unten" : "keine";
}

bool ReadHoleCover(std::string_view name, HoleCover& cover)
{
    return ReadNamed(name, {HoleCover::none, HoleCover::upper, HoleCover::lower}, CoverSettingName, cover);
}

SharpPlace SharpPlaceOf(int focalLength, int g)
{
    double bSharp = 0;
    if (!SharpDistance(focalLength, g, bSharp)) return SharpPlace::none;
    return bSharp > longestCamera ? SharpPlace::beyondLongest
           : bSharp < shortestCamera ? SharpPlace::beforeShortest
                                     : SharpPlace::inReach;
}

bool ReadHoleDiameter(std::string_view text, int& diameter)
{
    int value = 0;
    if (!WholeNumber(text, value) || !OneOf(holeDiameters, value)) return false;
    diameter = value;
    return true;
}

bool ReadHoleCount(std::string_view text, int& holes)
{
    int value = 0;
    if (!WholeNumber(text, value) || value < 1 || value > largestHoleCount) return false;
    holes = value;
    return true;
}

bool ReadFocalLength(std::string_view text, int& focalLength)
{
    if (text == "aus" || text == "0") {
        focalLength = 0;
        return true;
    }
    int value = 0;
    if (!WholeNumber(text, value) || !OneOf(focalLengths, value)) return false;
    focalLength = value;
    return true;
}

void StepHoleDiameter(int direction)
{
    const auto at = std::find(holeDiameters.begin(), holeDiameters.end(), aperture.diameter);
    // A lens raises the lowest index to 1, so D never steps down to 0. A diameter that is not a
    // step counts as index size, so either direction clamps to the last step.
    const long index = std::clamp<long>((at - holeDiameters.begin()) + (direction > 0 ? 1 : -1),
                                        aperture.focalLength > 0 ? 1 : 0, static_cast<long>(holeDiameters.size()) - 1);
    aperture.diameter = holeDiameters[static_cast<std::size_t>(index)];
}

void GiveLensAHole(ApertureSettings& settings)
{
    if (settings.focalLength > 0 && settings.diameter == 0) settings.diameter = lensDiameter;
}

void NextHoleShape()
{
    aperture.shape = aperture.shape == HoleShape::circle   ? HoleShape::square
                     : aperture.shape == HoleShape::square ? HoleShape::triangle
                                                           : HoleShape::circle;
}

void NextHoleCount()
{
    // The count cycles 1 → 2 → 3 → 1.
    aperture.holes = aperture.holes % largestHoleCount + 1;
}

void NextLens()
{
    const auto at = std::find(focalLengths.begin(), focalLengths.end(), aperture.focalLength);
    // No lens (0 is not a step) brings the first lens in; after the last lens comes 0, no lens.
    aperture.focalLength = at == focalLengths.end() ? focalLengths.front()
                           : at + 1 == focalLengths.end() ? 0
                                                          : *(at + 1);
    GiveLensAHole(aperture);
}

void NextCover()
{
    // This relies on the enum order none, upper, lower to cycle through the covers.
    aperture.cover = static_cast<HoleCover>((static_cast<int>(aperture.cover) + 1) % holeCoverCount);
}
