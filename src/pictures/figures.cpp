// The tree, its inverted image and the pinhole, drawn at any place, and the
// strokes both scenes draw with.
#include "pictures/figures.h"

#include <array>

#include "pictures/scene_colours.h"
#include "model/state.h"

void LineFrom(Real x, Real y, Real dx, Real dy, Colour colour)
{
    DrawLine(F(x), F(y), F(dx), F(dy), colour, lineShape, solidStyle, secondPointRelative);
}

void LineBy(Real dx, Real dy, Colour colour)
{
    DrawLine(0, 0, F(dx), F(dy), colour, lineShape, solidStyle, bothPointsRelative);
}

namespace {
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

void DrawPinholeAt(long double x, long double y)
{
    DrawCircle(F(x), F(y), 4, pinholeGrey, 1.5f, 0, fullTurn, 1, absolutePoint);
    DrawCircle(F(x), F(y), 4, black, 1.5f, 0, fullTurn, 0, absolutePoint);
}

void DrawObject(const SceneView& view)
{
    const Real X = view.objectX, A = axisY, G = objectSize;
    SetPages(view.compose, visiblePage);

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
