// The four measured values in grey on the compose page: g and b above their
// dimension lines under the scene, G beside the tree and B beside the image,
// each as its pixel count followed by " cm".
#pragma once

#include <string>
#include <string_view>

#include "model/gate.h"
#include "pictures/scene_view.h"

// Recomputes g and B from the state, then stamps the labels and draws the
// dimension lines. Leaves the view's compose page as the work page.
void DrawMeasurements(const SceneView& view = WindowScene());

// A grey line from left + 1 to right - 1 in row y + 14, with a 9-pixel tick
// at each end.
void DrawDimensionLine(int left, int right, int y);

// Grey text whose glyph pixels alone land on the view's compose page.
void StampSceneLabel(int x, int y, std::string_view text, const SceneView& view = WindowScene());

// A value's text in a label, as the gate shows it (model/gate.h): its
// number, or "?" while it is unknown.
std::string ValueText(int shown);
