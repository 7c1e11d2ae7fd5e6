// The aperture panel ("Blende") of the desktop window, on the side page
// beside the picture where the measurement panel otherwise stands: D, the
// shape, the number of holes and the lens as buttons, the values that follow
// (S, S : D, B and B + S, the brightness, the lens's sharp distance), the
// series' last note (so "m" can measure from here) and the note on
// diffraction. The page has its own controls and shows the same values
// (ApertureValueLines); what the controls do is the loop's
// (loop/aperture_controls.h).
#pragma once

#include <string>
#include <vector>

// Draws the panel, while it is shown (in the measurement panel's place),
// with the loop's note under it; the loop shows and hides it (loop/panels.h).
void DrawAperturePanel(const std::string& note);

// The values of the shown frame, line by line, in the picture's language.
std::vector<std::string> ApertureValueLines();

// What a button of the panel sets: D a step smaller or larger, or the
// shape, the number of holes, the lens or the cover to its value; or it
// switches the lens's construction.
enum class ApertureControl { smaller, larger, shape, holes, lens, cover, construction };

// The button at side-page pixel (x, y), if any: what it sets and its value
// (a shape's number, a count, a focal length).
bool ApertureButtonAt(int x, int y, ApertureControl& control, int& value);
