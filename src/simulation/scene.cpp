// Camera, tree, image and rays. Every face is outlined first and then flood
// filled up to its outline, back faces before front ones.
#include "simulation/scene.h"

#include <array>

#include "drawing/draw.h"
#include "simulation/aperture.h"
#include "simulation/scene_colours.h"
#include "simulation/aperture_scene.h"
#include "simulation/state.h"

namespace {

using Real = long double;

float F(Real value) { return static_cast<float>(value); }

void LineFrom(Real x, Real y, Real dx, Real dy, Colour colour)
{
    DrawLine(F(x), F(y), F(dx), F(dy), colour, lineShape, solidStyle, secondPointRelative);
}

void LineBy(Real dx, Real dy, Colour colour)
{
    DrawLine(0, 0, F(dx), F(dy), colour, lineShape, solidStyle, bothPointsRelative);
}

void Ray(Real x1, Real y1, Real x2, Real y2, Colour colour)
{
    DrawLine(F(x1), F(y1), F(x2), F(y2), colour, lineShape, rayStyle, absolutePoints);
}

struct Point {
    Real x;
    Real y;
};

// Whether p lies strictly inside the convex polygon. The fill seeds of the
// figures are fixed offsets, which fall outside very small figures; a seed
// outside would flood the backdrop, so such a figure keeps just its outline.
template <std::size_t n>
bool LiesInside(const std::array<Point, n>& polygon, Point p)
{
    int positive = 0;
    int negative = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % n];
        const Real cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) ++positive;
        if (cross < 0) ++negative;
    }
    return positive == static_cast<int>(n) || negative == static_cast<int>(n);
}
}  // namespace

void DrawCamera()
{
    const Real P = pinholeX, A = axisY, b = imageDistance, H = cameraHeight;
    CopyPage(backdropPage, composePage);
    SetPages(composePage, visiblePage);

    // Far side wall.
    LineFrom(P - 0.15 * H, A - 0.65 * H, b, 0, borderInk);
    LineBy(0, H, borderInk);
    LineBy(-b, 0, borderInk);
    LineBy(0, -H, borderInk);
    FloodFill(10, 5, farWallGrey, borderInk, relativePoint);

    // Floor.
    LineFrom(P - 0.15 * H, A + 0.35 * H, b, 0, borderInk);
    LineBy(0.3 * H, 0.3 * H, borderInk);
    LineBy(-b, 0, borderInk);
    LineBy(-0.3 * H, -0.3 * H, borderInk);
    FloodFill(10, 5, floorGrey, borderInk, relativePoint);

    // Back wall.
    LineFrom(P + b - 0.15 * H, A - 0.65 * H, 0.3 * H, 0.3 * H, borderInk);
    LineBy(0, H, borderInk);
    LineBy(-0.3 * H, -0.3 * H, borderInk);
    LineBy(0, -H, borderInk);
    FloodFill(5, 10, backWallGrey, borderInk, relativePoint);

    // Lid: filled up to black, so it covers the inner faces behind it.
    LineFrom(P - 0.15 * H, A - 0.65 * H, b, 0, black);
    LineBy(0.3 * H, 0.3 * H, black);
    LineBy(-b, 0, black);
    LineBy(-0.3 * H, -0.3 * H, black);
    FloodFill(10, 5, lidYellow, black, relativePoint);

    // Front wall; its fourth side is the lid's left side.
    LineFrom(P - 0.15 * H, A - 0.65 * H, 0, H, black);
    LineBy(0.3 * H, 0.3 * H, black);
    LineBy(0, -H, black);
    FloodFill(F(P + 5), F(A + 10), frontWallBeige, black, absolutePoint);

    if (ApertureInUse(aperture))
        DrawHoles();
    else
        DrawPinholeAt(pinholeX, axisY);
}

void DrawPinholeAt(long double x, long double y)
{
    DrawCircle(F(x), F(y), 4, pinholeGrey, 1.5f, 0, fullTurn, 1, absolutePoint);
    DrawCircle(F(x), F(y), 4, black, 1.5f, 0, fullTurn, 0, absolutePoint);
}

void DrawObject()
{
    const Real X = objectX, A = axisY, G = objectSize;
    SetPages(composePage, visiblePage);

    // Trunk: 0.1 G deep, 0.2 G tall, its lower edge through the foot (X, A).
    const Point trunkStart{X - 0.05 * G, A - 0.05 * G};
    LineFrom(trunkStart.x, trunkStart.y, 0.1 * G, 0.1 * G, black);
    LineBy(0, -0.2 * G, black);
    LineBy(-0.1 * G, -0.1 * G, black);
    LineBy(0, 0.2 * G, black);
    const std::array<Point, 4> trunk{{trunkStart,
                                      {X + 0.05 * G, A + 0.05 * G},
                                      {X + 0.05 * G, A - 0.15 * G},
                                      {X - 0.05 * G, A - 0.25 * G}}};
    if (LiesInside(trunk, {trunkStart.x + 2, trunkStart.y - 4})) FloodFill(2, -4, trunkBrown, black, relativePoint);

    // Crown: a triangle on top of the trunk with its tip at (X, A - G).
    const Point crownStart{X - 0.1 * G, A - 0.3 * G};
    LineFrom(crownStart.x, crownStart.y, 0.2 * G, 0.2 * G, black);
    LineBy(-0.1 * G, -0.9 * G, black);
    LineBy(-0.1 * G, 0.7 * G, black);
    const std::array<Point, 3> crown{{crownStart, {X + 0.1 * G, A - 0.1 * G}, {X, A - G}}};
    if (LiesInside(crown, {crownStart.x + 1, crownStart.y})) FloodFill(1, 0, crownGreen, black, relativePoint);
}

void DrawImageFigure(long double Q, long double A, long double B)
{
    // Image trunk: the tree's trunk turned by half a turn about the axis.
    LineFrom(Q + 0.05 * B, A + 0.05 * B, -0.1 * B, -0.1 * B, black);
    LineBy(0, 0.2 * B, black);
    LineBy(0.1 * B, 0.1 * B, black);
    LineBy(0, -0.2 * B, black);
    const std::array<Point, 4> trunk{{{Q + 0.05 * B, A + 0.05 * B},
                                      {Q - 0.05 * B, A - 0.05 * B},
                                      {Q - 0.05 * B, A + 0.15 * B},
                                      {Q + 0.05 * B, A + 0.25 * B}}};
    if (LiesInside(trunk, {Q, A + 2})) FloodFill(F(Q), F(A + 2), trunkBrown, black, absolutePoint);

    // Image crown, its tip at (Q, A + B).
    LineFrom(Q + 0.1 * B, A + 0.3 * B, -0.2 * B, -0.2 * B, black);
    LineBy(0.1 * B, 0.9 * B, black);
    LineBy(0.1 * B, -0.7 * B, black);
    const std::array<Point, 3> crown{{{Q + 0.1 * B, A + 0.3 * B}, {Q - 0.1 * B, A + 0.1 * B}, {Q, A + B}}};
    if (LiesInside(crown, {Q, A + 0.2 * B + 2})) FloodFill(F(Q), F(A + 0.2 * B + 2), crownGreen, black, absolutePoint);
}

void DrawImageAndRays()
{
    RecomputeDerivedValues();
    if (ApertureInUse(aperture)) {
        DrawApertureImageAndRays();
        return;
    }
    const Real P = pinholeX, A = axisY, b = imageDistance, H = cameraHeight;
    const Real X = objectX, G = objectSize, B = imageSize;
    const Real Q = P + b;  // the back wall's centre line, where the image stands
    SetPages(composePage, visiblePage);
    DrawImageFigure(Q, A, B);

    // The rays: outside up to the pinhole, inside from just behind the front
    // wall's near edge to the image.
    Ray(X + 2, A, P, A, trunkBrown);
    Ray(P + 0.15 * H + 2, A, Q - 1, A, trunkBrown);
    Ray(X + 1, A - G, P, A, rayGreen);
    Ray(P + 0.15 * H + 2, A + B / b * H * 0.15, Q, A + B, rayGreen);
}
