// What the plain scene (scene.cpp) and the aperture lesson's scene
// (aperture_scene.cpp) both draw: the tree, its sharp inverted image and the
// pinhole at any place, and the strokes of their outlines, computed in
// extended precision and handed to the display layer unrounded. Neither
// scene draws the other's parts.
#pragma once

#include "drawing/draw.h"
#include "pictures/scene_view.h"

using Real = long double;

inline float F(Real value) { return static_cast<float>(value); }

// A solid line from (x, y) by (dx, dy), and on from where the last ended.
void LineFrom(Real x, Real y, Real dx, Real dy, Colour colour);
void LineBy(Real dx, Real dy, Colour colour);

// The tree at its place in the view, on its compose page.
void DrawObject(const SceneView& view = WindowScene());

// The small pinhole at a point of the front wall, and the sharp inverted
// tree standing at x = Q on the axis A, B tall, on the work page.
void DrawPinholeAt(long double x, long double y);
void DrawImageFigure(long double Q, long double A, long double B);
