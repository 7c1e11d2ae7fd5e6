// What the aperture's controls do: the desktop panel's keys and buttons and
// the page's requests set the aperture lesson's D, shape, holes and lens,
// and after every change the page's controls and value lines follow.
#pragma once

#include <string>

// A key of the panel while it is shown (+ and - for D, f the shape, h the
// holes, s the lens), or one of the page's requests (any time): true when
// the aperture changed, so the frame is composed anew.
bool ApplyApertureKey(const std::string& keyText);

// A click at side-page pixel (x, y) while the panel is shown: true when it
// changed the aperture.
bool ApplyApertureClick(int x, int y);

// At start: the page's controls learn the steps of D and the lenses.
void PublishApertureSteps();

// After every change: the page's controls and value lines follow, and a
// screen reader hears the values.
void PublishApertureState();
