/*
 * Sets the experiment's start values and recomputes g and B from them; B goes to the nearest
 * integer, with halves going to the even neighbour.
 */
#include "model/state.h"

#include <cmath>

std::int32_t NearestEven(long double value)
{
    // The default rounding mode rounds halves to even.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

void SetStartValues()
{
    backgroundRed = 220;
    backgroundGreen = 220;
    backgroundBlue = 220;
    pinholeX = 380;
    axisY = 200;
    cameraHeight = startCameraHeight;
    imageDistance = 200;
    objectX = 80;
    objectSize = 120;
}

void RecomputeDerivedValues()
{
    objectDistance = pinholeX - objectX;
    // Worked through with the start values: g = 380 - 80 = 300, and b * G = 200 * 120 = 24000, so
    // B = 24000 / 300 = 80. The product is formed in int32 before the widening, so it must fit in
    // 32 bits.
    imageSize = NearestEven(static_cast<long double>(imageDistance * objectSize) / objectDistance);
}
