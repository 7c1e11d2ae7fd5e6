// Text in 8 x 16 character cells (80 columns x 30 rows, counted from 1) and
// rectangles of pixels captured into, and stamped from, a block buffer.
//
// A block buffer starts with a 4-byte header, two little-endian 16-bit words:
// width * 8 + 4 and height; then the pixels, row by row, 4 bytes each. A
// zero-filled buffer is an empty block. Texts are code page 437 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/screen.h"

void SetTextColours(Colour foreground, Colour background);

// Rows above 30 or below 1, columns above 80 or below 1: nothing changes.
void LocateText(int row, int column);

// Draws each byte's glyph at the cursor, foreground on background, then ends
// the line. Characters past column 80 are not drawn; below row 30 the cursor
// stays on row 30.
void PrintText(std::string_view text);

// The same glyphs with their top left corner at pixel (left, top), for
// labels that stand where the 8 x 16 grid does not; pixels off the page are
// left out. The cursor stays where it was.
void PrintTextAt(int left, int top, std::string_view text);

std::string FormatInteger(std::int32_t value);

inline constexpr int transparentStamp = 0;
inline constexpr int opaqueStamp = 1;

// Bytes a block buffer needs for width x height pixels.
constexpr std::size_t BlockBufferBytes(int width, int height)
{
    return 4 + std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Copies the rectangle between the two corners (both included; mode 0 or 1
// as for DrawLine) of the work page into the buffer. Status 1, with nothing
// captured, when any of it is off the page or the buffer is too small.
int CaptureBlock(float x1, float y1, float x2, float y2, int mode, std::span<std::byte> buffer);

// Draws the block with its top left pixel at (x, y). Transparent: pixels of
// magenta (0xFF00FF in the low 24 bits) are skipped, the rest arrive with
// alpha 0. Opaque: every pixel as it is. Status 1 for a header that is not
// of 4-byte pixels or claims more pixels than the buffer holds.
int StampBlock(float x, float y, std::span<const std::byte> buffer, int mode);
