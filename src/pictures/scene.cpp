// Camera, tree, image and rays. Every face is outlined first and then flood
// filled up to its outline, back faces before front ones.
#include "pictures/scene.h"

#include <array>

#include "drawing/draw.h"
#include "model/aperture.h"
#include "pictures/scene_colours.h"
#include "pictures/aperture_scene.h"
#include "pictures/figures.h"
#include "model/state.h"

namespace {
using Real = long double;

void Ray(Real x1, Real y1, Real x2, Real y2, Colour colour)
{
    DrawLine(F(x1), F(y1), F(x2), F(y2), colour, lineShape, rayStyle, absolutePoints);
}
}  // namespace

void DrawCamera(const SceneView& view)
{
    const Real P = view.pinholeX, A = axisY, b = imageDistance, H = cameraHeight;
    CopyPage(view.backdrop, view.compose);
    SetPages(view.compose, visiblePage);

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
        DrawHoles(view);
    else
        DrawPinholeAt(view.pinholeX, axisY);
}

void DrawImageAndRays(const SceneView& view)
{
    RecomputeDerivedValues();
    if (ApertureInUse(aperture)) {
        DrawApertureImageAndRays(view);
        return;
    }
    const Real P = view.pinholeX, A = axisY, b = imageDistance, H = cameraHeight;
    const Real X = view.objectX, G = objectSize, B = imageSize;
    const Real Q = P + b;  // the back wall's centre line, where the image stands
    SetPages(view.compose, visiblePage);
    DrawImageFigure(Q, A, B);

    // The rays: outside up to the pinhole, inside from just behind the front
    // wall's near edge to the image.
    Ray(X + 2, A, P, A, trunkBrown);
    Ray(P + 0.15 * H + 2, A, Q - 1, A, trunkBrown);
    Ray(X + 1, A - G, P, A, rayGreen);
    Ray(P + 0.15 * H + 2, A + B / b * H * 0.15, Q, A + B, rayGreen);
}
