// The backdrop page: backdrop fill, title, group labels and the row of
// buttons along the bottom, drawn once at start-up; and the button layout
// that the interaction loop tests clicks against.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

enum Button : int {
    objectLeft,
    objectRight,
    objectSmaller,
    objectLarger,
    cameraShorter,
    cameraLonger,
    endButton,
    infoButton,
    resetButton,
    buttonTotal
};

struct ButtonPlace {
    std::int32_t x;
    std::int32_t width;
};

// The common top row of the buttons and each button's left edge and width,
// set by DrawControlPanel.
inline std::int32_t buttonRowY = 0;
inline std::array<ButtonPlace, buttonTotal> buttonLayout{};

// Builds page 0 and sets the button layout; page 3 becomes the shown page.
void DrawBackdrop();
// The backdrop's and the buttons' colours: 0xFF000000 + red * 65536 + green * 256 + blue.
Colour OpaqueColour(int red, int green, int blue);
void DrawControlPanel();
// Tells screen readers each button's place and what it does.
void NameButtons();

// Near-black text whose glyph pixels alone land on page 0.
void StampPanelLabel(int x, int y, std::string_view text);

// A bevelled button with its caption centred, face colour from the channels.
void DrawButton(int x, int y, int width, int red, int green, int blue, std::string_view caption);

// The bevel colour of one side for a face channel; also used by the tests.
int LeftBevelChannel(int channel);
int TopBevelChannel(int channel);
int RightBevelChannel(int channel);
int BottomBevelChannel(int channel);
