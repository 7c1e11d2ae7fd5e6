// The aperture panel ("Blende") of the desktop window, on the side page
// beside the picture where the measurement panel otherwise stands: D, the
// shape, the number of holes and the lens as buttons, the values that follow
// (S, S : D, B and B + S, the brightness, the lens's sharp distance), the
// series' last note (so "m" can measure from here) and the note on
// diffraction. The page has its own controls and shows the same
// values (ApertureValueLines); both come here through the same requests.
#pragma once

#include <string>
#include <vector>

// Which panel the side page holds while it is shown.
inline bool aperturePanelShown = false;

// "b": shows the panel (in the measurement panel's place), or hides it.
void ToggleAperturePanel();
void RedrawAperturePanel();

// A key of the panel while it is shown (+ and - for D, f the shape, h the
// holes, s the lens), or one of the page's requests (any time): true when
// the aperture changed, so the frame is composed anew.
bool ApplyApertureKey(const std::string& keyText);

// A click at side-page pixel (x, y) while the panel is shown: true when it
// changed the aperture.
bool ApplyApertureClick(int x, int y);

// The values of the shown frame, line by line, in the picture's language.
std::vector<std::string> ApertureValueLines();

// At start: the page's controls learn the steps of D and the lenses.
void PublishApertureSteps();

// After every change: the page's controls and value lines follow, and a
// screen reader hears the values.
void PublishApertureState();
