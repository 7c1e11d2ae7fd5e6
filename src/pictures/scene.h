// The experiment on the compose page, in oblique projection: the camera box
// cut open on the near side, the tree on the axis, its inverted image on the
// back wall and the two rays through the pinhole. Coordinates are computed
// in extended precision and handed to the display layer unrounded.
#pragma once

#include "pictures/figures.h"  // the tree: DrawObject
#include "pictures/scene_view.h"

// Starts a frame: copies the backdrop onto the compose page, draws the camera.
void DrawCamera(const SceneView& view = WindowScene());
// Recomputes g and B, then draws the image and the rays.
void DrawImageAndRays(const SceneView& view = WindowScene());

