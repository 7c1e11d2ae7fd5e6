#include "model/aperture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
using Real = long double;

bool WholeNumber(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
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

long double SpreadFactor(const ApertureSettings& settings, int g, int b)
{
    if (settings.focalLength <= 0) return static_cast<Real>(g + b) / g;
    // 1 - b / bSharp, written so that g = f (bSharp at infinity) needs no care.
    const Real f = settings.focalLength;
    return 1 - b / f + static_cast<Real>(b) / g;
}

long double SpotSize(const ApertureSettings& settings, int g, int b)
{
    return settings.diameter * std::fabs(SpreadFactor(settings, g, b));
}

bool SharpDistance(int focalLength, int g, long double& bSharp)
{
    if (focalLength <= 0 || g <= focalLength) return false;
    bSharp = static_cast<Real>(focalLength) * g / (g - focalLength);
    return true;
}

long double BrightnessFactor(int diameter, int b)
{
    const Real relative = static_cast<Real>(diameter) * 200 / b;
    return relative * relative;
}

int BrightnessLevel(int diameter, int b)
{
    if (diameter <= 0) return brightnessLevels;
    const Real factor = BrightnessFactor(diameter, b);
    const int level = static_cast<int>(std::floor(std::log2(factor))) + 1;
    return std::clamp(level, 1, brightnessLevels);
}

long double HoleOffset(int index, int holes)
{
    return (index - (holes - 1) / static_cast<Real>(2)) * holeSpacing;
}

bool SpotCovers(HoleShape shape, long double size, bool flipped, int dx, int dy)
{
    if (dx == 0 && dy == 0) return true;
    // A pixel on the figure's edge counts as covered, whatever the rounding.
    constexpr Real onEdge = 1e-9L;
    const Real x = dx, y = flipped ? -dy : dy, half = size / 2;
    switch (shape) {
    case HoleShape::circle:
        return std::sqrt(x * x + y * y) <= half + onEdge;
    case HoleShape::square:
        return std::fabs(x) <= half + onEdge && std::fabs(y) <= half + onEdge;
    case HoleShape::triangle: {
        // Apex 2/3 of the height above the centroid, base 1/3 below it;
        // the half width grows by 1/sqrt(3) per pixel down from the apex.
        const Real height = size * std::sqrt(static_cast<Real>(3)) / 2;
        const Real fromApex = y + 2 * height / 3;
        return fromApex >= -onEdge && y <= height / 3 + onEdge &&
               std::fabs(x) * std::sqrt(static_cast<Real>(3)) <= fromApex + onEdge;
    }
    }
    return false;
}

std::string_view ShapeSettingName(HoleShape shape)
{
    return shape == HoleShape::square ? "quadrat" : shape == HoleShape::triangle ? "dreieck" : "kreis";
}

bool ReadHoleShape(std::string_view name, HoleShape& shape)
{
    for (const HoleShape candidate : {HoleShape::circle, HoleShape::square, HoleShape::triangle}) {
        if (name == ShapeSettingName(candidate)) {
            shape = candidate;
            return true;
        }
    }
    return false;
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
    const long index = std::clamp<long>((at - holeDiameters.begin()) + (direction > 0 ? 1 : -1), 0,
                                        static_cast<long>(holeDiameters.size()) - 1);
    aperture.diameter = holeDiameters[static_cast<std::size_t>(index)];
}

void NextHoleShape()
{
    aperture.shape = aperture.shape == HoleShape::circle   ? HoleShape::square
                     : aperture.shape == HoleShape::square ? HoleShape::triangle
                                                           : HoleShape::circle;
}

void NextHoleCount()
{
    aperture.holes = aperture.holes % largestHoleCount + 1;
}

void NextLens()
{
    const auto at = std::find(focalLengths.begin(), focalLengths.end(), aperture.focalLength);
    aperture.focalLength = at == focalLengths.end() ? focalLengths.front()
                           : at + 1 == focalLengths.end() ? 0
                                                          : *(at + 1);
}
