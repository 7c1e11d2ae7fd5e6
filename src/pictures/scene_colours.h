// The scene's colours, shared by the ideal pinhole's drawing and the
// aperture lesson's.
#pragma once

#include <cstdint>

#include "screen/screen.h"

inline constexpr Colour borderInk = 0xFF000001;
inline constexpr Colour black = 0xFF000000;
inline constexpr Colour farWallGrey = 0xFF323232;
inline constexpr Colour floorGrey = 0xFF505050;
inline constexpr Colour backWallGrey = 0xFF202020;
inline constexpr Colour lidYellow = 0xFFFFFF80;
inline constexpr Colour frontWallBeige = 0xFFDCDCA0;
inline constexpr Colour pinholeGrey = 0xFF808080;
inline constexpr Colour labelGrey = 0xFF808080;  // the labels' text and dimension lines
inline constexpr Colour trunkBrown = 0xFF804040;
inline constexpr Colour crownGreen = 0xFF00E600;
inline constexpr Colour rayGreen = 0xFF00FF00;
inline constexpr std::uint16_t rayStyle = 0x047F;
