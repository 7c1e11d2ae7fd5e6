// The help panel of the "i" knob, drawn straight onto the shown page; it
// stays until the next frame is shown.
#pragma once

#include <array>
#include <string>

#include "model/texts.h"

// The panel's last two lines, "spektrolin VERSION - ..." and the licence;
// from column 16, at most 43 characters stay inside the panel.
inline constexpr int creditLineLimit = 43;
std::array<std::string, 2> CreditLines(Language of);

// Draws the panel, then waits a second (a key ends the wait early).
void ShowInfoPanel();
