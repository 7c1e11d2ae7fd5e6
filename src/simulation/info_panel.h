// The help panel of the "i" knob, drawn straight onto the shown page; it
// stays until the next frame is shown.
#pragma once

inline constexpr int creditLineLimit = 43;
extern const char* const creditLines[2];

// Draws the panel, then waits a second (a key ends the wait early).
void ShowInfoPanel();
