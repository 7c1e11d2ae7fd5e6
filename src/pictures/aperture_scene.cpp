#include "pictures/aperture_scene.h"

#include <algorithm>
#include <cmath>

#include "drawing/draw.h"
#include "model/gate.h"
#include "pictures/figures.h"
#include "pictures/labels.h"
#include "pictures/loupe.h"
#include "pictures/scene_colours.h"
#include "model/state.h"

namespace {
constexpr Colour lensBlue = 0xFF2060E0;
constexpr Colour coverGrey = 0xFF303030;
// The principal rays in the colours German classes draw them: the parallel
// ray red, the central ray orange (green is the light's), the focal ray blue.
constexpr Colour parallelRed = 0xFFFF3030;
constexpr Colour centralOrange = 0xFFFFA000;
constexpr Colour focalBlue = 0xFF40A0FF;
constexpr std::uint16_t beyondWallStyle = 0x0F0F;

void Line(Real x1, Real y1, Real x2, Real y2, Colour colour, std::uint16_t style = solidStyle)
{
    DrawLine(F(x1), F(y1), F(x2), F(y2), colour, lineShape, style, absolutePoints);
}

// A hole of diameter D around (x, y), seen face on: outlined in black and
// filled with the pinhole's grey.
void DrawHole(Real x, Real y, Real D, HoleShape shape)
{
    const Real half = D / 2;
    if (shape == HoleShape::circle) {
        DrawCircle(F(x), F(y), F(half), pinholeGrey, 0, 0, fullTurn, 1, absolutePoint);
        DrawCircle(F(x), F(y), F(half), black, 0, 0, fullTurn, 0, absolutePoint);
    } else if (shape == HoleShape::square) {
        DrawLine(F(x - half), F(y - half), F(x + half), F(y + half), pinholeGrey, filledBoxShape, solidStyle,
                 absolutePoints);
        DrawLine(F(x - half), F(y - half), F(x + half), F(y + half), black, boxOutlineShape, solidStyle,
                 absolutePoints);
    } else {
        // Side D, the centroid on the point, the apex up.
        const Real height = D * std::sqrt(static_cast<Real>(3)) / 2;
        const Real apex = y - 2 * height / 3, base = y + height / 3;
        for (Real row = std::ceil(apex); row <= base; ++row) {
            const Real halfWidth = (row - apex) / std::sqrt(static_cast<Real>(3));
            Line(x - halfWidth, row, x + halfWidth, row, pinholeGrey);
        }
        Line(x, apex, x + half, base, black);
        Line(x + half, base, x - half, base, black);
        Line(x - half, base, x, apex, black);
    }
}

// A card over the covered half of the hole at (x, y), a little wider than it.
// `reach`: how far it covers from the middle, the hole's half and a little
// (or a lens's half, which is drawn taller than its hole).
void DrawCover(Real x, Real y, Real D, HoleCover cover, Real reach)
{
    const Real half = D / 2 + 2;
    const Real top = cover == HoleCover::upper ? y - reach : y, bottom = cover == HoleCover::upper ? y : y + reach;
    DrawLine(F(x - half), F(top), F(x + half), F(bottom), coverGrey, filledBoxShape, solidStyle, absolutePoints);
}

// The line that leaves the object point (X, y0) through the front wall at
// height e: its height at distance `behind` behind the wall. A lens turns
// it by (e - A) / f towards the axis.
Real HeightBehind(Real y0, Real e, Real behind)
{
    const Real g = objectDistance, A = axisY;
    Real slope = (e - y0) / g;
    if (aperture.focalLength > 0) slope -= (e - A) / aperture.focalLength;
    return e + slope * behind;
}

// The part of a line inside the box, between its lid and its floor: light
// ends where it meets them as drawn. The lid is an opaque outer face whose
// near edge is drawn at A - 0.35 H, so above that the inside is hidden; the
// floor is seen from inside, down to A + H / 2 in the plane of the axis.
void LineInsideBox(Real x1, Real y1, Real x2, Real y2, Colour colour)
{
    const Real top = axisY - 0.35L * cameraHeight, bottom = axisY + cameraHeight / 2.0L;
    Real from = 0, to = 1;  // the part of the line, as fractions of it
    if (y1 != y2) {
        const Real atTop = (top - y1) / (y2 - y1), atBottom = (bottom - y1) / (y2 - y1);
        from = std::max(from, std::min(atTop, atBottom));
        to = std::min(to, std::max(atTop, atBottom));
    } else if (y1 < top || y1 > bottom) {
        return;
    }
    if (from > to) return;
    Line(x1 + from * (x2 - x1), y1 + from * (y2 - y1), x1 + to * (x2 - x1), y1 + to * (y2 - y1), colour, rayStyle);
}

// From the tree's point (X, y0) through each hole's two edges (its middle for
// the ideal hole) to the back wall; inside, from behind the front wall's
// near edge, as the pinhole's rays.
void DrawBundles(Real P, Real startX, Real y0, Colour colour, Real endBefore)
{
    const Real A = axisY, b = imageDistance, H = cameraHeight;
    const Real inside = 0.15 * H + 2;
    for (int hole = 0; hole < aperture.holes; ++hole) {
        const Real middle = A + HoleOffset(hole, aperture.holes);
        // A covered half lets light through from the middle to its open edge.
        const Real first = aperture.cover == HoleCover::lower ? -1 : aperture.cover == HoleCover::upper ? 0 : -1;
        const Real last = aperture.cover == HoleCover::lower ? 0 : 1;
        for (const Real edge : {first, last}) {
            const Real e = middle + edge * aperture.diameter / static_cast<Real>(2);
            Line(startX, y0, P, e, colour, rayStyle);
            if (inside < b - endBefore)
                LineInsideBox(P + inside, HeightBehind(y0, e, inside), P + b - endBefore,
                              HeightBehind(y0, e, b - endBefore), colour);
            if (aperture.diameter == 0) break;
        }
    }
}
// A label's pixel: stamped text leaves its colour without the opaque byte.
bool IsLabel(Colour pixel) { return (pixel & 0xFFFFFF) == (labelGrey & 0xFFFFFF); }

// One principal ray after the lens at P: from (P, y) with `slope` on, solid
// up to the back wall and dashed beyond it up to `until` (its crossing with
// the others). It stays in the camera: where it would pass through the lid
// or the floor (half the camera's height from the axis) it ends there, and
// the dashed part is drawn only where the crossing lies within the camera's
// height and the picture, so it never runs across labels or the buttons.
void RayBehindLens(Real P, Real y, Real slope, Real until, Colour colour)
{
    const Real Q = P + imageDistance, top = axisY - cameraHeight / 2.0L, bottom = axisY + cameraHeight / 2.0L;
    const auto at = [&](Real x) { return y + slope * (x - P); };
    // The x range over which the ray stays between lid and floor.
    Real from = P, to = std::max(until, Q);
    if (slope != 0) {
        const Real xTop = P + (top - y) / slope, xBottom = P + (bottom - y) / slope;
        from = std::max(from, std::min(xTop, xBottom));
        to = std::min(to, std::max(xTop, xBottom));
    } else if (y < top || y > bottom) {
        return;
    }
    if (from < Q) Line(from, at(from), std::min(to, Q), at(std::min(to, Q)), colour);
    const bool crossingInside = until <= pageWidth - 1 && at(until) >= top && at(until) <= bottom;
    if (until > Q && crossingInside && to >= until) Line(Q, at(Q), until, at(until), colour, beyondWallStyle);
}

// The lens's middle plane, on which the construction's rays bend: a line
// across the heights they meet it at, with the converging lens's outward
// arrow tips, as school books draw it.
void DrawMiddlePlane(Real P, Real highest, Real lowest)
{
    const Real top = highest - 6, bottom = lowest + 6;
    Line(P, top, P, bottom, lensBlue, solidStyle);
    Line(P - 3, top + 4, P, top, lensBlue, solidStyle);
    Line(P + 3, top + 4, P, top, lensBlue, solidStyle);
    Line(P - 3, bottom - 4, P, bottom, lensBlue, solidStyle);
    Line(P + 3, bottom - 4, P, bottom, lensBlue, solidStyle);
}

// F and F' on the axis, f before and behind the lens, and the three
// principal rays from the tree's tip, which meet at the sharp image point.
void DrawConstruction(const SceneView& view)
{
    const Real P = view.pinholeX, A = axisY, f = aperture.focalLength, g = objectDistance, G = objectSize;
    const Real X = view.objectX, tipY = A - G;
    for (const int side : {-1, 1}) {
        const Real x = P + side * f;
        Line(x, A - 4, x, A + 4, black);
        Line(x - 1, A - 1, x + 1, A + 1, black, solidStyle);
        // Above the axis: below it stand the image's label and the trunk's rays.
        StampSceneLabel(NearestEven(x - 4), NearestEven(A - 20), side < 0 ? "F" : "F'", view);
    }
    double bSharp = 0;
    const Real crossing = SharpDistance(aperture.focalLength, objectDistance, bSharp) ? P + bSharp : P;
    // Near f the ray through F meets the lens far below: it ends at the
    // camera's floor's height, above the labels.
    const Real floorY = A + cameraHeight / 2.0L;
    const Real focalAtLens = g != f ? A + G * f / (g - f) : A;
    DrawMiddlePlane(P, std::max<Real>(std::min({tipY, A, focalAtLens}), 6), std::min({std::max({tipY, A, focalAtLens}), floorY - 6}));
    // Parallel, then through F'.
    Line(X, tipY, P, tipY, parallelRed);
    RayBehindLens(P, tipY, G / f, crossing, parallelRed);
    // Through the lens's middle, straight on.
    Line(X, tipY, P, A, centralOrange);
    RayBehindLens(P, A, G / g, crossing, centralOrange);
    // Through F (or, inside f, from F's direction), then parallel.
    if (g != f) {
        const Real endX = focalAtLens <= floorY ? P : X + (P - X) * (floorY - tipY) / (focalAtLens - tipY);
        Line(X, tipY, endX, std::min(focalAtLens, floorY), focalBlue);
        RayBehindLens(P, focalAtLens, 0, crossing, focalBlue);
    }
}
}  // namespace

Spot SpotOf(HoleShape shape, double size, bool flipped, HoleCover cover)
{
    Spot spot;
    // A half spot lies on one side of its point and covers only part of the
    // point's own pixel, which then counts its share: its light is its open
    // area's. The light of one smaller than a pixel in its open part spreads
    // as over the one whose open part is a pixel, so that it is all there
    // and no pixel darkens as the hole grows; the sharp point stays a point.
    const bool covered = cover != HoleCover::none && size > 0;
    if (covered) size = std::max(size, std::sqrt(1 / (FigureArea(shape) * OpenShare(shape, cover))));
    const bool smooth = size <= smoothSpotsUpTo;
    const int reach = static_cast<int>(std::ceil(size)) + 1;
    // The share is measured only where the figure's edge may cross the pixel:
    // the figure is convex, so with all four corners in it the pixel is whole,
    // and beyond its farthest point (S / 2, S / sqrt 2 or S / sqrt 3 from the
    // middle) by a pixel's half diagonal, the pixel gets nothing.
    const double farthest = size / (shape == HoleShape::circle ? 2 : shape == HoleShape::square ? std::sqrt(2.0)
                                                                                                : std::sqrt(3.0));
    const auto Share = [&](int dx, int dy) {
        if (std::hypot(dx, dy) > farthest + 0.75) return 0;
        bool corners = true;
        for (const double cx : {-0.5, 0.5})
            for (const double cy : {-0.5, 0.5}) corners = corners && SpotCovers(shape, size, flipped, dx + cx, dy + cy, cover);
        if (corners) return wholePixel;
        return static_cast<int>(std::lround(SpotShare(shape, size, flipped, dx, dy, cover) * wholePixel));
    };
    for (int dy = -reach; dy <= reach; ++dy) {
        int left = reach + 1, right = -reach - 1;
        for (int dx = -reach; dx <= reach; ++dx) {
            // Beyond the smooth sizes a cover's edge runs through the middle
            // row, which it leaves half open.
            const int whole = covered && dy == 0 ? wholePixel / 2 : wholePixel;
            const int weight = !smooth || (dx == 0 && dy == 0 && !covered)
                                   ? (SpotCovers(shape, size, flipped, dx, dy, cover) ? whole : 0)
                                   : Share(dx, dy);
            if (weight == wholePixel) {
                left = std::min(left, dx);
                right = std::max(right, dx);
            } else if (weight > 0) {
                spot.edges.push_back({dx, dy, weight});
            }
        }
        if (left <= right) spot.rows.push_back({dy, left, right});
    }
    return spot;
}

std::vector<PixelShift> CopyShiftsOf(const ApertureSettings& settings, int g, int b)
{
    std::vector<PixelShift> shifts;
    const double factor = SpreadFactor(settings, g, b);
    for (int hole = 0; hole < settings.holes; ++hole)
        shifts.push_back({0, NearestEven(HoleOffset(hole, settings.holes) * factor)});
    return shifts;
}

void DrawHoles(const SceneView& view)
{
    SetPages(view.compose, visiblePage);
    const Real P = view.pinholeX, A = axisY;
    const Real lensReach = HoleOffset(aperture.holes - 1, aperture.holes) + aperture.diameter / 2.0L + 8;
    const bool lensCovered = aperture.focalLength > 0 && aperture.holes == 1 && aperture.cover != HoleCover::none &&
                             aperture.diameter > 0;
    for (int hole = 0; hole < aperture.holes; ++hole) {
        const Real y = A + HoleOffset(hole, aperture.holes);
        if (aperture.diameter == 0) {
            DrawPinholeAt(P, y);
        } else {
            DrawHole(P, y, aperture.diameter, aperture.shape);
            if (aperture.cover != HoleCover::none && !lensCovered)
                DrawCover(P, y, aperture.diameter, aperture.cover, aperture.diameter / 2.0L + 2);
        }
    }
    if (aperture.focalLength > 0) {
        // A thin lens across all the holes, seen edge on.
        DrawCircle(F(P), F(A), F(lensReach), lensBlue, 8, 0, fullTurn, 0, absolutePoint);
        // Half of one lens covered: the cover lies over the drawn lens's half.
        if (lensCovered) DrawCover(P, A, aperture.diameter, aperture.cover, lensReach + 2);
    }
}

void DrawApertureImageAndRays(const SceneView& view)
{
    const Real P = view.pinholeX, A = axisY, b = imageDistance;
    const Real X = view.objectX, G = objectSize, B = imageSize;
    const Real Q = P + b;

    // The sharp image, alone on the scratch page, as light to be spread.
    const PixelBox box{static_cast<int>(std::floor(Q - 0.1 * B)) - 2, static_cast<int>(std::floor(A - 0.05 * B)) - 2,
                       static_cast<int>(std::ceil(Q + 0.1 * B)) + 2, static_cast<int>(std::ceil(A + B)) + 2};
    SetPages(view.scratch, visiblePage);
    DrawLine(F(box.left), F(box.top), F(box.right), F(box.bottom), 0, filledBoxShape, solidStyle, absolutePoints);
    DrawImageFigure(Q, A, B);

    const double factor = SpreadFactor(aperture, objectDistance, imageDistance);
    // The spot stays while only the tree's height changes: kept from the last frame.
    static Spot spot;
    static HoleShape spotShape = HoleShape::circle;
    static HoleCover spotCover = HoleCover::none;
    static double spotSize = -1;
    static bool spotFlipped = false;
    const double size = SpotSize(aperture, objectDistance, imageDistance);
    if (size != spotSize || aperture.shape != spotShape || aperture.cover != spotCover || (factor < 0) != spotFlipped) {
        spot = SpotOf(aperture.shape, size, factor < 0, aperture.cover);
        spotShape = aperture.shape, spotCover = aperture.cover, spotSize = size, spotFlipped = factor < 0;
    }
    const std::vector<PixelShift> copies = CopyShiftsOf(aperture, objectDistance, imageDistance);
    SetPages(view.compose, visiblePage);
    // The ground glass shows the wall and its light alone: the label on the
    // wall (B's) makes way while the light falls and the loupe takes it,
    // and comes back after, so that the picture stays as it is.
    const bool loupe = aperture.focalLength > 0 && view.takesLoupe;
    std::vector<Colour> labelled;
    if (loupe) {
        labelled = PageBox(view.compose, LoupeLeft(), LoupeTop(), loupeWidth, loupeHeight);
        std::vector<Colour> plain = labelled;
        for (Colour& pixel : plain)
            if (IsLabel(pixel)) pixel = backWallGrey;
        PutPageBox(view.compose, LoupeLeft(), LoupeTop(), loupeWidth, loupeHeight, plain);
    }
    // Light lands only on the back wall's face (around its centre line Q).
    const Real H = cameraHeight;
    const PixelBox wall{static_cast<int>(std::floor(Q - 0.15 * H)), static_cast<int>(std::floor(A - 0.65 * H)),
                        static_cast<int>(std::ceil(Q + 0.15 * H)), static_cast<int>(std::ceil(A + 0.65 * H))};
    if (aperture.diameter == 0) {
        // Ideal holes: each copy is the sharp image, outline and all.
        const Colour sharpColours[] = {black, trunkBrown, crownGreen};
        LayCopies(view.scratch, box, sharpColours, copies, wall, backWallGrey);
    } else {
        // The sharp image's light: its trunk and its crown; black is no light.
        const Colour lightColours[] = {trunkBrown, crownGreen};
        SpreadLight(view.scratch, box, lightColours, spot.rows, spot.edges, copies,
                    LightPerSpotPixel(aperture, objectDistance, imageDistance), wall, backWallGrey);
    }

    if (loupe) {
        TakeLoupePixels(view.compose);
        std::vector<Colour> lit = loupePixels;
        for (std::size_t i = 0; i < lit.size(); ++i)
            if (IsLabel(labelled[i])) lit[i] = labelled[i];
        PutPageBox(view.compose, LoupeLeft(), LoupeTop(), loupeWidth, loupeHeight, lit);
    }
    DrawBundles(P, X + 2, A, trunkBrown, 1);
    DrawBundles(P, X + 1, A - G, rayGreen, 0);
    if (constructionShown && ConstructionOffered()) DrawConstruction(view);
}
