/*
 * Works the model eye's optics in whole hundredths of a dioptre. RetinaDistance gives each kind's
 * b, and every other calculation builds on it: the power needed for a sharp image (1/g + 1/b), the
 * accommodated power kept within the lens's range, the blur spot, the near and far points, and the
 * mending glasses. FitEyeLength goes the other way, from sharp rows back to b. EyeSettingName and
 * ReadEyeKind turn a kind into its setting name and back, and ReadGlasses reads a glasses setting.
 */
#include "model/eye.h"

#include <algorithm>
#include <cmath>

namespace {
// hundredthsPerCm / g turns a length in cm into hundredths of a dioptre: g = 100 cm gives 100,
// that is 1 dpt.
constexpr double hundredthsPerCm = 10000;  // 1 dpt is 1/m: 100 cm * 100 hundredths

// 1/g + 1/b in hundredths of a dioptre.
double NeededPower(int g, int b)
{
    return hundredthsPerCm / g + hundredthsPerCm / b;
}

// The g at which the lens of `power` with `glasses` is sharp: 0 where none is.
double SharpAt(EyeKind kind, int power, int glasses)
{
    // This solves 1/g = P + glasses - 1/b. For the normal eye at its strongest, 160 - 100 = 60
    // gives g ≈ 167 cm. Relaxed, 100 - 100 = 0 gives 0, which marks a point beyond every distance.
    const double inverse = power + glasses - hundredthsPerCm / RetinaDistance(kind);
    return inverse > 0 ? hundredthsPerCm / inverse : 0;
}
}  // namespace

int RetinaDistance(EyeKind kind)
{
    switch (kind) {
    case EyeKind::normal: return 100;
    case EyeKind::shortSighted: return 200;
    case EyeKind::longSighted: return 80;
    case EyeKind::none: break;
    }
    return 0;
}

int AccommodatedPower(EyeKind kind, int g, int glasses)
{
    // For the normal eye with g = 200 and no glasses, 50 + 100 = 150 is within range.
    // AccommodationEndOf uses the same unclamped value to tell which end was hit.
    const long wanted = std::lround(NeededPower(g, RetinaDistance(kind)) - glasses);
    return static_cast<int>(std::clamp<long>(wanted, relaxedEyePower, strongestEyePower));
}

AccommodationEnd AccommodationEndOf(EyeKind kind, int g, int glasses)
{
    const long wanted = std::lround(NeededPower(g, RetinaDistance(kind)) - glasses);
    return wanted > strongestEyePower ? AccommodationEnd::tooNear
           : wanted < relaxedEyePower ? AccommodationEnd::tooFar
                                      : AccommodationEnd::within;
}

double RetinaSpot(int diameter, int g, int b, int totalPower)
{
    // Where totalPower is exactly 1/g + 1/b, the bracket is 0 and the spot shrinks to a point.
    return diameter * std::fabs(1 - b * (totalPower / hundredthsPerCm) + static_cast<double>(b) / g);
}

double NearPoint(EyeKind kind, int glasses)
{
    return SharpAt(kind, strongestEyePower, glasses);
}

double FarPoint(EyeKind kind, int glasses)
{
    return SharpAt(kind, relaxedEyePower, glasses);
}

int MendingGlasses(EyeKind kind)
{
    const int b = RetinaDistance(kind);
    // For the short-sighted eye, 50 - 100 gives -50, that is -0,50 dpt. With no eye, b is 0 and
    // the result is 0.
    return b > 0 ? static_cast<int>(std::lround(hundredthsPerCm / b - hundredthsPerCm / RetinaDistance(EyeKind::normal)))
                 : 0;
}

EyeFit FitEyeLength(const std::vector<EyePoint>& points)
{
    EyeFit fit;
    double sum = 0, lowest = 0, highest = 0;
    for (const EyePoint& point : points) {
        // Each point gives its own 1/b = P - 1/g. Points with g <= 0 or no positive 1/b are
        // skipped.
        const double inverse = point.power - hundredthsPerCm / point.g;
        if (point.g <= 0 || inverse <= 0) continue;  // no image behind the lens: no length
        const double own = hundredthsPerCm / inverse;
        lowest = fit.points == 0 ? own : std::min(lowest, own);
        highest = fit.points == 0 ? own : std::max(highest, own);
        // The mean is taken over 1/b, but the spread is taken over the rows' own b: b values of 90
        // and 110 give a spread of 10.
        sum += inverse;
        ++fit.points;
    }
    if (fit.points == 0) return fit;
    fit.inverseB = sum / fit.points;
    fit.b = hundredthsPerCm / fit.inverseB;
    fit.spread = (highest - lowest) / 2;
    return fit;
}

std::string_view EyeSettingName(EyeKind kind)
{
    switch (kind) {
    case EyeKind::normal: return "normal";
    case EyeKind::shortSighted: return "kurz";
    case EyeKind::longSighted: return "weit";
    case EyeKind::none: break;
    }
    return "aus";
}

bool ReadEyeKind(std::string_view text, EyeKind& kind)
{
    for (const EyeKind each : {EyeKind::none, EyeKind::normal, EyeKind::shortSighted, EyeKind::longSighted})
        if (text == EyeSettingName(each)) return kind = each, true;
    return false;
}

bool ReadGlasses(std::string_view text, int& glasses)
{
    // A sign, whole dioptres (0 or 1), then up to two decimals: hundredths.
    int sign = 1;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) sign = text[0] == '-' ? -1 : 1, text.remove_prefix(1);
    if (text.empty() || text[0] < '0' || text[0] > '1') return false;
    int hundredths = (text[0] - '0') * 100;
    text.remove_prefix(1);
    if (!text.empty()) {
        if ((text[0] != ',' && text[0] != '.') || text.size() < 2 || text.size() > 3) return false;
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            hundredths += (text[i] - '0') * (i == 1 ? 10 : 1);
        }
    }
    // "-0,5" gives -50, which is accepted. "1,30" gives 130, which is too strong, and "0,1" gives
    // 10, which is no quarter step.
    if (hundredths > strongestGlasses || hundredths % glassesStep != 0) return false;
    glasses = sign * hundredths;
    return true;
}
