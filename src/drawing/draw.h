// Drawing primitives on the work page: lines and boxes with a dash pattern,
// ellipses and flood fills. Coordinates are 32-bit floats, rounded to pixels
// with halves away from zero; points may count from the pen position that the
// previous operation left. Everything is clipped to the page.
#pragma once

#include <cstdint>

#include "screen/screen.h"

// Shapes of DrawLine.
inline constexpr int lineShape = 0;
inline constexpr int boxOutlineShape = 1;
inline constexpr int filledBoxShape = 2;

// Coordinate modes. For DrawLine and CaptureBlock the low bit makes the second
// point relative to the first and bit 1 makes the first point relative to the
// pen: 0 both absolute, 1 second relative, 3 both relative.
inline constexpr int absolutePoints = 0;
inline constexpr int secondPointRelative = 1;
inline constexpr int bothPointsRelative = 3;
// For DrawCircle and FloodFill: 4 absolute, 5 relative to the pen.
inline constexpr int absolutePoint = 4;
inline constexpr int relativePoint = 5;

inline constexpr std::uint16_t solidStyle = 0xFFFF;

// The float just above 2 pi: with start angle 0 it asks for the whole ellipse.
inline constexpr float fullTurn = 6.2831859f;

// A line (shape 0), box outline (1) or filled box (2) from (x1, y1) to
// (x2, y2). Bit 15 of style governs the first pixel drawn, bit 14 the next,
// and so on; a filled box ignores it. The pen moves to the second point.
void DrawLine(float x1, float y1, float x2, float y2, Colour colour, int shape, std::uint16_t style, int mode);

// An ellipse around (x, y): aspect above 1 narrows it, below 1 flattens it,
// 0 means round. Only the whole ellipse is drawn (start 0, end fullTurn);
// other angles draw the whole ellipse too. A radius of 0 or less does nothing,
// and so does one whose horizontal or vertical radius is not a number or
// exceeds 1,048,576 pixels, far more than any ellipse that shows on the page.
void DrawCircle(float x, float y, float radius, Colour colour, float aspect, float startAngle, float endAngle,
                int filled, int mode);

// Fills the 4-connected region around (x, y) bounded by pixels that equal
// borderColour in all 32 bits and by the page edge.
void FloodFill(float x, float y, Colour colour, Colour borderColour, int mode);
